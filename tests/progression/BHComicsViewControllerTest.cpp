// The comics player: steps and their layouts, the next and skip buttons, and what ending a comic does.
#include <gtest/gtest.h>

#include "app/BHAppWindow.h"
#include "app/BHShowRoom.h"
#include "platform/view/Label.h"
#include "platform/view/Window.h"
#include "progression/BHComicsFixture.h"
#include "tutorial/BHTutorialTaskType.h"
#include "ui/BHButton.h"

namespace comics_test {
namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;

class ComicsPlayerTest : public ComicsTest {
 protected:
  std::vector<plat::View*> pages(const BHComicsViewController& screen) const {
    std::vector<plat::View*> out;
    for (const auto& page : screen.imagesContainer->subviews()) out.push_back(page.get());
    return out;
  }
  int showRoomPosts() const { return showRooms_; }
  void SetUp() override {
    ComicsTest::SetUp();
    watch_ = showRoomSubject().publisher().sink([this](const BHNotificationShowRoom&) { ++showRooms_; });
  }

 private:
  int showRooms_ = 0;
  plat::Cancellable watch_;
};

TEST_F(ComicsPlayerTest, HalfStepsEnterOneAfterTheOtherFromAlternateSidesThenTheNextButtonFadesIn) {
  pictures({{"a", {300, 200}}, {"b", {300, 200}}});
  auto police =
      comic(BHComicsName::Police, Dict{{"steps", Array{step({"a", "b"}, {{"sound", "door_open"}}), step({})}}});
  auto screen = present([&](BHComicsViewController& vc) { vc.comics = police; });

  // Screen 375 wide, images 300 x 200, container 527 high: gap 14, column 347, stack centred at y 25.
  ASSERT_EQ(pages(*screen).size(), 1u);
  plat::View* first = pages(*screen)[0];
  EXPECT_EQ(first->frame(), plat::Rect({0, 25}, {347, 231}));
  EXPECT_GT(first->layer().presentation().position.x, first->center().x);  // on its way in from the right
  EXPECT_EQ(screen->containerOffsetConstraints[0]->constant(), 14);
  EXPECT_EQ(screen->nextButton->text(), "comics_police_0_button");
  EXPECT_TRUE(screen->nextButton->isHidden());
  EXPECT_TRUE(played("sound").empty());  // the door waits a second for its picture

  app.advance(1.0);  // the first has arrived; the pause before the second runs
  EXPECT_EQ(played("sound"), std::vector<std::string>{"door_open"});
  EXPECT_EQ(pages(*screen).size(), 1u);
  app.advance(0.3);
  ASSERT_EQ(pages(*screen).size(), 2u);
  plat::View* second = pages(*screen)[1];
  EXPECT_EQ(second->frame(), plat::Rect({0, 270}, {347, 231}));
  EXPECT_LT(second->layer().presentation().position.x, second->center().x);  // from the left
  EXPECT_TRUE(screen->nextButton->isHidden());

  app.advance(1.5);
  EXPECT_FALSE(screen->nextButton->isHidden());
  EXPECT_DOUBLE_EQ(screen->nextButton->alpha(), 1);
}

TEST_F(ComicsPlayerTest, ColumnsDecideWhetherAStepReplacesOrJoinsThePreviousImages) {
  pictures({{"wide", {300, 200}}, {"tall", {100, 300}}});
  struct Case {
    int columns;
    std::vector<std::string> step0, step1;
    plat::Rect lastFrame;  // of the step's last image, arrived
    size_t pagesAtEnd;
  };
  for (const Case& c : std::vector<Case>{
           // One column: step 1's tall stack is scaled to the 527-point container (gap 42) and replaces step 0.
           {1, {"wide"}, {"tall", "tall", "tall"}, plat::Rect({120, 378}, {49, 147}), 3},
           // Two columns (gap 6, column 178.5): step 1 forms the second column beside step 0.
           {2, {"wide"}, {"wide"}, plat::Rect({184.5, 204}, {178, 119}), 2},
       }) {
    SCOPED_TRACE(c.columns);
    auto comicOf = comic(BHComicsName::Bandits, Dict{{"steps", Array{step(c.step0), step(c.step1)}}});
    auto screen = present([&](BHComicsViewController& vc) {
      vc.comics = comicOf;
      vc.columns = c.columns;
    });
    app.advance(2);
    ASSERT_TRUE(app.tap("comics.next"));
    app.advance(6);
    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), c.pagesAtEnd);
    const plat::Rect last = shown.back()->frame();
    EXPECT_EQ(last.origin.x, c.lastFrame.origin.x);
    EXPECT_NEAR(last.origin.y, c.lastFrame.origin.y, 1);  // a stack that fills the container may round down
    EXPECT_EQ(last.size, c.lastFrame.size);
    EXPECT_EQ(screen->currentStep, 1);
    EXPECT_TRUE(hapticPlayed("tap_pattern"));
    screen->dismiss(false);
    app.advance(1);
  }
}

