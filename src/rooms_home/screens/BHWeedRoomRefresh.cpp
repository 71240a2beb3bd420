// The weed room's refreshes: which items show and how (owned items, doors, get-high timers, trophies, the
// evacuation plan, tutorial flags), the decor by customizes, the heaps, gifts and labels by values, the
// turntable by the record player, the rasta set by high items, and the speakers.
#include <algorithm>
#include <array>
#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHSegue.h"
#include "catalogue/Holiday.h"
#include "minigames/BHChameleonManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/draw/Image.h"
#include "platform/view/Layer.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHGiftsContainer.h"
#include "profile/containers/BHHighContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kYboxCooldown = 120;
constexpr double kFridgeCooldown = 180;
constexpr double kBasketballCooldown = 600;
constexpr double kWeedRoomRefreshPulseSeconds = 1.0;
constexpr char kPulseKey[] = "pulse";

bool weedRoomRefreshOwns(const BHProfile& profile, BHItem item) { return profile.items().contains(item); }

void show(plat::View* view, bool shown) {
  if (view) view->setHidden(!shown);
}

// The ready border fades in and out without end; a border already pulsing keeps its beat.
void weedRoomRefreshPulse(plat::View& border) {
  if (border.layer().hasAnimations()) return;
  border.setAlpha(0);
  auto fade = std::make_shared<plat::BasicAnimation>("opacity", 0.0, 1.0, kWeedRoomRefreshPulseSeconds);
  fade->autoreverses = true;
  fade->repeatCount = std::numeric_limits<float>::infinity();
  border.layer().addAnimation(fade, kPulseKey);
  border.setAlpha(1);
}

}  // namespace

std::optional<std::string> BHWeedRoomViewController::heapImage(int64_t amount, bool cash) {
  static const std::array<std::pair<int64_t, const char*>, 5> kCash{
      {{50000, "cash_5"}, {10000, "cash_4"}, {5000, "cash_3"}, {1000, "cash_2"}, {0, "cash_1"}}};
  static const std::array<std::pair<int64_t, const char*>, 7> kWeed{{{310, "weed_7"},
                                                                     {210, "weed_6"},
                                                                     {130, "weed_5"},
                                                                     {70, "weed_4"},
                                                                     {30, "weed_3"},
                                                                     {10, "weed_2"},
                                                                     {0, "weed_1"}}};
  auto pick = [amount](const auto& table) -> std::optional<std::string> {
    for (const auto& [threshold, image] : table)
      if (amount >= threshold) return image;
    return std::nullopt;
  };
  return cash ? pick(kCash) : pick(kWeed);
}

std::string_view BHWeedRoomViewController::wallLetter(int tag) {
  static constexpr std::array<std::string_view, 8> kLetters{"a", "b", "c", "d", "a", "f", "h", "i"};
  return tag >= 1 && tag <= 7 ? kLetters[static_cast<size_t>(tag)] : "a";
}

std::string BHWeedRoomViewController::cooldownText(plat::Date lastHigh, double cooldown, plat::Date now) {
  const double left =
      std::min(lastHigh, now, [](plat::Date a, plat::Date b) { return a.sinceEpoch < b.sinceEpoch; }) + cooldown - now;
  return durationText(std::ceil(left / 10) * 10);
}

int64_t BHWeedRoomViewController::basketballAmount(const BHProfile& profile) {
  switch (const_cast<BHProfile&>(profile).currentCustomize(BHCustomizeCType::ball)) {
    case BHCustomize::rastaDunk: return 20;
    case BHCustomize::proStoner: return 30;
    case BHCustomize::ball420:
    case BHCustomize::ballBronze:
    case BHCustomize::ballSilver:
    case BHCustomize::ballGold: return 42;
    default: return 10;
  }
}

int BHWeedRoomViewController::speakersStyle(BHProfile& profile) {
  if (!weedRoomRefreshOwns(profile, BHItem::Speakers)) return -1;
  switch (profile.currentCustomize(BHCustomizeCType::speakers)) {
    case BHCustomize::speakersSimple: return 1;
    case BHCustomize::speakersRound: return 2;
    case BHCustomize::speakersTall: return 3;
    case BHCustomize::speakersVip: return 4;
    default: return 0;
  }
}

