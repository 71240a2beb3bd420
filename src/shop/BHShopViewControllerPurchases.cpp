// What buying does: the appliers that turn a bought item into stock, a pot in a free slot, an owned and current
// customization or records, with the cash gate and the space checks; the cash, coin and ad flows that lead to
// them; the side buttons and the free-stuff badge.
#include <algorithm>
#include <cmath>

#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHSegue.h"
#include "catalogue/BHVinyl.h"
#include "common/Helpers.h"
#include "liveops/BHAdsManager.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHBasementWeedManager.h"
#include "plants/BHWeedManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "shop/BHShopViewController.h"
#include "tasks/BHTasksManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"

namespace {

// The locker room never holds more than its limit.
constexpr int kAlienPotsLimit = 7;
// The side buttons' width on a phone, at which the free-stuff badge has its base sizes.
constexpr double kSideButtonBaseWidth = 64;

// The records of the first soundtrack's pack, in the order they are added.
constexpr BHVinyl kPackRecords[] = {BHVinyl::BH1NeverFeeling, BHVinyl::BH1Reggae, BHVinyl::BH1Punk, BHVinyl::BH1Alien,
                                    BHVinyl::BH1Dubstep};

std::string shopText(std::string_view key) { return plat::Localizer::shared().text(key); }

// The refusals of the space checks and of a record: one closing button.
void showRefusal(std::string title, std::string message) {
  showWindowAlert(
      {.title = std::move(title), .images = std::vector<plat::ImagePtr>{nullptr}, .message = std::move(message)});
}

void refuse(std::string_view key) {
  showRefusal(shopText(std::string(key) + "_title"), shopText(std::string(key) + "_message"));
}

void chargeCash(int64_t price) { BHProfile::user()->addValues({.cash = -price}); }

// One of the record's stock, or one of each record of the pack.
void addRecords(BHVinyl vinyl) {
  auto user = BHProfile::user();
  if (vinyl != BHVinyl::BH1Pack) {
    user->addStock(std::string(rawValue(vinyl)), 1);
    return;
  }
  for (BHVinyl record : kPackRecords) user->addStock(std::string(rawValue(record)), 1);
}

bool isAdOffer(const BHShopItemRef& item) {
  return item && item->isADItem && (item->key == "fertilizer_ad" || item->key == "booster_ad");
}

// Takes the ad offer out of the section's list; the row it stood at, or none when the list had none.
std::optional<int> removeAdOffer(BHShopSection section) {
  auto items = BHShopConfig::sectionItems(section);
  auto found = std::ranges::find_if(items, isAdOffer);
  if (found == items.end()) return std::nullopt;
  const int row = static_cast<int>(found - items.begin());
  items.erase(found);
  BHShopConfig::replaceSectionItems(section, std::move(items));
  return row;
}

}  // namespace

// ---- the appliers -----------------------------------------------------------------------------------------------

bool BHShopViewController::hasEnoughCash(int64_t price, bool paidWithCoins) {
  if (paidWithCoins || BHProfile::user()->totalCash() >= price) return true;
  ::performSegue(*this, BHSegue::BankSegue);
  return false;
}

bool BHShopViewController::buyStockItem(const BHShopItem& item) {
  if (!hasEnoughCash(item.price, false)) return false;
  BHSoundManager::shared().play(BHSound::Barcode);
  chargeCash(item.price);
  BHProfile::user()->addStock(item.key, item.count);
  if (item.key == "weed_bush") sendTutorialEvent(BHTutorialEvent::Kind::BushWeedBought);
  return true;
}

bool BHShopViewController::hasSpaceForPots(int count) {
  const auto user = BHProfile::user();
  const int64_t standing = user->standingWeedPots();
  const auto free = std::ranges::count_if(user->weedPots(),
                                          [](const auto& pot) { return pot && pot->potType == BHWeedPotType::None; });
  if (!user->items().contains(BHItem::Lamp) && standing >= kPotsWithoutLamp && standing + count > kPotsWithoutLamp) {
    refuse("no_lamp");
    return false;
  }
  if (free >= count) return true;
  refuse("not_enough_space");
  return false;
}

