#include "social/BHGift.h"

#include <algorithm>

#include "common/SavedDictionary.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using Dict = plat::Value::Dict;
using saved_dictionary::entry;

// The papers a player can choose (Lines to Flag) and the count mark; an unknown paper becomes one of the first
// three.
constexpr int64_t kBoxTypes = 6;

BHGift::Position randomPosition() {
  auto& random = plat::Random::shared();
  return {random.unit(), random.unit()};
}

std::string described(const Dict& from, std::string_view key) {
  auto it = from.find(key);
  return it == from.end() ? "nil" : it->second.debugDescription();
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
  gift->from = {*userId, *name, *level, *os};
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
  gift->boxType = *boxType >= 0 && *boxType < kBoxTypes ? *boxType : plat::Random::shared().below(3);
  auto items = entry<Dict>(dictionary, "items");
  if (!items) {
    plat::logWarning("GIFT! NIL 6 (items)");
    return nullptr;
  }
  for (const auto& [key, count] : *items) {
    if (const auto* number = count.getIf<int64_t>()) {
      gift->items.insert_or_assign(key, *number);
    } else {
      plat::logWarning("gift " + gift->id + ": the count of " + key + " is no number and is left out");
    }
  }
  if (auto position = entry<Dict>(dictionary, "position")) {
    auto x = position->find("x");
    auto y = position->find("y");
    if (x != position->end() && y != position->end()) {
      auto px = x->second.bridged<double>();
      auto py = y->second.bridged<double>();
      if (px && py && !x->second.is<bool>() && !y->second.is<bool>()) gift->position = {*px, *py};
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

Dict BHGift::makeJSONObject() const {
  if (accepted) return Dict{{"id", id}};
  Dict stock;
  for (const auto& [key, count] : items) stock.insert_or_assign(key, count);
  return Dict{
      {"id", id},
      {"from", Dict{{"user_id", from.fbUserId}, {"name", from.name}, {"level", from.level}, {"os", from.os}}},
      {"to", to.value_or("")},
      {"receiver", receiver.value_or("")},
      {"message", message},
      {"box_type", boxType},
      {"items", std::move(stock)},
      {"position", Dict{{"x", position.x}, {"y", position.y}}},
  };
}

double BHGift::displayScale() const {
  int64_t things = 0;
  for (const auto& [key, count] : items) {
    if (key != "cash" && key != "weed" && key != "alien_weed" && count > 0) things += count;
  }
  return 0.3 + 0.03 * static_cast<double>(std::min<int64_t>(things, 10));
}
