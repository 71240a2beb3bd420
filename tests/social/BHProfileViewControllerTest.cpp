// The profile screen headless: the records, the avatar grid's cells, renaming and the refused word, picking an
// avatar, saving and leaving without saving, the id and its copy, and a picture of it with the grid shown.
#include "social/BHProfileViewController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/BHAppWindow.h"
#include "platform/core/Settings.h"
#include "platform/host/Headless.h"
#include "profile/ProfileFixture.h"
#include "support/ScreenChecks.h"
#include "support/ScriptedNetwork.h"
#include "support/SoundChecks.h"
#include "ui/BHAlertView.h"

namespace {

// Stands in for the friends screen under the profile screen.
class HeaderCounter : public BHFriendsScreenDelegate {
 public:
  void refreshUserHeader() override { ++refreshed; }
  void reloadFriends() override {}
  int refreshed = 0;
};

class BHProfileViewControllerTest : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    BHAppWindow::install(
        std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
    user = BHProfile::user();
    user->setName("Bud");
    user->setAvatar("Pothead");
  }

  std::shared_ptr<BHProfileViewController> open() {
    host = std::make_shared<plat::ViewController>();
    app.setRoot(host);
    app.drain();
    auto screen = std::make_shared<BHProfileViewController>();
    screen->mainDelegate = header;
    host->present(screen, false);
    app.advance(0.5);
    app.drain();
    screen->view().layoutIfNeeded();
    return screen;
  }

  // Types into the name field as the player does: a tap on the name, then the keys.
  void rename(BHProfileViewController& screen, const std::string& name) {
    screen.onChangeNameTap();
    while (!screen.nameTextField->text().empty()) screen.nameTextField->deleteBackward();
    screen.nameTextField->insertText(name);
  }

  bool alertShown() const { return app.find(BHAlertView::kAlertId) != nullptr; }

  plat::HeadlessApp app;  // before the network: the app starts with a network of its own
  std::shared_ptr<plat::ScriptedTransport> network = testing_support::scriptNetwork();
  std::shared_ptr<BHProfile> user;
  std::shared_ptr<plat::ViewController> host;
  std::shared_ptr<HeaderCounter> header = std::make_shared<HeaderCounter>();
};

TEST_F(BHProfileViewControllerTest, RecordsAreWholeNumbersGroupedTheFrenchWay) {
  struct Case {
    int64_t value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0"}, Case{999, "999"}, Case{1000, "1\u202F000"}, Case{1234567, "1\u202F234\u202F567"},
        Case{-1234, "-1\u202F234"},
        Case{std::numeric_limits<int64_t>::min(), "-9\u202F223\u202F372\u202F036\u202F854\u202F775\u202F808"}}) {
    EXPECT_EQ(BHUserRecrordsView::recordText(c.value), c.text) << c.value;
  }

  user->setFreeCash(1234000);
  user->setSavedCash(567);
  user->setFreeWeed(5);
  user->setSavedWeed(7);
  user->setFreeAlienWeed(1000);
  user->setCoins(42);
  user->setBestScore(420);
  user->setSkatersScore(12345);
  auto screen = open();
  const auto& records = *screen->recordsView;
  EXPECT_EQ(records.cashLabel->text(), "1\u202F234\u202F567") << "free and saved cash together";
  EXPECT_EQ(records.weedLabel->text(), "12");
  EXPECT_EQ(records.alienWeedLabel->text(), "1\u202F000");
  EXPECT_EQ(records.coinsLabel->text(), "42");
  EXPECT_EQ(records.basketballLabel->text(), "420");
  EXPECT_EQ(records.skatersLabel->text(), "12\u202F345");

  screen->recordsView->reset();
  for (const auto* label : {records.cashLabel.get(), records.weedLabel.get(), records.alienWeedLabel.get(),
                            records.coinsLabel.get(), records.basketballLabel.get(), records.skatersLabel.get()}) {
    EXPECT_EQ(label->text(), "0");
  }
}

