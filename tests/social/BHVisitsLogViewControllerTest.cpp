// The visits log screen over a scripted backend: the rows with their colours, names, times and avatars, the
// messages in place of the table, the error alert and closing, and a picture of it.
#include "social/BHVisitsLogViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BHShowRoom.h"
#include "common/HexColor.h"
#include "platform/core/Calendar.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/host/Headless.h"
#include "platform/net/Backend.h"
#include "support/GameTest.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedNetwork.h"

namespace {

constexpr char kLogBase[] = "https://visits.test";

class BHVisitsLogViewControllerTest : public testing_support::GameTest {
 protected:
  BHVisitsLogViewControllerTest() {
    plat::Settings::shared().set("backend.baseUrl", kLogBase);
    plat::TimeZone::setCurrent("UTC");
    network->respond(std::string(kLogBase) + "/storage/avatars/", testing_support::pictureReply(60, 60));
    BHNetwork::alertSubject().publisher().sink([this](const BHNetworkAlert& a) { alerts.push_back(a); }).storeIn(sinks);
    showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomShown; }).storeIn(sinks);
  }
  ~BHVisitsLogViewControllerTest() override { plat::TimeZone::setCurrent(savedZone); }

  void replyLog(const std::string& plain) {
    network->respond(
        std::string(kLogBase) + "/api/visits_log",
        plat::HttpResponse{.status = 200, .body = plat::BackendSettings::current().cipher.seal(plain).value()});
  }

  std::shared_ptr<BHVisitsLogViewController> open() {
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    auto screen = std::make_shared<BHVisitsLogViewController>();
    host->present(screen, false);
    app.advance(0.5);
    app.drain();
    screen->view().layoutIfNeeded();
    return screen;
  }

  static std::vector<BHVisitorCell*> rows(BHVisitsLogViewController& screen) {
    std::vector<BHVisitorCell*> cells;
    for (const auto& cell : screen.tableView->visibleCells()) cells.push_back(dynamic_cast<BHVisitorCell*>(cell.get()));
    return cells;
  }

  const std::string savedZone = plat::TimeZone::current();
  plat::HeadlessApp app;  // before the network: the app starts with a network of its own
  std::shared_ptr<plat::ScriptedTransport> network = testing_support::scriptNetwork();
  std::shared_ptr<plat::ViewController> host;
  std::vector<BHNetworkAlert> alerts;
  int roomShown = 0;
  plat::CancellableSet sinks;
};

TEST_F(BHVisitsLogViewControllerTest, VisitsShowTopDownWithNewOnesInBlue) {
  replyLog(R"({"result":"ok","data":[
      {"social_id":"s1","visitor_name":"Alice Longname the Third of Nowhere Town","visit_time":1700000000,"is_new":true,"avatar":"Pothead"},
      {"social_id":"s2","visitor_name":"Bob","visit_time":1700003600.5,"is_new":false,"avatar":"Lion"},
      {"social_id":"s3","visitor_name":"Cy","visit_time":1690000000,"is_new":false,"avatar":"no such avatar"}]})");
  auto screen = open();
  EXPECT_FALSE(screen->tableView->isHidden());
  EXPECT_TRUE(screen->messageLabel->isHidden());
  EXPECT_FALSE(screen->activityIndicatorView->isAnimating());
  const auto cells = rows(*screen);
  ASSERT_EQ(cells.size(), 3u);
  const char* colours[] = {"#3472BD", "#424242", "#383838"};
  const char* names[] = {"Alice Longname the Third of Nowhere Town", "Bob", "Cy"};
  const char* times[] = {"2023-11-14  22:13", "2023-11-14  23:13", "2023-07-22  04:26"};
  for (size_t i = 0; i < cells.size(); ++i) {
    ASSERT_NE(cells[i], nullptr);
    EXPECT_EQ(cells[i]->contentView().backgroundColor(), colorFromHexString(colours[i])) << i;
    EXPECT_EQ(cells[i]->nameLabel->text(), names[i]);
    EXPECT_EQ(cells[i]->timeLabel->text(), times[i]);
    EXPECT_EQ(cells[i]->frame().size.height, BHVisitsLogViewController::kRowHeight);
  }
  app.advance(1);
  app.drain();
  std::vector<std::string> asked;
  for (const auto& request : network->requests()) asked.push_back(request.url.path);
  EXPECT_EQ(asked,
            (std::vector<std::string>{"/api/visits_log", "/storage/avatars/Pothead.jpg", "/storage/avatars/Lion.jpg"}))
      << "no request for a name that is no avatar";

  const auto path = std::filesystem::path(::testing::TempDir()) / "visits-log.png";
  ASSERT_TRUE(app.renderPng(path, 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
}

TEST_F(BHVisitsLogViewControllerTest, AnEmptyLogOrAFailureShowsAMessageInPlaceOfTheTable) {
  replyLog(R"({"result":"ok","data":[]})");
  auto empty = open();
  EXPECT_TRUE(empty->tableView->isHidden());
  EXPECT_FALSE(empty->messageLabel->isHidden());
  EXPECT_EQ(empty->messageLabel->text(), plat::Localizer::shared().text("log_empty_text", "config"));
  EXPECT_FALSE(empty->activityIndicatorView->isAnimating());
  EXPECT_TRUE(alerts.empty());

  replyLog(R"({"result":"err","errormsg":"no visits for you"})");
  auto failed = open();
  EXPECT_TRUE(failed->tableView->isHidden());
  EXPECT_EQ(failed->messageLabel->text(), plat::Localizer::shared().text("log_error_text", "config"));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "no visits for you");
  EXPECT_EQ(alerts[0].info, (plat::Value::Dict{{"errorMessage", std::string("no visits for you")}}));
}

TEST_F(BHVisitsLogViewControllerTest, ClosingLetsTheRoomReappearOnce) {
  replyLog(R"({"result":"ok","data":[]})");
  auto screen = open();
  screen->onBackTap();
  EXPECT_EQ(roomShown, 0) << "after the close animation";
  app.advance(1);
  app.drain();
  EXPECT_EQ(roomShown, 1);
  EXPECT_EQ(host->presented(), nullptr);
}

}  // namespace
