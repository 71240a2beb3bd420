#include "shop/BHShopViewController.h"

#include <algorithm>
#include <cmath>

#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/core/Url.h"
#include "platform/services/System.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHShopContainer.h"
#include "progression/BHShowComics.h"
#include "progression/RewardManager.h"
#include "shop/BHShopCelliPad.h"
#include "shop/BHShopCelliPhone.h"
#include "shop/BHShopLinks.h"

namespace {

// The delay before the list scrolls to the presenter's target: the list has laid out its first rows by then.
constexpr double kScrollToTargetDelay = 0.2;
constexpr double kTabLift = -5;
constexpr double kTopBarHeight = 48;
constexpr double kSideButtonHeight = 36;
// Behind the list, its section titles and the top bar: darker than either colour of the cells, so that each cell
// shows as a panel of its own, the tablet's cards too, which stand apart with the list's ground between them.
constexpr char kShopBackdrop[] = "1b1818";
// The back button keeps its place whatever the screen's size. It has it from the start, so that the lesson's
// hand, put on it as the screen loads, stands beside it rather than at its still empty frame.
const plat::Rect kBackButtonFrame{{8, 6}, {84, kSideButtonHeight}};

bool isPad() { return plat::Device::current().idiom != plat::Idiom::Phone; }

const bool kShopCellClassesRegistered = [] {
  ClassRegistry<BHShopCell>::registerClass("BHShopCell", [] { return std::make_shared<BHShopCell>(); });
  ClassRegistry<BHShopCell>::registerClass("BHShopCelliPhone", [] { return std::make_shared<BHShopCelliPhone>(); });
  ClassRegistry<BHShopCell>::registerClass("BHShopCelliPad", [] { return std::make_shared<BHShopCelliPad>(); });
  return true;
}();

std::shared_ptr<BHButton> sideButton(const std::string& id, const std::string& textKey, const std::string& type) {
  auto button = std::make_shared<BHButton>();
  button->setAccessibilityId(id);
  button->setType(type);
  button->setFontSize(13);
  button->setText(plat::Localizer::shared().text(textKey));
  return button;
}

std::shared_ptr<BHOutlineLabel> walletLabel(const std::string& id) {
  auto label = std::make_shared<BHOutlineLabel>();
  label->setAccessibilityId(id);
  label->setFont(font(BHFont::DinProBlack, 16));
  label->setTextColor(colorFromHexString("FFF580"));
  label->setAlignment(plat::TextAlignment::Left);
  return label;
}

}  // namespace

// ---- header of a section ----------------------------------------------------------------------------------------

BHShopHeaderView::BHShopHeaderView() : titleLable(std::make_shared<BHOutlineLabel>()) {
  setBackgroundColor(colorFromHexString(kShopBackdrop));
  titleLable->setFont(font(BHFont::DinProBlack, 14));
  titleLable->setTextColor(plat::Color::white());
  titleLable->setAlignment(plat::TextAlignment::Left);
  addSubview(titleLable);
}

void BHShopHeaderView::layoutSubviews() {
  plat::CollectionReusableView::layoutSubviews();
  titleLable->setFrame(bounds().inset({0, 10, 0, 10}));
}

// ---- the screen -------------------------------------------------------------------------------------------------

BHShopViewController::BHShopViewController()
    : cellClass(isPad() ? "BHShopCelliPad" : "BHShopCelliPhone"), selectedSection(BHShopConfig::shopTabs().front()) {}

void BHShopViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double w = bounds.size.width;
  // A root view that tells the screen about its layout passes: the tab bar and the list follow the view's size.
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setAccessibilityId("shop");
  root->setBackgroundColor(BHConfig::darkBrown());

  auto header = std::make_shared<plat::View>();
  header->setAccessibilityId("shop.header");
  headerBackground_ = std::make_shared<plat::View>();
  headerBackground_->setBackgroundColor(colorFromHexString(kShopBackdrop));
  header->addSubview(headerBackground_);
  root->addSubview(header);

  plat::FlowLayout layout;
  layout.minimumLineSpacing = 0;
  layout.minimumInteritemSpacing = 0;
  auto collection = std::make_shared<plat::CollectionView>(plat::Rect{}, layout);
  collection->setAccessibilityId("shop.collection");
  collection->setBackgroundColor(colorFromHexString(kShopBackdrop));
  collection->setAllowsSelection(false);
  root->addSubview(collection);

  auto info = std::make_shared<plat::Button>();
  info->setAccessibilityId("shop.info");
  info->setTitle(std::string(kInfoBarTitle), plat::ControlState::Normal);
  info->setTitleColor(plat::Color::white(), plat::ControlState::Normal);
  info->titleLabel().setFont(font(BHFont::DinProBlack, std::ceil(14 * BHUIConfig::iPadFactor())));
  info->setBackgroundColor(colorFromHexString("008000"));
  info->addAction(this, "itunes", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { itunesAction(); });
  root->addSubview(info);

  topBar_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {w, kTopBarHeight}});
  auto back = sideButton("shop.back", "shop_back_button", "brown");
  back->shouldPlayTapSound = false;  // closing has a sound of its own
  back->setFrame(kBackButtonFrame);
  back->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  topBar_->addSubview(back);
  auto cash = walletLabel("shop.cash");
  auto coins = walletLabel("shop.coins");
  auto cashIcon = std::make_shared<plat::ImageView>(plat::Image::named("icon_cash"));
  cashIcon->setAccessibilityId("shop.cashIcon");
  auto coinIcon = std::make_shared<plat::ImageView>(plat::Image::named("icon_coin"));
  coinIcon->setAccessibilityId("shop.coinIcon");
  for (const auto& view : std::initializer_list<plat::ViewPtr>{cashIcon, cash, coinIcon, coins})
    topBar_->addSubview(view);
  root->addSubview(topBar_);

  auto freeStuff = sideButton("shop.freeStuff", "shop_free_stuff_button", "blue");
  freeStuff->addAction(this, "freeStuff", plat::ControlEvent::TouchUpInside,
                       [this](plat::Control&) { freeStuffAction(); });
  auto loveIt = sideButton("shop.loveIt", "shop_love_it_button", "red");
  loveIt->addAction(this, "loveIt", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { loveItAction(); });
  auto extraCash = sideButton("shop.extraCash", "shop_extra_cash_button", "gold");
  extraCash->addAction(this, "extraCash", plat::ControlEvent::TouchUpInside,
                       [this](plat::Control&) { extraCashAction(); });
  for (const auto& button : {freeStuff, loveIt, extraCash}) root->addSubview(button);

  cashLabel = cash;
  coinsLabel = coins;
  collectionView = collection;
  headerView = header;
  infoButton = info;
  freeStuffButton = freeStuff;
  loveItButton = loveIt;
  extraCashButton = extraCash;
  backButton = back;
  setView(root);
}

void BHShopViewController::viewDidLoad() {
  if (targetSection) selectedSection = tabForTarget(*targetSection);

  auto collection = collectionView.lock();
  const bool pad = isPad();
  collection->registerCell(kCellIdentifier, [pad]() -> plat::CellPtr {
    if (pad) return std::make_shared<BHShopCelliPad>();
    return std::make_shared<BHShopCelliPhone>();
  });
  collection->registerSupplementary(plat::kSectionHeader, kHeaderIdentifier,
                                    [] { return std::make_shared<BHShopHeaderView>(); });
  auto self = shared_from_this();
  collection->dataSource =
      std::shared_ptr<plat::CollectionDataSource>(self, static_cast<plat::CollectionDataSource*>(this));
  collection->delegate = std::shared_ptr<plat::CollectionDelegate>(self, static_cast<plat::CollectionDelegate*>(this));

  showWallet(*BHProfile::user());
  buildTabBar();
  updateInfoButton();
  updateSideButtons();

  auto shop = std::static_pointer_cast<BHShopViewController>(self);
  plat::dispatch::mainAfter(kScrollToTargetDelay,
                            plat::weakly(shop, [](BHShopViewController& screen) { screen.scrollToTarget(); }));
  cancellables.push_back(BHProfile::profileSubject().publisher().sink(
      plat::weakly(shop, [](BHShopViewController& screen, const std::shared_ptr<BHProfile>& changed) {
        auto weak = std::weak_ptr<BHShopViewController>(
            std::static_pointer_cast<BHShopViewController>(screen.shared_from_this()));
        plat::dispatch::main([weak, changed] {
          auto strong = weak.lock();
          if (!strong) return;
          if (changed) strong->showWallet(*changed);
          if (auto list = strong->collectionView.lock()) list->reloadData();
        });
      })));
  cancellables.push_back(showComicsSubject().publisher().sink(
      plat::weakly(shop, [](BHShopViewController& screen, const BHNotificationShowComics&) { screen.dismiss(true); })));
}

