#include "platform/services/LocalNotifications.h"

#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Calendar.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"

using plat::Date;
using plat::LocalNotification;
using plat::LocalNotifications;
using plat::NotificationAuth;

namespace {

class LocalNotificationsTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    savedZone_ = plat::TimeZone::current();
    plat::TimeZone::setCurrent("UTC");
  }
  void TearDown() override {
    plat::TimeZone::setCurrent(savedZone_);
    ServicesTest::TearDown();
  }

  static LocalNotifications& center() { return LocalNotifications::shared(); }

  LocalNotification harvest(std::string id, std::optional<plat::Value> type, double inSeconds) {
    LocalNotification n;
    n.id = std::move(id);
    n.title = "Ready";
    n.body = "Your plants are ready";
    if (type) n.userInfo["type"] = *type;
    n.fireDate = plat::now() + inSeconds;
    return n;
  }

  static std::vector<std::string> ids(const std::vector<LocalNotification>& list) {
    std::vector<std::string> out;
    for (const auto& n : list) out.push_back(n.id);
    return out;
  }

  std::string savedZone_;
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsSurviveAReopen) {
  LocalNotification bonus = harvest("bonus", std::nullopt, 7200);
  bonus.category = "BonusNotifications";
  bonus.timeZone = "UTC";
  bonus.sound = "default";
  bonus.userInfo = {{"count", 3}, {"nested", plat::Value::Dict{{"a", "b"}}}};
  center().schedule(harvest("indoor", plat::Value("harvest_indoor"), 3600));
  center().schedule(bonus);
  LocalNotification unnamed = harvest("", std::nullopt, 60);
  center().schedule(unnamed);

  reopen();
  auto kept = center().scheduled();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_FALSE(kept[0].id.empty());  // an id was made for the one without
  EXPECT_EQ(kept[1], harvest("indoor", plat::Value("harvest_indoor"), 3600));
  EXPECT_EQ(kept[2], bonus);
  EXPECT_EQ(plat::Journal::shared().count("notification", "schedule"), 3u);
}

TEST_F(LocalNotificationsTest, SchedulingTheSameIdReplacesIt) {
  center().schedule(harvest("coins", plat::Value("harvest_coins"), 100));
  center().schedule(harvest("coins", plat::Value("harvest_coins"), 500));
  auto kept = center().scheduled();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].fireDate, plat::now() + 500);
}

TEST_F(LocalNotificationsTest, CancelWhereRemovesOnlyTheMatchingType) {
  center().schedule(harvest("indoor-1", plat::Value("harvest_indoor"), 10));
  center().schedule(harvest("alien", plat::Value("harvest_alien"), 20));
  center().schedule(harvest("indoor-2", plat::Value("harvest_indoor"), 30));
  center().schedule(harvest("bonus", std::nullopt, 40));
  center().schedule(harvest("odd", plat::Value(7), 50));  // a "type" that is no text

  center().cancelWhere([](const LocalNotification& n) {
    auto type = n.userInfo.find("type");
    return type != n.userInfo.end() && type->second == plat::Value("harvest_indoor");
  });

  EXPECT_EQ(ids(center().scheduled()), (std::vector<std::string>{"alien", "bonus", "odd"}));
  EXPECT_EQ(plat::Journal::shared().count("notification", "cancel"), 2u);
  reopen();
  EXPECT_EQ(ids(center().scheduled()), (std::vector<std::string>{"alien", "bonus", "odd"}));

  center().cancel(center().scheduled()[1]);
  EXPECT_EQ(ids(center().scheduled()), (std::vector<std::string>{"alien", "odd"}));
}

