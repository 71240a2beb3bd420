#include "app/BHAppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/BHReachabilityManager.h"
#include "app/BHResourcesManager.h"
#include "app/GamePause.h"
#include "audio/BHSoundManager.h"
#include "backend/BHSaveLoadManager.h"
#include "liveops/BHAdsManager.h"
#include "platform/core/Calendar.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Push.h"
#include "platform/view/Application.h"
#include "platform/view/Controls.h"
#include "platform/view/Window.h"
#include "profile/BHApplicationState.h"
#include "profile/ProfileFixture.h"
#include "social/BHFriendsManager.h"
#include "support/ScriptedNetwork.h"
#include "support/TempDir.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

namespace {

using plat::Journal;
using plat::Value;

class BHAppDelegateTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    plat::Paths::configure(dir.path());
  }

  testing_support::TempDir dir;

  BHAppDelegate& delegate() { return BHAppDelegate::shared(); }

  void launch(plat::LaunchOptions options = {}) {
    plat::Application::shared().launch(BHAppDelegate::sharedPtr(), std::move(options));
    drain();
  }

  // "channel/name" of every journal entry of these channels, in order.
  static std::vector<std::string> calls(std::initializer_list<std::string_view> channels) {
    std::vector<std::string> out;
    for (const auto& entry : Journal::shared().entries()) {
      if (std::find(channels.begin(), channels.end(), entry.channel) != channels.end()) {
        out.push_back(entry.channel + "/" + entry.name);
      }
    }
    return out;
  }

  static std::vector<Value::Dict> events(std::string_view name) {
    std::vector<Value::Dict> out;
    for (const auto& entry : Journal::shared().entries("analytics")) {
      if (entry.name == name) out.push_back(entry.args);
    }
    return out;
  }

  // Backend requests of that kind ("Save", "Creload") sent so far.
  static size_t requests(std::string_view kind) {
    size_t sent = 0;
    for (const auto& entry : Journal::shared().entries("backend")) {
      if (entry.name == "request" && entry.args.at("kind") == Value(kind)) ++sent;
    }
    return sent;
  }

  static plat::LocalNotification harvest(std::string id, std::string type) {
    plat::LocalNotification notification;
    notification.id = std::move(id);
    notification.userInfo = {{"type", std::move(type)}};
    notification.fireDate = plat::Date{2'000'000'000};
    return notification;
  }
};

TEST_F(BHAppDelegateTest, LaunchStartsServicesAndManagersInOrder) {
  launch();
  auto order = calls({"crash", "login", "analytics", "attribution", "ads", "backend", "net"});
  const std::vector<std::string> expected{
      "crash/configure",       "login/launch",   "login/settings",  "analytics/clientVersion", "analytics/start",
      "attribution/configure", "ads/initialize", "backend/request", "net/pathMonitor",         "crash/setUserId",
  };
  // The launch's own calls in this order (events the services record meanwhile aside); the run's
  // configuration request follows on the analytics sender's queue.
  std::erase_if(order, [&](const std::string& call) {
    return std::find(expected.begin(), expected.end(), call) == expected.end();
  });
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(Journal::shared().has("analytics", "requestConfiguration"));
  EXPECT_TRUE(Journal::shared().has("analytics", "engage"));
  // Every activation starts the attribution service: the delegate's own call and the observer.
  EXPECT_EQ(Journal::shared().count("attribution", "start"), 2u);
  EXPECT_EQ(requests("Creload"), 1u);
  EXPECT_NE(BHSaveLoadManager::shared().timer, nullptr);
  EXPECT_EQ(plat::Application::shared().iconBadgeNumber(), 0);
}

