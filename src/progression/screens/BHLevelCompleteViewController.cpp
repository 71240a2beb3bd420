#include "progression/BHLevelCompleteViewController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/BHShowRoom.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopItem.h"
#include "catalogue/BHVinyl.h"
#include "liveops/BHAdsPopupManager.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"
#include "platform/draw/Text.h"
#include "platform/view/Gestures.h"
#include "platform/view/Screen.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

// Tags of the bonus view's icons and of their count labels.
constexpr int kIconTag = 1;
constexpr int kIconLabelTag = 2;

// The five tracks of the first game are shown as their pack.
bool isFirstGameTrack(std::string_view id) {
  const auto vinyl = fromRaw<BHVinyl>(id);
  return vinyl == BHVinyl::BH1NeverFeeling || vinyl == BHVinyl::BH1Reggae || vinyl == BHVinyl::BH1Punk ||
         vinyl == BHVinyl::BH1Dubstep || vinyl == BHVinyl::BH1Alien;
}

std::shared_ptr<plat::ImageView> levelCompletePictureView(const std::string& name, plat::Rect frame, std::string id) {
  auto view = std::make_shared<plat::ImageView>(frame);
  view->setImage(plat::Image::namedOrPlaceholder(name, frame.size));
  view->setContentMode(plat::ContentMode::AspectFit);
  view->setAccessibilityId(std::move(id));
  return view;
}

std::shared_ptr<BHOutlineLabel> levelCompleteOutlinedLabel(plat::Rect frame, const plat::Font& font, std::string id) {
  auto label = std::make_shared<BHOutlineLabel>();
  label->setFrame(frame);
  label->setFont(font);
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  label->setAccessibilityId(std::move(id));
  return label;
}

}  // namespace

void BHLevelCompleteViewController::setNewLevel(BHLevel reached) {
  level = reached;
  if (auto bonus = rewards(reached)) {
    levelBonus = std::move(bonus);
    levelBonusDescription = bonusTexts(reached);
  }
  levelMessage = message(reached);
}

BHLevelBonusKey BHLevelCompleteViewController::bonusKey(const BHLevelRewards& rewards) {
  if (rewards.items && !rewards.items->empty()) {
    const auto& [key, count] = *rewards.items->begin();
    return {key, count};
  }
  if (rewards.vinyls && !rewards.vinyls->empty()) {
    std::string smallest(rawValue(rewards.vinyls->begin()->first));
    for (const auto& [vinyl, count] : *rewards.vinyls) smallest = std::min(smallest, std::string(rawValue(vinyl)));
    const auto it = rewards.vinyls->find(fromRaw<BHVinyl>(smallest).value_or(BHVinyl::BH1Pack));
    return {smallest, it == rewards.vinyls->end() ? 0 : it->second};
  }
  if (rewards.edibles && !rewards.edibles->empty()) {
    std::string first(rawValue(rewards.edibles->begin()->first));
    for (const auto& [edible, count] : *rewards.edibles) first = std::min(first, std::string(rawValue(edible)));
    return {first, 0};
  }
  return {};
}

// ---- the scene ------------------------------------------------------------------------------------------------

void BHLevelCompleteViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  const double W = bounds.size.width, H = bounds.size.height;
  const double f = BHUIConfig::iPadFactor();
  const double icon = std::ceil(MaxIconSize * f);
  auto root = std::make_shared<plat::RootView<plat::View>>(bounds);
  root->setBackgroundColor(plat::Color::black(0.75));
  root->setAccessibilityId("levelcomplete");

  smokeTileView = levelCompletePictureView("smoke_tile", {{(W - 340) / 2, 0}, {340, H}}, "levelcomplete.smoke");
  smokeTileView->setImage(plat::Image::namedOrPlaceholder("smoke_tile", {340, 540}));
  smokeTileView->setContentMode(plat::ContentMode::ScaleToFill);
  smokeTileView->setAlpha(0.35);
  root->addSubview(smokeTileView);

  const plat::Rect titleFrame{{W * 0.15, 12}, {W * 0.7, 48}};
  levelCompleteTextImageView = levelCompletePictureView("level_complete_text", titleFrame, "levelcomplete.title.level");
  tutorialCompleteTextImageView =
      levelCompletePictureView("tutorial_complete_text", titleFrame, "levelcomplete.title.tutorial");
  root->addSubview(levelCompleteTextImageView);
  root->addSubview(tutorialCompleteTextImageView);

  messageLabel =
      levelCompleteOutlinedLabel({{20, 62}, {W - 40, 60}}, BHConfig::hometownHeroFont20(), "levelcomplete.message");
  messageLabel->setNumberOfLines(2);
  messageLabel->setAdjustsFontSizeToFitWidth(true);
  root->addSubview(messageLabel);
  // Where the blocks under the message start: the bonus block, then the rows; or the lion in their place.
  const double belowMessage = 126;

  // The bonus block: the reward's icon (tag 1) over its title (tag 2), the description below them.
  const double bonusHeight = icon + 70;
  bonusContainerView = std::make_shared<plat::View>(plat::Rect{{0, belowMessage}, {W, bonusHeight}});
  bonusContainerView->setAccessibilityId("levelcomplete.bonus");
  bonusView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {W, bonusHeight}});
  bonusView->setAccessibilityId("levelcomplete.bonus.view");
  bonusImageView = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {icon, icon}});
  bonusImageView->setTag(kIconTag);
  bonusImageView->setAccessibilityId("levelcomplete.bonus.image");
  bonusTitleLabel =
      levelCompleteOutlinedLabel({{0, icon + 2}, {icon * 2, 20}}, BHConfig::blackFont15(), "levelcomplete.bonus.title");
  bonusTitleLabel->setTag(kIconLabelTag);
  bonusDescriptionLabel = levelCompleteOutlinedLabel({{30, icon + 24}, {W - 60, 0}}, BHConfig::blackFont12(),
                                                     "levelcomplete.bonus.description");
  bonusDescriptionLabel->setNumberOfLines(0);
  bonusDescriptionLabel->setConstraintsDriveFrame(true);
  plat::Constraint::make(*bonusDescriptionLabel, plat::Attr::Left, bonusView.get(), plat::Attr::Left, 1, 30);
  plat::Constraint::make(*bonusDescriptionLabel, plat::Attr::Right, bonusView.get(), plat::Attr::Right, 1, -30);
  plat::Constraint::make(*bonusDescriptionLabel, plat::Attr::Top, bonusView.get(), plat::Attr::Top, 1, icon + 24);
  bonusDescriptionHeightConstraint =
      plat::Constraint::make(*bonusDescriptionLabel, plat::Attr::Height, nullptr, plat::Attr::None, 1, 0);
  bonusView->addSubview(bonusImageView);
  bonusView->addSubview(bonusTitleLabel);
  bonusView->addSubview(bonusDescriptionLabel);
  bonusContainerView->addSubview(bonusView);
  root->addSubview(bonusContainerView);

  // The middle: the customers row, the items row below it, or the top title in their place.
  const double middleTop = belowMessage + bonusHeight + 4;
  middleView = std::make_shared<plat::View>(plat::Rect{{0, middleTop}, {W, H - middleTop - 70}});
  middleView->setAccessibilityId("levelcomplete.middle");
  const double rowHeight = 24 + icon;
  auto row = [&](const char* titleKey, const std::string& id, std::shared_ptr<plat::View>& container) {
    auto block = std::make_shared<plat::View>(plat::Rect{{0, 0}, {W, rowHeight}});
    block->setAccessibilityId(id);
    auto title = levelCompleteOutlinedLabel({{0, 0}, {W, 20}}, BHConfig::blackFont15(), id + ".title");
    title->setText(plat::Localizer::shared().text(titleKey));
    block->addSubview(title);
    container = std::make_shared<plat::View>(plat::Rect{{20, 24}, {W - 40, icon}});
    container->setAccessibilityId(id + ".container");
    block->addSubview(container);
    block->setConstraintsDriveFrame(true);
    plat::Constraint::make(*block, plat::Attr::Left, middleView.get(), plat::Attr::Left);
    plat::Constraint::make(*block, plat::Attr::Width, nullptr, plat::Attr::None, 1, W);
    plat::Constraint::make(*block, plat::Attr::Height, nullptr, plat::Attr::None, 1, rowHeight);
    middleView->addSubview(block);
    return block;
  };
  newCustomersMainView = row("level_complete_new_customers", "levelcomplete.customers", newCustomersContainerView);
  newCustomersMainTopConstraint =
      plat::Constraint::make(*newCustomersMainView, plat::Attr::Top, middleView.get(), plat::Attr::Top, 1, 0);
  newItemsMainView = row("level_complete_new_items", "levelcomplete.items", newItemsContainerView);
  plat::Constraint::make(*newItemsMainView, plat::Attr::Top, newCustomersMainView.get(), plat::Attr::Bottom, 1, 8);
  heroLevelView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {W, icon + 40}});
  heroLevelView->setAccessibilityId("levelcomplete.hero");
  heroLevelImageView = std::make_shared<plat::ImageView>(plat::Rect{{(W - icon) / 2, 0}, {icon, icon}});
  heroLevelImageView->setContentMode(plat::ContentMode::AspectFit);
  heroLevelImageView->setAccessibilityId("levelcomplete.hero.image");
  heroLevelLabel =
      levelCompleteOutlinedLabel({{0, icon + 4}, {W, 32}}, BHConfig::hometownHeroFont20(), "levelcomplete.hero.title");
  heroLevelView->addSubview(heroLevelImageView);
  heroLevelView->addSubview(heroLevelLabel);
  middleView->addSubview(heroLevelView);
  root->addSubview(middleView);

  // The lion, its turning light behind it and its mouth; its own titles on top. It takes the place of the bonus
  // block and the rows, below the level's message, which stays to be read, and above the close button.
  lionView = std::make_shared<plat::View>(plat::Rect{{0, belowMessage}, {W, H - belowMessage - 90}});
  lionView->setAccessibilityId("levelcomplete.lion");
  const double lionW = lionView->bounds().size.width, lionH = lionView->bounds().size.height;
  const double light = std::min(lionW, lionH);
  lightView = levelCompletePictureView("lion_light", {{(lionW - light) / 2, (lionH - light) / 2}, {light, light}},
                                       "levelcomplete.lion.light");
  lionView->addSubview(lightView);
  lionView->addSubview(levelCompletePictureView(
      "lion", {{(lionW - 220 * f) / 2, (lionH - 260 * f) / 2}, {220 * f, 260 * f}}, "levelcomplete.lion.picture"));
  lionMouthView = levelCompletePictureView("lion_mouth", {{(lionW - 50 * f) / 2, lionH / 2 + 40 * f}, {50 * f, 30 * f}},
                                           "levelcomplete.lion.mouth");
  lionView->addSubview(lionMouthView);
  const plat::Rect lionTitle{{lionW * 0.15, 0}, {lionW * 0.7, 48}};
  levelCompleteTextOnLionImageView =
      levelCompletePictureView("level_complete_text_lion", lionTitle, "levelcomplete.lion.level");
  tutorialCompleteOnLionImageView =
      levelCompletePictureView("tutorial_complete_text_lion", lionTitle, "levelcomplete.lion.tutorial");
  lionView->addSubview(levelCompleteTextOnLionImageView);
  lionView->addSubview(tutorialCompleteOnLionImageView);
  root->addSubview(lionView);

  // The joint rests on the bottom edge until it is tapped; the hint and the puff of smoke travel with it.
  const plat::Size jointSize{150 * f, 40 * f};
  jointView = levelCompletePictureView("joint_bonus", {{0, H - jointSize.height}, jointSize}, "levelcomplete.joint");
  topJointImage =
      levelCompletePictureView("joint_smoke", {{0, -jointSize.height}, jointSize}, "levelcomplete.joint.smoke");
  topJointImage->setUserInteractionEnabled(false);
  topJointImage->setAlpha(0);
  hintView =
      levelCompletePictureView("hint_tap_joint", {{-44 * f, -40 * f}, {44 * f, 44 * f}}, "levelcomplete.joint.hint");
  hintView->setUserInteractionEnabled(false);
  if (hintView->image() && hintView->image()->isPlaceholder()) {
    // No art: the hint says in words what the way on is, over the joint's whole length.
    hintView->setImage(nullptr);
    hintView->setFrame({{0, -30 * f}, {jointSize.width, 26 * f}});
    auto words = levelCompleteOutlinedLabel(hintView->bounds(), BHConfig::blackFont15().withSize(std::round(15 * f)),
                                            "levelcomplete.joint.hint.text");
    words->setText(plat::Localizer::shared().text("level_complete_tap_joint"));
    hintView->addSubview(words);
  }
  jointView->addSubview(topJointImage);
  jointView->addSubview(hintView);
  auto tap = std::make_shared<plat::TapGesture>();
  tap->addAction([this](plat::GestureRecognizer&) { jointAction(); });
  jointView->addGestureRecognizer(tap);
  jointView->setConstraintsDriveFrame(true);
  plat::Constraint::make(*jointView, plat::Attr::Width, nullptr, plat::Attr::None, 1, jointSize.width);
  plat::Constraint::make(*jointView, plat::Attr::Height, nullptr, plat::Attr::None, 1, jointSize.height);
  root->addSubview(jointView);
  jointBottomConstraint = plat::Constraint::make(*root, plat::Attr::Bottom, jointView.get(), plat::Attr::Bottom, 1, 0);

  closeButton = std::make_shared<BHButton>(plat::Rect{{(W - 160 * f) / 2, H - 80 * f}, {160 * f, 56 * f}});
  closeButton->setAccessibilityId("levelcomplete.close");
  closeButton->setType("green");
  closeButton->setFontSize(18);
  closeButton->baseWidth = 160;
  closeButton->shouldPlayTapSound = false;
  closeButton->setText(plat::Localizer::shared().text("level_complete_close"));
  closeButton->setHidden(true);
  closeButton->addAction(this, "close", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { closeAction(); });
  root->addSubview(closeButton);

  setView(root);
}