void BHWeedRoomViewController::updateGetHighItem(plat::ImageView& item, plat::ImageView* border, plat::View* timeView,
                                                 plat::Label* timeLabel, std::array<plat::Label*, 2> labels, bool ready,
                                                 plat::Date date, double cooldown, plat::Date now) {
  show(border, ready);
  for (auto* label : labels) show(label, ready);
  item.setUserInteractionEnabled(ready);
  if (timeView) timeView->setHidden(ready || item.isHidden());
  if (!border) return;
  if (ready) {
    weedRoomRefreshPulse(*border);
  } else {
    border->layer().removeAllAnimations();
    if (timeLabel) timeLabel->setText(cooldownText(date, cooldown, now));
  }
}

void BHWeedRoomViewController::placeSmallItems() {
  auto place = [&](const plat::ConstraintPtr& constraint, plat::View* below, double share) {
    if (!constraint) return;
    auto base = topConstraintsConstants.find(constraint);
    const double constant = base == topConstraintsConstants.end() ? 0 : base->second;
    const double drop = below && below->isHidden() ? below->frame().size.height * share : 0;
    constraint->setConstant(std::ceil(constant * uiFactors.heightScale + drop));
  };
  place(phoneTopConstraint, fridgeView.get(), 0.85);
  place(vapeTopConstraint, sofaView.get(), 0.3);
  place(capTopConstraint, sofaView.get(), 0.3);
}

