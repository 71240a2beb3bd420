#include "platform/services/Analytics.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "platform/host/Headless.h"
#include "platform/services/AnalyticsKeys.h"
#include "platform/services/ImageMessage.h"
#include "platform/view/ViewController.h"

using plat::AnalyticsService;

namespace {

class AnalyticsTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    savedRoot_ = plat::Bundle::main().root();
    std::filesystem::create_directories(bundle / "liveops");
    plat::Bundle::setRoot(bundle);
  }
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot_);
    ServicesTest::TearDown();
  }

  static AnalyticsService& analytics() { return AnalyticsService::shared(); }

  static plat::AnalyticsStart production() {
    return {"6c2d7a4e-0000-4000-8000-000000000001",
            "production",
            "0badc0de-key-must-stay-hidden",
            "https://collect.example",
            "https://config.example",
            true};
  }

  // Every line of the events file, parsed; a line that is not a JSON object fails the test.
  std::vector<plat::Json> events() const {
    std::vector<plat::Json> out;
    for (const auto& line : lines("analytics.jsonl")) {
      auto parsed = plat::json::parse(line, false);
      EXPECT_TRUE(parsed && parsed->is_object()) << line;
      if (parsed) out.push_back(*parsed);
    }
    return out;
  }

  struct Answer {
    std::optional<plat::Value::Dict> reply;
    int status = -1;
    std::optional<plat::Error> error;
  };
  Answer engage(const std::string& decisionPoint) {
    std::optional<Answer> answer;
    analytics().engage(decisionPoint, {{"level", 3}}, [&](auto reply, int status, auto error) {
      answer = Answer{std::move(reply), status, std::move(error)};
    });
    EXPECT_FALSE(answer);  // never inside the call
    drain();
    EXPECT_TRUE(answer);
    return answer.value_or(Answer{});
  }

  std::filesystem::path bundle = dir / "bundle";
  std::filesystem::path savedRoot_;
};

