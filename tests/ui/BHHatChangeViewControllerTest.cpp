#include "app/BHShowRoom.h"
#include "ui/BHHatChangeViewController.h"

#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "platform/core/Calendar.h"
#include "platform/core/Defaults.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Window.h"
#include "support/ScreenChecks.h"

namespace {

class BHHatChangeViewControllerTest : public audio_test::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    sounds({{"vip_pack_open", 1}, {"tap", 0.1}, {"tap_when_back", 0.1}});
    pattern("tap_pattern");
    settings().vibroInteractionType = BHHapticInteractionType::all;
    std::map<std::string, plat::Size> pictures;
    for (int hat = 1; hat <= 10; ++hat) pictures["ted_vip_hat_select_" + std::to_string(hat)] = {60, 60};
    pictures["ted_vip_hat_select_2_christmas"] = {60, 60};
    pictures["ted_vip_hat_select_6_christmas"] = {60, 60};
    plat::ImageCatalog::shared().setForTesting(pictures);
    window = std::make_shared<plat::Window>(plat::Rect{{0, 0}, {375, 667}});
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    shownRoom = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++roomShows; });
    drain();
  }

  void open() {
    hats = std::make_shared<BHHatChangeViewController>();
    host->present(hats, false);
    advance(0.5);
    window->layoutIfNeeded();
  }
  void storeHat(int n) { plat::Defaults::standard().set(BHHatChangeViewController::kDefaultsKey, n); }
  void setToday(int year, int month, int day) { clock().set(localDate(year, month, day)); }
  plat::CollectionView& strip() { return *hats->collectionView.lock(); }
  static std::string shown(const std::weak_ptr<plat::ImageView>& view) {
    auto image = view.lock()->image();
    return image ? image->name() : "";
  }
  size_t plays(std::string_view sound) const {
    size_t n = 0;
    for (const auto& event : events(sound)) n += event.kind == plat::AudioEvent::Kind::Play;
    return n;
  }
  static bool visible(const std::weak_ptr<plat::ImageView>& view) { return !view.lock()->isHidden(); }
  BHHatSelectCell& cellOf(int row) {
    static BHHatSelectCell none;
    auto cell = std::dynamic_pointer_cast<BHHatSelectCell>(strip().cellForItem({0, row}));
    EXPECT_NE(cell, nullptr) << "no visible cell " << row;
    return cell ? *cell : none;
  }

  std::shared_ptr<plat::ViewController> host = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<BHHatChangeViewController> hats;
  plat::Cancellable shownRoom;
  int roomShows = 0;
};

TEST_F(BHHatChangeViewControllerTest, TheFirstOpeningShowsHatOneAtTheStartOfTheStrip) {
  EXPECT_EQ(BHHatChangeViewController::currentHatIndex(), 1);
  open();
  EXPECT_EQ(hats->selectionIndex, 1);
  EXPECT_EQ(plays("vip_pack_open"), 1u);
  EXPECT_EQ(strip().bounds().size, (plat::Size{220, 80}));
  EXPECT_EQ(strip().contentOffset().x, 0);
  EXPECT_FALSE(hats->leftArrowBtn.lock()->isEnabled());
  EXPECT_TRUE(hats->rightArrowBtn.lock()->isEnabled());
  EXPECT_EQ(hats->rightArrowBtn.lock()->transform(), plat::AffineTransform::scale(-1, 1));
  EXPECT_TRUE(visible(hats->hatCurrentImageView));
  EXPECT_EQ(shown(hats->hatCurrentImageView), "ted_vip_hat_select_1");
  EXPECT_FALSE(visible(hats->hatBigImageView));
  EXPECT_FALSE(visible(hats->hatXMasCurrentImageView));
  // Ten square cells 13 points apart; only the chosen one is framed.
  EXPECT_EQ(strip().numberOfItems(0), 10);
  EXPECT_EQ(strip().frameForItem({0, 1}), (plat::Rect{{93, 0}, {80, 80}}));
  EXPECT_TRUE(visible(cellOf(0).selectionImage));
  EXPECT_FALSE(visible(cellOf(1).selectionImage));
  EXPECT_TRUE(visible(cellOf(1).hatImage));
  EXPECT_FALSE(visible(cellOf(1).fullHatImage));
  EXPECT_EQ(cellOf(1).fullHatImage.lock()->frame().size, (plat::Size{80, 80}));
}