TEST_F(BHAppDelegateTest, ResigningActiveSavesOnlyThePlayersOwnProfile) {
  auto network = testing_support::scriptBackend("https://backend.test");  // uploads go only where one is set up
  launch();
  const size_t before = requests("Save");
  plat::Application::shared().moveTo(plat::AppState::Inactive);
  EXPECT_EQ(requests("Save"), before + 1);

  plat::Application::shared().moveTo(plat::AppState::Active);
  BHProfile::setCurrent(BHProfile::create(ProfileValue::Dict{}, true));
  drain();
  plat::Application::shared().moveTo(plat::AppState::Inactive);
  EXPECT_EQ(requests("Save"), before + 1);
  // Back in the foreground on a friend's farm, the autosave is not restarted either.
  const size_t reloads = requests("Creload");
  plat::Application::shared().moveTo(plat::AppState::Background);
  plat::Application::shared().moveTo(plat::AppState::Active);
  EXPECT_EQ(requests("Creload"), reloads);
}

TEST_F(BHAppDelegateTest, ActivationCancelsTheHarvestNotificationsByType) {
  launch();
  profile_test::Recorder<int64_t> states(applicationStateSubject());
  auto& notifications = plat::LocalNotifications::shared();
  for (const char* type :
       {"harvest_indoor", "harvest_alien", "harvest_outdoor", "harvest_weed_machine", "harvest_coins"}) {
    notifications.schedule(harvest(std::string("n.") + type, type));
  }
  notifications.schedule(harvest("gift", "gift_ready"));
  plat::Application::shared().moveTo(plat::AppState::Background);
  plat::Application::shared().moveTo(plat::AppState::Active);
  // The daily bonus reminders scheduled on activation are the bonus manager's own.
  std::vector<std::string> left;
  for (const auto& notification : notifications.scheduled()) {
    if (!notification.id.starts_with("BonusNotifications")) left.push_back(notification.id);
  }
  EXPECT_EQ(left, std::vector<std::string>{"gift"});
  EXPECT_EQ(states.values, (std::vector<int64_t>{2, 0}));
}

TEST_F(BHAppDelegateTest, TerminationRecordsGameEnded) {
  launch();
  plat::Application::shared().terminate();
  auto ended = events("gameEnded");
  ASSERT_EQ(ended.size(), 1u);
  for (const char* key : {"userLevel", "userXP", "userScore", "clientVersion", "thumbUserCurrentCashBalance"}) {
    EXPECT_TRUE(ended[0].count(key)) << key;
  }
}

TEST_F(BHAppDelegateTest, LaunchPayloadIsFollowedOnceAtTheFirstActivation) {
  plat::Settings::shared().set("push.maxGiftAmount", int64_t{1000});
  const int64_t cash = BHProfile::user()->freeCash();
  plat::LaunchOptions options;
  options.remoteNotification = Value::Dict{{"notificationAction", "gift_cash=250"}};
  launch(options);
  EXPECT_EQ(BHProfile::user()->freeCash(), cash + 250);
  EXPECT_FALSE(delegate().pushNotification);
  auto pushes = Journal::shared().entries("analytics");
  auto launched = std::count_if(pushes.begin(), pushes.end(), [](const plat::JournalEntry& e) {
    return e.name == "pushNotification" && e.args.at("launched") == Value(true);
  });
  EXPECT_EQ(launched, 1);
  plat::Application::shared().moveTo(plat::AppState::Inactive);
  plat::Application::shared().moveTo(plat::AppState::Active);
  EXPECT_EQ(BHProfile::user()->freeCash(), cash + 250);
}