TEST_F(ComicsPlayerTest, AComplexComicFadesItsFirstPanelsInAndScrollsLaterOnesInAtAFixedSpeed) {
  pictures({{"open", {400, 491}}, {"more", {200, 491}}});
  auto intro = comic(BHComicsName::Intro, Dict{{"type", "complex"}, {"steps", Array{step({"open"}), step({"more"})}}});
  auto screen = present([&](BHComicsViewController& vc) { vc.comics = intro; });
  ASSERT_NE(screen->complexContainer, nullptr);
  EXPECT_EQ(screen->complexContainer->frame(), plat::Rect({18, 6}, {339, 491}));  // centred across the screen
  EXPECT_EQ(screen->imagesContainer->backgroundColor(), plat::Color::black());
  auto opening = screen->complexContainer->subviews().at(0);
  EXPECT_LT(opening->layer().presentation().opacity, 1);

  app.advance(0.7 + 61.0 / 150 + 0.8);  // fade, then 61 points at 150 a second, then the button
  EXPECT_EQ(opening->frame().origin.x, -61);
  EXPECT_FALSE(screen->nextButton->isHidden());

  ASSERT_TRUE(app.tap("comics.next"));
  ASSERT_EQ(screen->complexContainer->subviews().size(), 2u);
  auto later = screen->complexContainer->subviews().at(1);
  EXPECT_EQ(later->frame().origin.x, 139);  // starts 6 right of the last panel (345) and moves 206 left
  EXPECT_DOUBLE_EQ(later->alpha(), 1);
  app.advance(206.0 / 150 + 0.1);
  EXPECT_EQ(screen->complexContainer->subviews().size(), 1u);  // the older panel left with the scroll
}

// A missing panel is a named card: it must come to rest wholly inside the strip, its name readable, as far from
// the screen's left edge as from its right.
TEST_F(ComicsPlayerTest, AComplexComicsMissingPanelsRestWhollyInsideTheStripInTheMiddleOfTheScreen) {
  pictures({});
  auto intro = comic(BHComicsName::Intro, Dict{{"type", "complex"}, {"steps", Array{step({"gone"}), step({"lost"})}}});
  auto screen = present([&](BHComicsViewController& vc) { vc.comics = intro; });
  for (int shownStep = 0; shownStep < 2; ++shownStep) {
    if (shownStep > 0) {
      ASSERT_TRUE(app.tap("comics.next"));
    }
    app.advance(10);
    const auto& panel = screen->complexContainer->subviews().back();
    EXPECT_EQ(panel->frame(), screen->complexContainer->bounds()) << "step " << shownStep;
    const plat::Rect card = panel->convert(panel->bounds(), nullptr);
    EXPECT_EQ(card.minX(), app.window().bounds().size.width - card.maxX()) << "step " << shownStep;
  }
}

TEST_F(ComicsPlayerTest, StepTitlesComeFromTheComicAndStepAndTheLastNextEndsTheComic) {
  auto police = comic(BHComicsName::Police, Dict{{"steps", Array{step({}), step({}), step({}), step({})}}});
  auto screen = present([&](BHComicsViewController& vc) { vc.comics = police; });
  for (int i = 1; i <= 3; ++i) {
    app.advance(1);
    ASSERT_TRUE(app.tap("comics.next"));
  }
  EXPECT_EQ(screen->nextButton->text(), "comics_police_3_button");
  app.advance(1);
  ASSERT_TRUE(app.tap("comics.next"));
  app.advance(1);
  EXPECT_EQ(root->presented(), nullptr);
}

TEST_F(ComicsPlayerTest, WithoutAComicOnlySkipEndsTheScreen) {
  auto screen = present([](BHComicsViewController& vc) { vc.takeComic({BHComicsName::None}); });
  EXPECT_EQ(screen->comics, nullptr);
  app.advance(2);
  EXPECT_TRUE(screen->nextButton->isHidden());
  EXPECT_TRUE(BHProfile::user()->pause);
  ASSERT_TRUE(app.tap("comics.skip"));
  app.advance(1);
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_FALSE(BHProfile::user()->pause);
  EXPECT_EQ(showRoomPosts(), 1);
}

TEST_F(ComicsPlayerTest, ALossFloatsTheValueTextInTheStepsColourAndResumesTheGame) {
  BHAppWindow::install(
      std::make_shared<BHFixedAppWindow>(std::static_pointer_cast<plat::Window>(app.window().shared_from_this())));
  auto taken = comic(
      BHComicsName::BanditsWeed,
      Dict{{"steps", Array{step({}, {{"value_text", "comics_bandits_weed_value"}, {"value_text_color", "#7cfc00"}})}}});
  auto screen = present([&](BHComicsViewController& vc) {
    vc.takeComic({BHComicsName::BanditsWeed, 40});
    vc.comics = taken;
  });
  EXPECT_EQ(screen->loss, 40);
  EXPECT_TRUE(BHProfile::user()->pause);
  ASSERT_TRUE(app.tap("comics.skip"));
  auto labels = app.findAll(plat::Role::Label, "They took 40 weed");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(static_cast<plat::Label*>(labels[0])->textColor(), (plat::Color{0x7c / 255.0, 0xfc / 255.0, 0, 1}));
  EXPECT_FALSE(BHProfile::user()->pause);
  app.advance(1);
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_EQ(showRoomPosts(), 1);
}

