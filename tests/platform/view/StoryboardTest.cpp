#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "ControllerProbe.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Storyboard.h"

namespace {

using plat::ModalStyle;
using plat::SceneTemplate;
using plat::Segue;
using plat::SegueKind;
using plat::SegueTemplate;
using plat::Storyboard;
using plat::TransitionStyle;
using view_testing::Calls;
using view_testing::Probe;

// Remembers what its segue preparation saw.
class StoryboardSource : public Probe {
 public:
  using Probe::Probe;
  void prepareForSegue(Segue& segue, const std::any& sender) override {
    note("prepare:" + segue.identifier());
    prepared = segue.destination();
    senderWasEmpty = !sender.has_value();
    if (auto* n = std::any_cast<int>(&sender)) senderValue = *n;
  }
  void loadView() override {
    note("loadView");
    Probe::loadView();
    auto box = std::make_shared<plat::View>(plat::Rect(10, 10, 100, 50));
    box->setAccessibilityId("box");
    view().addSubview(box);
  }
  plat::ViewControllerPtr prepared;
  bool senderWasEmpty = false;
  int senderValue = 0;
};

class ProbeSegue : public Segue {
 public:
  ProbeSegue(plat::ViewController& src, plat::ViewControllerPtr dst, bool* performed)
      : Segue("custom", src, std::move(dst)), performed_(performed) {}
  void perform() override { *performed_ = true; }

 private:
  bool* performed_;
};

class StoryboardTest : public view_testing::ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    auto c = calls;
    Storyboard::define("Test",
                       {SceneTemplate("Home", [c] { return std::make_shared<StoryboardSource>("Home", c); },
                                      {SegueTemplate("Open", SegueKind::Present, "Detail")
                                           .notAnimated()
                                           .withStyle(ModalStyle::OverFullScreen)
                                           .withTransition(TransitionStyle::CrossDissolve),
                                       SegueTemplate("Next", SegueKind::Show, "Detail").notAnimated(),
                                       SegueTemplate("Panel", SegueKind::Embed, "Panel").inContainer("box"),
                                       SegueTemplate("Special", SegueKind::Custom, "Detail")
                                           .madeBy([this](plat::ViewController& src, plat::ViewControllerPtr dst) {
                                             return std::make_unique<ProbeSegue>(src, dst, &customPerformed);
                                           }),
                                       SegueTemplate("Broken", SegueKind::Present, "Nowhere")}),
                        SceneTemplate(
                            "Detail", [c] { return std::make_shared<Probe>("Detail", c); }, {}, true),
                        SceneTemplate("Panel", [c] { return std::make_shared<Probe>("Panel", c); }),
                        SceneTemplate("Empty", [] { return nullptr; })});
  }

  std::shared_ptr<StoryboardSource> home() {
    auto vc = std::dynamic_pointer_cast<StoryboardSource>(Storyboard::named("Test")->instantiate("Home"));
    return vc;
  }

  bool customPerformed = false;
};

TEST_F(StoryboardTest, LooksUpStoryboardsAndScenes) {
  plat::LogCapture log;
  EXPECT_EQ(Storyboard::named("Nope"), nullptr);
  const Storyboard* board = Storyboard::named("Test");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->instantiate("Nope"), nullptr);
  EXPECT_EQ(board->instantiate("Empty"), nullptr);
  EXPECT_TRUE(log.contains("no storyboard named 'Nope'"));
  EXPECT_TRUE(log.contains("no scene 'Nope'"));

  auto initial = board->instantiateInitial();
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(initial->sceneId(), "Detail");
  EXPECT_EQ(initial->storyboard(), board);
}

TEST_F(StoryboardTest, EmbedSeguesRunAfterLoadViewAndBeforeViewDidLoadWithoutSender) {
  auto vc = home();
  vc->senderValue = -1;
  vc->view();
  EXPECT_EQ(*calls, (Calls{"Home.loadView", "Home.prepare:Panel", "Panel.viewDidLoad", "Home.viewDidLoad"}));
  EXPECT_TRUE(vc->senderWasEmpty);
  ASSERT_EQ(vc->children().size(), 1u);
  auto panel = vc->children()[0];
  EXPECT_EQ(panel->sceneId(), "Panel");
  EXPECT_EQ(panel->view().superview(), vc->view().find("box"));
  EXPECT_EQ(panel->view().frame(), plat::Rect(0, 0, 100, 50));
}