// A push the game cannot follow grants nothing and says so in one line: an action that is not a text, or a text
// that holds no word (the words are matched as written, so GIFT_CASH=7 is no cash gift). A launch action that
// holds a link word is followed as a link, and no line calls it ignored.
TEST_F(BHAppDelegateTest, APushItCannotFollowIsOneLineOfTheLog) {
  plat::Settings::shared().set("push.maxGiftAmount", int64_t{1000});
  launch();
  const int64_t cash = BHProfile::user()->freeCash();
  struct Case {
    Value action;
    bool launched;
    const char* logged;  // null: no line about the push
  };
  const Case cases[] = {
      {"GIFT_CASH=7", true,
       R"(push action: "GIFT_CASH=7" ignored: it holds no action or link word (the words are matched as written: )"
       R"("gift_cash"))"},
      {"GIFT_CASH=7", false,
       R"(push action: "GIFT_CASH=7" ignored: it holds no action word (the words are matched as written: )"
       R"("gift_cash"))"},
      {"hello", true, R"(push action: "hello" ignored: it holds no action or link word)"},
      {Value::Array{"gift_cash=7"}, true, "push: its notificationAction is not a text; ignored"},
      {Value::Array{"gift_cash=7"}, false, "push: its notificationAction is not a text; ignored"},
      {int64_t{7}, false, "push: its notificationAction is not a text; ignored"},
      {"budhaven2://skatechallenge", true, nullptr},
      {"budhaven2://activity_skaters", true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action.debugDescription() + (c.launched ? " at launch" : " while running"));
    const Value::Dict payload{{"notificationAction", c.action}};
    plat::LogCapture log;
    if (c.launched) {
      delegate().pushNotification = payload;
      plat::Application::shared().moveTo(plat::AppState::Inactive);
      plat::Application::shared().moveTo(plat::AppState::Active);
    } else {
      delegate().handleRemoteNotification(payload);
    }
    drain();
    EXPECT_EQ(BHProfile::user()->freeCash(), cash);
    std::vector<std::string> said;
    for (const auto& line : log.lines()) {
      if (line.message.starts_with("push")) said.push_back(line.message);
    }
    if (c.logged) {
      ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
      EXPECT_NE(said[0].find(c.logged), std::string::npos) << said[0];
    } else {
      EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
    }
  }
}