void BHShopViewController::showWallet(const BHProfile& profile) {
  if (auto label = cashLabel.lock()) label->setText(std::to_string(profile.freeCash() + profile.savedCash()));
  if (auto label = coinsLabel.lock()) label->setText(std::to_string(profile.coins()));
}

void BHShopViewController::viewDidLayoutSubviews() {
  const plat::Rect bounds = view().bounds();
  const double w = bounds.size.width, h = bounds.size.height;
  const BHShopTabBarLayout tabs = BHShopTabBarLayout::make(static_cast<int>(BHShopConfig::shopTabs().size()),
                                                           BottomTabsCount, w, BHUIConfig::widthScale());
  // The upper row of tabs stands right under the top bar; the lower row's lower half hides behind the list.
  const double headerHeight = kTopBarHeight + tabs.height - 5 + 6;
  auto header = headerView.lock();
  header->setFrame({{0, 0}, {w, headerHeight}});
  headerBackground_->setFrame(header->bounds());

  topBar_->setFrame({{0, 0}, {w, kTopBarHeight}});
  const double margin = 8;
  const double walletWidth = std::min(110.0, (w - 100 - 3 * margin) / 2);
  const double iconSize = 24;
  const double coinsX = w - margin - walletWidth, cashX = coinsX - margin - walletWidth;
  auto& bar = *topBar_;
  const auto place = [&](std::string_view iconId, const std::weak_ptr<plat::Label>& label, double x) {
    if (auto* icon = bar.find(iconId)) icon->setFrame({{x, (kTopBarHeight - iconSize) / 2}, {iconSize, iconSize}});
    if (auto shown = label.lock()) {
      shown->setFrame({{x + iconSize + 4, 0}, {walletWidth - iconSize - 4, kTopBarHeight}});
    }
  };
  place("shop.cashIcon", cashLabel, cashX);
  place("shop.coinIcon", coinsLabel, coinsX);

  // The side buttons share the header's free corner left of the upper row of tabs.
  const double sideRight = std::min(tabs.upperX, w) - margin;
  const double sideWidth = std::min(120.0, (sideRight - 4 * margin) / 3);
  double x = margin;
  for (const auto& weak : {freeStuffButton, loveItButton, extraCashButton}) {
    if (auto button = weak.lock()) button->setFrame({{x, kTopBarHeight + 6}, {sideWidth, kSideButtonHeight}});
    x += sideWidth + margin;
  }

  const double infoHeight = std::ceil(40 * BHUIConfig::iPadFactor());
  auto info = infoButton.lock();
  info->setFrame({{0, h - infoHeight}, {w, infoHeight}});
  const double listBottom = info->isHidden() ? h : h - infoHeight;
  collectionView.lock()->setFrame({{0, headerHeight}, {w, listBottom - headerHeight}});

  if (BHProfile::current()->level() != BHLevel::Tutorial) {
    updateFreeStuffBadge(static_cast<int>(RewardManager::shared().avaliableSocialActions.size()));
  }
  layoutTabBar();
}

void BHShopViewController::updateInfoButton() {
  auto info = infoButton.lock();
  if (!info) return;
  const bool vinyl = selectedSection.section == BHShopSection::Vinyl;
  info->setHidden(!vinyl);
  info->setUserInteractionEnabled(vinyl);
  view().setNeedsLayout();
}

// ---- tab bar ----------------------------------------------------------------------------------------------------