void BHLevelCompleteViewController::viewDidLoad() {
  bonusContainerView->setAlpha(0);
  newCustomersMainView->setAlpha(0);
  newItemsMainView->setAlpha(0);
  heroLevelView->setAlpha(0);
  messageLabel->setFont(BHConfig::hometownHeroFont20().withSize(std::round(20 * BHUIConfig::widthScale())));

  // The tutorial titles follow the player's own level, which is Shop once the tutorial is over.
  const bool tutorialDone = BHProfile::user()->level() == BHLevel::Shop;
  levelCompleteTextImageView->setHidden(tutorialDone);
  levelCompleteTextOnLionImageView->setHidden(tutorialDone);
  tutorialCompleteTextImageView->setHidden(!tutorialDone);
  tutorialCompleteOnLionImageView->setHidden(!tutorialDone);

  if (!levelBonus) {
    hintView->setHidden(true);
    jointView->setHidden(true);
    levelCompleteTextOnLionImageView->setHidden(true);
    lionView->setHidden(false);
  } else {
    fillBonus(tutorialDone);
  }

  auto self = std::static_pointer_cast<BHLevelCompleteViewController>(shared_from_this());
  cancellables_.insert(applicationStateSubject().publisher().receiveOnMain().sink(plat::weakly(
      self, [](BHLevelCompleteViewController& vc, const int64_t& state) { vc.handleApplicationState(state); })));
}