// What the push channel delivers while the game runs: a message follows its action; a payload with a type is the
// backend's news, fetched by a save (a gift only where the rooms are up to show it). Each is recorded, but for a type
// that is not a text.
TEST_F(BHAppDelegateTest, PayloadsWhileRunningGoWhereTheirKindSays) {
  auto network = testing_support::scriptBackend("https://backend.test");  // uploads go only where one is set up
  launch();
  struct Case {
    const char* what;
    Value::Dict payload;
    std::optional<std::string> shopSection;
    size_t saves;
    size_t recorded;
  };
  const Case cases[] = {
      {"a message", {{"notificationAction", "bundles"}}, "bundles", 0, 1},
      {"a friend request", {{"type", "friend"}}, std::nullopt, 1, 1},
      {"a gift, no rooms to show it in", {{"type", "gift"}}, std::nullopt, 0, 1},
      {"an unknown type", {{"type", "promo"}, {"notificationAction", "bundles"}}, std::nullopt, 0, 1},
      {"a type that is no text", {{"type", int64_t{1}}}, std::nullopt, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BHShopTarget::shared().section.reset();
    const size_t saves = requests("Save");
    const size_t recorded = events("pushNotification").size();
    plat::PushService::shared().deliver(c.payload, false);
    drain();
    EXPECT_EQ(BHShopTarget::shared().section, c.shopSection);
    EXPECT_EQ(requests("Save"), saves + c.saves);
    const auto pushes = events("pushNotification");
    ASSERT_EQ(pushes.size(), recorded + c.recorded);
    if (c.recorded) {
      EXPECT_EQ(pushes.back().at("launched"), Value(false));
    }
  }
}

TEST_F(BHAppDelegateTest, DeepLinksFollowTheirWordsInOrder) {
  struct Case {
    const char* url;
    bool handled;
    const char* challenge;                 // the "appEventName" recorded, or none
    const char* ignoredBecause = nullptr;  // the reason logged for a link the game does not follow
  };
  const Case cases[] = {
      {"budhaven2://skatechallenge", true, "skatechallenge"},
      {"BUDHAVEN2://SKATECHALLENGE", true, "skatechallenge"},  // the open-URL path lower-cases the link
      {"budhaven2://skatechallenge/bballchallenge", true, "skatechallenge"},
      {"budhaven2://bballchallenge", true, "bballchallenge"},
      {"budhaven2://friendschallenge", true, "friendschallenge"},
      // No rooms on screen here: nothing to open the store or a mini-game from.
      {"budhaven2://x2high", true, nullptr, "the high store opens from the rooms, which are not on screen yet"},
      {"budhaven2://nothing", false, nullptr, "asks for nothing the game knows"},
      {"budhaven2://activity_basketball", false, nullptr, "a mini-game opens from the rooms"},
      {"https://example.com/skatechallenge", false, nullptr, "\"https:\" link is not one of the game's"},
      {"file:///etc/passwd", false, nullptr, "\"file:\" link is not one of the game's"},
      {"javascript:alert(1)", false, nullptr, "\"javascript:\" link is not one of the game's"},
  };
  for (const auto& c : cases) {
    Journal::shared().clear();
    auto url = plat::Url::parse(c.url);
    ASSERT_TRUE(url) << c.url;
    plat::LogCapture log;
    EXPECT_EQ(delegate().handleURL(*url, ""), c.handled) << c.url;
    EXPECT_EQ(log.contains("links: ignored"), c.ignoredBecause != nullptr) << c.url;
    if (c.ignoredBecause) {
      EXPECT_TRUE(log.contains(c.ignoredBecause)) << c.url;
    }
    auto started = events("eventGameStart");
    if (c.challenge) {
      ASSERT_EQ(started.size(), 1u) << c.url;
      EXPECT_EQ(started[0].at("appEventName"), Value(c.challenge));
    } else {
      EXPECT_TRUE(started.empty()) << c.url;
    }
  }
  // The same words in a push's action text are matched as they stand.
  EXPECT_FALSE(delegate().handleDeepLink("BUDHAVEN2://SKATECHALLENGE"));
}

TEST_F(BHAppDelegateTest, HighStoreLinkClearsThePendingShopTarget) {
  BHShopTarget::shared().section = "seeds";
  BHShopTarget::shared().item = "bh2_seeds_1";
  EXPECT_TRUE(delegate().handleDeepLink("budhaven2://x2high"));
  EXPECT_FALSE(BHShopTarget::shared().section);
  EXPECT_FALSE(BHShopTarget::shared().item);
}

TEST_F(BHAppDelegateTest, PushActionsTakeTheFirstWordOfTheTable) {
  struct Case {
    const char* action;
    std::optional<std::string> target;
  };
  const Case cases[] = {
      {"seeds_and_bundles", "seeds"},  // seeds comes before bundles
      {"bundles", "bundles"},         {"customize", "customizes"},
      {"x2cash", std::nullopt},       {"vinyl_watering", "watering"},
  };
  for (const auto& c : cases) {
    BHShopTarget::shared().section = "before";
    delegate().handleNotificationAction(c.action);
    EXPECT_EQ(BHShopTarget::shared().section, c.target) << c.action;
  }
}

// A cash gift within the bound either way is carried out: a negative one takes cash back, and the holding goals hear
// of the player's cash only when some came in.
TEST_F(BHAppDelegateTest, CashGiftsWithinTheBoundAreGrantedOrTakenBack) {
  plat::Settings::shared().set("push.maxGiftAmount", int64_t{1000});
  auto window = std::make_shared<plat::Window>();
  delegate().window = window;
  auto user = BHProfile::user();
  user->setFreeCash(400);
  user->setSavedCash(0);
  // Each refusal is a line of the log: a forged or broken payload is seen, not dropped without a word.
  for (const char* refused :
       {"gift_cash=-1001", "gift_cash=1001", "gift_cash=abc", "gift_cash", "gift_cash= 5",
        "gift_cash=99999999999999999999", "gift_cash=5=6=7", "gift_item=no_such_item", "gift_item"}) {
    plat::LogCapture log;
    delegate().handleNotificationAction(refused);
    EXPECT_EQ(user->freeCash(), 400) << refused;
    EXPECT_TRUE(log.contains("refused")) << refused;
  }
  EXPECT_FALSE(Journal::shared().has("tasks", "Accumulate"));

  struct Case {
    const char* action;
    int64_t cash;         // the free cash after it
    int64_t accumulated;  // the cash the holding goals hear of
    const char* message;
  };
  const Case cases[] = {
      {"gift_cash=250", 650, 650, "You got 250 cash as a gift!"},
      {"gift_cash=250", 900, 900, "You got 250 cash as a gift!"},  // no memory of actions carried out
      {"gift_cash=0", 900, 0, "You got 0 cash as a gift!"},
      {"gift_cash=-100", 800, 0, "You got -100 cash as a gift!"},
      {"gift_cash=-1000", 0, 0, "You got -1000 cash as a gift!"},  // no lower than nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    Journal::shared().clear();
    delegate().handleNotificationAction(c.action);
    EXPECT_EQ(user->freeCash(), c.cash);
    EXPECT_EQ(plat::Defaults::standard().getInt("kCash"), c.cash);
    for (const char* key :
         {"kSavedCash", "kSavedWeed", "kWeed", "kSavedAlienWeed", "kAlienWeed", "kXP", "kHigh", "kLevel"}) {
      EXPECT_TRUE(storedValue(key)) << key;
    }
    const auto accumulate = Journal::shared().entries("tasks");
    ASSERT_EQ(accumulate.size(), 1u);
    EXPECT_EQ(accumulate[0].name, "Accumulate");
    EXPECT_EQ(accumulate[0].args.at("cash"), Value(c.accumulated));
    ASSERT_FALSE(window->subviews().empty());
    auto* alert = dynamic_cast<BHAlertView*>(window->subviews().back().get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, c.message);
  }
}

TEST_F(BHAppDelegateTest, InvitesComeOnlyFromTheInviteAddressWithASocialId) {
  // Only the host is a setting; the path is the game's own.
  plat::Settings::shared().set("links.invite.host", "invite.example.org");
  plat::Defaults::standard().set("KSocialId", "me123");
  auto activity = [](const char* link) {
    plat::UserActivity a;
    a.type = plat::UserActivity::BrowsingWeb;
    a.webpageUrl = plat::Url::parse(link);
    return a;
  };
  for (const char* refused :
       {"https://evil.example.com/budhaven2?sid=abc", "https://invite.example.org/other?sid=abc",
        "https://invite.example.org?sid=abc", "https://invite.example.org/budhaven2/x?sid=abc",
        "http://invite.example.org/budhaven2?sid=abc", "https://invite.example.org/budhaven2",
        "https://invite.example.org/budhaven2?sid=", "https://invite.example.org/budhaven2?sid=a%26b",
        "https://invite.example.org/budhaven2?sid=me123"}) {
    const bool own = std::string_view(refused).ends_with("me123");
    EXPECT_EQ(delegate().handleUniversalLink(activity(refused)), own) << refused;
  }
  EXPECT_FALSE(Journal::shared().has("backend", "request"));  // not even for the player's own invite

  plat::UserActivity other = activity("https://INVITE.example.org/budhaven2?sid=friend_42");
  EXPECT_TRUE(delegate().handleUniversalLink(other));
  // The link the friends screens share is one this handling accepts, its id read back whole.
  auto shared = BHFriendsManager::inviteLink("friend_42");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->absoluteString(), "https://invite.example.org/budhaven2?sid=friend_42");
  EXPECT_TRUE(delegate().handleUniversalLink(activity(shared->absoluteString().c_str())));
  EXPECT_EQ(BHFriendsManager::inviteLink("a&b=c d")->queryValue("sid"), "a&b=c d");
  EXPECT_FALSE(BHFriendsManager::inviteLink(""));
  plat::Settings::shared().set("links.invite.host", "");
  EXPECT_FALSE(BHFriendsManager::inviteLink("friend_42"));
  EXPECT_TRUE(Journal::shared().has("backend", "request"));
  other.type = "plat.activity.other";
  EXPECT_FALSE(delegate().handleUniversalLink(other));
}

