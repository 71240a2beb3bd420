// The friends list's row and the invitation banner: row colours, records or the pending note, the ribbon, the
// online mark and last-seen texts, reuse, and the banner's slide in and out.
#include "social/BHNewFriendsCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/HexColor.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/host/Headless.h"
#include "platform/view/ViewController.h"
#include "social/BHInviteFromFriendView.h"
#include "support/GameTest.h"

namespace {

class BHNewFriendsCellTest : public testing_support::GameTest {
 protected:
  static BHNewFriendModel friendRecord(std::string status = "ok") {
    BHNewFriendModel made;
    made.name = "Bob";
    made.level = 7;
    made.os = "iOS";
    made.status = std::move(status);
    made.cash = 12345;
    made.weed = 3;
    made.alien_weed = 4;
    made.shroom = 7;
    made.dt = 0;
    return made;
  }
  std::shared_ptr<BHNewFriendsCell> configured(const BHNewFriendModel& record, int64_t row = 0) {
    auto cell = std::make_shared<BHNewFriendsCell>();
    cell->setFrame({{0, 0}, {375, BHNewFriendsCell::kRowHeight}});
    cell->configure(record, row);
    cell->layoutIfNeeded();
    return cell;
  }

  plat::HeadlessApp app;
};

TEST_F(BHNewFriendsCellTest, RowsAlternateTheirTwoColours) {
  const std::vector<const char*> expected{"242121", "2e2a2a", "242121", "2e2a2a"};
  for (size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(configured(friendRecord(), static_cast<int64_t>(row))->contentView().backgroundColor(),
              colorFromHexString(expected[row]))
        << row;
  }
}

TEST_F(BHNewFriendsCellTest, APendingInvitationShowsItsNoteInsteadOfTheRecordsAndNoRibbon) {
  struct Case {
    const char* status;
    std::optional<bool> neverVisited;
    bool pending, ribbon;
  };
  const std::vector<Case> cases{
      {"ok", true, false, true},          {"unheard-of", true, false, true}, {"ok", false, false, false},
      {"ok", std::nullopt, false, false}, {"pending", true, true, false},    {"rejected", true, false, false},
      {"deleted", true, false, false},    {"available", true, false, false},
  };
  for (const Case& c : cases) {
    auto record = friendRecord(c.status);
    record.never_visited = c.neverVisited;
    auto cell = configured(record);
    EXPECT_EQ(cell->notAcceptedView->isHidden(), !c.pending) << c.status;
    EXPECT_EQ(cell->userRecordsView->isHidden(), c.pending) << c.status;
    EXPECT_EQ(cell->newBadgeView != nullptr, c.ribbon) << c.status << " " << c.neverVisited.value_or(false);
    EXPECT_FALSE(cell->pendingDescriptionLabel->text().empty());
  }
}

TEST_F(BHNewFriendsCellTest, RecordsReadGroupedAndAnotherPlatformShowsShroomsUntilReuse) {
  auto record = friendRecord();
  auto cell = configured(record);
  EXPECT_EQ(cell->userLevelLabel->text(), "level 7");
  EXPECT_EQ(cell->userNameLabel->text(), "Bob");
  EXPECT_EQ(cell->userRecordsView->cashLabel->text(), BHUserRecrordsView::recordText(12345));
  EXPECT_EQ(cell->userRecordsView->alienWeedLabel->text(), "4");
  for (const auto& absent : {cell->userRecordsView->coinsLabel, cell->userRecordsView->basketballLabel,
                             cell->userRecordsView->skatersLabel}) {
    EXPECT_EQ(absent->text(), "0");
  }
  const auto alienIcon = cell->userRecordsView->alienWeedImageView->image();

  record.os = "Android";
  cell->prepareForReuse();
  cell->configure(record, 1);
  EXPECT_EQ(cell->userRecordsView->alienWeedLabel->text(), "7");
  EXPECT_EQ(cell->userRecordsView->alienWeedImageView->image(), plat::Image::named("icon_android_shroom"));
  cell->prepareForReuse();
  EXPECT_EQ(cell->userRecordsView->alienWeedImageView->image(), alienIcon);
  EXPECT_EQ(cell->userRecordsView->alienWeedLabel->text(), "0");
  EXPECT_EQ(cell->userNameLabel->text(), "");
}

TEST_F(BHNewFriendsCellTest, ReuseTakesTheRibbonAwaySoACellNeverHasTwo) {
  auto record = friendRecord();
  record.never_visited = true;
  auto cell = configured(record);
  auto ribbon = cell->newBadgeView;
  ASSERT_TRUE(ribbon);
  cell->prepareForReuse();
  EXPECT_EQ(cell->newBadgeView, nullptr);
  EXPECT_EQ(ribbon->superview(), nullptr);
  cell->configure(record, 0);
  size_t ribbons = 0;
  for (const auto& view : cell->subviews()) ribbons += view == cell->newBadgeView ? 1 : 0;
  EXPECT_EQ(ribbons, 1u);
}

TEST_F(BHNewFriendsCellTest, TheDateLabelSaysOnlineOrHowLongAgo) {
  plat::TimeZone::setCurrent("UTC");
  const plat::Date now = plat::now();
  struct Case {
    int64_t secondsAgo;
    std::string text;
  };
  const std::vector<Case> cases{
      {-500, "online"},
      {90, "online"},
      {91, "1 minute ago"},
      {121, "2 minutes ago"},
      {3599, "59 minutes ago"},
      {3600, "1 hour ago"},
      {7200, "2 hours ago"},
      {86399, "23 hours ago"},
      {90000, "1 day ago"},
      {604799, "6 days ago"},
      {604800, plat::DateFormatter("M/d/yy").format(now - 604800)},
  };
  for (const Case& c : cases) {
    auto record = friendRecord();
    record.dt = static_cast<int64_t>(now.sinceEpoch) - c.secondsAgo;
    auto cell = configured(record);
    EXPECT_EQ(cell->dateLabel->text(), c.text) << c.secondsAgo;
    const bool online = c.text == "online";
    EXPECT_EQ(cell->dateLabel->textColor(), colorFromHexString(online ? "ef6c00" : "#CBCBCB")) << c.secondsAgo;
  }
  // The online colour goes with a reuse.
  auto cell = configured(friendRecord());
  cell->prepareForReuse();
  EXPECT_EQ(cell->dateLabel->textColor(), colorFromHexString("#CBCBCB"));
  EXPECT_EQ(cell->dateLabel->text(), "");
}

// ---- the invitation banner ---------------------------------------------------------------------------------------

class CountingInvites final : public BHInviteFromFriendDelegate {
 public:
  explicit CountingInvites(std::shared_ptr<BHNewFriendsViewModel> model) : model_(std::move(model)) {}
  void inviteAnswerStarted() override { ++started; }
  BHNewFriendsViewModelProtocol& inviteViewModel() override { return *model_; }
  int started = 0;

