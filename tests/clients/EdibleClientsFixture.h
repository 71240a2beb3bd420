#pragma once
// The RV's and the spacebar's client screens presented the way their rooms present them: the room's manager
// serves a waiting client, the screen gets the client, a fade presentation and (in the spacebar) the room as
// its delegate. The stand-in room records what the screen asks of it.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "app/BHStoryboards.h"
#include "clients/BHRVClientViewController.h"
#include "clients/BHSpacebarClientViewController.h"
#include "clients/ClientsFixture.h"
#include "devices/BHOutOfProductInfoViewController.h"
#include "platform/host/Headless.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "profile/BHModelEffects.h"
#include "profile/containers/BHEdiblesContainer.h"
#include "support/SoundChecks.h"

namespace clients_test {

class ClientRoomStandIn : public plat::ViewController, public BHSpacebarClientDelegate {
 public:
  BHClient next = BHClient::None;
  std::vector<std::string> calls;
  std::shared_ptr<BHFadeTransitioningDelegate> fade = std::make_shared<BHFadeTransitioningDelegate>();

  void loadView() override { setView(std::make_shared<plat::View>(plat::Screen::main().bounds)); }
  void prepareForSegue(plat::Segue& segue, const std::any&) override {
    auto screen = std::dynamic_pointer_cast<BHClientViewController>(segue.destination());
    if (!screen) return;
    screen->client = next;
    screen->transitioningDelegate = fade;
    screen->setModalStyle(plat::ModalStyle::Custom);
    if (auto bar = std::dynamic_pointer_cast<BHSpacebarClientViewController>(screen))
      bar->delegate = std::static_pointer_cast<ClientRoomStandIn>(shared_from_this());
  }
  void serveClient(BHClient client) override { calls.push_back("serve " + std::string(rawValue(client))); }
  void showServedClient(BHClient client) override { calls.push_back("served " + std::string(rawValue(client))); }
};

class EdibleClientsFixture : public ClientsFixture {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>();  // first: it starts the platform afresh
    ClientsFixture::SetUp();
    auto plain = [](std::string id) {
      return plat::SceneTemplate(id, [] { return std::make_shared<plat::ViewController>(); });
    };
    auto clientSegues = [] {
      return std::vector<plat::SegueTemplate>{plat::SegueTemplate("BankSegue", plat::SegueKind::Present, "Bank"),
                                              plat::SegueTemplate("ItemSegue", plat::SegueKind::Present, "Item"),
                                              plat::SegueTemplate("WeedInfoSegue", plat::SegueKind::Present, "Notice")};
    };
    plat::Storyboard::define(
        "EdibleClients",
        {plat::SceneTemplate("RVRoom", [] { return std::make_shared<ClientRoomStandIn>(); },
                             {plat::SegueTemplate("ClientSegue", plat::SegueKind::Present, "RVClient")}),
         plat::SceneTemplate("SpacebarRoom", [] { return std::make_shared<ClientRoomStandIn>(); },
                             {plat::SegueTemplate("ClientSegue", plat::SegueKind::Present, "SpacebarClient")}),
         plat::SceneTemplate(
             "RVClient", [] { return std::make_shared<BHRVClientViewController>(); }, clientSegues()),
         plat::SceneTemplate(
             "SpacebarClient", [] { return std::make_shared<BHSpacebarClientViewController>(); }, clientSegues()),
         plat::SceneTemplate("Notice", [] { return std::make_shared<BHOutOfProductInfoViewController>(); }),
         plain("Bank"), plain("Item")});
    modelEffects()
        .publisher()
        .sink([this](const BHModelEffect& effect) {
          if (auto* values = std::get_if<model_effect::AnimateValues>(&effect)) floated.push_back(*values);
          if (auto* items = std::get_if<model_effect::AnimateItems>(&effect)) floatedItems.push_back(*items);
        })
        .storeIn(effects_);
    showRoomObserver_ = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++showRooms; });
    player()->setLevel(BHLevel::Fractal);
  }
  void TearDown() override {
    showRoomObserver_.cancel();
    effects_.cancelAll();
    room.reset();
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
    app.reset();
    ClientsFixture::TearDown();
  }

  // The client waits at the room's door, the room serves it and its screen has appeared.
  template <typename Screen>
  std::shared_ptr<Screen> open(BHRoom where, BHClient client, int64_t respect) {
    auto me = player();
    me->setCurrentRoom(where, false, std::nullopt);
    me->addClientRespect(respect - me->clientRespect(client), client);
    const bool rv = where == BHRoom::RV;
    if (!room) {
      room = std::static_pointer_cast<ClientRoomStandIn>(
          plat::Storyboard::named("EdibleClients")->instantiate(rv ? "RVRoom" : "SpacebarRoom"));
      app->setRoot(std::make_shared<plat::NavigationController>(room));
      BHAppWindow::install(
          std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app->window().shared_from_this())));
      app->drain();
    }
    if (rv) {
      clients().setRVClient(client, 0);
      BHRVClientsManager::shared().serve(client);
    } else {
      clients().setSpacebarClient(client, 1);
      BHSpacebarClientsManager::shared().serve(client);
    }
    room->next = client;
    room->performSegue("ClientSegue", std::any{});
    app->advance(1);
    auto screen = std::dynamic_pointer_cast<Screen>(room->presented());
    EXPECT_TRUE(screen) << rawValue(client);
    return screen;
  }
  static void setEdibles(std::map<BHEdible, int64_t> counts) {
    auto me = player();
    for (const auto& [edible, count] : counts) {
      const auto& held = me->ediblesContainer->edibles;
      const int64_t now = held.contains(edible) ? held.at(edible) : 0;
      me->addEdible(edible, count - now);
    }
  }
  static int64_t edible(BHEdible kind) {
    const auto& held = player()->ediblesContainer->edibles;
    return held.contains(kind) ? held.at(kind) : 0;
  }
  // The stock count an edible button shows.
  static std::string count(const BHEdibleButton& button) {
    return button.title(plat::ControlState::Normal).value_or("");
  }
  static bool soundAsked(BHSound sound) { return testing_support::soundAsked(name(sound)); }
  // The screen closes and the room reappears.
  void closeAndSettle(BHClientViewController& screen) {
    screen.dismiss(true);
    app->advance(1);
  }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<ClientRoomStandIn> room;
  std::vector<model_effect::AnimateValues> floated;
  std::vector<model_effect::AnimateItems> floatedItems;
  int showRooms = 0;

 private:
  plat::CancellableSet effects_;
  plat::Cancellable showRoomObserver_;
};

}  // namespace clients_test