TEST_F(BHAppDelegateTest, SupportMailEncodesEveryFieldStrictlyAndLeavesSecretsOut) {
  Value::Dict error{{"request", "SaveGame"},
                    {"status", int64_t{500}},
                    {"message", "bad & worse?\nbcc=x@y"},
                    {"token", "secret-token-123"},
                    {"body", "{\"key\":\"k\"}"}};
  const std::string body = delegate().supportMailBody(error);
  EXPECT_NE(body.find("request: SaveGame\nstatus: 500\nmessage: bad & worse?\nbcc=x@y"), std::string::npos);
  EXPECT_EQ(body.find("secret-token-123"), std::string::npos);
  EXPECT_EQ(body.find("\"key\""), std::string::npos);
  EXPECT_NE(body.find("\nFacebook ID: guest\n"), std::string::npos);

  delegate().sendSupportMail(error);
  auto opened = Journal::shared().entries("url");
  ASSERT_EQ(opened.size(), 1u);
  const std::string link = *opened[0].args.at("url").getIf<std::string>();
  ASSERT_TRUE(link.starts_with("mailto:?to="));
  const std::string fields = link.substr(std::string("mailto:?").size());
  // Exactly the three fields: every "&" and "=" of the texts is escaped.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), '&'), 2);
  EXPECT_EQ(std::count(fields.begin(), fields.end(), '='), 3);
  EXPECT_EQ(fields.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~%&="),
            std::string::npos);
  auto parsed = plat::Url::parse(link);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->queryValue("subject"), BHAppDelegate::supportMailSubject());
  EXPECT_EQ(parsed->queryValue("body"), body);
}

