// What the shop lists: the sections of each tab, the tab and scroll position of a presenter's target, the tab
// change, and the record, actions and hint hand of each cell.
#include <algorithm>

#include "audio/BHSoundManager.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/view/ViewAnimation.h"
#include "profile/containers/BHShopContainer.h"
#include "shop/BHShopViewController.h"
#include "tutorial/BHTutorialManager.h"

namespace {

using Section = BHShopSection;

constexpr double kTabAnimation = 0.1;

// The further sections of the tabs that have them, after the tab's own list.
const std::vector<Section>& furtherSections(Section tab) {
  static const std::vector<Section> none;
  static const std::vector<Section> seeds{Section::BackyardSeeds, Section::BasementSeeds};
  static const std::vector<Section> pots{Section::Fertilizers, Section::Boosters};
  static const std::vector<Section> alien{Section::AlienSeeds, Section::AlienFertilizers};
  static const std::vector<Section> customizes{Section::WallpapersCustomizes, Section::StandsCustomizes,
                                               Section::SpeakersCustomizes,   Section::LockerCustomizes,
                                               Section::BackyardCustomizes,   Section::SpacebarCustomizes,
                                               Section::BasementCustomizes,   Section::BasketballCustomizes,
                                               Section::SkatersCustomizes,    Section::CommonCustomizes};
  switch (tab) {
    case Section::Seeds: return seeds;
    case Section::Pots: return pots;
    case Section::Alien: return alien;
    case Section::Customizes: return customizes;
    default: return none;
  }
}

const BHShopTab* tabOf(Section section) {
  const auto& tabs = BHShopConfig::shopTabs();
  auto found = std::ranges::find_if(tabs, [&](const BHShopTab& tab) { return tab.section == section; });
  return found == tabs.end() ? nullptr : &*found;
}

}  // namespace

std::vector<BHShopConfig::Items> BHShopViewController::tabSections() {
  auto user = BHProfile::user();
  if (!wasSeedsRebuild) {
    wasSeedsRebuild = true;
    const auto& stock = user->shopContainer->stock;
    BHShopConfig::seedItems(user->level());
    BHShopConfig::replaceSectionItems(Section::BackyardSeeds, BHShopConfig::itemsForSection(Section::BackyardSeeds));
    BHShopConfig::basementSeedItems();
    BHShopConfig::alienSeedItems();
    BHShopConfig::boosterItems(stock);
    BHShopConfig::fertilizerItems(stock);
    BHShopConfig::alienFertilizerItems(stock);
  }
  const Section tab = selectedSection.section;
  if (tab == Section::Customizes && !wasRebuild) {
    wasRebuild = true;
    const auto owns = [user](BHCustomize customize) { return user->isCustomizeOwned(customize); };
    BHShopConfig::basketballCustomizeItems(owns);
    BHShopConfig::skatersCustomizeItems(owns);
  }
  // The Seeds tab shows the rebuilt strains; the other tabs their own list as the tab table holds it.
  std::vector<BHShopConfig::Items> sections{tab == Section::Seeds ? BHShopConfig::sectionItems(Section::Seeds)
                                                                  : selectedSection.items};
  for (Section further : furtherSections(tab)) sections.push_back(BHShopConfig::sectionItems(further));
  return sections;
}

const BHShopTab& BHShopViewController::tabForTarget(BHShopSection target) {
  if (const BHShopTab* own = tabOf(target)) return *own;
  for (Section tab : {Section::Seeds, Section::Pots, Section::Alien, Section::Customizes}) {
    if (std::ranges::find(furtherSections(tab), target) != furtherSections(tab).end()) {
      if (const BHShopTab* holder = tabOf(tab)) return *holder;
    }
  }
  return BHShopConfig::shopTabs().front();
}

std::optional<BHShopScroll> BHShopViewController::scrollTarget(BHShopSection target,
                                                               const std::optional<std::string>& item) {
  const auto at = [](int row, int section, bool animated = false) {
    return std::optional<BHShopScroll>(BHShopScroll{{section, row}, animated});
  };
  switch (target) {
    case Section::Watering:
      if (item == "watering_xl") return at(4, 0);
      return std::nullopt;
    case Section::BackyardSeeds:
    case Section::AlienSeeds:
    case Section::Fertilizers: return at(0, 1);
    case Section::BasementSeeds:
    case Section::AlienFertilizers:
    case Section::Boosters: return at(0, 2);
    case Section::Pots:
      if (!item) return std::nullopt;
      if (*item == "booster_x2") return at(0, 2);
      if (*item == "booster_x3") return at(1, 2);
      return at(0, 0, true);
    case Section::Ingredients:
      if (!item) return std::nullopt;
      if (*item == "gas") return at(3, 0);
      if (*item == "cocoapowder") return at(4, 0);
      if (*item == "milk") return at(5, 0);
      return at(0, 0, true);
    case Section::Customizes: return at(0, 5);
    default: return std::nullopt;
  }
}

int BHShopViewController::customizeSectionForRoom(BHRoom room) {
  switch (room) {
    case BHRoom::Locker: return 1;
    case BHRoom::Backyard: return 2;
    case BHRoom::Spacebar: return 3;
    case BHRoom::Basement: return 4;
    default: return 0;
  }
}

namespace {

// Scrolls the row to the top of the list only when the list has it: a filtered or short list may lack the row
// a fixed target names.
void scrollIfPresent(plat::CollectionView& collection, const std::vector<BHShopConfig::Items>& sections,
                     plat::IndexPath indexPath, bool animated) {
  if (indexPath.section < 0 || static_cast<size_t>(indexPath.section) >= sections.size()) return;
  const auto& rows = sections[static_cast<size_t>(indexPath.section)];
  if (indexPath.item < 0 || static_cast<size_t>(indexPath.item) >= rows.size()) return;
  collection.scrollToItem(indexPath, plat::ScrollPosition::Top, animated);
}

}  // namespace