void BHWeedRoomViewController::updateRoomItems() {
  auto shown = BHProfile::current();
  auto user = BHProfile::user();
  const auto& profile = *shown;
  auto& sound = BHSoundManager::shared();
  const bool playing = sound.vinylPlayer && sound.vinylPlayer->isPlaying();

  // 1. Owned items.
  show(safeView.get(), weedRoomRefreshOwns(profile, BHItem::Safe));
  show(turntableView.get(), weedRoomRefreshOwns(profile, BHItem::Turntable));
  show(turntableHeadView.get(), weedRoomRefreshOwns(profile, BHItem::Turntable));
  for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()}) {
    if (!speaker) continue;
    // The speaker's own hiding would decide its glow; the glow is decided just below.
    speaker->plat::View::setHidden(!weedRoomRefreshOwns(profile, BHItem::Speakers));
    speaker->updateGlow();
  }
  show(rightLampView.get(), weedRoomRefreshOwns(profile, BHItem::Lamp));
  show(fridgeView.get(), weedRoomRefreshOwns(profile, BHItem::Fridge));
  show(shotgunView.get(), weedRoomRefreshOwns(profile, BHItem::Shotgun));
  show(licenceView.get(), weedRoomRefreshOwns(profile, BHItem::License));
  show(phoneView.get(), weedRoomRefreshOwns(profile, BHItem::Phone));
  show(bongView.get(), weedRoomRefreshOwns(profile, BHItem::Bong));
  show(vaporizerView.get(), weedRoomRefreshOwns(profile, BHItem::Vaporizer));
  show(yboxView.get(), weedRoomRefreshOwns(profile, BHItem::Ybox));
  show(chainView.get(), !weedRoomRefreshOwns(profile, BHItem::Cutters));
  show(bestClientView.get(), weedRoomRefreshOwns(profile, BHItem::BestClientPoster));
  show(guestAlarmView.get(), weedRoomRefreshOwns(profile, BHItem::GuestAlarm));
  if (guestAlarmView && weedRoomRefreshOwns(profile, BHItem::GuestAlarm)) guestAlarmView->update();
  show(goldGrinderView.get(), weedRoomRefreshOwns(profile, BHItem::GoldGrinder));
  show(deviceView.get(), weedRoomRefreshOwns(profile, BHItem::GoldGrinder));
  const auto& chameleon = BHChameleonManager::shared();
  show(chameleonView.get(),
       weedRoomRefreshOwns(profile, BHItem::Chameleon) && chameleon.location == chameleon.playerLocation);

  // 2. The basketball lesson follows the player's own purchase.
  if (weedRoomRefreshOwns(*user, BHItem::BasketballGame) &&
      !user->tasksContainer->completedTutorialTasks.contains(BHTutorialTaskType::BasketballGame))
    sendTutorialEvent(BHTutorialEvent::Kind::BasketbalGameBought);

  // 3. Turntable.
  show(turntableHeadView.get(), playing);
  if (turntableView) turntableView->setHighlighted(playing);

  // 4. Doors and heaps.
  const bool key = weedRoomRefreshOwns(profile, BHItem::Key);
  show(closedDoorView.get(), !key);
  show(doorView.get(), key);
  if (doorBackView) doorBackView->setHighlighted(key && shown->portalState() == BHPortalState::Opened);
  if (backyardDoorView)
    backyardDoorView->setImage(plat::Image::namedOrPlaceholder(
        weedRoomRefreshOwns(profile, BHItem::Cutters) ? "backyard_door_2" : "backyard_door_1",
        backyardDoorView->frame().size));
  for (auto* heap : {cashHeapView.get(), weedHeapView.get()})
    if (heap) heap->setUserInteractionEnabled(weedRoomRefreshOwns(profile, BHItem::Safe));

  // 5. Ybox and fridge.
  const plat::Date now = plat::now();
  const auto& high = *shown->highContainer;
  const bool yboxReady = profile.isYboxReady(now);
  const bool fridgeReady = profile.isFridgeReady(now);
  if (yboxView)
    updateGetHighItem(*yboxView, yboxBorderView.get(), yboxTimeView.get(), yboxTimeLabel.get(),
                      {yboxHighLabel.get(), yboxXPLabel.get()}, yboxReady, high.yboxGetHighDate, kYboxCooldown, now);
  if (fridgeView) {
    fridgeView->layer().removeAllAnimations();
    fridgeView->setHighlighted(fridgeReady);
    updateGetHighItem(*fridgeView, fridgeBorderView.get(), fridgeTimeView.get(), fridgeTimeLabel.get(),
                      {fridgeHighLabel.get(), fridgeXPLabel.get()}, fridgeReady, high.fridgeGetHighDate,
                      kFridgeCooldown, now);
  }

  // 6. The phone sits lower without the fridge, the vape and cap lower without the sofa.
  placeSmallItems();

  // 7 and 8.
  refreshTrophiesAndStickers();
  updateEvacuationPlanLayers();

  // 9. What the tutorial has shown so far.
  showWhatTheLessonsOpened();
  auto& tutorial = BHTutorialManager::shared();

  // 10. Hint hands.
  if (evacuationPlan && tutorial.isActiveTaskStep(BHTutorialTaskType::Level2, BHTutorialText::CheckOutMap,
                                                  BHTutorialText::MoreDopeStuff)) {
    leftHand->show(*evacuationPlan);
  } else {
    leftHand->hide();
  }
  if (basketballBackboardView && tutorial.activeTask &&
      tutorial.activeTask->type() == BHTutorialTaskType::BasketballGame) {
    const plat::Size size = basketballBackboardView->frame().size;
    leftBasketbalHoopHand->show(*basketballBackboardView, -size.width / 2.5, -size.height / 2.5);
  } else {
    leftBasketbalHoopHand->hide();
  }

  // 11.
  refreshDeviceHand();

  // 12. The basketball corner: the game by the shown farm, backboard and skaters by the player's own level.
  show(basketballGameImageView.get(), weedRoomRefreshOwns(profile, BHItem::BasketballGame));
  const bool tutorialLevel = user->level() == BHLevel::Tutorial;
  show(basketballBackboardView.get(), !tutorialLevel);
  darkenBackboard();
  show(skatersView.get(), !tutorialLevel);

  // 13. The basketball game's wait.
  const bool ballReady = profile.isBasketballGameHighReady(now);
  if (basketballGameImageView) {
    if (basketballGameBorderView) basketballGameBorderView->layer().removeAllAnimations();
    const auto ball = sceneImageName(shown->currentCustomize(BHCustomizeCType::ball));
    basketballGameImageView->setImage(
        plat::Image::namedOrPlaceholder(ball ? *ball : "basketball_game", basketballGameImageView->frame().size));
    updateGetHighItem(*basketballGameImageView, basketballGameBorderView.get(), basketballGameTimeView.get(),
                      basketballGameTimeLabel.get(), {basketballGameHighLabel.get(), basketballGameXPLabel.get()},
                      ballReady, high.basketballGameGetHighDate, kBasketballCooldown, now);
  }

  // 14. The chameleon rests between its highs.
  if (chameleonView) {
    const bool ready = chameleon.isReady();
    chameleonView->state = ready ? ChameleonState::ready : ChameleonState::idle;
    chameleonView->setupImages(ready);
    chameleonView->startAnimation();
    if (auto label = chameleonView->highLabel.lock()) label->setHidden(!ready);
    if (auto label = chameleonView->xpLabel.lock()) label->setHidden(!ready);
    if (auto time = chameleonView->timeView.lock()) time->setHidden(ready);
    if (auto label = chameleonView->timeLable.lock()) label->setText(chameleon.remainingTimeText());
    chameleonView->setUserInteractionEnabled(ready);
  }
}

