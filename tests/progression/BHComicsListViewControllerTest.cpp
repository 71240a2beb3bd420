// The comics list (locked look, replays, closing) and the comics transition.
#include <gtest/gtest.h>

#include "platform/view/Transition.h"
#include "progression/BHComicsFixture.h"
#include "progression/BHComicsListViewController.h"
#include "support/ScreenChecks.h"

namespace comics_test {
namespace {

constexpr char kComicsListBoard[] = "ComicsListTest";

// A list with one button more than it has comics.
class LongerList : public BHComicsListViewController {
 public:
  void loadView() override {
    BHComicsListViewController::loadView();
    auto extra = std::make_shared<plat::Button>(plat::Rect({0, 0}, {40, 40}));
    extra->setImage(plat::Image::placeholder("extra", {40, 40}));
    view().addSubview(extra);
    buttons.push_back(extra);
  }
};

class ComicsListTest : public ComicsTest {
 protected:
  void SetUp() override {
    ComicsTest::SetUp();
    plat::Storyboard::define(
        kComicsListBoard,
        {plat::SceneTemplate(
             "BHComicsListViewController", [] { return std::make_shared<LongerList>(); },
             {plat::SegueTemplate("ComicsFromListSegue", plat::SegueKind::Present, "BHComicsViewController")}),
         plat::SceneTemplate("BHComicsViewController", [] { return std::make_shared<BHComicsViewController>(); })});
  }
  BHComicsListViewController& showList() {
    list = std::static_pointer_cast<BHComicsListViewController>(
        plat::Storyboard::named(kComicsListBoard)->instantiate("BHComicsListViewController"));
    root = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    app.setRoot(root);
    app.drain();
    root->present(list, false);
    app.advance(0.5);
    return *list;
  }
  std::vector<bool> enabled() const {
    std::vector<bool> out;
    for (const auto& button : list->buttons) out.push_back(button->isEnabled());
    return out;
  }

  std::shared_ptr<BHComicsListViewController> list;
};

TEST_F(ComicsListTest, ANewPlayerHasOnlyTheIntroAndOwningTheKeyOpensTheLockerRoomComic) {
  showList();
  EXPECT_TRUE(testing_support::opaqueWithin(list->view(), 0)) << "the pause menu under the list shows through";
  std::vector<bool> expected(14, false);
  expected[0] = true;
  EXPECT_EQ(enabled(), expected);
  // Locked: the picture greyed, then the translucent dark grey painted over it.
  const plat::Color locked = list->buttons[3]->image(plat::ControlState::Normal)->pixel({20, 20});
  EXPECT_NEAR(locked.r, locked.g, 0.01);
  EXPECT_NEAR(locked.g, locked.b, 0.01);
  EXPECT_LT(locked.r, 0.6);
  root->dismiss(false);
  app.advance(0.5);

  auto items = BHProfile::user()->items();
  items.insert(BHItem::Key);
  BHProfile::user()->setItems(items);
  showList();
  expected[1] = true;
  EXPECT_EQ(enabled(), expected);
}

TEST_F(ComicsListTest, TappingAReachedComicReplaysItWithTheSlideAndALockedOneDoesNothing) {
  showList();
  ASSERT_TRUE(app.tap("comicsList.button.3"));
  app.advance(0.5);
  EXPECT_EQ(list->presented(), nullptr);
  EXPECT_FALSE(hapticPlayed("tap_pattern"));

  ASSERT_TRUE(app.tap("comicsList.button.0"));
  EXPECT_TRUE(hapticPlayed("tap_pattern"));
  auto player = std::dynamic_pointer_cast<BHComicsViewController>(list->presented());
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->fromComicsList);
  EXPECT_EQ(player->comics, BHComics::named(BHComicsName::Intro));
  EXPECT_EQ(player->transitioningDelegate, list->comicsTransitioningDelegate);
  EXPECT_EQ(player->modalStyle(), plat::ModalStyle::Custom);
  app.advance(0.5);  // lets the slide finish: the platform holds a transition until its animator ends it
}

TEST_F(ComicsListTest, ClosingPlaysTheBackSoundAndDismisses) {
  showList();
  ASSERT_TRUE(app.tap("comicsList.close"));
  app.advance(1);
  EXPECT_EQ(played("sound"), std::vector<std::string>{std::string(name(BHSound::TapWhenBack))});
  EXPECT_EQ(root->presented(), nullptr);
}

TEST_F(ComicsListTest, ThePlayerSlidesInFromTheLeftAndOutToTheRight) {
  root = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
  app.setRoot(root);
  app.drain();
  auto screen = std::make_shared<BHComicsViewController>();
  screen->transitioningDelegate = transitions;
  screen->setModalStyle(plat::ModalStyle::Custom);
  root->present(screen, true);
  app.advance(0.15);
  const double width = screen->view().bounds().size.width;
  EXPECT_LT(screen->view().layer().presentation().position.x, width / 2);
  EXPECT_GT(screen->view().layer().presentation().position.x, -width / 2);
  app.advance(0.2);
  EXPECT_EQ(screen->view().frame().origin.x, 0);

  screen->dismiss(true);
  app.advance(0.15);
  EXPECT_GT(screen->view().layer().presentation().position.x, width / 2);
  app.advance(0.2);
  EXPECT_EQ(root->presented(), nullptr);

  // Without animation both happen at once; a context without views still completes.
  auto container = std::make_shared<plat::View>(plat::Rect({0, 0}, {375, 667}));
  bool completed = false;
  auto context = std::make_shared<plat::TransitionContext>(container, nullptr, nullptr, nullptr, nullptr, false, true,
                                                           [&](bool done) { completed = done; });
  BHComicsTransitioning presenting(true);
  EXPECT_EQ(presenting.duration(*context), 0);
  presenting.animate(*context);
  app.advance(0.01);
  EXPECT_TRUE(completed);
  auto animated = std::make_shared<plat::TransitionContext>(container, nullptr, nullptr, nullptr, nullptr, true, false,
                                                            [](bool) {});
  EXPECT_EQ(BHComicsTransitioning(false).duration(*animated), 0.25);
}

}  // namespace
}  // namespace comics_test