TEST_F(ComicsPlayerTest, AValueTextWithoutALossReturnsToTheRoomWithItsMusic) {
  auto police = comic(BHComicsName::Police, Dict{{"steps", Array{step({}, {{"value_text", "comics_police_value"}})}}});
  auto screen = present([&](BHComicsViewController& vc) { vc.comics = police; });
  plat::Journal::shared().clear();
  ASSERT_TRUE(app.tap("comics.skip"));
  EXPECT_TRUE(BHProfile::user()->pause);  // resumed only once back in the room
  app.advance(1);
  EXPECT_EQ(root->presented(), nullptr);
  EXPECT_TRUE(app.findAll(plat::Role::Label, "comics_police_value").empty());
  EXPECT_EQ(played("music"), std::vector<std::string>{"backgrnd_1st_location"});
  EXPECT_FALSE(BHProfile::user()->pause);
  EXPECT_EQ(showRoomPosts(), 1);
}

TEST_F(ComicsPlayerTest, EndingTheIntroOfANewGameClearsTheFlagAndStartsTheTutorial) {
  auto user = BHProfile::user();
  user->setNewGame(true);
  auto intro = comic(BHComicsName::Intro, Dict{{"music", "intro_background"}, {"steps", Array{step({})}}});
  auto screen = present([&](BHComicsViewController& vc) { vc.comics = intro; });
  EXPECT_EQ(played("music"), std::vector<std::string>{"intro_background"});
  plat::Journal::shared().clear();
  app.advance(1);
  ASSERT_TRUE(app.tap("comics.next"));
  app.advance(1);
  EXPECT_FALSE(user->newGame());
  EXPECT_EQ(storedValue("kNewGame"), ProfileValue(false));
  EXPECT_EQ(journal("tutorial"), (std::vector<std::string>{"GameStarted", "ScrollChanged"}));
}

TEST_F(ComicsPlayerTest, ARoomOpeningComicMovesThePlayerOnlyWhenNothingCoversTheRoot) {
  auto user = BHProfile::user();
  user->completeTutorialTask(BHTutorialTaskType::Welcome);
  auto openRv = comic(BHComicsName::openRV, Dict{{"steps", Array{step({})}}});
  for (bool covered : {true, false}) {
    SCOPED_TRACE(covered);
    user->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
    present([&](BHComicsViewController& vc) { vc.comics = openRv; });
    auto cover = showRoomSubject().publisher().sink([&](const BHNotificationShowRoom&) {
      if (covered) root->present(std::make_shared<plat::ViewController>(), false);
    });
    plat::Journal::shared().clear();
    ASSERT_TRUE(app.tap("comics.skip"));
    app.advance(1);
    EXPECT_EQ(BHProfile::current()->currentRoom(), covered ? BHRoom::Weed : BHRoom::RV);
    EXPECT_TRUE(journal("tutorial").empty());
    if (root->presented()) root->dismiss(false);
    app.advance(1);
  }
}

TEST_F(ComicsPlayerTest, AReplayFromTheListLeavesTheGameStateAlone) {
  // The list stands over the pause screen: a replay ends back on it, and the rooms come back only when those close.
  // Played straight over the rooms, the rooms come back at once.
  for (const bool overTheList : {false, true}) {
    SCOPED_TRACE(overTheList ? "over the list" : "over the rooms");
    auto user = BHProfile::user();
    user->setNewGame(true);
    auto intro = comic(BHComicsName::Intro, Dict{{"music", "intro_background"}, {"steps", Array{step({})}}});
    const int postsBefore = showRoomPosts();
    present(
        [&](BHComicsViewController& vc) {
          vc.comics = intro;
          vc.fromComicsList = true;
        },
        overTheList);
    plat::Journal::shared().clear();
    ASSERT_TRUE(app.tap("comics.skip"));
    app.advance(1);
    const auto list = root->presented();
    EXPECT_EQ(list != nullptr, overTheList);
    EXPECT_EQ(list ? list->presented() : nullptr, nullptr);
    EXPECT_TRUE(user->newGame());
    EXPECT_TRUE(journal("tutorial").empty());
    EXPECT_TRUE(user->pause);  // the pause screen below stays in charge
    EXPECT_EQ(showRoomPosts() - postsBefore, overTheList ? 0 : 1);
    // The room's track is put back, paused until the pause screen lets the game go on.
    EXPECT_EQ(played("music"), std::vector<std::string>{"backgrnd_1st_location"});
    ASSERT_NE(BHSoundManager::shared().backgroundPlayer, nullptr);
    EXPECT_FALSE(BHSoundManager::shared().backgroundPlayer->isPlaying());
  }
}

}  // namespace
}  // namespace comics_test