TEST_F(BHAppDelegateTest, PushTokenIsWrittenOnTheMainLoopAndOnlyWhileAllowed) {
  auto user = BHProfile::user();
  delegate().storePushToken(plat::NotificationAuth::Authorized, "tok-1");
  EXPECT_EQ(user->pushNotificationToken(), "");  // not from the caller's thread
  drain();
  EXPECT_EQ(user->pushNotificationToken(), "tok-1");
  delegate().storePushToken(plat::NotificationAuth::Denied, "tok-2");
  drain();
  EXPECT_EQ(user->pushNotificationToken(), "");
  EXPECT_EQ(plat::Defaults::standard().getString("kPushNotificationToken"), "");
  delegate().storePushToken(plat::NotificationAuth::Authorized, std::nullopt);
  drain();
  EXPECT_EQ(user->pushNotificationToken(), "");
}

TEST_F(BHAppDelegateTest, PushPayloadsAndTokensAreNotLoggedInFull) {
  plat::LogCapture log;
  const std::vector<uint8_t> token{0xde, 0xad, 0xbe, 0xef};
  delegate().handleDeviceToken(token);
  delegate().handleRemoteNotification({{"notificationAction", "nothing_known"}, {"secret", "s3cr3t"}});
  delegate().storePushToken(plat::NotificationAuth::Authorized, "tok-abcdef");
  drain();
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.message.find("deadbeef"), std::string::npos);
    EXPECT_EQ(line.message.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(line.message.find("tok-abcdef"), std::string::npos);
  }
}

TEST_F(BHAppDelegateTest, TappedHarvestNotificationOpensItsRoomOnlyFromOutside) {
  launch();
  auto user = BHProfile::user();
  const BHRoom room = user->currentRoom();
  delegate().handleLocalNotification(harvest("a", "harvest_alien"));
  EXPECT_EQ(user->currentRoom(), room);  // the game is active
  plat::Application::shared().moveTo(plat::AppState::Background);
  delegate().handleLocalNotification(harvest("a", "harvest_alien"));
  EXPECT_EQ(user->currentRoom(), BHRoom::Locker);
}

