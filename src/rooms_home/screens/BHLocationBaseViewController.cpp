#include "rooms_home/BHLocationBaseViewController.h"

#include <cmath>

#include "catalogue/BHClient.h"
#include "clients/BHClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialManager.h"

plat::Font roomTextFont(double size) {
  // The room font's own scale; 1 on every device, kept apart so the base size stays the face's design size.
  constexpr double kScale = 1.0;
  const plat::Font& base = BHConfig::hometownHeroFont20();
  return plat::Font::find(base.familyName(), std::ceil(kScale * size)).value_or(base);
}

BHLocationBaseViewController::BHLocationBaseViewController()
    : uiFactors{BHUIConfig::widthScale(), BHUIConfig::heightScale(), BHUIConfig::iPadFactor()} {}

plat::Font BHLocationBaseViewController::doorTextFont(BHClient, double size) { return roomTextFont(size); }

void BHLocationBaseViewController::tutorialBubbleChanged() { view().layoutIfNeeded(); }

void BHLocationBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // Touches reach the room's items at once; the layers only move with the plants.
  for (const auto& scroll : backgroundScrollViews) scroll->setDelaysContentTouches(false);

  for (const auto& c : topConstraints) topConstraintsConstants[c] = c->constant();
  for (const auto& c : leftConstraints) leftConstraintsConstants[c] = c->constant();
  // Rooms are drawn for the smallest phone; both directions follow the screen's height so the room keeps its
  // proportions.
  for (const auto& [c, constant] : topConstraintsConstants)
    c->setConstant(std::floor(constant * uiFactors.heightScale));
  for (const auto& [c, constant] : leftConstraintsConstants) {
    c->setConstant(std::floor(constant * uiFactors.heightScale));
  }

  auto self = std::static_pointer_cast<BHLocationBaseViewController>(shared_from_this());
  BHTutorialManager::shared()
      .showBubbleEvents.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHLocationBaseViewController& room,
                                  const std::shared_ptr<BHTutorialBubbleText>&) { room.tutorialBubbleChanged(); }))
      .storeIn(cancellables);

  // While the first level's tutorial waits for the joint, no client may come in between.
  const bool waitsForJoint = BHTutorialManager::shared().isActiveTaskStep(
      BHTutorialTaskType::Level1, BHTutorialText::RollAJoint, BHTutorialText::GoodToGo);
  if (BHProfile::user()->level() != BHLevel::Tutorial && !waitsForJoint) {
    BHClientsManager::updateForRoom(BHProfile::current()->currentRoom(), false);
  }

  if (auto key = plat::Defaults::standard().getString("CurrentTutorialClient")) {
    if (auto client = fromRaw<BHClient>(*key)) BHWeedClientsManager::shared().evoke(*client);
  }
}

void BHLocationBaseViewController::viewDidLayoutSubviews() {
  plat::ViewController::viewDidLayoutSubviews();
  for (size_t i = 0; i < backgroundViews.size() && i < backgroundScrollViews.size(); ++i) {
    backgroundScrollViews[i]->setContentSize(backgroundViews[i]->frame().size);
    backgroundScrollViews[i]->setBounces(false);
  }
}
