// The backyard's get-high objects: the tiki, the bbq grill and the chameleon. Each is ready once its cool-down
// has passed since the shown profile's last use; ready, it shows its rewards and a pulsing border, otherwise the
// time still to go. The looks are recomputed when the room refreshes, never by a timer of their own.
#include <algorithm>
#include <cmath>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "plants/BHBackyardViewController.h"
#include "platform/core/Clock.h"
#include "platform/draw/Image.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHHighContainer.h"
#include "rooms_outer/BHBackyardRoomViewController.h"

namespace {

constexpr double kTikiCoolDown = 900, kBbqGrillCoolDown = 1200;
constexpr int64_t kTikiAmount = 30, kBbqGrillAmount = 40, kChameleonAmount = 40;
constexpr double kBackyardBoostsBorderPulseSeconds = 1.0;

bool cooledDown(plat::Date used, double coolDown) { return used + coolDown <= plat::now(); }

// The time still to go, rounded up to ten seconds; a date after now (the clock went back) counts as now.
std::string remainingText(plat::Date used, double coolDown) {
  const plat::Date now = plat::now();
  const double seconds = (std::min(used, now) + coolDown) - now;
  return durationText(std::ceil(seconds / 10) * 10);
}

// The border fades in and out for as long as the object stays ready; a pulse already running goes on.
void backyardBoostsPulse(plat::View& border) {
  if (border.layer().hasAnimations()) return;
  border.setAlpha(0);
  plat::anim::animate({.duration = kBackyardBoostsBorderPulseSeconds,
                       .repeat = true,
                       .autoreverse = true,
                       .allowUserInteraction = true},
                      [&] { border.setAlpha(1); });
}

// What the tiki and the grill share: border, labels and time box by readiness.
void showBoost(const BHBackyardRoomViewController::BoostViews& boost, bool ready, plat::Date used, double coolDown) {
  boost.border->layer().removeAllAnimations();
  boost.border->setHidden(!ready);
  boost.timeView->setHidden(ready || boost.object->isHidden());
  boost.highLabel->setHidden(!ready);
  boost.xpLabel->setHidden(!ready);
  if (ready) {
    backyardBoostsPulse(*boost.border);
  } else {
    boost.timeLabel->setText(remainingText(used, coolDown));
  }
}

bool tikiReady(const BHProfile& shown) {
  return shown.items().count(BHItem::Tiki) > 0 && cooledDown(shown.highContainer->tikiGetHighDate, kTikiCoolDown);
}

bool bbqGrillReady(const BHProfile& shown) {
  return shown.items().count(BHItem::Bbq) > 0 && cooledDown(shown.highContainer->bbqGrillHighDate, kBbqGrillCoolDown);
}

void setRewardTexts(BHOutlineLabel* high, BHOutlineLabel* xp, int64_t amount) {
  if (high) high->setText(BHProfile::highOnClientItemText(amount));
  if (xp) xp->setText(BHProfile::vipHighOnClientItemText(amount));
}

}  // namespace

void BHBackyardRoomViewController::updateValues() {
  if (!isViewLoaded()) return;
  setRewardTexts(tiki.highLabel.get(), tiki.xpLabel.get(), kTikiAmount);
  setRewardTexts(bbqGrill.highLabel.get(), bbqGrill.xpLabel.get(), kBbqGrillAmount);
  setRewardTexts(chameleonView->highLabel.lock().get(), chameleonView->xpLabel.lock().get(), kChameleonAmount);
}

void BHBackyardRoomViewController::updateBoostLooks() {
  const auto shown = BHProfile::current();
  const auto& dates = *shown->highContainer;

  // The tiki keeps taking touches whatever its state; its tap checks.
  const bool tikiIsReady = tikiReady(*shown);
  showBoost(tiki, tikiIsReady, dates.tikiGetHighDate, kTikiCoolDown);

  const bool grillReady = bbqGrillReady(*shown);
  bbqGrill.object->setUserInteractionEnabled(grillReady);
  bbqGrill.object->setImage(plat::Image::named(grillReady ? "bbq_grill_2" : "bbq_grill_1"));
  showBoost(bbqGrill, grillReady, dates.bbqGrillHighDate, kBbqGrillCoolDown);

  const auto& chameleons = BHChameleonManager::shared();
  const bool chameleonReady = chameleons.isReady();
  chameleonView->state = chameleonReady ? ChameleonState::ready : ChameleonState::idle;
  chameleonView->setupImages(chameleonReady);
  chameleonView->startAnimation();
  if (auto label = chameleonView->highLabel.lock()) label->setHidden(!chameleonReady);
  if (auto label = chameleonView->xpLabel.lock()) label->setHidden(!chameleonReady);
  if (auto box = chameleonView->timeView.lock()) box->setHidden(chameleonReady);
  if (auto label = chameleonView->timeLable.lock()) label->setText(chameleons.remainingTimeText());
  chameleonView->setUserInteractionEnabled(chameleonReady);
}

void BHBackyardRoomViewController::tikiTapped() {
  const auto shown = BHProfile::current();
  if (!tikiReady(*shown)) return;
  BHSoundManager::shared().play(BHSound::Tiki);
  shown->getHighFromTiki();
}

void BHBackyardRoomViewController::bbqGrillTapped() {
  BHSoundManager::shared().play(BHSound::Bbq2);
  BHProfile::current()->getHighFromBbqGrill();
}

void BHBackyardRoomViewController::chameleonTapped() {
  chameleonView->state = ChameleonState::idle;
  chameleonView->setupImages(false);
  chameleonView->startAnimation();
  if (auto beds = plants(); beds && beds->collectionView) beds->notifyVisibleCellsScrolled();
  BHSoundManager::shared().play(BHSound::Chameleon);
  BHProfile::current()->getHighFromChameleon();
}