void BHLevelCompleteViewController::fillBonus(bool tutorialDone) {
  lionView->setHidden(true);
  if (auto smoke = smokeTileView->image()) {
    smokeTileView->setImage(smoke->resizable({0, 0, 0, 0}, plat::ResizeMode::Tile));
  }

  BHLevelBonusKey bonus = bonusKey(*levelBonus);
  if (bonus.key && isFirstGameTrack(*bonus.key)) bonus.key = std::string(rawValue(BHVinyl::BH1Pack));

  if (bonus.key && level) {
    bonusImageView->setImage(
        plat::Image::namedOrPlaceholder(rewardImageName(*bonus.key, *level), bonusImageView->bounds().size));
    bonusImageView->setContentMode(plat::ContentMode::AspectFit);
  } else {
    bonusImageView->setImage(nullptr);
  }

  std::string title, description;
  if (levelBonusDescription) {
    std::tie(title, description) = *levelBonusDescription;
  } else if (bonus.key) {
    if (auto item = BHShopConfig::itemWithKey(*bonus.key)) {
      title = item->title;
      if (bonus.count >= 2) title += " x" + std::to_string(bonus.count);
      description = item->itemDescription;
    }
  }
  bonusTitleLabel->setText(title);
  double height = 0;
  if (!description.empty()) {
    plat::TextAttributes attributes;
    attributes.font = bonusDescriptionLabel->font();
    height = plat::boundingRect(plat::AttributedString(description, attributes),
                                {bonusDescriptionLabel->bounds().size.width, INFINITY}, {.lineFragmentOrigin = true})
                 .size.height;
  }
  bonusDescriptionHeightConstraint->setConstant(std::ceil(height + 2));
  bonusDescriptionLabel->setText(description);
  bonusView->setNeedsLayout();

  // The joint lies beside the block.
  jointView->setTransform(plat::AffineTransform::rotation(-std::numbers::pi / 2));
  plat::Point center = jointView->center();
  center.y += bonusView->bounds().size.height - jointView->frame().origin.y;
  center.x = 0.75 * bonusView->bounds().size.width;
  jointView->setCenter(center);

  hintView->setHidden(true);
  if (tutorialDone) levelCompleteTextOnLionImageView->setHidden(true);
}