// No art ships: the screen must still be the hat chooser, not a bare OK button.
TEST_F(BHHatChangeViewControllerTest, WithoutPicturesTheHatsTheArrowsAndBackStillShow) {
  plat::ImageCatalog::shared().setForTesting({});
  open();
  EXPECT_EQ(testing_support::blankControls(hats->view()), std::vector<std::string>{});
  EXPECT_EQ(shown(hats->hatCurrentImageView), "ted_vip_hat_select_1");
  EXPECT_EQ(shown(cellOf(1).hatImage), "ted_vip_hat_select_2");
  EXPECT_TRUE(testing_support::paintsSomething(*cellOf(0).selectionImage.lock()));
  EXPECT_EQ(shown(hats->hatXMasCurrentImageView), "");
}

// A hat half scrolled out at the strip's edge stays clear of the arrows beside it.
TEST_F(BHHatChangeViewControllerTest, TheArrowsStandApartFromTheStrip) {
  open();
  const plat::Rect strip = this->strip().frame();
  const plat::Rect left = hats->leftArrowBtn.lock()->frame(), right = hats->rightArrowBtn.lock()->frame();
  EXPECT_GE(strip.origin.x - (left.origin.x + left.size.width), 8);
  EXPECT_GE(right.origin.x - (strip.origin.x + strip.size.width), 8);
}

TEST_F(BHHatChangeViewControllerTest, TheLastHatCentresAtTheClampedEndOfTheStrip) {
  storeHat(10);
  open();
  // 10 × 80 + 117 − 220 = 697, plus 3.
  EXPECT_EQ(strip().contentOffset().x, 700);
  EXPECT_FALSE(hats->rightArrowBtn.lock()->isEnabled());
  EXPECT_TRUE(hats->leftArrowBtn.lock()->isEnabled());
  EXPECT_TRUE(visible(hats->hatBigImageView));
  EXPECT_EQ(shown(hats->hatBigImageView), "ted_vip_hat_select_10");
  EXPECT_FALSE(visible(hats->hatCurrentImageView));
  EXPECT_TRUE(visible(cellOf(9).fullHatImage));
  EXPECT_TRUE(visible(cellOf(9).selectionImage));
}

TEST_F(BHHatChangeViewControllerTest, AMiddleHatIsCentred) {
  storeHat(5);
  open();
  // 4 × 80 + 4 × 13 − 110 + 40
  EXPECT_EQ(strip().contentOffset().x, 302);
  // Later layout passes after the appearance leave the player's scrolling alone.
  strip().setContentOffset({10, 0});
  hats->view().setNeedsLayout();
  window->layoutIfNeeded();
  EXPECT_EQ(strip().contentOffset().x, 10);
}

TEST_F(BHHatChangeViewControllerTest, ChoosingInTheStripMovesTheFrameAndOkKeepsTheChoice) {
  open();
  profile_test::Recorder<bool> stock(BHProfile::stockSubject());
  profile_test::Recorder<std::shared_ptr<BHProfile>> profile(BHProfile::profileSubject());
  hats->didSelect(strip(), {0, 0});  // the chosen one: nothing
  EXPECT_EQ(plays("tap"), 0u);
  strip().setContentOffset({40, 0});
  hats->didSelect(strip(), {0, 2});
  EXPECT_EQ(plays("tap"), 1u);
  EXPECT_EQ(hats->selectionIndex, 3);
  EXPECT_EQ(shown(hats->hatCurrentImageView), "ted_vip_hat_select_3");
  EXPECT_EQ(strip().contentOffset().x, 40);
  window->layoutIfNeeded();
  EXPECT_TRUE(visible(cellOf(2).selectionImage));
  EXPECT_FALSE(visible(cellOf(0).selectionImage));
  EXPECT_EQ(BHHatChangeViewController::currentHatIndex(), 1);

  hats->okAction();
  EXPECT_EQ(BHHatChangeViewController::currentHatIndex(), 3);
  EXPECT_EQ(stock.values, std::vector<bool>{true});
  ASSERT_EQ(profile.values.size(), 1u);
  EXPECT_EQ(profile.values[0], nullptr);
  EXPECT_EQ(plays("vip_pack_open"), 2u);
  EXPECT_TRUE(hapticPlayed("tap_pattern"));
  EXPECT_EQ(roomShows, 0);
  advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomShows, 1);
}