bool BHShopViewController::hasSpaceForAlienPots(int count) {
  int free = 0, standing = 0;
  for (const auto& pot : BHProfile::user()->alienWeedContainer->alienWeedPots) {
    if (!pot) continue;
    if (pot->potType == BHAlienPotType::Alien) ++standing;
    if (pot->potType == BHAlienPotType::None && pot->garbageBoxes.empty()) ++free;
  }
  if (standing + count > kAlienPotsLimit) {
    refuse("not_enough_space_locker_room");
    return false;
  }
  if (free >= count) return true;
  // There is room, but the empty slots are still cluttered with garbage boxes.
  refuse("clean_locker_room");
  return false;
}

bool BHShopViewController::buyPot(const BHShopItem& item, bool paidWithCoins) {
  if (!hasSpaceForPots(1)) return false;
  auto user = BHProfile::user();
  auto& pots = user->weedPots();
  if (!hasEnoughCash(item.price, paidWithCoins)) return false;
  const auto potType = fromRaw<BHWeedPotType>(item.key);
  auto slot = std::ranges::find_if(pots, [](const auto& pot) { return pot && pot->potType == BHWeedPotType::None; });
  if (slot == pots.end() || !potType) return false;
  BHSoundManager::shared().play(BHSound::Barcode);
  if (!paidWithCoins) chargeCash(item.price);
  BHWeed& pot = **slot;
  pot.potType = *potType;
  pot.weedType = BHWeedType::None;
  pot.fertilizerType = BHWeedFertilizerType::None;
  pot.weedState = BHWeedState::None;
  pot.water = 0;
  pot.waterTime = 0;
  pot.stateTime = plat::now().sinceEpoch;
  pot.useCount = 0;
  pot.bought = true;
  auto& random = plat::Random::shared();
  pot.isHalloweenWeed = random.coin();
  if (!pot.isHalloweenPot) pot.isHalloweenPot = random.coin();
  if (!pot.isHalloweenChair) pot.isHalloweenChair = random.coin();
  user->saveWeedPots();
  BHWeedManager::shared().changedSubject.send({*slot});
  if (item.key == "weed_pot_plastic") sendTutorialEvent(BHTutorialEvent::Kind::PlasticPotBought);
  return true;
}

bool BHShopViewController::buyAlienPot(const BHShopItem& item, bool paidWithCoins) {
  if (!hasSpaceForAlienPots(1)) return false;
  auto user = BHProfile::user();
  auto& pots = user->alienWeedContainer->alienWeedPots;
  if (!hasEnoughCash(item.price, paidWithCoins)) return false;
  const auto potType = fromRaw<BHAlienPotType>(item.key);
  auto slot = std::find_if(pots.rbegin(), pots.rend(), [](const auto& pot) {
    return pot && pot->potType == BHAlienPotType::None && pot->garbageBoxes.empty();
  });
  if (slot == pots.rend() || !potType) return false;
  BHSoundManager::shared().play(BHSound::Barcode);
  if (!paidWithCoins) chargeCash(item.price);
  BHAlienWeed& pot = **slot;
  pot.potType = *potType;
  pot.weedType = BHAlienWeedType::None;
  pot.fertilizerType = BHAlienFertilizerType::None;
  pot.weedState = BHAlienWeedState::None;
  pot.water = 0;
  pot.waterTime = 0;
  pot.stateTime = plat::now().sinceEpoch;
  user->saveAlienWeedPots();
  BHAlienWeedManager::shared().changedSubject.send({*slot});
  return true;
}

