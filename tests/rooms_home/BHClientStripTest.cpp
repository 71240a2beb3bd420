// The plant room's client strip driven by the real weed-room clients manager under the manual clock: where the
// figures stand, how they follow the queue messages, the dissed notice, the hint hand, and a tap that opens
// the client.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GamePause.h"
#include "clients/BHClientPhrases.h"
#include "common/Helpers.h"
#include "platform/core/Strings.h"
#include "profile/BHClientProfileRules.h"
#include "rooms_home/RoomsFixture.h"
#include "support/ScreenChecks.h"
#include "support/StubTutorialTask.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHOutlineLabel.h"

namespace rooms_test {
namespace {

class BHClientStripTest : public RoomsFixture {
 protected:
  void SetUp() override {
    RoomsFixture::SetUp();
    makeRoom()->uiFactors = BHUIConfig::factorsFor({375, 667, BHUIConfig::Idiom::Phone});
  }
  static void seat(BHClient client, int64_t door) { BHProfile::user()->clientsContainer->setWeedClient(client, door); }
  static BHWeedClientsManager& manager() { return BHWeedClientsManager::shared(); }
  // Lets the slides and the main-queue hops finish.
  void settle() { app->advance(0.6); }
  static bool journalled(std::string_view channel, std::string_view name) {
    return plat::Journal::shared().has(channel, name);
  }
};

TEST_F(BHClientStripTest, FiguresStandRightAlignedAtTheirDoorsCentredInTheContainer) {
  for (auto [door, client] : {std::pair{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}}) seat(client, door);
  showRoom();
  settle();
  ASSERT_EQ(figures(), (std::map<int64_t, BHClient>{{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}}));
  // 375 points wide: scale 1.171875, side 135, gap 12; (500 - 405 - 24) / 2 = 35.5 from the top.
  const std::map<int64_t, double> tops{{0, 35}, {1, 182}, {2, 329}};
  for (const auto& [door, figure] : room->clientViews) {
    EXPECT_EQ(figure->frame(), (plat::Rect{{240, tops.at(door)}, {135, 135}})) << door;
    EXPECT_EQ(figure->alpha(), 1);
    EXPECT_TRUE(room->panViews.contains(figure->clientButton));
  }

  // A layout pass places them again by the container's new height: (440 - 429) / 2 = 5.5.
  auto container = room->clientsContainer.lock();
  container->setFrame({{0, 100}, {375, 440}});
  room->view().setNeedsLayout();
  room->view().layoutIfNeeded();
  EXPECT_EQ(room->clientViews.at(0)->frame().origin.y, 5);
  EXPECT_EQ(room->clientViews.at(2)->frame().origin.y, 299);
}

TEST_F(BHClientStripTest, TheSameClientStaysAndAnotherSlidesInWhileTheOldOneSlidesOut) {
  seat(BHClient::Bob, 1);
  showRoom();
  settle();
  const auto bob = room->clientViews.at(1);
  dashboard->calls.clear();

  manager().update(false);  // the same queue again
  settle();
  EXPECT_EQ(room->clientViews.at(1), bob);
  EXPECT_TRUE(dashboard->calls.empty());

  seat(BHClient::Jane, 1);
  manager().update(false);
  app->drain();
  ASSERT_EQ(figures(), (std::map<int64_t, BHClient>{{1, BHClient::Jane}}));
  EXPECT_FALSE(bob->userInteractionEnabled());
  EXPECT_FALSE(room->panViews.contains(bob->clientButton));
  EXPECT_TRUE(bob->superview()) << "still sliding out";
  bob->onClientButtonTap();  // a leaving figure opens nothing
  EXPECT_TRUE(room->opened.empty());
  settle();
  EXPECT_FALSE(bob->superview());
  EXPECT_EQ(bob->frame().origin.x, 375);
  EXPECT_EQ(dashboard->calls,
            (std::vector<std::string>{"reloadClientButtons", "pulseScrollButton", "reloadClientButtons"}));
}

TEST_F(BHClientStripTest, MessagesChangeTheStripAsTheyTell) {
  struct Case {
    std::string name;
    BHRoomQueueMessage message;
    std::map<int64_t, BHClient> figures;
  };
  for (const Case& c : {
           Case{"a served client gets no figure",
                {{"update", {{0, BHClient::Bob}, {1, BHClient::Jane}}}, {"serve", {{1, BHClient::Jane}}}},
                {{0, BHClient::Bob}}},
           Case{"served removes at once", {{"served", {{0, BHClient::Bob}}}}, {}},
           Case{"served at an empty door changes nothing", {{"served", {{2, BHClient::Bob}}}}, {{0, BHClient::Bob}}},
           Case{"a door beyond the room's is not shown",
                {{"update", {{0, BHClient::Bob}, {3, BHClient::Ian}}}},
                {{0, BHClient::Bob}}},
       }) {
    seat(BHClient::Bob, 0);
    showRoom();
    settle();
    const auto before = room->clientViews.at(0);
    room->handleClientsQueue(c.message);
    EXPECT_EQ(figures(), c.figures) << c.name;
    if (!room->clientViews.contains(0)) {
      EXPECT_FALSE(before->superview()) << c.name;
    }
  }
}

TEST_F(BHClientStripTest, AClientWhoLeavesUnservedIsAnnouncedAtTheHeightOfItsDoor) {
  seat(BHClient::Bob, 2);
  showRoom();
  settle();
  manager().removeClient(BHClient::Bob, 2);
  settle();
  EXPECT_TRUE(room->clientViews.empty());
  ASSERT_EQ(dashboard->sideViews.size(), 1u);
  const auto& notice = dashboard->sideViews.front();
  auto* label = dynamic_cast<BHOutlineLabel*>(notice.view.get());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "You dissed Bob!");
  EXPECT_EQ(label->font().pointSize(), 17);  // ceil(14 x 1.171875)
  EXPECT_EQ(notice.rightInset, 12);
  EXPECT_EQ(notice.centerY, 100 + 329 + 67.5);

