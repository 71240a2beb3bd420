#include "social/BHGift.h"

#include <algorithm>

#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "common/SavedDictionary.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"

namespace {

using Dict = plat::Value::Dict;
using saved_dictionary::entry;

BHGift::Position randomPosition() {
  const double x = randomUnit();
  return {x, randomUnit()};
}

std::string described(const Dict& from, std::string_view key) {
  auto it = from.find(key);
  return it == from.end() ? "nil" : it->second.debugDescription();
}

// "avatar" and "social_id" of a sender: none when absent, the empty text when of another kind.
std::optional<std::string> optionalText(const Dict& from, std::string_view key) {
  auto it = from.find(key);
  if (it == from.end()) return std::nullopt;
  const auto* text = it->second.getIf<std::string>();
  return text ? *text : std::string();
}

// The key of an item of any of the shop's section lists.
bool isShopItemKey(const std::string& key) {
  for (const auto& section : BHShopConfig::sectionLists()) {
    for (const BHShopItemRef& item : section.second) {
      if (item->key == key) return true;
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<BHGift> BHGift::fromDictionary(const Dict& dictionary) {
  auto gift = std::make_shared<BHGift>();
  gift->position = randomPosition();
  auto id = entry<std::string>(dictionary, "id");
  if (!id) {
    plat::logWarning("GIFT! NIL 0 (id)");
    return nullptr;
  }
  gift->id = *id;
  auto from = entry<Dict>(dictionary, "from");
  if (!from) {
    plat::logWarning("GIFT! NIL 1 (from dictionary)");
    return nullptr;
  }
  auto userId = entry<std::string>(*from, "user_id");
  auto name = entry<std::string>(*from, "name");
  auto level = entry<int64_t>(*from, "level");
  auto os = entry<std::string>(*from, "os");
  if (!userId || !name || !level || !os) {
    plat::logWarning("GIFT! NIL 2 (user_id=" + described(*from, "user_id") + ", name=" + described(*from, "name") +
                     ", level=" + described(*from, "level") + ", os=" + described(*from, "os") + ")");
    return nullptr;
  }
  gift->from = {*userId, *name, *level, *os, optionalText(*from, "avatar"), optionalText(*from, "social_id")};
  gift->to = entry<std::string>(dictionary, "to");
  gift->receiver = entry<std::string>(dictionary, "receiver");
  auto message = entry<std::string>(dictionary, "message");
  if (!message) {
    plat::logWarning("GIFT! NIL 4 (message)");
    return nullptr;
  }
  gift->message = *message;
  auto boxType = entry<int64_t>(dictionary, "box_type");
  if (!boxType) {
    plat::logWarning("GIFT! NIL 5 (box_type)");
    return nullptr;
  }
  gift->boxType = fromRaw<BHBoxType>(*boxType).value_or(static_cast<BHBoxType>(plat::Random::shared().below(3)));
  auto items = entry<Dict>(dictionary, "items");
  if (!items) {
    plat::logWarning("GIFT! NIL 6 (items)");
    return nullptr;
  }
  GiftItems wire;
  for (const auto& [key, count] : *items) {
    const auto* number = count.getIf<int64_t>();
    if (!number || *number <= 0) {
      plat::logWarning("gift " + gift->id + ": the count of " + key + " is not a whole number above 0 (" +
                       count.debugDescription() + ") and is left out");
      continue;
    }
    wire.emplace(key, *number);
  }
  for (const auto& [key, count] : giftItemsFromWire(wire)) {
    if (count > maxCount(key)) {
      plat::logWarning("gift " + gift->id + ": " + std::to_string(count) + " of " + key +
                       " is more than a box holds; " + std::to_string(maxCount(key)) + " are kept");
    }
    gift->items.emplace(key, std::min(count, maxCount(key)));
  }
  if (auto position = entry<Dict>(dictionary, "position")) {
    auto x = position->find("x");
    auto y = position->find("y");
    if (x != position->end() && y != position->end()) {
      auto px = x->second.bridged<double>();
      auto py = y->second.bridged<double>();
      if (px && py && !x->second.is<bool>() && !y->second.is<bool>()) {
        // NaN compares false both ways: it lands on 0.
        auto unit = [](double v) { return v > 0 ? std::min(v, 1.0) : 0.0; };
        gift->position = {unit(*px), unit(*py)};
      }
    }
  }
  return gift;
}

std::shared_ptr<BHGift> BHGift::fromAcceptedDictionary(const Dict& dictionary) {
  auto id = entry<std::string>(dictionary, "id");
  if (!id) {
    plat::logWarning("GIFT! NIL 0 (id)");
    return nullptr;
  }
  auto gift = std::make_shared<BHGift>();
  gift->id = *id;
  gift->accepted = true;
  gift->position = randomPosition();
  return gift;
}

Dict BHGift::makeSendObject() const {
  if (accepted) return Dict{{"id", id}};
  Dict wire;
  for (const auto& [key, count] : giftItemsToWire(items)) wire.insert_or_assign(key, count);
  return Dict{
      {"id", id},
      {"receiver", receiver.value_or("")},
      {"message", message},
      {"box_type", static_cast<int64_t>(rawValue(boxType))},
      {"items", std::move(wire)},
      {"position", Dict{{"x", position.x}, {"y", position.y}}},
  };
}

Dict BHGift::makeJSONObject() const {
  Dict stored = makeSendObject();
  if (accepted) return stored;
  stored.insert_or_assign(
      "from", Dict{{"user_id", from.fbUserId}, {"name", from.name}, {"level", from.level}, {"os", from.os}});
  stored.insert_or_assign("to", to.value_or(""));
  return stored;
}

double BHGift::boxScale() const {
  int64_t units = 0;
  for (const auto& [key, count] : items) {
    if (isShopItemKey(key)) units = plat::saturatingSum(units, count);
  }
  return 0.3 + 0.3 * static_cast<double>(std::min<int64_t>(units, 10)) / 10;
}