bool BHShopViewController::buyCustomize(const BHShopItem& item, bool paidWithCoins) {
  const auto customize = fromRaw<BHCustomize>(item.key);
  if (!customize) return false;
  if (!paidWithCoins) {
    if (!hasEnoughCash(item.price, false)) return false;
    chargeCash(item.price);
    BHSoundManager::shared().play(BHSound::Barcode);
  }
  auto user = BHProfile::user();
  user->addNewCustomize(*customize);
  user->setCurrentCustomize(*customize);
  if (auto collection = collectionView.lock()) collection->reloadData();
  return true;
}

bool BHShopViewController::buyVinyl(const BHShopItem& item, bool paidWithCoins) {
  if (!hasEnoughCash(item.price, paidWithCoins)) return false;
  const auto& owned = BHProfile::user()->items();
  const bool turntable = owned.contains(BHItem::Turntable), speakers = owned.contains(BHItem::Speakers);
  if (!turntable || !speakers) {
    // Built in English, as the title has no text of its own: "No turntable and speakers", "No speakers".
    const std::string missing = !turntable ? "turntable" : "", both = !turntable && !speakers ? " and " : "",
                      others = !speakers ? "speakers" : "";
    showRefusal("No " + missing + both + others,
                fillingPlaceholders(shopText("no_turntable_speakers_message_format"), {missing, both, others}));
    return false;
  }
  const auto vinyl = fromRaw<BHVinyl>(item.key);
  if (!vinyl || *vinyl == BHVinyl::None) return false;
  if (!paidWithCoins) {
    chargeCash(item.price);
    BHSoundManager::shared().play(BHSound::Barcode);
  }
  addRecords(*vinyl);
  return true;
}

// ---- the flows --------------------------------------------------------------------------------------------------

void BHShopViewController::watchAdOffer(const BHShopItem& item) {
  // The offer leaves the list at once, whatever becomes of the ad; the ads manager pays the reward.
  const auto deleteShownRow = [this](BHShopSection tab, int section, std::optional<int> row) {
    auto collection = collectionView.lock();
    if (row && collection && selectedSection.section == tab) collection->deleteItems({{section, *row}});
  };
  if (item.key == "fertilizer_ad") {
    BHAdsManager::shared().showAd(BHFreebieSource::Fertilizer, *this);
    // The offer stands in both fertilizer lists; watching it once takes it from both.
    const auto potsRow = removeAdOffer(BHShopSection::Fertilizers);
    const auto alienRow = removeAdOffer(BHShopSection::AlienFertilizers);
    deleteShownRow(BHShopSection::Pots, 1, potsRow);
    deleteShownRow(BHShopSection::Alien, 2, alienRow);
  } else if (item.key == "booster_ad") {
    BHAdsManager::shared().showAd(BHFreebieSource::Booster, *this);
    deleteShownRow(BHShopSection::Pots, 2, removeAdOffer(BHShopSection::Boosters));
  }
}

bool BHShopViewController::buyBasementPot(const BHShopItem& item) {
  if (!hasEnoughCash(item.price, false)) return false;
  return BHBasementWeedManager::shared().buyPot(item);
}

void BHShopViewController::buyWithCash(const BHShopItem& item, const BHShopCellItem&) {
  if (item.isADItem) {
    watchAdOffer(item);
    return;
  }
  const bool pot = item.iapId.starts_with("bh2_pot");
  bool applied = false;
  switch (selectedSection.section) {
    case BHShopSection::Pots:
      if (pot && BHProfile::user()->currentRoom() == BHRoom::Basement) {
        applied = buyBasementPot(item);
      } else {
        applied = pot ? buyPot(item, false) : buyStockItem(item);
      }
      break;
    case BHShopSection::Alien:
      applied = item.iapId.starts_with("bh2_alien_pot") ? buyAlienPot(item, false) : buyStockItem(item);
      break;
    case BHShopSection::Vinyl: applied = buyVinyl(item, false); break;
    case BHShopSection::Customizes: applied = buyCustomize(item, false); break;
    default: applied = buyStockItem(item); break;
  }
  if (applied) {
    BHProfile::user()->removeNewShopItem(item.iapId);
    BHTasksManager::shared().handleEvent(BHTaskEvent::BuyShopItem{item.iapId});
  }
  updateSideButtons();
}

