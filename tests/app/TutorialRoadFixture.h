#pragma once
// The whole game entered as a player past the welcome finds it, at a lesson's stored step: what the lesson's bubble
// says, where its hands point, and the taps of a player following them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppShellFixture.h"
#include "plants/BHWeed.h"
#include "platform/core/Defaults.h"
#include "platform/core/Settings.h"
#include "platform/view/Window.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "support/ScreenChecks.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/BHTutorialTaskFactory.h"
#include "tutorial/tasks/BHBuyFridgeTutorialTask.h"
#include "ui/BHAlertView.h"

namespace app_test {

class TutorialRoadTest : public AppShellTest {
 protected:
  TutorialRoadTest() = default;
  // Another screen or device than the default phone.
  explicit TutorialRoadTest(plat::HostOptions options) : AppShellTest(std::move(options)) {}

  void SetUp() override {
    AppShellTest::SetUp();
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Shop);
    player->setNewGame(false);
    player->setVip2BonusRecieveDate(plat::now());
    player->setFreeWeed(60);
    player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Welcome);
  }
  // The key of the lesson's bubble, "" when it shows none.
  static std::string bubble() {
    auto task = BHTutorialManager::shared().activeTask;
    auto text = task ? task->currentText.lock() : nullptr;
    return text ? std::string(rawValue(text->tutorialText)) : "";
  }
  // The bush seeds in the player's stock.
  static int64_t seedsHeld() {
    const auto& stock = BHProfile::user()->shopContainer->stock;
    const auto found = stock.find("weed_bush");
    return found == stock.end() ? 0 : found->second;
  }
  static std::map<int64_t, BHClient> doors() { return BHProfile::user()->clientsContainer->weedClients; }
  // The control a tutorial hand points at on the screen the player sees, nullptr when no hand is out there.
  plat::View* pointed() const {
    auto* screen = app.topControllerAny();
    return screen ? pointedIn(screen->view()) : nullptr;
  }
  static plat::View* pointedIn(plat::View& view) {
    if (view.isHidden()) return nullptr;
    if (auto* hand = dynamic_cast<BHHand*>(&view); hand && hand->isShown()) return hand->superview();
    for (const auto& sub : view.subviews()) {
      if (auto* found = pointedIn(*sub)) return found;
    }
    return nullptr;
  }
  // The hand that points at `target`, if any.
  static plat::View* pointedHand(plat::View& target) {
    for (const auto& sub : target.subviews())
      if (auto* hand = dynamic_cast<BHHand*>(sub.get()); hand && hand->isShown()) return hand;
    return nullptr;
  }
  // Taps the middle of what the hand points at, as a player following it does.
  bool followHand() {
    auto* target = pointed();
    if (!target) return false;
    app.tap(target->convert(target->bounds(), nullptr).center());
    app.advance(1);
    return true;
  }
  // The welcome lesson's clay pot stands in the first slot, its bush cut.
  static void emptyClayPotFirst() {
    auto player = BHProfile::user();
    BHWeed& first = *player->weedPots().front();
    first = BHWeed();
    first.potType = BHWeedPotType::Clay;
    first.bought = true;
    player->saveWeedPots();
  }
  // The room opens at its door end, as a player who last stood there finds it.
  static void standAtTheDoor() { BHProfile::user()->setScrollPosition({{BHRoom::Weed, 1e6}}); }
  // Whether the middle of the view lies on the screen.
  bool inView(std::string_view id) const {
    auto* view = app.find(id);
    return view && !view->isHidden() &&
           plat::Window::key()->bounds().contains(view->convert(view->bounds(), nullptr).center());
  }
  // A tap on the upper third of the view, clear of the pots along the floor.
  void tapUpperPart(std::string_view id) {
    auto* view = app.find(id);
    ASSERT_NE(view, nullptr);
    const auto frame = view->convert(view->bounds(), nullptr);
    app.tap(plat::Point{frame.midX(), frame.minY() + frame.size.height / 3});
    app.advance(1);
  }
  // Launches the game for a player who answered the tracking question before (it has its own test), and plays
  // `seconds` on.
  void enter(double seconds = 3) {
    plat::Settings::shared().set("services.tracking.status", "denied");
    app.launch(BHAppDelegate::sharedPtr());
    app.advance(seconds);
  }
  // The welcome lesson at its step `step`, for a player at its level.
  void enterTheWelcomeAt(int64_t step, double seconds = 3) {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::Tutorial);
    player->tasksContainer->completedTutorialTasks.erase(BHTutorialTaskType::Welcome);
    plat::Defaults::standard().set("WelcomeStepIndex", plat::Value(step));
    enter(seconds);
  }
  // The fridge's lesson comes to a returning player in place of the greeting.
  static void fridgeLessonOnReturn() {
    BHTutorialManager::shared().taskFactory = [](const BHTutorialEvent& event) -> std::shared_ptr<BHTutorialTask> {
      if (event.kind == BHTutorialEvent::Kind::ReturnToGame) return std::make_shared<BHBuyFridgeTutorialTask>();
      return makeNextTutorialTask(event);
    };
  }
  // The level-1 lesson at its step `step`.
  void enterTheFirstLevelAt(int64_t step, double seconds = 3) {
    plat::Defaults::standard().set("Level1StepIndex", plat::Value(step));
    enter(seconds);
  }
  // Whether a bubble of the lesson stands on the screen the player sees.
  bool bubbleOnScreen() const {
    const plat::View* bubble = app.find("tutorial.bubble");
    return bubble && testing_support::shown(*bubble);
  }
  // The second level's lesson at its step `step`.
  void enterTheSecondLevelAt(int64_t step) {
    auto player = BHProfile::user();
    player->setLevel(BHLevel::High);
    for (const auto lesson : {BHTutorialTaskType::Level1, BHTutorialTaskType::BuyFridge})
      player->tasksContainer->completedTutorialTasks.insert(lesson);
    plat::Defaults::standard().set("BHLevel2TutorialTaskStepIndex", plat::Value(step));
    enter();
    app.advance(1);
  }
  // The fridge's lesson resumed at its step that brings Ryan to the door.
  void enterTheFridgeLesson() {
    auto player = BHProfile::user();
    player->tasksContainer->completedTutorialTasks.insert(BHTutorialTaskType::Level1);
    player->setHigh(0);
    plat::Defaults::standard().set("BHBuyFridgeTutorialTaskStepIndex", plat::Value(int64_t{1}));
    fridgeLessonOnReturn();
    enter();
    app.advance(2);
  }
};

// What the player sees over the rooms, bottom to top: the lesson's bubble when it shows, each screen presented over
// the rooms by its identifier, then each alert by its title.
inline std::vector<std::string> seenOverTheRooms(plat::HeadlessApp& app, std::string_view bubble) {
  std::vector<std::string> seen;
  const plat::View* said = app.find("tutorial.bubble");
  if (said && testing_support::shown(*said)) seen.push_back("bubble " + std::string(bubble));
  for (auto screen = app.window().rootViewController()->presented(); screen; screen = screen->presented())
    seen.push_back(screen->view().accessibilityId());
  for (const auto& view : app.window().subviews()) {
    if (const auto* alert = dynamic_cast<const BHAlertView*>(view.get()))
      seen.push_back("alert " + alert->title.value_or(""));
  }
  return seen;
}

}  // namespace app_test
