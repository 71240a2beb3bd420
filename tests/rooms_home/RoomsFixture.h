#pragma once
// A small plant room of the tests' own, loaded from a storyboard the way the root screen loads rooms: three
// doors served by the real weed-room clients manager, the weed plants screen embedded, one background layer
// wider than the screen, a room item, and a dashboard stand-in that records what the room asks of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BHAppWindow.h"
#include "clients/BHClientViewController.h"
#include "clients/BHWeedClientsManager.h"
#include "plants/BHWeedViewController.h"
#include "plants/PlantsFixture.h"
#include "platform/core/Dispatch.h"
#include "platform/host/Headless.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Storyboard.h"
#include "platform/view/Window.h"
#include "profile/containers/BHClientsContainer.h"
#include "rooms_home/BHPlantsLocationViewController.h"
#include "support/SoundChecks.h"

namespace rooms_test {

// What the room asks of the dashboard, in order.
class DashboardStub : public BHLocationDelegate {
 public:
  struct SideView {
    plat::ViewPtr view;
    double rightInset = 0, centerY = 0;
  };
  std::vector<std::string> calls;
  std::vector<SideView> sideViews;

  void reloadClientButtons() override { calls.push_back("reloadClientButtons"); }
  void addSideView(plat::ViewPtr view, double rightInset, double centerY) override {
    calls.push_back("addSideView");
    sideViews.push_back({std::move(view), rightInset, centerY});
  }
  void closeVinylSelector() override { calls.push_back("closeVinylSelector"); }
  void hideEdiblesStrip() override { calls.push_back("hideEdiblesStrip"); }
  void pulseScrollButton() override { calls.push_back("pulseScrollButton"); }
  void flyProductIcons(const BHHarvestCones&, plat::View&, int64_t, bool) override {
    calls.push_back("flyProductIcons");
  }
  void beginCloneDrag(plat::ImageView&, plat::Point) override { calls.push_back("beginCloneDrag"); }
  void moveCloneDrag(plat::Point) override { calls.push_back("moveCloneDrag"); }
  void endCloneDrag(plat::View*) override { calls.push_back("endCloneDrag"); }
  void updateForRoom() override { calls.push_back("updateForRoom"); }
  void lessonsThingInSight(bool) override { calls.push_back("lessonsThingInSight"); }
};

class TestRoom : public BHPlantsLocationViewController {
 public:
  static constexpr plat::Size kScreen{375, 667};
  static constexpr double kBackgroundWidth = 1200;

  std::vector<BHClient> opened;
  std::vector<std::string> hooks;
  std::shared_ptr<plat::View> item;
  std::shared_ptr<plat::View> plantsHost;

  RoomClients clientsManager() const override { return clientsOf(BHWeedClientsManager::shared()); }
  // As the rooms do: the client is served, its screen opens, and no next client comes meanwhile.
  void openClient(BHClient client) override {
    opened.push_back(client);
    BHClientsManager& manager = *clientsManager().manager;
    const int64_t door = manager.serve(client);
    performSegue("ClientSegue", std::map<int64_t, std::string>{{door, std::string(rawValue(client))}});
    BHClientsManager::invalidate(manager.clientsTimer);
  }
  void updateRoomItems() override { hooks.push_back("updateRoomItems"); }
  void updateStock() override { hooks.push_back("updateStock"); }
  void updateHighItems() override { hooks.push_back("updateHighItems"); }
  void updateValues() override { hooks.push_back("updateValues"); }
  void updateCustomizes() override { hooks.push_back("updateCustomizes"); }

  void awakeFromBuild() override {
    BHPlantsLocationViewController::awakeFromBuild();
    BHWeedClientsManager::shared()
        .weedClientsQueueSubject.publisher()
        .receiveOnMain()
        .sink(plat::weakly(std::static_pointer_cast<TestRoom>(shared_from_this()),
                           [](TestRoom& room, const BHClientsQueueMessage& message) {
                             BHRoomQueueMessage converted;
                             for (const auto& [name, doors] : message) {
                               auto& entries = converted[name];
                               for (const auto& [door, client] : mapDictionaryToEnumPairs(doors))
                                 entries[door] = client;
                             }
                             room.handleClientsQueue(converted);
                           }))
        .storeIn(cancellables);
  }

