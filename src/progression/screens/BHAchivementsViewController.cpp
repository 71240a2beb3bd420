#include "progression/BHAchivementsViewController.h"

#include <algorithm>
#include <cmath>

#include "app/BHShowRoom.h"
#include "app/UIImage.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/core/Log.h"
#include "platform/draw/Painter.h"
#include "platform/services/GameCenter.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "progression/BHAchivementCells.h"
#include "progression/BHTrophyManager.h"
#include "ui/BHPopupPanel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kAchievementsCellHeight = 100;
constexpr double kTabBarTop = 60;
constexpr double kTabBarHeight = 40;
constexpr double kTabBarMaxWidth = 320;
constexpr double kPixelStripHeight = 4;
constexpr double kListTop = kTabBarTop + kTabBarHeight + 14;
constexpr double kAchievementsCloseSide = 36;

plat::Color tabGold() { return plat::Color::rgb255(246, 196, 48); }
plat::Color tabBlack() { return plat::Color::rgb255(16, 14, 14); }

// The tab bar's pictures: the bundle's when one exists, else one drawn in the tab's colour (no art ships).
plat::ImagePtr tabPicture(const char* name, plat::Color colour) {
  if (plat::ImageCatalog::shared().contains(name)) return plat::Image::named(name);
  return plat::ImageRenderer::render({2, 2}, 1, true, [colour](plat::Painter& painter) {
    painter.fillRect({{0, 0}, {2, 2}}, colour);
  });
}

std::vector<BHSingleLevelAchievement> byExperience() {
  std::vector<BHSingleLevelAchievement> sorted = allCases<BHSingleLevelAchievement>();
  std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return xpReward(a) < xpReward(b); });
  return sorted;
}

}  // namespace

BHAchivementsViewController::BHAchivementsViewController() : achievements(byExperience()) {}

const std::vector<BHTrophy>& BHAchivementsViewController::trophys() {
  if (!trophys_) {
    trophys_.emplace();
    const auto& levels = BHProfile::current()->trophys();
    for (BHTrophy trophy : allTrophies()) {
      const auto it = levels.find(trophy);
      if (it == levels.end() || it->second != rawValue(BHTrophyType::Gold)) trophys_->push_back(trophy);
    }
  }
  return *trophys_;
}

void BHAchivementsViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("achievements.screen");
  root->setBackgroundColor(colorFromHexString("1b1818"));

  auto close = BHPopupPanel::addCloseButton(*root, {{10, 14}, {kAchievementsCloseSide, kAchievementsCloseSide}},
                                            "achievements.close");

  auto gameCenter = placedSubview<plat::Button>(*root, {{bounds.size.width - 130, 14}, {120, kAchievementsCloseSide}},
                                                "achievements.gameCenter");
  gameCenter->setTitle("Game Center");
  gameCenter->setTitleColor(plat::Color::white());
  gameCenter->setBackgroundColor(plat::Color::rgb255(70, 70, 78));
  gameCenter->layer().setCornerRadius(8);

  const double barWidth = std::min(kTabBarMaxWidth, bounds.size.width - 20);
  auto bar = placedSubview<plat::View>(
      *root, {{(bounds.size.width - barWidth) / 2, kTabBarTop}, {barWidth, kTabBarHeight}}, "achievements.tabs");
  bar->setBackgroundColor(tabBlack());
  bar->layer().setBorderWidth(1);
  bar->layer().setBorderColor(tabGold());
  const double half = barWidth / 2;
  auto leftBackground =
      placedSubview<plat::ImageView>(*bar, {{0, 0}, {half, kTabBarHeight}}, "achievements.tabs.leftBack");
  auto rightBackground =
      placedSubview<plat::ImageView>(*bar, {{half, 0}, {half, kTabBarHeight}}, "achievements.tabs.rightBack");
  auto leftPixel = placedSubview<plat::ImageView>(
      *bar, {{0, kTabBarHeight - kPixelStripHeight}, {half, kPixelStripHeight}}, "achievements.tabs.leftPixel");
  auto rightPixel = placedSubview<plat::ImageView>(
      *bar, {{half, kTabBarHeight - kPixelStripHeight}, {half, kPixelStripHeight}}, "achievements.tabs.rightPixel");
  for (const auto& picture : {leftBackground, rightBackground, leftPixel, rightPixel})
    picture->setContentMode(plat::ContentMode::ScaleToFill);
  for (const auto& background : {leftBackground, rightBackground})
    background->setImage(tabPicture("gold_button_pixel", tabGold()));
  auto trophies = placedSubview<plat::Button>(*bar, {{0, 0}, {half, kTabBarHeight}}, "achievements.trophiesTab");
  auto stickers = placedSubview<plat::Button>(*bar, {{half, 0}, {half, kTabBarHeight}}, "achievements.stickersTab");
  trophies->setTitle("Trophies");
  stickers->setTitle("Stickers");

  // The marker under the tab shown: a short gold bar whose centre the tab state moves.
  auto marker =
      placedSubview<plat::View>(*root, {{0, kTabBarTop + kTabBarHeight + 3}, {60, 4}}, "achievements.tabs.marker");
  marker->setBackgroundColor(tabGold());
  marker->setConstraintsDriveFrame(true);
  plat::Constraint::make(*marker, plat::Attr::Top, nullptr, plat::Attr::None, 1, kTabBarTop + kTabBarHeight + 3);
  plat::Constraint::make(*marker, plat::Attr::Width, nullptr, plat::Attr::None, 1, 60);
  plat::Constraint::make(*marker, plat::Attr::Height, nullptr, plat::Attr::None, 1, 4);
  centerConstraint =
      plat::Constraint::make(*bar, plat::Attr::CenterX, marker.get(), plat::Attr::CenterX, 1, kTrophiesTabOffset);

  plat::FlowLayout flow;
  flow.minimumLineSpacing = 0;
  flow.minimumInteritemSpacing = 0;
  auto list = std::make_shared<plat::CollectionView>(
      plat::Rect{{0, kListTop}, {bounds.size.width, bounds.size.height - kListTop}}, flow);
  list->setAccessibilityId("achievements.list");
  list->setBackgroundColor(plat::Color::clear());
  list->registerCell(BHBadgeCell::kReuseId, [] { return std::make_shared<BHBadgeCell>(); });
  list->registerCell(BHAchivementCell::kReuseId, [] { return std::make_shared<BHAchivementCell>(); });
  root->addSubview(list);

  auto act = [this](void (BHAchivementsViewController::*action)()) {
    std::weak_ptr<plat::ViewController> weak = weak_from_this();
    return [weak, action](plat::Control&) {
      if (auto self = weak.lock()) (static_cast<BHAchivementsViewController&>(*self).*action)();
    };
  };
  close->addAction(this, "closeAction", plat::ControlEvent::TouchUpInside,
                   act(&BHAchivementsViewController::closeAction));
  gameCenter->addAction(this, "achivementsAction", plat::ControlEvent::TouchUpInside,
                        act(&BHAchivementsViewController::achivementsAction));
  trophies->addAction(this, "onTrophiesTap", plat::ControlEvent::TouchUpInside,
                      act(&BHAchivementsViewController::onTrophiesTap));
  stickers->addAction(this, "onStickersTap", plat::ControlEvent::TouchUpInside,
                      act(&BHAchivementsViewController::onStickersTap));

  collectionView = list;
  stickersBtn = stickers;
  trophiesBtn = trophies;
  leftPixelIV = leftPixel;
  rightPixelIV = rightPixel;
  leftBackgroundIV = leftBackground;
  rightBackgroundIV = rightBackground;
  setView(root);
}