TEST_F(BHProfileViewControllerTest, AvatarCellsTakeTheBigAvatarsSideAndShareTheGridsHeight) {
  struct Case {
    double avatarWidth, gridHeight;
    int cellSize, cellSpace;
  };
  auto screen = open();
  for (const Case& c : {Case{90, 300, 90, 15}, Case{90, 275, 90, 2}, Case{100.7, 340, 100, 20}}) {
    auto frame = screen->userImage->frame();
    frame.size = {c.avatarWidth, c.avatarWidth};
    screen->userImage->setFrame(frame);
    auto grid = screen->collectionView->frame();
    grid.size.height = c.gridHeight;
    screen->collectionView->setFrame(grid);
    screen->view().setNeedsLayout();
    screen->view().layoutIfNeeded();
    EXPECT_EQ(screen->cellSize, c.cellSize) << c.gridHeight;
    EXPECT_EQ(screen->cellSpace, c.cellSpace) << c.gridHeight;
    screen->collectionView->layoutIfNeeded();
    const auto first = screen->collectionView->frameForItem({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, (plat::Size{double(c.cellSize), double(c.cellSize)}));
  }
  EXPECT_EQ(screen->collectionView->numberOfItems(0), static_cast<int>(screen->viewModel.avatarsToShow.size()));
}

TEST_F(BHProfileViewControllerTest, TheScreenShowsTheStoredNameLevelAndIdAndOpensTheEditorForABlankName) {
  struct Case {
    const char* name;
    const char* socialId;  // "" stores none
    bool editing;
  };
  user->setLevel(static_cast<BHLevel>(100));
  for (const Case& c : {Case{"Bud", "sid-7", false}, Case{"   ", "", true}, Case{"", "", true}}) {
    user->setName(c.name);
    if (*c.socialId) {
      plat::Defaults::standard().set("KSocialId", std::string(c.socialId));
    } else {
      plat::Defaults::standard().setObject("KSocialId", std::nullopt);
    }
    auto screen = open();
    EXPECT_EQ(screen->nameLabel->text(), c.name);
    EXPECT_EQ(screen->levelLabel->text(), "level 100");
    EXPECT_EQ(screen->idLabel->text(), std::string("Your User ID:\n") + c.socialId);
    EXPECT_EQ(screen->linkView->isHidden(), !*c.socialId);
    EXPECT_EQ(screen->nameLabel->isHidden(), c.editing) << '"' << c.name << '"';
    EXPECT_EQ(screen->backgroundTextFieldView->isHidden(), !c.editing);
    EXPECT_EQ(screen->nameTextField->isFirstResponder(), c.editing);

    plat::Pasteboard::general().setString("before");
    if (*c.socialId) {
      ASSERT_TRUE(app.tap(BHProfileViewController::kCopyId));
    } else {
      screen->onCopyTap();  // the hidden link area's button
    }
    EXPECT_EQ(plat::Pasteboard::general().string(),
              *c.socialId ? std::optional<std::string>(c.socialId) : std::nullopt);
    screen->dismiss(false);
    app.drain();
  }
}

TEST_F(BHProfileViewControllerTest, ANameWithTheRefusedWordInAnyCaseIsNotSaved) {
  struct Case {
    const char* word;  // the setting
    const char* name;
    bool refused;
  };
  for (const Case& c :
       {Case{"admin", "Admin", true}, Case{"admin", "the ADMIN guy", true}, Case{"admin", "xXaDmInXx", true},
        Case{"Admin", "badminton", true}, Case{"admin", "Ad Min", false}, Case{"admin", "", false},
        Case{"", "Admin", false}, Case{"ärger", "ÄRGER", true}}) {
    plat::Settings::shared().set(BHProfileViewController::kRefusedWordSetting, std::string(c.word));
    EXPECT_EQ(BHProfileViewController::isRefusedName(c.name), c.refused) << c.word << " in " << c.name;
  }

  plat::Settings::shared().set(BHProfileViewController::kRefusedWordSetting, std::string("admin"));
  auto screen = open();
  rename(*screen, "Big ADMIN");
  EXPECT_EQ(screen->nameLabel->text(), "Big ADMIN");
  ASSERT_TRUE(app.tap(BHProfileViewController::kSaveId));
  app.advance(0.5);
  EXPECT_TRUE(alertShown());
  EXPECT_EQ(host->presented(), screen) << "the screen stays for another try";
  EXPECT_EQ(screen->nameLabel->text(), "Big ADMIN");
  EXPECT_EQ(user->name(), "Bud");
  EXPECT_EQ(storedValue("kName"), ProfileValue(std::string("Bud")));
  EXPECT_EQ(header->refreshed, 0);
}

TEST_F(BHProfileViewControllerTest, SavingStoresTheNameAsTypedAndThePickedAvatar) {
  auto screen = open();
  rename(*screen, "  Big Bud ");
  const size_t pick = screen->viewModel.avatarsToShow.size() - 1;
  const std::string picked(rawValue(screen->viewModel.avatarsToShow[pick]));
  ASSERT_NE(picked, "Pothead");
  ASSERT_TRUE(app.tap(BHProfileViewController::kChangeAvatarId));
  app.advance(0.5);
  EXPECT_FALSE(screen->avatarSelectionView->isHidden());
  EXPECT_EQ(screen->avatarSelectionView->alpha(), 1);
  screen->collectionView->delegate.lock()->didSelect(*screen->collectionView, {0, static_cast<int>(pick)});
  app.advance(0.5);
  EXPECT_TRUE(screen->avatarSelectionView->isHidden()) << "picking closes the grid";
  EXPECT_EQ(user->avatar(), "Pothead") << "nothing stored before saving";

  ASSERT_TRUE(app.tap(BHProfileViewController::kSaveId));
  app.advance(1);
  app.drain();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(storedValue("kName"), ProfileValue(std::string("  Big Bud ")));
  EXPECT_EQ(storedValue("kAvatar"), ProfileValue(picked));
  EXPECT_EQ(header->refreshed, 1);
  EXPECT_EQ(host->presented(), nullptr);
  const auto events = journal("analytics", "socialProfileSet");
  ASSERT_EQ(events.size(), 1u);
}

TEST_F(BHProfileViewControllerTest, GoingBackStoresNothing) {
  auto screen = open();
  rename(*screen, "Someone Else");
  ASSERT_TRUE(app.tap(BHProfileViewController::kChangeAvatarId));
  app.advance(0.5);
  screen->collectionView->delegate.lock()->didSelect(*screen->collectionView, {0, 0});
  app.advance(0.5);
  ASSERT_TRUE(app.tap(BHProfileViewController::kBackId));
  app.advance(1);
  app.drain();
  EXPECT_EQ(user->name(), "Bud");
  EXPECT_EQ(user->avatar(), "Pothead");
  EXPECT_EQ(storedValue("kName"), ProfileValue(std::string("Bud")));
  EXPECT_EQ(storedValue("kAvatar"), ProfileValue(std::string("Pothead")));
  EXPECT_EQ(header->refreshed, 1) << "the friends screen shows the stored values again";
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_TRUE(testing_support::soundAsked("tap_when_back"));
}

TEST_F(BHProfileViewControllerTest, HidingTheGridTwiceFadesItOutOnce) {
  auto screen = open();
  screen->showAvatarSelection();
  app.advance(0.5);
  screen->hideAvatarSelection();
  screen->hideAvatarSelection();
  app.advance(0.5);
  EXPECT_TRUE(screen->avatarSelectionView->isHidden());
  EXPECT_EQ(screen->avatarSelectionView->alpha(), 0);

  // Shown again while it fades out, it stays.
  screen->showAvatarSelection();
  app.advance(0.5);
  screen->hideAvatarSelection();
  app.advance(BHProfileViewController::kFadeSeconds / 2);
  screen->showAvatarSelection();
  app.advance(0.5);
  EXPECT_FALSE(screen->avatarSelectionView->isHidden()) << "the first fade's end hides nothing it did not fade";
  EXPECT_EQ(screen->avatarSelectionView->alpha(), 1);
}

TEST_F(BHProfileViewControllerTest, PictureWithRecordsAndTheAvatarGrid) {
  plat::Settings::shared().set("backend.baseUrl", std::string("https://avatars.test"));
  network->respond("https://avatars.test/storage/avatars/", testing_support::pictureReply(60, 60));
  plat::Defaults::standard().set("KSocialId", std::string("7f3c9a2e-41b8"));
  user->setFreeCash(1234567);
  user->setFreeWeed(98765);
  user->setCoins(1500);
  user->setBestScore(420);
  user->setSkatersScore(3100);
  user->setLevel(static_cast<BHLevel>(12));
  auto screen = open();
  const auto dir = std::filesystem::path(::testing::TempDir());
  ASSERT_TRUE(app.renderPng(dir / "profile.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
  screen->showAvatarSelection();
  app.advance(1);
  app.drain();
  EXPECT_EQ(screen->collectionView->visibleCells().size(), 9u) << "three rows of three";
  ASSERT_TRUE(app.renderPng(dir / "profile-avatars.png", 2).ok());
  EXPECT_EQ(testing_support::clippedTexts(screen->view()), std::vector<std::string>{});
}

}  // namespace
