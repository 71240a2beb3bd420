#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

TEST(LaunchOptions, ReadsEveryOption) {
  auto parsed = LaunchOptions::parse(
      {"--headless", "--run-for", "1.5", "--data-dir", "/tmp/x b", "--set", "a.b=1", "--set", "c=x=y"});
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_TRUE(parsed->headless);
  EXPECT_EQ(parsed->runFor, 1.5);
  EXPECT_EQ(parsed->dataDir, "/tmp/x b");
  EXPECT_EQ(parsed->settings, (std::vector<std::string>{"a.b=1", "c=x=y"}));
  EXPECT_FALSE(parsed->help);
}

TEST(LaunchOptions, RefusesBadInputWithAReason) {
  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  for (const auto& c : std::vector<Case>{{{"--fly"}, "unknown option --fly"},
                                         {{"--data-dir"}, "--data-dir"},
                                         {{"--headless", "--run-for", "soon"}, "--run-for"},
                                         {{"--headless", "--run-for", "-1"}, "--run-for"},
                                         {{"--run-for", "1"}, "needs --headless"},
                                         {{"--set", "novalue"}, "--set needs key=value"},
                                         {{"--screen", "375"}, "--screen"},
                                         {{"--screen", "100x667"}, "--screen"},
                                         {{"--idiom", "watch"}, "--idiom"},
                                         {{"--zoom", "0"}, "--zoom"},
                                         {{"--seed", "-3"}, "--seed"},
                                         // Level numbers stop at 59 and go on from 100.
                                         {{"--start-level", "60"}, "--start-level"},
                                         {{"--start-level", "-1"}, "--start-level"},
                                         {{"--start-level", "three"}, "--start-level"},
                                         {{"--render-png", "a.png"}, "needs --headless"},
                                         {{"--open-url", "not a url"}, "--open-url"},
                                         {{"--push", "[1]"}, "--push"},
                                         {{"--open-url", "-x"}, "-x has none"},
                                         {{"--push", R"({"gift":1e400})"}, "out of range"},
                                         // A launch carries one link and one payload: a second is refused, never
                                         // silently put in the first one's place.
                                         {{"--open-url", "a:b", "--open-url", "a:c"}, "--open-url is given once"},
                                         {{"--push", "{}", "--push", "{}"}, "--push is given once"},
                                         // Without a picture --after would set nothing; a run would go on.
                                         {{"--headless", "--after", "5"}, "--after needs --render-png"},
                                         {{"--headless", "--run-for", "5", "--after", "5"}, "needs --render-png"},
                                         // Game time is bounded to a year, so every run ends.
                                         {{"--headless", "--run-for", "1e300"}, "--run-for"},
                                         {{"--headless", "--run-for", "31536001"}, "a year"},
                                         {{"--headless", "--render-png", "a.png", "--after", "1e12"}, "--after"},
                                         {{"--headless", "--start-time", "2025-02-30"}, "--start-time"},
                                         {{"--headless", "--start-time", "2025-03-01 09:30"}, "--start-time"},
                                         {{"--headless", "--start-time", "1969-12-31"}, "--start-time"},
                                         {{"--start-time", "2025-03-01"}, "needs --headless"},
                                         {{"--first-frame"}, "needs --headless"},
                                         {{"--headless", "--first-frame", "--run-for", "3"}, "--first-frame"},
                                         {{"--headless", "--render-png", "a.png", "--first-frame"}, "--first-frame"}}) {
    auto parsed = LaunchOptions::parse(c.args);
    ASSERT_FALSE(parsed.ok()) << c.fragment;
    EXPECT_NE(parsed.error().message.find(c.fragment), std::string::npos) << parsed.error().message;
  }
}

TEST(LaunchOptions, ReadsTheWindowAndPictureOptions) {
  auto pad = LaunchOptions::parse({"--idiom", "pad", "--zoom", "1.5", "--seed", "7", "--start-level", "105",
                                   "--headless", "--render-png", "shot.png", "--after", "3", "--open-url",
                                   "budhaven2://highstore", "--push", R"({"notificationAction":"bank"})"});
  ASSERT_TRUE(pad.ok()) << pad.error().message;
  EXPECT_EQ(pad->idiom, LaunchOptions::Idiom::Pad);
  EXPECT_EQ(pad->screen.width, 768);
  EXPECT_EQ(pad->screen.height, 1024);
  EXPECT_EQ(pad->zoom, 1.5);
  EXPECT_EQ(pad->seed, 7u);
  EXPECT_EQ(pad->startLevel, 105);
  EXPECT_EQ(pad->renderPng, "shot.png");
  EXPECT_EQ(pad->after, 3);
  EXPECT_EQ(pad->openUrl, "budhaven2://highstore");
  ASSERT_TRUE(pad->push);
  EXPECT_EQ(pad->push->at("notificationAction"), plat::Value("bank"));

  auto phone = LaunchOptions::parse({"--screen", "414x896"});
  ASSERT_TRUE(phone.ok());
  EXPECT_EQ(phone->idiom, LaunchOptions::Idiom::Phone);
  EXPECT_EQ(phone->screen.width, 414);
  EXPECT_EQ(phone->screen.height, 896);
  EXPECT_FALSE(phone->headless);
  EXPECT_FALSE(phone->firstFrame);

  auto timing = LaunchOptions::parse({"--headless", "--first-frame"});
  ASSERT_TRUE(timing.ok()) << timing.error().message;
  EXPECT_TRUE(timing->firstFrame);
}

TEST(LaunchOptions, ReadsAStartTimeInIso8601) {
  struct Case {
    const char* text;
    double sinceEpoch;
  };
  for (const Case& c :
       {Case{"2025-03-01", 1740787200}, Case{"2025-03-01T09:30", 1740821400}, Case{"2025-03-01T09:30:15Z", 1740821415},
        Case{"2025-03-01T09:30:15+02:00", 1740814215}, Case{"2025-03-01T09:30:15-00:30", 1740823215}}) {
    auto parsed = LaunchOptions::parse({"--headless", "--start-time", c.text});
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error().message;
    EXPECT_EQ(parsed->startTime, plat::Date{c.sinceEpoch}) << c.text;
  }
  auto year = LaunchOptions::parse({"--headless", "--run-for", "31536000"});
  ASSERT_TRUE(year.ok());
  EXPECT_EQ(year->runFor, LaunchOptions::kMaxGameSeconds);
}