void BHAchivementsViewController::viewDidLoad() {
  achievementImages.clear();
  auto player = BHProfile::user();
  for (BHSingleLevelAchievement achievement : achievements) {
    auto sticker = plat::Image::named("shop_" + stickerName(achievement));
    achievementImages.push_back(player->hasAchievement(rawValue(achievement)) ? sticker
                                                                              : UIImage::withSaturation(sticker));
  }
  BHSoundManager::shared().play(BHSound::OpenAchievementsLeaderboards);
  if (auto list = collectionView.lock()) {
    auto self = std::static_pointer_cast<BHAchivementsViewController>(shared_from_this());
    list->dataSource = std::static_pointer_cast<plat::CollectionDataSource>(self);
    list->delegate = std::static_pointer_cast<plat::CollectionDelegate>(self);
  }
  applyTabState();
}

void BHAchivementsViewController::applyTabState() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  const bool stickersShown = isStickersTurnedOn;
  if (auto stickers = stickersBtn.lock()) {
    stickers->setUserInteractionEnabled(!stickersShown);
    stickers->setTitleColor(stickersShown ? plat::Color::black() : plat::Color::white());
  }
  if (auto trophies = trophiesBtn.lock()) {
    trophies->setUserInteractionEnabled(stickersShown);
    trophies->setTitleColor(stickersShown ? plat::Color::white() : plat::Color::black());
  }
  const auto gold = tabPicture("gold_button_pixel", tabGold());
  const auto black = tabPicture("black_button_pixel", tabBlack());
  if (auto left = leftPixelIV.lock()) left->setImage(stickersShown ? black : gold);
  if (auto right = rightPixelIV.lock()) right->setImage(stickersShown ? gold : black);
  if (auto left = leftBackgroundIV.lock()) left->setHidden(stickersShown);
  if (auto right = rightBackgroundIV.lock()) right->setHidden(!stickersShown);
  if (centerConstraint) centerConstraint->setConstant(stickersShown ? -kTrophiesTabOffset : kTrophiesTabOffset);
  if (auto list = collectionView.lock()) list->reloadData();
}

void BHAchivementsViewController::onTrophiesTap() {
  isStickersTurnedOn = false;
  applyTabState();
}

void BHAchivementsViewController::onStickersTap() {
  isStickersTurnedOn = true;
  applyTabState();
}

void BHAchivementsViewController::achivementsAction() {
  if (!BHGameCenter::isLocalPlayerAuthenticated()) {
    plat::logDebug("Achievements not auth");
    return;
  }
  present(std::make_shared<plat::GameCenterScreen>(plat::GameCenterScreen::Page::Achievements), true);
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHAchivementsViewController::closeAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true, [] { showRoom(); });
}

int BHAchivementsViewController::numberOfItems(plat::CollectionView&, int) {
  return static_cast<int>(isStickersTurnedOn ? achievements.size() : trophys().size());
}

plat::CellPtr BHAchivementsViewController::cell(plat::CollectionView& list, plat::IndexPath path) {
  const int row = path.row();
  plat::CellPtr made;
  if (isStickersTurnedOn) {
    auto badge = std::static_pointer_cast<BHBadgeCell>(list.dequeueCell(BHBadgeCell::kReuseId, path));
    badge->configure(achievements.at(static_cast<size_t>(row)), achievementImages.at(static_cast<size_t>(row)));
    made = badge;
  } else {
    auto trophy = std::static_pointer_cast<BHAchivementCell>(list.dequeueCell(BHAchivementCell::kReuseId, path));
    trophy->configure(trophys().at(static_cast<size_t>(row)));
    made = trophy;
  }
  made->setBackgroundColor(colorFromHexString(row % 2 == 0 ? "242121" : "2e2a2a"));
  return made;
}

std::optional<plat::Size> BHAchivementsViewController::sizeForItem(plat::CollectionView&, plat::IndexPath) {
  const double width = view().bounds().size.width;
  if (plat::Device::current().idiom == plat::Idiom::Pad)
    return plat::Size{std::ceil(width / 3) - 1, kAchievementsCellHeight};
  return plat::Size{width, kAchievementsCellHeight};
}

std::optional<double> BHAchivementsViewController::lineSpacing(plat::CollectionView&, int) { return 0; }
std::optional<double> BHAchivementsViewController::interitemSpacing(plat::CollectionView&, int) { return 0; }