TEST_F(StoryboardTest, OnlyDeclaredSeguesArePerformedAndPrepareSeesTheSender) {
  plat::LogCapture log;
  auto vc = home();
  window->setRootViewController(vc);
  drain();
  EXPECT_TRUE(vc->canPerformSegue("Open"));
  EXPECT_FALSE(vc->canPerformSegue("Unknown"));
  vc->performSegue("Unknown", 1);
  vc->performSegue("Broken", 1);
  drain();
  EXPECT_EQ(vc->presented(), nullptr);
  EXPECT_TRUE(log.contains("declares no segue 'Unknown'"));

  vc->performSegue("Open", 42);
  ASSERT_NE(vc->prepared, nullptr);
  EXPECT_EQ(vc->senderValue, 42);
  EXPECT_EQ(vc->presented(), vc->prepared) << "prepared before it was presented";
  EXPECT_EQ(vc->prepared->modalStyle(), ModalStyle::OverFullScreen);
  EXPECT_EQ(vc->prepared->transitionStyle(), TransitionStyle::CrossDissolve);

  vc->dismiss(false);
  drain();
  vc->performSegue("Special", {});
  EXPECT_TRUE(customPerformed);
}

TEST_F(StoryboardTest, ShowPushesInsideANavigationControllerAndPresentsOtherwise) {
  for (bool inNavigation : {true, false}) {
    SCOPED_TRACE(inNavigation ? "in a navigation controller" : "alone");
    auto vc = home();
    auto nav = inNavigation ? std::make_shared<plat::NavigationController>(vc) : nullptr;
    window->setRootViewController(inNavigation ? plat::ViewControllerPtr(nav) : plat::ViewControllerPtr(vc));
    drain();
    vc->performSegue("Next", {});
    drain();
    if (inNavigation) {
      EXPECT_EQ(nav->top(), vc->prepared);
      EXPECT_EQ(vc->presented(), nullptr);
    } else {
      EXPECT_EQ(vc->presented(), vc->prepared);
    }
    vc->removeFromParent();
    window->setRootViewController(nullptr);
  }
}

TEST_F(StoryboardTest, UnwindLandsOnTheFirstControllerThatTakesTheAction) {
  auto a = probe("A");
  auto b = probe("B");
  auto nav = std::make_shared<plat::NavigationController>(a);
  nav->push(b, false);
  window->setRootViewController(nav);
  drain();
  auto c = probe("C");
  b->present(c, false);
  drain();

  plat::ViewController* from = nullptr;
  a->onUnwind("backHome", [&](Segue& s) { from = &s.source(); });
  plat::LogCapture log;
  c->unwind("nobodyTakesThis", 1);
  EXPECT_TRUE(log.contains("no controller takes 'nobodyTakesThis'"));
  EXPECT_EQ(nav->presented(), c);

  c->unwind("backHome", 1);
  EXPECT_EQ(from, c.get());
  advance(1);
  EXPECT_EQ(nav->presented(), nullptr);
  EXPECT_EQ(nav->top(), a);
}

TEST_F(StoryboardTest, NibsBuildViewsAndWakeEveryOne) {
  struct Awake : plat::View {
    int* count;
    explicit Awake(int* c) : count(c) {}
    void awakeFromBuild() override { ++*count; }
  };
  int woken = 0;
  plat::Nibs::define("Card", [&](std::any owner) {
    EXPECT_EQ(std::any_cast<int>(owner), 7);
    auto top = std::make_shared<Awake>(&woken);
    top->addSubview(std::make_shared<Awake>(&woken));
    return std::vector<plat::ViewPtr>{top, std::make_shared<Awake>(&woken)};
  });
  EXPECT_EQ(plat::Nibs::instantiate("Card", 7).size(), 2u);
  EXPECT_EQ(woken, 3);
  plat::LogCapture log;
  EXPECT_TRUE(plat::Nibs::instantiate("NoSuchNib").empty());
  EXPECT_TRUE(log.contains("NoSuchNib"));
}

}  // namespace