TEST_F(AnalyticsTest, EventsBecomeJsonLinesWrittenOffTheCallerInOrder) {
  analytics().setClientVersion("2.0.0");
  analytics().start(production());
  analytics().setUserId("player-7");
  const std::string pushToken = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
  analytics().setPushToken(pushToken);
  analytics().recordEvent("levelUp", {{"userLevel", 4}, {"levelUpName", "Level 4"}, {"vip", true}});
  analytics().recordEvent("gameEnded");
  analytics().recordPushNotification({{"notificationAction", "x2cash"}, {"token", pushToken}}, true);
  EXPECT_TRUE(events().empty());  // written on the service's queue, not by the caller

  drain();
  auto written = events();
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0]["event"], "newPlayer");  // the first run on this device
  EXPECT_EQ(written[1]["event"], "levelUp");
  EXPECT_EQ(written[1]["userId"], "player-7");
  EXPECT_EQ(written[1]["clientVersion"], "2.0.0");
  EXPECT_EQ(written[1]["params"], (plat::Json{{"userLevel", 4}, {"levelUpName", "Level 4"}, {"vip", true}}));
  EXPECT_EQ(written[2]["event"], "gameEnded");
  EXPECT_EQ(written[3]["event"], "notificationOpened");
  EXPECT_EQ(written[3]["params"]["launched"], true);

  std::string file = read("analytics.jsonl");
  for (const std::string& secret : {pushToken, std::string("0badc0de-key-must-stay-hidden")}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    EXPECT_EQ(journalText().find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(plat::Defaults::standard().getString(plat::analytics::kPushTokenKey), pushToken);
  EXPECT_TRUE(plat::Journal::shared().has("analytics", "levelUp"));
}

TEST_F(AnalyticsTest, WithARealQueueFlushLeavesEveryLineInRecordingOrder) {
  plat::dispatch::setBackgroundMode(plat::dispatch::BackgroundMode::Threaded);
  for (int i = 0; i < 200; ++i) analytics().recordEvent("tick", {{"i", i}});
  analytics().flush();
  auto written = events();
  ASSERT_EQ(written.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(written[static_cast<size_t>(i)]["params"]["i"], i);
}

TEST_F(AnalyticsTest, TheNewPlayerEventComesOnlyOnTheFirstRun) {
  analytics().start(production());
  std::string id = analytics().userId();
  EXPECT_TRUE(plat::Uuid::parse(id));
  analytics().flush();  // written before it returns
  EXPECT_EQ(events().size(), 1u);

  reopen();  // the next launch
  analytics().start(production());
  analytics().flush();
  EXPECT_EQ(analytics().userId(), id);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(AnalyticsTest, EngagementRepliesComeFromTheDataFolderThenTheBundle) {
  write("engagements.json", R"({"onGameStart":{"configs":{"settings":{"adsFrequency":3}}},"broken":[1]})");
  std::ofstream(bundle / "liveops" / "engagements.json")
      << R"({"onGameStart":{"from":"bundle"},"onShop":{"isCachedResponse":true}})";

  auto local = engage("onGameStart");
  ASSERT_TRUE(local.reply);
  EXPECT_EQ(local.status, 200);
  EXPECT_FALSE(local.error);
  EXPECT_EQ(plat::Value(*local.reply),
            plat::Value(plat::Value::Dict{
                {"configs", plat::Value::Dict{{"settings", plat::Value::Dict{{"adsFrequency", 3}}}}}}));

  auto bundled = engage("onShop");
  ASSERT_TRUE(bundled.reply);
  EXPECT_EQ(bundled.reply->at("isCachedResponse"), plat::Value(true));

  auto broken = engage("broken");
  EXPECT_FALSE(broken.reply);
  ASSERT_TRUE(broken.error);
  EXPECT_EQ(broken.error->code, 2);

  auto absent = engage("nowhere");
  EXPECT_FALSE(absent.reply);
  EXPECT_EQ(absent.status, 0);
  ASSERT_TRUE(absent.error);
  EXPECT_EQ(absent.error->code, 1);
  EXPECT_NE(absent.error->message.find("not configured"), std::string::npos);

  set("services.analytics.offline", true);
  EXPECT_FALSE(engage("onGameStart").reply);
}

TEST_F(AnalyticsTest, AnUnreadableDataFileFallsBackToTheBundle) {
  write("engagements.json", "this is not json");
  std::ofstream(bundle / "liveops" / "engagements.json") << R"({"onGameStart":{"from":"bundle"}})";
  auto answer = engage("onGameStart");
  ASSERT_TRUE(answer.reply);
  EXPECT_EQ(answer.reply->at("from"), plat::Value("bundle"));

  std::filesystem::remove(bundle / "liveops" / "engagements.json");
  EXPECT_EQ(engage("onGameStart").error->code, 1);
}

// A link in the events file's place would append the player's events to a file outside the data folder.
TEST_F(AnalyticsTest, EventsNeverFollowALinkOutOfTheDataFolderAndStayTheOwners) {
  const auto elsewhere = dir / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::ofstream(elsewhere / "theirs.txt") << "theirs\n";
  std::filesystem::create_symlink(elsewhere / "theirs.txt", file("analytics.jsonl"));
  expectLoggedError("analytics.jsonl is unusable (it is a symbolic link)");
  analytics().start(production());
  analytics().recordEvent("gameEnded");
  drain();

  EXPECT_EQ(read("elsewhere/theirs.txt"), "theirs\n");
  EXPECT_FALSE(std::filesystem::is_symlink(file("analytics.jsonl")));
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events().back()["event"], "gameEnded");
  EXPECT_EQ(keptAside("analytics.jsonl"), std::vector<std::string>{"theirs\n"}) << "the link, kept aside";
  EXPECT_EQ(std::filesystem::status(file("analytics.jsonl")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// What the image-message delegate heard, in order.
struct HeardMessages {
  std::vector<std::shared_ptr<plat::ImageMessage>> ready;
  std::vector<std::string> said;  // failures, actions and dismissals as text

  plat::ImageMessageDelegate delegate() {
    return {.didReceiveResources = [this](std::shared_ptr<plat::ImageMessage> m) { ready.push_back(std::move(m)); },
            .didFailToReceiveResources = [this](const std::string& reason) { said.push_back("failed: " + reason); },
            .onDismiss = [this](const std::string& name) { said.push_back("dismissed " + name); },
            .onAction = [this](const std::string& name, const std::string& type,
                               const std::string& value) { said.push_back(name + " " + type + " " + value); }};
  }
};

TEST_F(AnalyticsTest, AnImageMessageIsHandedOverWithItsPictureOnALaterTurnOrDroppedWithAReason) {
  HeardMessages heard;
  analytics().setImageMessageDelegate(heard.delegate());
  analytics().presentImageMessage({{"name", "summer"}, {"campaign", "summer_sale"}, {"image", "promo_summer"}});
  EXPECT_TRUE(heard.ready.empty());
  drain();
  ASSERT_EQ(heard.ready.size(), 1u);
  EXPECT_EQ(heard.ready[0]->text("campaign"), "summer_sale");
  EXPECT_EQ(heard.ready[0]->text("missing"), "");
  ASSERT_TRUE(heard.ready[0]->picture()) << "a named picture, as a card when no art ships";

  for (const char* image : {"http://promo.example/summer.png", "file:///etc/passwd", "javascript:alert(1)", ""}) {
    analytics().presentImageMessage({{"name", "bad"}, {"image", image}});
  }
  analytics().presentImageMessage({{"name", "no picture"}, {"image", int64_t{3}}});
  drain();
  EXPECT_EQ(heard.ready.size(), 1u);
  ASSERT_EQ(heard.said.size(), 5u);
  for (const auto& said : heard.said) EXPECT_TRUE(said.starts_with("failed: ")) << said;
}

TEST_F(AnalyticsTest, AnImageMessageShowsOverAScreenAndTellsItsActionOrDismissalAfterItHasGone) {
  plat::HeadlessApp app;
  auto root = std::make_shared<plat::ViewController>();
  app.setRoot(root);
  app.drain();
  HeardMessages heard;
  analytics().setImageMessageDelegate(heard.delegate());
  for (const char* name : {"first", "second"}) {
    analytics().presentImageMessage({{"name", name},
                                     {"image", "promo"},
                                     {"actionTitle", "Open"},
                                     {"actionType", "action"},
                                     {"actionValue", "x2high"}});
  }
  app.drain();
  ASSERT_EQ(heard.ready.size(), 2u);

  heard.ready[0]->show(*root);
  heard.ready[1]->show(*root);  // one at a time: the screen already presents the first
  app.advance(1);
  ASSERT_NE(app.find("imageMessage.image"), nullptr);
  EXPECT_EQ(app.findAll(plat::Role::Button, "Open").size(), 1u);
  ASSERT_TRUE(app.tap("imageMessage.action"));
  ASSERT_TRUE(app.tap("imageMessage.close"));  // the message is leaving: a second answer counts for nothing
  EXPECT_TRUE(heard.said.empty()) << "told only once it has gone";
  app.advance(1);
  EXPECT_EQ(heard.said, std::vector<std::string>{"first action x2high"});
  EXPECT_EQ(root->presented(), nullptr);

  heard.ready[1]->show(*root);
  app.advance(1);
  ASSERT_TRUE(app.tap("imageMessage.close"));
  app.advance(1);
  EXPECT_EQ(heard.said, (std::vector<std::string>{"first action x2high", "dismissed second"}));
}

}  // namespace