TEST_F(BHHatChangeViewControllerTest, BackLeavesTheStoredHatAlone) {
  storeHat(2);
  open();
  hats->didSelect(strip(), {0, 7});
  hats->backAction();
  EXPECT_EQ(plays("tap_when_back"), 1u);
  advance(1);
  EXPECT_EQ(host->presented(), nullptr);
  EXPECT_EQ(roomShows, 1);
  EXPECT_EQ(BHHatChangeViewController::currentHatIndex(), 2);
}

TEST_F(BHHatChangeViewControllerTest, OpenedOverAnotherScreenClosingGoesBackToIt) {
  // The pause screen's hat icon opens it over the pause screen: the rooms come back only when that one closes.
  auto pause = std::make_shared<plat::ViewController>();
  host->present(pause, false);
  for (auto close : {&BHHatChangeViewController::backAction, &BHHatChangeViewController::okAction}) {
    hats = std::make_shared<BHHatChangeViewController>();
    pause->present(hats, false);
    advance(0.5);
    (*hats.*close)();
    advance(1);
    EXPECT_EQ(pause->presented(), nullptr);
    EXPECT_EQ(host->presented(), pause);
    EXPECT_EQ(roomShows, 0);
  }
}

TEST_F(BHHatChangeViewControllerTest, ArrowsPageByTheStripWidthAndWaitForTheScrollToEnd) {
  open();
  hats->onRightTap();
  EXPECT_FALSE(hats->leftArrowBtn.lock()->userInteractionEnabled());
  EXPECT_FALSE(hats->rightArrowBtn.lock()->userInteractionEnabled());
  EXPECT_TRUE(hapticPlayed("tap_pattern"));
  advance(1);
  EXPECT_EQ(strip().contentOffset().x, 220);
  EXPECT_TRUE(hats->leftArrowBtn.lock()->userInteractionEnabled());
  EXPECT_TRUE(hats->leftArrowBtn.lock()->isEnabled());
  for (int i = 0; i < 4; ++i) {
    hats->onRightTap();
    advance(1);
  }
  EXPECT_EQ(strip().contentOffset().x, 697);
  EXPECT_FALSE(hats->rightArrowBtn.lock()->isEnabled());
  hats->onLeftTap();
  advance(1);
  EXPECT_EQ(strip().contentOffset().x, 477);
  EXPECT_TRUE(hats->rightArrowBtn.lock()->isEnabled());
}

TEST_F(BHHatChangeViewControllerTest, AtChristmasSmallHatsPreviewTheirChristmasPicture) {
  setToday(2026, 1, 3);
  struct Row {
    int hat;
    std::string preview;  // the visible large preview's picture
    bool christmasPreview;
  };
  const Row rows[] = {
      {2, "ted_vip_hat_select_2_christmas", true},
      {3, "", true},  // no Christmas picture: the preview is empty
      {6, "ted_vip_hat_select_6", false},
  };
  for (const Row& row : rows) {
    storeHat(row.hat);
    open();
    EXPECT_EQ(visible(hats->hatXMasCurrentImageView), row.christmasPreview) << row.hat;
    EXPECT_FALSE(visible(hats->hatCurrentImageView));
    auto preview = row.christmasPreview ? hats->hatXMasCurrentImageView : hats->hatBigImageView;
    EXPECT_EQ(shown(preview), row.preview) << row.hat;
    hats->backAction();
    advance(1);
  }
  // In the strip, only hats with a Christmas picture show it, small and full-size hats alike.
  open();  // centred on hat 6
  for (int row : {1, 5}) {
    strip().setContentOffset({row * 93.0, 0});
    window->layoutIfNeeded();
    EXPECT_TRUE(visible(cellOf(row).xmasHatImage)) << row;
    EXPECT_FALSE(visible(cellOf(row).hatImage));
    EXPECT_FALSE(visible(cellOf(row).fullHatImage));
    // Its neighbour (hat 3, or hat 7) has no Christmas picture.
    EXPECT_FALSE(visible(cellOf(row + 1).xmasHatImage));
    EXPECT_TRUE(visible(row == 1 ? cellOf(2).hatImage : cellOf(6).fullHatImage));
  }
}

}  // namespace