void BHShopViewController::buyWithCoins(plat::IndexPath indexPath) {
  const auto sections = tabSections();
  if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= sections.size()) return;
  const auto& rows = sections[static_cast<size_t>(indexPath.section)];
  if (indexPath.item < 0 || static_cast<size_t>(indexPath.item) >= rows.size()) return;
  const BHShopItemRef item = rows[static_cast<size_t>(indexPath.item)];
  auto user = BHProfile::user();
  if (user->coins() < item->coinPrice) {
    ::performSegue(*this, BHSegue::CoinBankSegue);
    return;
  }
  const auto potType = fromRaw<BHWeedPotType>(item->key);
  const auto vinyl = fromRaw<BHVinyl>(item->key);
  bool applied = true;
  if (potType && *potType != BHWeedPotType::None) {
    applied = buyPot(*item, true);  // always into the weed room, whichever room is current
  } else if (fromRaw<BHAlienPotType>(item->key).value_or(BHAlienPotType::None) != BHAlienPotType::None) {
    applied = buyAlienPot(*item, true);
  } else if (vinyl && std::ranges::find(allVinyls(), *vinyl) != allVinyls().end()) {
    applied = buyVinyl(*item, true);
  } else if (fromRaw<BHCustomize>(item->key)) {
    applied = buyCustomize(*item, true);
  } else if (vinyl == BHVinyl::BH1Pack) {
    addRecords(BHVinyl::BH1Pack);
  } else {
    user->addStock(item->key, item->count);
  }
  if (!applied) return;
  user->addValues({.coins = -item->coinPrice});
  BHSoundManager::shared().play(BHSound::BuyForCoin);
  BHSoundManager::shared().play(BHSound::Barcode);
  user->removeNewShopItem(item->iapId);
}

// ---- side buttons -----------------------------------------------------------------------------------------------

void BHShopViewController::updateSideButtons() {
  const auto& tutorial = BHTutorialManager::shared();
  const VisbilityModel& visible = tutorial.visibility;
  if (auto button = freeStuffButton.lock()) button->setHidden(!visible.freeStuff);
  if (!visible.freeStuff) freeStuffBadge->setHidden(true);
  if (auto button = loveItButton.lock()) button->setHidden(!visible.rate);
  if (auto button = extraCashButton.lock()) button->setHidden(!visible.extraCash);

  // After the first lesson's seed and pot, the hand points the player back to the room.
  using Text = BHTutorialText;
  const bool leaving =
      tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, Text::LetsPlant, Text::DontForgetToWater) ||
      tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, Text::TasksAreBestWayToLevelup, Text::TapTheLeaf);
  auto back = backButton.lock();
  if (leaving && back) {
    // Its finger on the button's lower half: on the bottom edge, it rested on nothing a tap reaches.
    backHand->show(*back, -back->frame().size.width / 4, -back->frame().size.height / 2);
  } else {
    backHand->hide();
  }
}

void BHShopViewController::updateFreeStuffBadge(int count) {
  auto button = freeStuffButton.lock();
  if (count < 1 || !button) {
    freeStuffBadge->setHidden(true);
    return;
  }
  const plat::Size size = button->frame().size;
  const double scale = size.width / kSideButtonBaseWidth;
  freeStuffBadge->setHidden(false);
  freeStuffBadge->font = font(BHFont::DinProBlack, std::ceil(scale * 8));
  freeStuffBadge->minSize = {std::ceil(scale * 16), std::ceil(scale * 16)};
  freeStuffBadge->text = std::to_string(count);
  freeStuffBadge->layoutText();
  freeStuffBadge->setTag(1);
  const plat::Size badge = freeStuffBadge->frame().size;
  freeStuffBadge->setFrame({{size.width + 0.1 * size.height - badge.width, -0.25 * badge.height}, badge});
}