  void loadView() override {
    auto root = std::make_shared<plat::RootView<plat::View>>(plat::Rect{{0, 0}, kScreen});
    auto layer = std::make_shared<plat::ScrollView>(root->bounds());
    auto wall = std::make_shared<plat::View>(plat::Rect{{0, 0}, {kBackgroundWidth, kScreen.height}});
    wall->setBackgroundColor(plat::Color::rgb255(92, 70, 60));
    layer->addSubview(wall);
    root->addSubview(layer);
    backgroundScrollViews = {layer};
    backgroundViews = {wall};

    plantsHost = std::make_shared<plat::View>(root->bounds());
    plantsHost->setAccessibilityId("room.plants");
    root->addSubview(plantsHost);

    item = std::make_shared<plat::View>(plat::Rect{{20, 40}, {80, 80}});
    item->setAccessibilityId("room.item");
    root->addSubview(item);
    topConstraints = {plat::Constraint::make(*item, plat::Attr::Top, root.get(), plat::Attr::Top, 1, 100)};
    leftConstraints = {plat::Constraint::make(*item, plat::Attr::Left, root.get(), plat::Attr::Left, 1, 50)};

    // Figures take touches through the plants' hit test, never by themselves.
    auto clients = std::make_shared<plat::View>(plat::Rect{{0, 100}, {375, 500}});
    clients->setUserInteractionEnabled(false);
    clients->setAccessibilityId("room.clients");
    root->addSubview(clients);
    clientsContainer = clients;
    setView(root);
  }
};

// The root screen as the rooms see it: it holds the room and records the segues it is asked to perform.
class RootScreen : public plat::ViewController, public BHRoomsScreen {
 public:
  std::vector<std::string> segues;
  void loadView() override { setView(std::make_shared<plat::View>(plat::Rect{{0, 0}, TestRoom::kScreen})); }
  void prepareForSegue(plat::Segue& segue, const std::any&) override { segues.push_back(segue.identifier()); }
};

// Defines the "Rooms" storyboard: the test room embeds the weed plants and opens a bare client screen.
inline void defineRoomStoryboard() {
  plat::Storyboard::define(
      "Rooms", {plat::SceneTemplate(
                    "TestRoom", [] { return std::make_shared<TestRoom>(); },
                    {plat::SegueTemplate("PlantsSegue", plat::SegueKind::Embed, "Plants").inContainer("room.plants"),
                     plat::SegueTemplate("ClientSegue", plat::SegueKind::Present, "Client"),
                     plat::SegueTemplate("ShopSegue", plat::SegueKind::Present, "Client")}),
                plat::SceneTemplate("Root", [] { return std::make_shared<RootScreen>(); },
                                    {plat::SegueTemplate("ShopSegue", plat::SegueKind::Present, "Client"),
                                     plat::SegueTemplate("HighSegue", plat::SegueKind::Present, "Client")}),
                plat::SceneTemplate("Plants", [] { return std::make_shared<BHWeedViewController>(); }),
                plat::SceneTemplate("Client", [] { return std::make_shared<BHClientViewController>(); })});
}

// Shows `room` inside a new root screen of the "Rooms" storyboard, the app's window showing it, linked to the root
// screen as the root screen links the rooms it loads.
inline std::shared_ptr<RootScreen> showInRootScreen(plat::HeadlessApp& app,
                                                    const std::shared_ptr<BHLocationBaseViewController>& room) {
  auto root = std::static_pointer_cast<RootScreen>(plat::Storyboard::named("Rooms")->instantiate("Root"));
  app.setRoot(std::make_shared<plat::NavigationController>(root));
  BHAppWindow::install(
      std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  app.drain();
  room->childDelegate = root;
  room->loadViewIfNeeded();
  root->addChild(room);
  room->view().setFrame(root->view().bounds());
  root->view().addSubview(room->viewPtr());
  room->beginAppearanceTransition(true, false);
  room->endAppearanceTransition();
  app.drain();
  return root;
}

class RoomsFixture : public plants_test::PlantsFixture {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>();  // first: it starts the platform afresh
    PlantsFixture::SetUp();
    defineRoomStoryboard();
    BHProfile::user()->setLevel(BHLevel::Shop);
    BHProfile::user()->setFreeWeed(50);
  }
  void TearDown() override {
    room.reset();
    root.reset();
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
    app.reset();
    PlantsFixture::TearDown();
  }

  // The test room, made as the root screen makes rooms; `prepare` runs before its view loads.
  std::shared_ptr<TestRoom> makeRoom() {
    room = std::static_pointer_cast<TestRoom>(plat::Storyboard::named("Rooms")->instantiate("TestRoom"));
    room->delegate = dashboard;
    return room;
  }
  // Shows the room inside the root screen, linked to it and to the dashboard stand-in as the root screen links
  // the rooms it loads.
  std::shared_ptr<TestRoom> showRoom() {
    if (!room || room->isViewLoaded()) makeRoom();
    root = showInRootScreen(*app, room);
    return room;
  }
  // The figures' clients by door.
  std::map<int64_t, BHClient> figures() const {
    std::map<int64_t, BHClient> shown;
    for (const auto& [door, figure] : room->clientViews) shown[door] = figure->client;
    return shown;
  }
  // Whether the sound was asked for (no sound files ship, so a play is journalled as a missing file).
  static bool soundAsked(std::string_view sound) { return testing_support::soundAsked(sound); }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<DashboardStub> dashboard = std::make_shared<DashboardStub>();
  std::shared_ptr<TestRoom> room;
  std::shared_ptr<RootScreen> root;
};

}  // namespace rooms_test
