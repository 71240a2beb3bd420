// Whether a shop item waits for the player's level, and what it still requires: the texts the cells show in red
// in place of the buy button.
#include <algorithm>
#include <array>
#include <map>

#include "catalogue/BHClientConfig.h"
#include "catalogue/BHCustomize.h"
#include "common/Helpers.h"
#include "platform/core/Strings.h"
#include "shop/BHShopViewController.h"

namespace {

using Result = std::pair<bool, std::string>;

// Ingredients that are never level-locked while the player owns the device that uses them.
const std::map<std::string_view, BHItem>& ingredientDevices() {
  static const std::map<std::string_view, BHItem> devices{
      {"ingredient_bluntwrap", BHItem::Grinder}, {"ingredient_parchment", BHItem::Press},
      {"ingredient_bakingmix", BHItem::Oven},    {"ingredient_gas", BHItem::WaxKit},
      {"ingredient_milk", BHItem::Chocolator},   {"ingredient_cocoapowder", BHItem::Chocolator}};
  return devices;
}

// Customizations the shop never sells: they come with other purchases and events.
constexpr std::array<std::string_view, 8> kNeverSold = {"audio_couch",     "gold_couch",  "hypervape_engine",
                                                        "ball_pro_stoner", "rasta_car",   "gold_gym_toilet",
                                                        "vip_wall",        "speakers_vip"};

// The keys that name items, in order; other keys are skipped.
std::vector<BHItem> requiredItems(const BHShopItem& item) {
  std::vector<BHItem> items;
  for (const std::string& key : item.requiredItems) {
    if (auto required = fromRaw<BHItem>(key)) items.push_back(*required);
  }
  return items;
}

// The customization rules of the Customizes tab; none when they leave the item to the later rules.
std::optional<Result> customizeAvailability(const BHShopItem& item, BHCustomize customize, const BHProfile& user) {
  const auto owns = [&](BHItem needed) { return user.items().contains(needed); };
  const BHCustomizeCType category = type(customize);
  const bool owned = user.isCustomizeOwned(customize);
  if (std::ranges::find(kNeverSold, item.key) != kNeverSold.end()) {
    if (customize == BHCustomize::speakersVip && !owns(BHItem::Speakers)) return Result{false, "Speakers required"};
    return Result{false, ""};
  }
  if (customize == BHCustomize::Graffiti && !owns(BHItem::Key)) return Result{false, "Locker room required"};
  if (customize == BHCustomize::rvGraffiti && !owns(BHItem::Cutters)) return Result{false, "Backyard required"};
  if (category == BHCustomizeCType::skate && !owns(BHItem::SkatersGame)) return Result{false, "High Skaters required"};
  if (category == BHCustomizeCType::basementChair && !owns(BHItem::BasementLevelLock)) {
    return Result{false, "Hash Vault required"};
  }
  if (item.bestScore > user.bestScore() && !owned) {
    return Result{false, std::to_string(item.bestScore) + " best score required"};
  }
  const bool spacebar = category == BHCustomizeCType::spaceship || category == BHCustomizeCType::spacebarCounter ||
                        category == BHCustomizeCType::spacebarWall;
  if (spacebar && !owns(BHItem::Spaceship)) return Result{false, "Spaceship required"};
  if (category == BHCustomizeCType::gymWall && customize != BHCustomize::NewFloor &&
      customize != BHCustomize::vipWall && !user.isCustomizeOwned(BHCustomize::NewFloor)) {
    return Result{false, "New Floor required"};
  }
  if (owned) return Result{false, ""};
  if (category == BHCustomizeCType::speakers && !owns(BHItem::Speakers)) return Result{false, "Speakers required"};
  if (category == BHCustomizeCType::ball) return Result{true, ""};
  return std::nullopt;
}

}  // namespace

bool BHShopViewController::isIngredientOfOwnedDevice(const BHShopItem& item) {
  auto found = ingredientDevices().find(item.key);
  return found != ingredientDevices().end() && BHProfile::user()->items().contains(found->second);
}

std::pair<bool, std::string> BHShopViewController::lockState(const BHShopItem& item) const {
  if (isIngredientOfOwnedDevice(item)) return {false, ""};
  const bool alwaysLocked = item.iapId == "bh2_customize_18" || item.iapId == "bh2_customize_19";
  return {alwaysLocked || rawValue(BHProfile::user()->level()) < item.level, ""};
}

std::string BHShopViewController::requirementText(BHItem item) {
  switch (item) {
    case BHItem::Rv: return "RV location required";
    case BHItem::Cutters: return "Backyard location required";
    case BHItem::Spaceship: return "Space bar location required";
    case BHItem::Key: return "Locker Room location required";
    case BHItem::BasketballGame: return "Basketball required";
    case BHItem::BasementLevelLock: return "Hashienda location required";
    default: return BHClientConfig::shortTitle(item) + " required";
  }
}

std::pair<bool, std::string> BHShopViewController::availability(const BHShopItem& item) {
  auto user = BHProfile::user();
  const auto owns = [&](BHItem needed) { return user->items().contains(needed); };
  const BHShopSection tab = selectedSection.section;

  if (tab == BHShopSection::Pots && !item.requiredItems.empty() && !owns(BHItem::Rv) && !owns(BHItem::Spaceship)) {
    return {false, "RV or Space Bar required"};
  }
  if (tab == BHShopSection::Customizes) {
    if (auto customize = fromRaw<BHCustomize>(item.key)) {
      if (auto result = customizeAvailability(item, *customize, *user)) return *result;
    }
  }
  if (tab == BHShopSection::Ingredients || tab == BHShopSection::Alien || tab == BHShopSection::Seeds) {
    for (BHItem required : requiredItems(item)) {
      if (!owns(required)) return {false, requirementText(required)};
    }
  }
  if (tab == BHShopSection::Vinyl) {
    const std::vector<BHItem> required = requiredItems(item);
    std::vector<std::string> missing;
    for (BHItem needed : required) {
      if (owns(needed)) continue;
      const bool onlyCutters = required.size() == 1 && needed == BHItem::Cutters;
      missing.push_back(onlyCutters ? "Backyard location" : BHClientConfig::shortTitle(needed));
    }
    if (!missing.empty()) {
      std::string text = missing.front();
      for (size_t i = 1; i < missing.size(); ++i) text += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
      return {false, text + " required"};
    }
  }
  if (tab == BHShopSection::Customizes && rawValue(user->level()) < item.level) {
    const auto sections = tabSections();
    bool first = true;
    for (const auto& list : sections) {
      for (const auto& listed : list) {
        if (listed.get() == &item && !first) {
          return {true, fillingPlaceholders(plat::Localizer::shared().text("wait_until_format"), {item.level})};
        }
        first = false;
      }
    }
  }
  return {true, ""};
}