 private:
  std::shared_ptr<BHNewFriendsViewModel> model_;
};

class BHInviteFromFriendViewTest : public BHNewFriendsCellTest {
 protected:
  void SetUp() override {
    BHNewFriendsCellTest::SetUp();
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    banner = std::make_shared<BHInviteFromFriendView>(plat::Rect{{0, 64}, {375, BHInviteFromFriendView::kHeight}});
    host->view().addSubview(banner);
    model = BHNewFriendsViewModel::make();
    model->allInvites = {{.name = "Ann", .request_id = 1}, {.name = "Cy", .request_id = 2}};
    model->inviteIndex = 0;
    model->currentInvite.send(model->allInvites[0]);
    delegate = std::make_shared<CountingInvites>(model);
    banner->inviteDelegate = delegate;
    banner->delegateWasSetted = true;
    banner->hideInstantly();
  }
  void settle() { app.advance(1.5); }

  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<BHInviteFromFriendView> banner;
  std::shared_ptr<BHNewFriendsViewModel> model;
  std::shared_ptr<CountingInvites> delegate;
};

TEST_F(BHInviteFromFriendViewTest, AnInvitationSlidesInAfterASecondAndStopsAtItsPlace) {
  banner->show(model->allInvites[0]);
  app.advance(0.5);
  EXPECT_TRUE(banner->isHidden());
  settle();
  EXPECT_FALSE(banner->isHidden());
  EXPECT_EQ(banner->transform().ty, 0);
  EXPECT_EQ(banner->alpha(), 1);
  EXPECT_EQ(banner->inviteNameLabel->text(), "Ann");
}

TEST_F(BHInviteFromFriendViewTest, HidingAHiddenBannerLeavesItSoTheNextShowStillStopsAtItsPlace) {
  banner->show(model->allInvites[0]);
  settle();
  banner->hide(false);
  settle();
  EXPECT_TRUE(banner->isHidden());
  EXPECT_EQ(banner->transform().ty, -BHInviteFromFriendView::AnimationYOffset);
  banner->hide(false);
  settle();
  EXPECT_EQ(banner->transform().ty, -BHInviteFromFriendView::AnimationYOffset);
  banner->show(model->allInvites[1]);
  settle();
  EXPECT_EQ(banner->transform().ty, 0);
  EXPECT_FALSE(banner->isHidden());
}

TEST_F(BHInviteFromFriendViewTest, ClosingAsksForTheNextInvitationAndTheScreensOwnHideDoesNot) {
  banner->show(model->allInvites[0]);
  settle();
  banner->hide(false);
  settle();
  EXPECT_EQ(model->inviteIndex, 0u);
  banner->show(model->allInvites[0]);
  settle();
  banner->onCloseInvite();
  settle();
  EXPECT_EQ(model->inviteIndex, 1u);
  ASSERT_TRUE(model->currentInvite.value());
  EXPECT_EQ(model->currentInvite.value()->name, "Cy");
}

TEST_F(BHInviteFromFriendViewTest, AnswersWaitUntilTheScreenIsTheDelegate) {
  banner->delegateWasSetted = false;
  banner->onAcceptInviteTap();
  EXPECT_EQ(delegate->started, 0);
  banner->delegateWasSetted = true;
  banner->onRejectInviteTap();
  EXPECT_EQ(delegate->started, 1);
}

}  // namespace
