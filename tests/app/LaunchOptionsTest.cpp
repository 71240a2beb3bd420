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
                                         {{"--set", "novalue"}, "--set needs key=value"}}) {
    auto parsed = LaunchOptions::parse(c.args);
    ASSERT_FALSE(parsed.ok()) << c.fragment;
    EXPECT_NE(parsed.error().message.find(c.fragment), std::string::npos) << parsed.error().message;
  }
}