void BHWeedRoomViewController::refreshTrophiesAndStickers() {
  if (throphys.empty()) return;
  const auto profile = BHProfile::current();
  for (const auto& trophy : throphys) trophy->refresh(*profile);
  for (const auto& sticker : stickersViews) sticker->refresh();
}

void BHWeedRoomViewController::updateEvacuationPlanLayers() {
  if (!evacuationPlan) return;
  evacuationPlan->layoutIfNeeded();
  static constexpr std::array<std::pair<const char*, BHItem>, 7> kLayers{{{"map_default", BHItem::None},
                                                                          {"map_backyard", BHItem::Cutters},
                                                                          {"map_lockerroom", BHItem::Key},
                                                                          {"map_rv", BHItem::Rv},
                                                                          {"map_spacebar", BHItem::Spaceship},
                                                                          {"map_basketball", BHItem::BasketballGame},
                                                                          {"map_basement", BHItem::BasementLevelLock}}};
  if (evacuationPlanImages.empty()) {
    for (size_t i = 0; i < kLayers.size(); ++i) {
      auto layer = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, evacuationPlan->bounds().size});
      layer->setImage(plat::Image::namedOrPlaceholder(kLayers[i].first, evacuationPlan->bounds().size));
      evacuationPlanImages.push_back(layer);
      evacuationPlan->addSubview(layer);
    }
  }
  const auto profile = BHProfile::current();
  for (size_t i = 0; i < kLayers.size(); ++i) {
    const BHItem item = kLayers[i].second;
    evacuationPlanImages[i]->setHidden(item != BHItem::None && !weedRoomRefreshOwns(*profile, item));
  }
}

void BHWeedRoomViewController::updateBasketballLabels() {
  const int64_t amount = basketballAmount(*BHProfile::current());
  if (basketballGameHighLabel) basketballGameHighLabel->setText(BHProfile::highOnClientItemText(amount));
  if (basketballGameXPLabel) basketballGameXPLabel->setText(BHProfile::vipHighOnClientItemText(amount));
}

void BHWeedRoomViewController::updateCustomizes() {
  auto profile = BHProfile::current();
  setUpSpeakers(speakersStyle(*profile));
  if (sofaView) {
    const BHCustomize couch = profile->currentCustomize(BHCustomizeCType::couch);
    const auto image = sceneImageName(couch);
    sofaView->setHidden(couch == BHCustomize::None);
    if (couch != BHCustomize::None)
      sofaView->setImage(image ? plat::Image::namedOrPlaceholder(*image, sofaView->frame().size) : nullptr);
  }
  const BHCustomize wall = profile->currentCustomize(BHCustomizeCType::gymWall);
  const auto wallImage = wall == BHCustomize::None ? std::nullopt : sceneImageName(wall);
  const std::string prefix = wallImage ? std::string(*wallImage) : "room_0";
  for (const auto& view : roomViews)
    view->setImage(
        plat::Image::namedOrPlaceholder(prefix + "_" + std::string(wallLetter(view->tag())), view->frame().size));
  if (skatersView) {
    const BHCustomize skate = profile->currentCustomize(BHCustomizeCType::skate);
    if (skate != BHCustomize::None)
      if (const auto image = sceneImageName(skate))
        skatersView->setImage(plat::Image::namedOrPlaceholder(*image, skatersView->frame().size));
  }
  placeSmallItems();
}

void BHWeedRoomViewController::showWhatTheLessonsOpened() {
  const VisbilityModel& opened = BHTutorialManager::shared().visibility;
  show(leftLampView.get(), opened.lamp);
  show(evacuationPlan.get(), opened.map);
  show(weedOfFortuneImageView.get(), opened.weedOfFortune && BHProfile::isUserShown());
}