void BHShopViewController::buildTabBar() {
  auto header = headerView.lock();
  const auto& tabs = BHShopConfig::shopTabs();
  const auto marked = BHProfile::user()->visibleNewShopItems();
  const BHShopTabBarLayout layout = BHShopTabBarLayout::make(static_cast<int>(tabs.size()), BottomTabsCount,
                                                             view().bounds().size.width, BHUIConfig::widthScale());
  sectionButtons.clear();
  for (int i = static_cast<int>(tabs.size()) - 1; i >= 0; --i) {
    const BHShopTab& tab = tabs[static_cast<size_t>(i)];
    auto button = std::make_shared<BHShopTabButton>(layout.frame(i, header->bounds().size.height));
    button->setAccessibilityId("shop.tab." + std::string(rawValue(tab.section)));
    button->setBackgroundColor(plat::Color::clear());
    button->setClipsToBounds(false);
    button->topColor = tab.color;
    button->bottomColor = tab.darkColor;
    button->image = plat::Image::named("icon_shop_" + std::string(rawValue(tab.section)));
    button->passableSection = tab;
    button->addAction(this, "tab", plat::ControlEvent::TouchUpInside, [this](plat::Control& control) {
      if (auto* tapped = dynamic_cast<BHShopTabButton*>(&control)) onSectionButtonTap(*tapped);
    });
    const bool selected = tab.section == selectedSection.section;
    button->setSelected(selected);
    button->setTransform(selected ? plat::AffineTransform::translation(0, kTabLift) : plat::AffineTransform{});
    button->layer().setShadowColor(plat::Color::black());
    button->layer().setShadowOffset({2, 2});
    button->layer().setShadowOpacity(0.3);
    button->layer().setShadowRadius(0);
    if (const int count = newItemsCount(tab, marked); count >= 1) {
      auto badge = std::make_shared<BHBadgeView>();
      badge->font = font(BHFont::DinProBlack, layout.badgeFontSize());
      badge->minSize = {layout.badgeMinSize(), layout.badgeMinSize()};
      badge->text = std::to_string(count);
      badge->layoutText();
      badge->setTag(1);
      const plat::Size size = badge->frame().size;
      badge->setFrame({{button->frame().size.width + 0.25 * size.height - size.width, -0.25 * size.height}, size});
      button->addSubview(badge);
    }
    header->addSubview(button);
    sectionButtons.push_back(button);
  }
  if (auto freeStuff = freeStuffButton.lock()) freeStuff->addSubview(freeStuffBadge);
}

void BHShopViewController::layoutTabBar() {
  auto header = headerView.lock();
  const auto& tabs = BHShopConfig::shopTabs();
  const auto marked = BHProfile::user()->visibleNewShopItems();
  const int count = static_cast<int>(tabs.size());
  const BHShopTabBarLayout layout =
      BHShopTabBarLayout::make(count, BottomTabsCount, view().bounds().size.width, BHUIConfig::widthScale());
  for (int i = count - 1; i >= 0; --i) {
    const size_t entry = static_cast<size_t>(count - 1 - i);
    if (entry >= sectionButtons.size()) continue;
    const auto& button = sectionButtons[entry];
    button->setTransform({});
    button->setFrame(layout.frame(i, header->bounds().size.height));
    const double width = button->frame().size.width;
    if (auto* badge = dynamic_cast<BHBadgeView*>(button->viewWithTag(1))) {
      const int marks = newItemsCount(tabs[static_cast<size_t>(i)], marked);
      if (marks < 1) {
        badge->removeFromSuperview();
      } else {
        badge->font = font(BHFont::DinProBlack, layout.badgeFontSize());
        badge->minSize = {layout.badgeMinSize(), layout.badgeMinSize()};
        badge->text = std::to_string(marks);
        badge->layoutText();
        const plat::Size size = badge->frame().size;
        badge->setFrame({{width + 0.25 * size.height - size.width, -0.25 * size.height}, size});
      }
    }
    header->bringSubviewToFront(*button);
    const bool selected = tabs[static_cast<size_t>(i)].section == selectedSection.section;
    button->setSelected(selected);
    button->setTransform(selected ? plat::AffineTransform::translation(0, kTabLift) : plat::AffineTransform{});
  }
}