TEST_F(LocalNotificationsTest, TakeDueHandsOverInFiringOrderAndKeepsTheRest) {
  center().schedule(harvest("c", std::nullopt, 30));
  center().schedule(harvest("a", std::nullopt, 10));
  center().schedule(harvest("b", std::nullopt, 10));  // same instant as "a", scheduled after it
  center().schedule(harvest("d", std::nullopt, 100));
  EXPECT_EQ(center().nextFireDate(), plat::now() + 10);

  EXPECT_TRUE(center().takeDue(plat::now() + 5).empty());
  EXPECT_EQ(ids(center().takeDue(plat::now() + 30)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(center().takeDue(plat::now() + 30).empty());
  reopen();
  EXPECT_EQ(ids(center().scheduled()), (std::vector<std::string>{"d"}));
  EXPECT_EQ(plat::Journal::shared().count("notification", "deliver"), 3u);
}

TEST_F(LocalNotificationsTest, AWallClockNotificationFollowsTheZoneAnAbsoluteOneDoesNot) {
  auto calendar = plat::Calendar::current();
  Date fourTwenty = *calendar.setting(plat::now() + 86400, 16, 20, 0);
  LocalNotification wall = harvest("wall", std::nullopt, 0);
  wall.fireDate = fourTwenty;
  wall.timeZone = "UTC";
  LocalNotification absolute = harvest("absolute", std::nullopt, 0);
  absolute.fireDate = fourTwenty;
  center().schedule(wall);
  center().schedule(absolute);

  ASSERT_TRUE(plat::TimeZone::setCurrent("America/New_York"));  // 16:20 there is hours after 16:20 UTC
  EXPECT_EQ(ids(center().takeDue(fourTwenty)), (std::vector<std::string>{"absolute"}));
  EXPECT_TRUE(center().takeDue(fourTwenty + 3600).empty());
  Date newYorkFourTwenty = *plat::Calendar::current().setting(fourTwenty, 16, 20, 0);
  EXPECT_EQ(ids(center().takeDue(newYorkFourTwenty)), (std::vector<std::string>{"wall"}));
}

TEST_F(LocalNotificationsTest, KeepsOnlyTheSoonestWhenTooManyAreScheduled) {
  for (size_t i = 0; i <= LocalNotifications::kCapacity; ++i) {
    center().schedule(harvest("n" + std::to_string(i), std::nullopt, 1000.0 - static_cast<double>(i)));
  }
  auto kept = center().scheduled();
  ASSERT_EQ(kept.size(), LocalNotifications::kCapacity);
  EXPECT_EQ(kept.back().id, "n1");  // "n0" fires last and is dropped
}

TEST_F(LocalNotificationsTest, AnUnreadableFileStartsEmptyAndSkipsBadEntries) {
  plat::LogCapture log;
  write("notifications.json", "{not json\xFF");
  EXPECT_TRUE(center().scheduled().empty());
  EXPECT_TRUE(log.contains("notifications.json.damaged-"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.message.find('\xFF'), std::string::npos) << line.message;
  center().schedule(harvest("fresh", std::nullopt, 10));
  EXPECT_EQ(keptAside("notifications.json"), (std::vector<std::string>{"{not json\xFF"}));  // never overwritten

  write("notifications.json", R"({"notifications":[{"id":"ok","fireDate":5,"userInfo":{"type":"harvest_alien"}},)"
                              R"({"id":"","fireDate":5},{"id":"noDate"},["x"],{"id":"text","fireDate":"soon"}]})");
  reopen();
  EXPECT_EQ(ids(center().scheduled()), (std::vector<std::string>{"ok"}));
  center().schedule(harvest("new", std::nullopt, 10));
  reopen();
  EXPECT_EQ(ids(center().scheduled()), (std::vector<std::string>{"ok", "new"}));
}

struct AuthCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> settings;
  NotificationAuth before;
  bool granted;
  bool failed;
  NotificationAuth after;
};

class NotificationAuthorization : public LocalNotificationsTest, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(NotificationAuthorization, AnswersFromSettingsOnTheMainThread) {
  const auto& c = GetParam();
  for (auto [key, value] : c.settings) set(key, value);

  std::optional<NotificationAuth> status;
  center().authorization([&](NotificationAuth a) { status = a; });
  EXPECT_FALSE(status);  // never answered inside the call
  drain();
  EXPECT_EQ(status, c.before);

  std::optional<bool> granted;
  std::optional<plat::Error> error;
  center().requestAuthorization(7, [&](bool g, std::optional<plat::Error> e) {
    EXPECT_TRUE(plat::dispatch::isMainThread());
    granted = g;
    error = e;
  });
  drain();
  EXPECT_EQ(granted, c.granted);
  EXPECT_EQ(error.has_value(), c.failed);

  status.reset();
  center().authorization([&](NotificationAuth a) { status = a; });
  drain();
  EXPECT_EQ(status, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationAuthorization,
    ::testing::Values(
        AuthCase{"FirstRequestGranted", {}, NotificationAuth::NotDetermined, true, false, NotificationAuth::Authorized},
        AuthCase{"FirstRequestDeclined",
                 {{"services.notifications.answer", "denied"}},
                 NotificationAuth::NotDetermined,
                 false,
                 false,
                 NotificationAuth::Denied},
        AuthCase{"DeniedInSettingsIsNotAskedAgain",
                 {{"services.notifications.authorization", "denied"}, {"services.notifications.answer", "authorized"}},
                 NotificationAuth::Denied,
                 false,
                 false,
                 NotificationAuth::Denied},
        AuthCase{"Provisional",
                 {{"services.notifications.authorization", "provisional"}},
                 NotificationAuth::Provisional,
                 true,
                 false,
                 NotificationAuth::Provisional},
        AuthCase{"RequestFails",
                 {{"services.notifications.error", "no notification service"}},
                 NotificationAuth::NotDetermined,
                 false,
                 true,
                 NotificationAuth::NotDetermined}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