void BHShopViewController::scrollToTarget() {
  if (!targetSection) return;
  auto collection = collectionView.lock();
  if (auto scroll = scrollTarget(*targetSection, shopItem); scroll && collection) {
    scrollIfPresent(*collection, tabSections(), scroll->indexPath, scroll->animated);
  }
  shopItem.reset();
  targetSection.reset();
}

void BHShopViewController::selectTab(BHShopTabButton& button, const BHShopTab& tab) {
  if (tab.section == selectedSection.section) return;
  auto self = std::static_pointer_cast<BHShopViewController>(shared_from_this());
  plat::dispatch::main(plat::weakly(self, [tapped = &button, tab](BHShopViewController& screen) {
    for (const auto& other : screen.sectionButtons) {
      const bool selected = other.get() == tapped;
      other->setSelected(selected);
      plat::anim::animate({.duration = kTabAnimation}, [&] {
        other->setTransform(selected ? plat::AffineTransform::translation(0, -5) : plat::AffineTransform{});
      });
    }
    BHSoundManager::shared().play(BHSound::TabClicked);
    screen.selectedSection = tab;
    screen.updateInfoButton();
    screen.indiciesForCoinButtons.clear();
    auto collection = screen.collectionView.lock();
    if (!collection) return;
    collection->reloadData();
    collection->setContentOffset({0, 0}, false);
    if (tab.section == Section::Customizes) {
      const int section = customizeSectionForRoom(BHProfile::user()->currentRoom());
      if (section > 0) scrollIfPresent(*collection, screen.tabSections(), {section, 0}, false);
    }
  }));
}

BHShopCellItem BHShopViewController::cellItem(const BHShopItemRef& item) {
  const auto [locked, lockedText] = lockState(*item);
  const auto [available, unavailableText] = availability(*item);
  return {.shopItem = item,
          .locked = locked,
          .available = available,
          .lockedText = lockedText,
          .unavailableText = unavailableText,
          .buyCoin = item->coinPrice >= 1};
}

plat::CellPtr BHShopViewController::configureCell(plat::CollectionView& collection, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<BHShopCell>(collection.dequeueCell(kCellIdentifier, indexPath));
  if (!cell) return std::make_shared<plat::CollectionViewCell>();
  static const plat::Color even = colorFromHexString("242121"), odd = colorFromHexString("2e2a2a");
  const int row = indexPath.item;
  cell->setBackgroundColor(row % 2 == 0 ? even : odd);
  cell->setAccessibilityId("shop.cell." + std::to_string(indexPath.section) + "." + std::to_string(row));

  const auto sections = tabSections();
  const BHShopItemRef item = sections.at(static_cast<size_t>(indexPath.section)).at(static_cast<size_t>(row));
  const BHShopCellItem record = cellItem(item);
  auto weak = std::weak_ptr<BHShopViewController>(std::static_pointer_cast<BHShopViewController>(shared_from_this()));
  cell->action = nullptr;
  if (item->coinPrice < 1) {
    cell->action = [weak, item, record](BHShopCell&) {
      if (auto screen = weak.lock()) screen->buyWithCash(*item, record);
    };
  }
  cell->selectAction = [weak, item](BHShopCell&) {
    if (auto screen = weak.lock()) screen->installCustomize(*item);
  };
  cell->item = record;
  cell->setNeedsLayout();
  cell->setNeedsDisplay();

  // The first lesson points at the strain, then at the pot, it asks the player to buy. The cell puts the hand on
  // its buy button once the button has its size.
  const auto& tutorial = BHTutorialManager::shared();
  std::optional<std::string_view> pointed;
  if (tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::NeedSeeds, BHTutorialText::LetsPlant)) {
    pointed = "weed_bush";
  } else if (tutorial.isActiveTaskStep(BHTutorialTaskType::Level1, BHTutorialText::BuyPot,
                                       BHTutorialText::TasksAreBestWayToLevelup)) {
    pointed = "weed_pot_plastic";
  }
  cell->showHand = pointed && item->key == *pointed;
  if (!cell->showHand) cell->hand->hide();

  cell->appleButton->setTag(row);
  cell->spotifyButton->setTag(row);
  cell->appleButton->removeActions(this);
  cell->spotifyButton->removeActions(this);
  cell->coinButton->removeActions(this);
  cell->appleButton->addAction(this, "apple", plat::ControlEvent::TouchUpInside, [weak](plat::Control& control) {
    if (auto screen = weak.lock()) screen->openAppleLink(control.tag());
  });
  cell->spotifyButton->addAction(this, "spotify", plat::ControlEvent::TouchUpInside, [weak](plat::Control& control) {
    if (auto screen = weak.lock()) screen->openSpotifyLink(control.tag());
  });
  cell->coinButton->addAction(this, "coin", plat::ControlEvent::TouchUpInside, [weak](plat::Control& control) {
    if (auto screen = weak.lock()) screen->buyItemForCoin(control);
  });
  indiciesForCoinButtons[cell->coinButton.get()] = indexPath;
  return cell;
}

void BHShopViewController::installCustomize(const BHShopItem& item) {
  const auto customize = fromRaw<BHCustomize>(item.key);
  if (!customize) return;
  BHSoundManager::shared().play(BHSound::PaperGift);
  // Making it current announces it on customizesSubject, which the rooms redraw from.
  BHProfile::user()->setCurrentCustomize(*customize);
  if (auto collection = collectionView.lock()) collection->reloadData();
}
