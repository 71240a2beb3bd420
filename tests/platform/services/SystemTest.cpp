#include "platform/services/System.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/Random.h"

using plat::Tracking;
using plat::Url;
using plat::UrlOpener;

namespace {

class UrlOpenerTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    UrlOpener::shared().setLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return launcherAnswer;
    });
  }

  std::optional<bool> open(std::string_view text) {
    auto url = Url::parse(text);
    EXPECT_TRUE(url) << text;
    std::optional<bool> opened;
    UrlOpener::shared().open(*url, [&](bool ok) { opened = ok; });
    EXPECT_FALSE(opened);  // answered on a later turn
    drain();
    return opened;
  }

  std::vector<std::vector<std::string>> launched;
  bool launcherAnswer = true;
};

TEST_F(UrlOpenerTest, RefusesSchemesOutsideTheAllowedSet) {
  set("services.url.launch", true);
  for (const char* text : {"file:///etc/passwd", "javascript:alert(1)", "App-prefs://", "budhaven2://x2high",
                           "itms-apps://itunes.apple.com/app/id1"}) {
    EXPECT_FALSE(UrlOpener::shared().canOpen(*Url::parse(text))) << text;
    EXPECT_EQ(open(text), false) << text;
  }
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(plat::Journal::shared().count("url", "refused"), 5u);

  UrlOpener::shared().setAllowedSchemes({"https", "itms-apps"});
  EXPECT_EQ(open("itms-apps://itunes.apple.com/app/id1"), true);
  EXPECT_EQ(open("mailto:help@example.org"), false);
}

TEST_F(UrlOpenerTest, WithLaunchingOffAllowedUrlsAreOnlyRecorded) {
  EXPECT_EQ(open("https://example.org/page"), true);
  EXPECT_TRUE(launched.empty());
  auto opened = plat::Journal::shared().entries("url");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].name, "open");
  EXPECT_EQ(opened[0].args.at("url"), plat::Value("https://example.org/page"));
}

TEST_F(UrlOpenerTest, TheLauncherGetsTheOpenerAndTheUrlAsSeparateArguments) {
  set("services.url.launch", true);
  EXPECT_EQ(open("mailto:?to=help%40example.org&subject=Hi"), true);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "mailto:?to=help%40example.org&subject=Hi"}));
  launcherAnswer = false;
  EXPECT_EQ(open("https://example.org/"), false);
}

TEST_F(UrlOpenerTest, TheRealLauncherPassesTheUrlUntouchedByAnyShell) {
  set("services.url.launch", true);
  UrlOpener::shared().setLauncher(nullptr);
  auto script = dir / "opener.sh";
  auto record = dir / "args.txt";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  set("services.url.opener", script.string());

  const std::string hostile = "https://example.org/a;touch$IFS'pwned'&x=$(id)";
  EXPECT_EQ(open(hostile), true);
  EXPECT_EQ(read("args.txt"), "1\n" + hostile + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  set("services.url.opener", (dir / "no-such-opener").string());
  EXPECT_EQ(open("https://example.org/"), false);
}

// ---- tracking and review --------------------------------------------------------------------------------

class TrackingTest : public services_test::ServicesTest {
 protected:
  std::optional<Tracking::Status> request() {
    std::optional<Tracking::Status> answer;
    Tracking::request([&](Tracking::Status s) { answer = s; });
    EXPECT_FALSE(answer);
    drain();
    return answer;
  }
};

TEST_F(TrackingTest, ADeclinedRequestKeepsTheAdvertisingIdZero) {
  EXPECT_EQ(Tracking::status(), Tracking::Status::NotDetermined);
  EXPECT_EQ(request(), Tracking::Status::Denied);
  EXPECT_EQ(Tracking::status(), Tracking::Status::Denied);
  EXPECT_EQ(Tracking::advertisingId(), "00000000-0000-0000-0000-000000000000");
  set("services.tracking.answer", "authorized");
  EXPECT_EQ(request(), Tracking::Status::Denied);  // asked once only
}

TEST_F(TrackingTest, AnAuthorisedAnswerGivesAStableAdvertisingId) {
  set("services.tracking.answer", "authorized");
  EXPECT_EQ(request(), Tracking::Status::Authorized);
  std::string id = Tracking::advertisingId();
  EXPECT_TRUE(plat::Uuid::parse(id));
  EXPECT_NE(id, "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(Tracking::advertisingId(), id);
  EXPECT_TRUE(plat::Journal::shared().has("tracking", "request"));

  set("services.tracking.status", "restricted");
  EXPECT_EQ(Tracking::status(), Tracking::Status::Restricted);
  EXPECT_EQ(Tracking::advertisingId(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(TrackingTest, TheVendorIdOutlivesANewGame) {
  std::string vendor = Tracking::vendorId();
  EXPECT_TRUE(plat::Uuid::parse(vendor));
  set("services.tracking.answer", "authorized");
  request();
  plat::Defaults::standard().removePersistentDomain(plat::Defaults::standard().domain());  // a new game
  reopen();
  EXPECT_EQ(Tracking::vendorId(), vendor);
  EXPECT_EQ(Tracking::status(), Tracking::Status::Authorized);
}

TEST_F(TrackingTest, TheReviewPromptIsRecorded) {
  plat::ReviewPrompt::request();
  EXPECT_EQ(plat::Journal::shared().count("review", "request"), 1u);
}

}  // namespace