void BHWeedRoomViewController::updateHeaps() {
  auto profile = BHProfile::current();
  const bool heapsShown = BHTutorialManager::shared().visibility.threeWheeler;
  auto heap = [&](plat::ImageView* view, int64_t amount, bool cash) {
    if (!view) return;
    const auto image = heapImage(amount, cash);
    view->setHidden(!(amount >= 1 && image && heapsShown));
    view->setImage(image ? plat::Image::namedOrPlaceholder(*image, view->frame().size) : nullptr);
  };
  heap(cashHeapView.get(), profile->freeCash(), true);
  heap(weedHeapView.get(), profile->freeWeed(), false);
}

void BHWeedRoomViewController::updateValues() {
  auto profile = BHProfile::current();
  updateHeaps();

  std::vector<std::shared_ptr<BHGift>> gifts;
  for (const auto& [id, gift] : profile->giftsContainer->gifts) gifts.push_back(gift);
  sortGiftsByHeight(gifts);
  if (giftsView) {
    for (const auto& box : std::vector<plat::ViewPtr>(giftsView->subviews())) {
      tappableItems.erase(box.get());
      box->removeFromSuperview();
    }
  }
  if (bestClientView) bestClientView->updateImage();
  showGifts(gifts);

  auto labels = [](plat::Label* high, plat::Label* xp, int64_t amount) {
    if (high) high->setText(BHProfile::highOnClientItemText(amount));
    if (xp) xp->setText(BHProfile::vipHighOnClientItemText(amount));
  };
  labels(yboxHighLabel.get(), yboxXPLabel.get(), 10);
  labels(fridgeHighLabel.get(), fridgeXPLabel.get(), 15);
  if (chameleonView) labels(chameleonView->highLabel.lock().get(), chameleonView->xpLabel.lock().get(), 40);
  updateBasketballLabels();
  setUpSpeakers(speakersStyle(*profile));
  refreshSpeakerGlows();
}

void BHWeedRoomViewController::showTurntablePlaying(bool playing) {
  if (vinylDiskView) {
    vinylDiskView->setHidden(!playing);
    vinylDiskView->animating = false;
    if (vinylDiskView->diskImageView) vinylDiskView->diskImageView->layer().removeAllAnimations();
    if (playing) vinylDiskView->startRotating();
  }
  for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()}) {
    if (!speaker) continue;
    if (playing) {
      speaker->startTimer();
    } else {
      speaker->stopAnimations();
    }
  }
  show(turntableHeadView.get(), playing);
  if (turntableView) turntableView->setHighlighted(playing);
}

void BHWeedRoomViewController::updateStock() {
  int64_t records = 0;
  for (const auto& [vinyl, count] : BHProfile::current()->ownedVinyls())
    if (vinyl != BHVinyl::BH1Pack) records += count;
  if (vboxView) vboxView->setHighlighted(records > 0);
  auto& sound = BHSoundManager::shared();
  showTurntablePlaying(sound.vinylPlayer && sound.vinylPlayer->isPlaying());
}

void BHWeedRoomViewController::updateHighItems() {
  const auto& held = BHProfile::current()->highContainer->highItemsWithPurchaseDate;
  auto holds = [&](BHHighItem item) { return held.contains(item); };
  show(rastaCapView.get(), holds(BHHighItem::RastaCap));
  show(rastaGuitarView.get(), holds(BHHighItem::Guitar));
  show(rastaSignView.get(), holds(BHHighItem::RastaSign));
  show(rastaLionView.get(), holds(BHHighItem::Lion));
}

void BHWeedRoomViewController::setUpSpeakers(int style) {
  for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()}) {
    if (!speaker) continue;
    speaker->pastScaleValue = 1.0f;
    speaker->stopAnimations();
  }
  currentSpeaker1.reset();
  currentSpeaker2.reset();
  for (const auto& speaker : speakerViews) {
    speaker->plat::View::setHidden(true);
    speaker->updateXpLabel();
    speaker->hideGlow();
    if (speaker->tag() != style) continue;
    if (!currentSpeaker1) {
      currentSpeaker1 = speaker;
    } else if (!currentSpeaker2) {
      currentSpeaker2 = speaker;
    }
  }
  for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()}) {
    if (!speaker) continue;
    speaker->plat::View::setHidden(false);
    speaker->updateGlow();
  }
  auto& sound = BHSoundManager::shared();
  if (sound.vinylPlayer && sound.vinylPlayer->isPlaying())
    for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()})
      if (speaker) speaker->startTimer();
}