void BHLevelCompleteViewController::viewDidLayoutSubviews() {
  messageLabel->setText(levelMessage.value_or(""));
  layOutBonusIcons();
  smokeTileView->setCenter({view().bounds().size.width / 2, smokeTileView->center().y});
  if (!levelBonus) {
    startLionEffects();
  } else {
    BHSoundManager::shared().play(BHSound::Bonus);
    startBonusEffects();
  }
  if (!wasImagesDrawn) {
    wasImagesDrawn = true;
    showNewCustomers();
    loadNewItems();
    showHeroLevel();
  }
}

void BHLevelCompleteViewController::layOutBonusIcons() {
  std::vector<plat::View*> icons, labels;
  for (const auto& sub : bonusView->subviews()) {
    if (sub->tag() == kIconTag) icons.push_back(sub.get());
    if (sub->tag() == kIconLabelTag) labels.push_back(sub.get());
  }
  const double f = BHUIConfig::iPadFactor();
  const double s = std::ceil(MaxIconSize * f), g = std::ceil(5 * f);
  const double n = static_cast<double>(icons.size()), W = bonusView->bounds().size.width;
  for (size_t i = 0; i < icons.size(); ++i) {
    const plat::Rect iconFrame{{(s + g) * static_cast<double>(i) + (W - s * n - g * n - 1) * 0.5, 0}, {s, s}};
    icons[i]->setFrame(iconFrame);
    if (i >= labels.size()) continue;
    plat::Rect label = labels[i]->frame();
    label.origin.y = iconFrame.origin.y + iconFrame.size.height + 2;
    label.size.width = iconFrame.size.width * 2;
    labels[i]->setFrame(label);
    labels[i]->setCenter({iconFrame.origin.x + iconFrame.size.width / 2, labels[i]->center().y});
  }
}

void BHLevelCompleteViewController::viewDidAppear(bool) {
  BHSoundManager::shared().play(BHSound::Applause);
  if (levelBonus) {
    dropJoint();
  } else {
    animateLionMouth();
  }
}

void BHLevelCompleteViewController::viewDidDisappear(bool) {
  gone_ = true;
  if (jointTimer) jointTimer->invalidate();
  jointTimer.reset();
  cancellables_.cancelAll();
}

void BHLevelCompleteViewController::jointAction() {
  BHSoundManager::shared().play(BHSound::Tap);
  jointToLion();
}

void BHLevelCompleteViewController::closeAction() {
  // A second tap while the screen fades out would tell the rooms twice.
  if (closing_) return;
  closing_ = true;
  auto& sound = BHSoundManager::shared();
  sound.play(BHSound::Tap);
  if (sound.bonusPlayer) sound.bonusPlayer->stop();
  BHProfile::user()->startInventoryBadgesRecount();
  dismiss(true, [] {
    showRoom();
    sendTutorialEvent(BHTutorialEvent::Kind::NewLevelControllerDismissed);
    sendTutorialEvent(BHTutorialEvent::Kind::NewLevelStarted);
    BHAdsPopupManager::shared().setNeedToShowLevelUp(true);
  });
}

void BHLevelCompleteViewController::handleApplicationState(int64_t state) {
  if (state != 0) {
    if (auto& bonus = BHSoundManager::shared().bonusPlayer) bonus->stop();
    return;
  }
  auto self = std::static_pointer_cast<BHLevelCompleteViewController>(shared_from_this());
  plat::dispatch::main(plat::weakly(self, [](BHLevelCompleteViewController& vc) {
    plat::Rect smoke = vc.smokeTileView->frame();
    smoke.origin.y = 0;
    vc.smokeTileView->setFrame(smoke);
    if (vc.lionView->isHidden()) {
      vc.startBonusEffects();
    } else {
      vc.startLionEffects();
    }
  }));
}