void BHShopViewController::onSectionButtonTap(BHShopTabButton& button) {
  if (!button.passableSection) return;
  selectTab(button, *button.passableSection);
}

// ---- actions ----------------------------------------------------------------------------------------------------

void BHShopViewController::closeAction() {
  cancellables.clear();
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismissToRooms(*this);
}

void BHShopViewController::openLink(const std::optional<std::string>& link) {
  if (!link) return;
  if (auto url = plat::Url::parse(*link)) plat::UrlOpener::shared().open(*url);
}

void BHShopViewController::loveItAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  openLink(gameStorePage());
}

void BHShopViewController::itunesAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  openLink(soundtrackPage());
}

void BHShopViewController::freeStuffAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  ::performSegue(*this, BHSegue::FreeStuffSegue);
}

void BHShopViewController::extraCashAction() { ::performSegue(*this, BHSegue::BankSegue); }

void BHShopViewController::prepareForSegue(plat::Segue& segue, const std::any&) {
  if (segue.identifier() == rawValue(BHSegue::FreeStuffSegue)) BHSoundManager::shared().play(BHSound::Magic4);
}

namespace {

// The record in the selected tab's first list at `row`, when it is one.
std::optional<BHVinyl> recordAt(const std::vector<BHShopConfig::Items>& sections, int row) {
  if (sections.empty() || row < 0 || static_cast<size_t>(row) >= sections.front().size()) return std::nullopt;
  return fromRaw<BHVinyl>(sections.front()[static_cast<size_t>(row)]->key);
}

}  // namespace

void BHShopViewController::openAppleLink(int row) {
  if (auto vinyl = recordAt(tabSections(), row)) openLink(recordStorePage(*vinyl));
}

void BHShopViewController::openSpotifyLink(int row) {
  if (auto vinyl = recordAt(tabSections(), row)) openLink(recordStreamPage(*vinyl));
}

void BHShopViewController::buyItemForCoin(const plat::Control& button) {
  if (auto found = indiciesForCoinButtons.find(&button); found != indiciesForCoinButtons.end()) {
    buyWithCoins(found->second);
  }
}

// ---- data source ------------------------------------------------------------------------------------------------

int BHShopViewController::numberOfSections(plat::CollectionView&) { return static_cast<int>(tabSections().size()); }

int BHShopViewController::numberOfItems(plat::CollectionView&, int section) {
  const auto sections = tabSections();
  if (section < 0 || static_cast<size_t>(section) >= sections.size()) return 0;
  return static_cast<int>(sections[static_cast<size_t>(section)].size());
}

plat::ViewPtr BHShopViewController::supplementary(plat::CollectionView& collection, std::string_view kind,
                                                  plat::IndexPath indexPath) {
  auto view = collection.dequeueSupplementary(kind, kHeaderIdentifier, indexPath);
  auto header = std::dynamic_pointer_cast<BHShopHeaderView>(view);
  if (!header) return std::make_shared<plat::CollectionReusableView>();
  header->titleLable->setText(subsectionTitle(selectedSection.section, indexPath.section).value_or(""));
  return header;
}

std::optional<plat::Size> BHShopViewController::headerSize(plat::CollectionView& collection, int section) {
  if (!subsectionTitle(selectedSection.section, section)) return plat::Size{0, 0};
  return plat::Size{collection.bounds().size.width, 24};
}

std::optional<plat::Size> BHShopViewController::sizeForItem(plat::CollectionView& collection,
                                                            plat::IndexPath indexPath) {
  const auto sections = tabSections();
  const auto& item = sections.at(static_cast<size_t>(indexPath.section)).at(static_cast<size_t>(indexPath.item));
  const BHShopCellItem record = cellItem(item);
  if (!sizingCell_ || sizingClass_ != cellClass) {
    sizingCell_ = BHShopCell::make(cellClass);
    sizingClass_ = cellClass;
  }
  return sizingCell_->cellSize(*item, record.unavailableText, record.lockedText, collection.bounds().size.width);
}