TEST_F(BHAppDelegateTest, ConversionDataIsSummarisedAndKept) {
  delegate().handleConversionData({{"af_status", "Organic"}, {"install_time", int64_t{12}}});
  auto organic = events("tallyWrenAttribution");
  ASSERT_EQ(organic.size(), 1u);
  EXPECT_EQ(organic[0].at("afAttrStatus"), Value("ORGANIC"));
  EXPECT_EQ(organic[0].at("afAttrMediaSource"), Value(""));
  EXPECT_EQ(organic[0].at("afAttrCampaign"), Value("null"));
  EXPECT_EQ(organic[0].at("afAttrAll"), Value("\naf_status: Organic\ninstall_time: 12"));
  EXPECT_FALSE(organic[0].count("acquisitionChannel"));
  EXPECT_EQ(BHProfile::user()->referralCampaign(), "null");
  // Numbers stay out of the kept copy.
  EXPECT_EQ(plat::Defaults::standard().getString("kAppsFlyerData"), "{\"af_status\":\"Organic\"}");

  Journal::shared().clear();
  delegate().handleConversionData({{"af_status", "Non-organic"}, {"media_source", "net"}, {"campaign", "spring"}});
  auto paid = events("tallyWrenAttribution");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].at("acquisitionChannel"), Value("net/spring"));
  EXPECT_EQ(paid[0].at("afAttrAll"), Value("\naf_status: Non-organic\nmedia_source: net\ncampaign: spring"));
  EXPECT_EQ(BHProfile::user()->referralSource(), "net");

  Journal::shared().clear();
  delegate().handleConversionData({});
  auto none = events("tallyWrenAttribution");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].at("afAttrStatus"), Value(""));
  EXPECT_EQ(none[0].at("afAttrCampaign"), Value("null"));
}

// The prompt waits while a lesson talks to the player: the plant tick asks again once the bubble has gone. The
// lesson's next bubble waits in turn until the prompt is answered.
TEST_F(BHAppDelegateTest, PermissionPromptNeverComesOverALessonsBubble) {
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  delegate().window = window;
  BHAlertView::resetShowingFlags();
  auto& tutorial = BHTutorialManager::shared();
  tutorial.showBubble(std::make_shared<BHTutorialBubbleText>(
      BHTutorialBubbleText{.closeable = true, .tutorialText = BHTutorialText::NeedSeeds}));
  delegate().askNotificationPermission();
  drain();
  EXPECT_FALSE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));
  tutorial.showBubble(nullptr);
  delegate().askNotificationPermission();
  drain();
  EXPECT_TRUE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));

  std::vector<std::shared_ptr<BHTutorialBubbleText>> shown;
  plat::CancellableSet watching;
  tutorial.showBubbleEvents.publisher().sink([&](const auto& text) { shown.push_back(text); }).storeIn(watching);
  const auto next = std::make_shared<BHTutorialBubbleText>(
      BHTutorialBubbleText{.closeable = true, .tutorialText = BHTutorialText::BuyInTheShop});
  tutorial.showBubble(next);
  EXPECT_TRUE(shown.empty()) << "not under the prompt";
  auto* notNow = dynamic_cast<plat::Control*>(window->find(BHAlertView::buttonId(0)));
  ASSERT_NE(notNow, nullptr);
  notNow->sendActions(plat::ControlEvent::TouchUpInside);
  advance(1);
  EXPECT_EQ(shown, std::vector<std::shared_ptr<BHTutorialBubbleText>>{next});
  BHAlertView::resetShowingFlags();
}

TEST_F(BHAppDelegateTest, PermissionPromptDeclinedAsksAgainInThreeDays) {
  auto window = std::make_shared<plat::Window>();
  window->makeKeyAndVisible();
  delegate().window = window;
  BHAlertView::resetShowingFlags();
  delegate().askNotificationPermission();
  drain();
  EXPECT_TRUE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));
  delegate().askNotificationPermission();  // never a second prompt
  drain();
  auto* notNow = dynamic_cast<plat::Control*>(window->find(BHAlertView::buttonId(0)));
  ASSERT_NE(notNow, nullptr);
  notNow->sendActions(plat::ControlEvent::TouchUpInside);
  advance(1);
  EXPECT_FALSE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));
  EXPECT_EQ(plat::Defaults::standard().getDate("register_notification_reminder"),
            plat::Calendar::current().adding(plat::now() - 1, plat::Unit::Day, 3));

  plat::Settings::shared().set("services.notifications.authorization", "denied");
  delegate().askNotificationPermission();
  drain();
  EXPECT_FALSE(BHAlertView::isShowing(BHAlertView::ShowingFlag::notification));
  BHAlertView::resetShowingFlags();
}

}  // namespace
