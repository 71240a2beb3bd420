#include "social/BHGift.h"

#include <algorithm>

#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "common/SavedDictionary.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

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

// A received count as the receiver may take it: above 0, the currencies within a box's limits.
std::optional<int64_t> receivedCount(const std::string& key, int64_t count) {
  if (count <= 0) return std::nullopt;
  if (key == "cash") return std::min(count, BHGift::kMaxCash);
  if (key == "weed") return std::min(count, BHGift::kMaxWeed);
  return count;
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
    if (!number) {
      plat::logWarning("gift " + gift->id + ": the count of " + key + " is no number and is left out");
      continue;
    }
    if (auto taken = receivedCount(key, *number)) wire.emplace(key, *taken);
  }
  gift->items = giftItemsFromWire(wire);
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
    for (const auto& [section, list] : BHShopConfig::sectionLists()) {
      if (std::any_of(list.begin(), list.end(), [&key](const auto& item) { return item->key == key; })) {
        units += count;
        break;
      }
    }
  }
  return 0.3 + 0.3 * static_cast<double>(std::min<int64_t>(units, 10)) / 10;
}
