#include "catalogue/BHShopItem.h"

#include <utility>

#include "catalogue/BHLevel.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {

using Dict = plat::Value::Dict;

// Reads the typed keys of one item dictionary. Absent keys are ordinary (every key has a default); a key
// that is present with the wrong type means a broken file, so it is logged before its default is taken.
class ItemReader {
 public:
  ItemReader(const Dict& dictionary, BHShopSection section) : dictionary_(dictionary), section_(section) {}

  std::string text(std::string_view name) const {
    const plat::Value* value = find(name);
    if (!value) return {};
    if (const auto* text = value->getIf<std::string>()) return *text;
    complain(name, "is not a text", "\"\"");
    return {};
  }

  // Numbers bridge as on the phone platform: 5.0 reads as 5, 5.5 and texts do not.
  int64_t integer(std::string_view name) const {
    const plat::Value* value = find(name);
    if (!value) return 0;
    if (auto number = value->bridged<int64_t>()) return *number;
    complain(name, "is not an integer", "0");
    return 0;
  }

  bool flag(std::string_view name) const {
    const plat::Value* value = find(name);
    if (!value) return false;
    if (auto flag = value->bridged<bool>()) return *flag;
    complain(name, "is not a Boolean", "false");
    return false;
  }

  // A list of texts, or nothing at all: one stray element makes the whole list unreadable.
  std::vector<std::string> texts(std::string_view name) const {
    const plat::Value* value = find(name);
    if (!value) return {};
    std::vector<std::string> out;
    if (const auto* list = value->getIf<plat::Value::Array>()) {
      for (const plat::Value& element : *list) {
        const auto* text = element.getIf<std::string>();
        if (!text) {
          out.clear();
          break;
        }
        out.push_back(*text);
      }
      if (out.size() == list->size()) return out;
    }
    complain(name, "is not a list of texts", "an empty list");
    return {};
  }

  void complain(std::string_view name, std::string_view problem, std::string_view fallback) const {
    plat::logWarning("shop: an item of \"" + std::string(rawValue(section_)) + "\" (key \"" + keyForLog() + "\"): \"" +
                     std::string(name) + "\" " + std::string(problem) + "; " + std::string(fallback) + " is used");
  }

 private:
  const plat::Value* find(std::string_view name) const {
    auto it = dictionary_.find(name);
    return it == dictionary_.end() ? nullptr : &it->second;
  }

  std::string keyForLog() const {
    const plat::Value* value = find("key");
    const auto* text = value ? value->getIf<std::string>() : nullptr;
    return text ? *text : std::string();
  }

  const Dict& dictionary_;
  BHShopSection section_;
};

}  // namespace

BHShopItem::BHShopItem(Fields f)
    : title(std::move(f.title)),
      itemDescription(std::move(f.itemDescription)),
      key(std::move(f.key)),
      count(f.count),
      price(f.price),
      level(f.level),
      requiredItems(std::move(f.requiredItems)),
      iapId(std::move(f.iapId)),
      section(f.section),
      iosOnly(f.iosOnly),
      coinPrice(f.coinPrice),
      bestScore(f.bestScore),
      isADItem(f.isADItem) {}

BHShopItemRef BHShopItem::fromDictionary(const plat::Value::Dict& dictionary, BHShopSection section) {
  ItemReader read(dictionary, section);
  Fields f;
  f.key = read.text("key");
  f.count = read.integer("count");
  f.price = read.integer("price");
  int64_t levelNumber = read.integer("level");
  if (auto level = fromRaw<BHLevel>(levelNumber)) {
    f.level = rawValue(*level);
  } else {
    // Only a number that is actually there and wrong is worth a line; the absent key already read as 0.
    if (levelNumber != 0) read.complain("level", "names no level (" + std::to_string(levelNumber) + ")", "0");
    f.level = rawValue(BHLevel::Tutorial);
  }
  f.requiredItems = read.texts("required_items");
  f.iapId = read.text("iapId");
  f.iosOnly = read.flag("iosOnly");
  f.coinPrice = read.integer("coinPrice");
  f.bestScore = read.integer("bestScore");
  f.isADItem = read.flag("isADItem");

  const plat::Localizer& texts = plat::Localizer::shared();
  f.title = texts.text(f.iapId + "_title", "config");
  f.itemDescription = texts.text(f.iapId + "_description", "config");
  f.section = section;
  return BHShopItemRef(new BHShopItem(std::move(f)));
}

std::string BHShopItem::imageName() const {
  std::string name = "shop_item_" + key;
  if (count >= 2) name += "_" + std::to_string(count);
  return name;
}