  // While no frame is drawn (a headless run) no notice is made.
  seat(BHClient::Ian, 1);
  plat::Window::setScreenShown(false);
  manager().removeClient(BHClient::Ian, 1);
  settle();
  plat::Window::setScreenShown(true);
  for (const auto& shown : dashboard->sideViews) {
    auto* text = dynamic_cast<BHOutlineLabel*>(shown.view.get());
    EXPECT_FALSE(text && text->text() == "You dissed Ian!");
  }
}

// While no frame is drawn (a headless run) the strip follows the queue without building figures; they stand at
// their doors once the room is seen again, and one whose client has not yet finished arriving still gets its bubble.
TEST_F(BHClientStripTest, UnseenArrivalsGetTheirFiguresWhenTheRoomIsSeenAgain) {
  seat(BHClient::Bob, 0);
  showRoom();
  settle();
  dashboard->calls.clear();
  plat::Window::setScreenShown(false);
  room->handleClientsQueue({{"update", {{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}}}});
  room->handleClientsQueue({{"served", {{1, BHClient::Jane}}}});
  settle();
  room->handleClientsQueue({{"update", {{0, BHClient::Bob}, {2, BHClient::Ryan}}}});
  EXPECT_EQ(figures(), (std::map<int64_t, BHClient>{{0, BHClient::Bob}}));
  EXPECT_TRUE(dashboard->calls.empty());
  app->advance(0.2);
  plat::Window::setScreenShown(true);
  room->view().setNeedsLayout();
  room->view().layoutIfNeeded();

  ASSERT_EQ(figures(), (std::map<int64_t, BHClient>{{0, BHClient::Bob}, {2, BHClient::Ryan}}));
  EXPECT_EQ(dashboard->calls, std::vector<std::string>{"reloadClientButtons"});
  const auto& ryan = *room->clientViews.at(2);
  EXPECT_EQ(ryan.frame(), (plat::Rect{{240, 329}, {135, 135}}));
  EXPECT_EQ(ryan.alpha(), 1);
  EXPECT_TRUE(room->panViews.contains(ryan.clientButton));
  EXPECT_FALSE(ryan.doorTextView);
  settle();
  EXPECT_TRUE(ryan.doorTextView) << "Ryan speaks when his figure would have slid in";
  ASSERT_TRUE(app->tap(ryan.clientButton->accessibilityId()));
  EXPECT_EQ(room->opened, std::vector<BHClient>{BHClient::Ryan});
}

TEST_F(BHClientStripTest, AnArrivedClientSaysADoorPhraseOfItsKindInABubbleToItsLeft) {
  struct Case {
    BHRoom room;
    BHClient client;
    BHClientPhrases::PhraseType kind;
  };
  using K = BHClientPhrases::PhraseType;
  for (const Case& c :
       {Case{BHRoom::Weed, BHClient::Bob, K::Door}, Case{BHRoom::Locker, BHClient::Zombie, K::LockerDoor},
        Case{BHRoom::Weed, BHClient::Zombie, K::Door}, Case{BHRoom::Locker, BHClient::Jane, K::Door}}) {
    BHProfile::user()->setCurrentRoom(c.room, false, std::nullopt);
    makeRoom()->uiFactors = BHUIConfig::factorsFor({375, 667, BHUIConfig::Idiom::Phone});
    showRoom();
    room->handleClientsQueue({{"update", {{1, c.client}}}});
    EXPECT_FALSE(room->clientViews.at(1)->doorTextView) << "only once the figure has slid in";
    settle();
    const auto& figure = *room->clientViews.at(1);
    ASSERT_TRUE(figure.doorTextView) << rawValue(c.client);
    const auto& bubble = *figure.doorTextView;
    std::set<std::string> said;
    const auto& records = BHClientPhrases::clientPhrases(c.client).at(std::string(rawValue(c.kind)));
    for (const auto& record : *records.getIf<plat::Value::Array>())
      said.insert(*textEntry(*record.getIf<plat::Value::Dict>(), "phrase"));
    EXPECT_TRUE(said.contains(*bubble.text)) << *bubble.text;
    EXPECT_EQ(bubble.font->pointSize(), 19);  // ceil(16 x 1.171875)
    EXPECT_EQ(bubble.maxWidth, 153);          // floor(min(375 - 135 - 30, 375 / 2 - 10 - 24))
    EXPECT_EQ(bubble.superview(), &figure);
    EXPECT_EQ(bubble.frame().maxX(), figure.clientButton->frame().minX() + 12);
    EXPECT_EQ(bubble.frame().minY(), 24);
  }
}

TEST_F(BHClientStripTest, TheHintHandPointsAtArrivalsWhileTheTutorialAsks) {
  struct Case {
    BHLevel level;
    std::shared_ptr<BHTutorialTask> task;
    BHClient client;
    bool hand;
  };
  const auto rolling =
      testing_support::StubTutorialTask::make(BHTutorialTaskType::Level1, {BHTutorialText::RollAJoint});
  const auto fridge = testing_support::StubTutorialTask::make(BHTutorialTaskType::BuyFridge);
  for (const Case& c :
       {Case{BHLevel::Tutorial, nullptr, BHClient::Bob, true}, Case{BHLevel::Shop, nullptr, BHClient::Bob, false},
        Case{BHLevel::Shop, rolling, BHClient::Bob, true}, Case{BHLevel::Shop, fridge, BHClient::Ryan, true},
        Case{BHLevel::Shop, fridge, BHClient::Bob, false}}) {
    BHProfile::user()->setLevel(c.level);
    BHTutorialManager::shared().activeTask = c.task;
    showRoom();
    room->handleClientsQueue({{"update", {{0, c.client}}}});
    EXPECT_FALSE(room->clientHand->isShown());
    settle();
    EXPECT_EQ(room->clientHand->isShown(), c.hand) << rawValue(c.client) << " " << rawValue(c.level);
  }
}

TEST_F(BHClientStripTest, ClientsArriveFromTheManagerAndATapOpensTheClient) {
  showRoom();
  const auto pending = manager().nextClient;
  ASSERT_FALSE(pending.empty());
  const BHClient first = pending.front();
  const int64_t door = manager().position;

  app->advance(8);  // the weed room's pace without a wall
  EXPECT_TRUE(journalled("tutorial", "DoorVisible"));
  EXPECT_TRUE(journalled("tutorial", "ClientCame"));
  EXPECT_TRUE(soundAsked(name(arrivalSound(first))));
  settle();
  ASSERT_EQ(figures(), (std::map<int64_t, BHClient>{{door, first}}));

  const auto figure = room->clientViews.at(door);
  EXPECT_TRUE(figure->doorTextView) << "with its door phrase";
  ASSERT_TRUE(app->tap(figure->clientButton->accessibilityId()));
  EXPECT_EQ(room->opened, std::vector<BHClient>{first});
  EXPECT_TRUE(journalled("tutorial", "ClientTap"));
  app->advance(1);
  auto* client = dynamic_cast<BHClientViewController*>(room->presented().get());
  ASSERT_TRUE(client);
  EXPECT_EQ(client->client, first);
  EXPECT_EQ(client->transitioningDelegate, room->fadeTransitioningDelegate);
  EXPECT_TRUE(screenShownOverRooms);
  EXPECT_TRUE(room->clientViews.empty()) << "the served figure goes once the client screen shows";
  EXPECT_FALSE(figure->superview());
}

// Each door's phrase keeps to its door's place, from the figure's top to the next door's, and to half the strip's
// width, its letters smaller where the words would not fit: phrases never pile up over one another, nor spread
// over the room.
TEST_F(BHClientStripTest, EachPhraseKeepsToItsDoorsPlace) {
  for (const auto& [screen, idiom] : {std::pair{plat::Size{375, 667}, BHUIConfig::Idiom::Phone},
                                      std::pair{plat::Size{768, 1024}, BHUIConfig::Idiom::Pad}}) {
    SCOPED_TRACE(screen.width);
    for (auto [door, client] : {std::pair{0, BHClient::Lee}, {1, BHClient::TheWanderers}, {2, BHClient::Ian}})
      seat(client, door);
    makeRoom()->uiFactors = BHUIConfig::factorsFor({screen.width, screen.height, idiom});
    showRoom();
    settle();
    ASSERT_EQ(room->clientViews.size(), 3u);
    const double halfStrip = room->clientsContainer.lock()->bounds().size.width / 2;
    std::vector<plat::Rect> phrases;
    for (const auto& [door, figure] : room->clientViews) {
      ASSERT_TRUE(figure->doorTextView) << door;
      const plat::Rect phrase = figure->doorTextView->frame();
      const double place = figure->frame().size.height + std::ceil(10 * room->uiFactors.widthScale);
      EXPECT_GE(phrase.minY(), 0) << door;
      EXPECT_LE(phrase.maxY(), place) << door;
      EXPECT_LE(phrase.size.width, halfStrip) << door;
      phrases.push_back(figure->doorTextView->convert(figure->doorTextView->bounds(), nullptr));
    }
    for (size_t i = 0; i + 1 < phrases.size(); ++i) EXPECT_FALSE(phrases[i].intersects(phrases[i + 1])) << i;
  }
}

TEST_F(BHClientStripTest, ThreeWaitingClientsWithTheirBubblesAsAPicture) {
  for (auto [door, client] : {std::pair{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}}) seat(client, door);
  showRoom();
  settle();
  for (const auto& [door, figure] : room->clientViews) EXPECT_TRUE(figure->doorTextView) << door;
  const auto path = std::filesystem::path(::testing::TempDir()) / "room-three-clients.png";
  ASSERT_TRUE(app->renderPng(path, 2).ok());
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  EXPECT_TRUE(testing_support::clippedTexts(room->view()).empty());
}

}  // namespace
}  // namespace rooms_test