void BHWeedRoomViewController::refreshSpeakerGlows() {
  const bool own = BHProfile::isUserShown();
  const int64_t xp = BHProfile::user()->xpFromVinyls();
  for (const auto& speaker : speakerViews) {
    speaker->updateXpLabel();
    auto glow = speaker->glowImageView.lock();
    if (!own || xp < speaker->maxXP || speaker->isHidden()) {
      speaker->hideGlow();
      continue;
    }
    if (glow && glow->isHidden()) {
      glow->setHidden(false);
      speaker->startOpacityAnimation();
    }
  }
}

bool BHWeedRoomViewController::isVinylDropTarget(plat::Point point, const plat::View& space) {
  if (!turntableView || turntableView->isHidden()) return false;
  const plat::Point inside = turntableView->convertFrom(point, &space);
  const plat::Size size = turntableView->bounds().size;
  return inside.x >= 0 && inside.y >= 0 && inside.x <= size.width && inside.y <= size.height;
}

void BHWeedRoomViewController::vinylDragChanged(bool started) {
  for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()})
    if (speaker) speaker->stopAnimations();
  if (!started) {
    auto& sound = BHSoundManager::shared();
    if (sound.vinylPlayer && sound.vinylPlayer->isPlaying()) return;
    for (auto* speaker : {currentSpeaker1.get(), currentSpeaker2.get()})
      if (speaker) speaker->pastScaleValue = 1.0f;
  }
  showTurntablePlaying(started);
}

void BHWeedRoomViewController::sortGiftsByHeight(std::vector<std::shared_ptr<BHGift>>& gifts) {
  std::stable_sort(gifts.begin(), gifts.end(),
                   [](const auto& a, const auto& b) { return a->position.y < b->position.y; });
}

void BHWeedRoomViewController::showGifts(const std::vector<std::shared_ptr<BHGift>>& gifts) {
  if (!giftsView) return;
  const plat::Size area = giftsView->bounds().size;
  const bool tablet = uiFactors.iPadFactor > 1.0;
  for (const auto& gift : gifts) {
    if (gift->accepted) continue;
    const auto plain = plat::Image::namedOrPlaceholder(giftBoxPlainImageName(gift->boxType), {100, 100});
    auto box = std::make_shared<plat::ImageView>(plain);
    box->setHighlightedImage(plat::Image::namedOrPlaceholder(giftBoxImageName(gift->boxType), {100, 100}));
    box->setHighlighted(gift->selected);
    const double scale = (gift->boxScale() + (tablet ? 0.17 : 0)) * uiFactors.heightScale;
    box->setTransform(plat::AffineTransform::scale(scale, scale));
    box->setCenter({area.width * gift->position.x, area.height * gift->position.y});
    box->setUserInteractionEnabled(BHProfile::isUserShown());
    box->setAccessibilityId("weedRoom.gift." + gift->id);
    giftsView->addSubview(box);
    std::weak_ptr<BHGift> weakGift = gift;
    std::weak_ptr<plat::ImageView> weakBox = box;
    addItem(box, TappableItem::Layer::front, [weakGift, weakBox](BHWeedRoomViewController& r) {
      auto opened = weakGift.lock();
      auto shownBox = weakBox.lock();
      if (opened && shownBox) r.openGift(opened, *shownBox);
    });
  }
}

void BHWeedRoomViewController::openGift(const std::shared_ptr<BHGift>& gift, plat::ImageView& box) {
  box.setHighlighted(true);
  gift->selected = true;
  std::weak_ptr<plat::ImageView> weakBox = std::static_pointer_cast<plat::ImageView>(box.shared_from_this());
  plat::dispatch::mainAfter(1.0, [weakBox] {
    if (auto shown = weakBox.lock()) shown->setHighlighted(false);
  });
  performSegue(rawValue(BHSegue::OpenGiftSegue), gift);
}
