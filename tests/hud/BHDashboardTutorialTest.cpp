// The tutorial's bubble above Ted and the hint hands the dashboard points at its controls for each text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "hud/DashboardFixture.h"
#include "platform/core/Journal.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHDoorTextView.h"

namespace hud_test {
namespace {

std::shared_ptr<BHTutorialBubbleText> bubbleText(BHTutorialText text) {
  auto bubble = std::make_shared<BHTutorialBubbleText>();
  bubble->tutorialText = text;
  return bubble;
}

class DashboardTutorialTest : public DashboardTest {
 protected:
  void publish(const std::shared_ptr<BHTutorialBubbleText>& text) {
    BHTutorialManager::shared().showBubbleEvents.send(text);
    app.drain();
    app.advance(1);
  }
  // Where a moving hand sits: the id of the view it points at, or "" when it is away.
  std::string at(const BHHand& hand) const {
    if (!hand.isShown()) return "";
    return hand.superview() ? std::string(hand.superview()->accessibilityId()) : "?";
  }
};

struct HandCase {
  std::string name;
  BHTutorialText text;
  std::function<void(BHProfile&)> setup;
  std::string right, left, leftTop;
  bool facebookHint, arrowHint;
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class DashboardHandTest : public DashboardTutorialTest, public ::testing::WithParamInterface<HandCase> {};

// Every case starts from the same hands: a text takes away the moving hands it does not name, which asked for taps
// of the bubble before, and leaves the door's and the account's hints as they are.
TEST_P(DashboardHandTest, PointsTheHandOfTheTextAtItsControl) {
  const HandCase& c = GetParam();
  if (c.setup) c.setup(*BHProfile::user());
  showDashboard();
  hud->rightHand->show(*hud->friendsButton);
  hud->leftHand->show(*hud->shopButton);
  hud->leftTopHand->show(*hud->pauseButton);
  hud->arrowHintHand->setHidden(false);
  publish(bubbleText(c.text));
  EXPECT_EQ(at(*hud->rightHand), c.right);
  EXPECT_EQ(at(*hud->leftHand), c.left);
  EXPECT_EQ(at(*hud->leftTopHand), c.leftTop);
  EXPECT_EQ(!hud->facebookHintHand->isHidden(), c.facebookHint);
  EXPECT_EQ(!hud->arrowHintHand->isHidden(), c.arrowHint);
}

const std::string kFriends = "dashboard.friends", kShop = "dashboard.shop", kTop = "dashboard.scrollToTop",
                  kXp = "dashboard.xpBackground";
const auto withMiner = [](BHProfile& p) { p.setMiners(1); };
const auto withBasketball = [](BHProfile& p) { p.addItem(BHItem::BasketballGame); };

INSTANTIATE_TEST_SUITE_P(
    Texts, DashboardHandTest,
    ::testing::Values(HandCase{"account", BHTutorialText::ConnectFacebook, {}, "", "", "", true, true},
                      HandCase{"door", BHTutorialText::CheckTheDoor, {}, "", "", "", false, true},
                      HandCase{"grow", BHTutorialText::LetsGrow, {}, kTop, "", "", false, true},
                      HandCase{"shop", BHTutorialText::BuyPot, {}, "", kShop, "", false, true},
                      HandCase{"leaf", BHTutorialText::TapTheLeaf, {}, "", "", kXp, false, true},
                      HandCase{"friends", BHTutorialText::StopByFriends, {}, kFriends, "", "", false, true},
                      HandCase{"rack without miners", BHTutorialText::CheckOutRack, {}, kTop, "", "", false, true},
                      HandCase{"rack with a miner", BHTutorialText::CheckOutRack, withMiner, "", "", "", false, false},
                      // The room brings the backboard into view itself: the desk button leads away from it.
                      HandCase{"backboard", BHTutorialText::CheckoutBackboard, withBasketball, "", "", "", false,
                               false},
                      HandCase{"seeds", BHTutorialText::NeedSeeds, {}, "", kShop, "", false, true},
                      HandCase{"other", BHTutorialText::PlantWillGrowFaster, {}, "", "", "", false, false}));

TEST_F(DashboardTutorialTest, TheBubbleSpringsUpOverTedAndTheSameTextLeavesIt) {
  showDashboard();
  auto text = bubbleText(BHTutorialText::PlantWillGrowFaster);
  publish(text);
  auto bubble = hud->tutorialBubble;
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->superview(), &hud->view());
  EXPECT_TRUE(soundRequested(BHSound::SpeechBubbleShown));
  const plat::Rect frame = bubble->frame(), ted = hud->tedView->frame();
  EXPECT_NEAR(frame.midX(), ted.midX(), 0.5);
  EXPECT_NEAR(frame.maxY(), ted.minY() + 15, 0.5);
  EXPECT_FALSE(bubble->userInteractionEnabled()) << "a bubble without close buttons lets touches through";
  // A bubble whose hand would stand under it steps up clear of the hand and what it points at.
  publish(bubbleText(BHTutorialText::NeedSeeds));
  ASSERT_TRUE(hud->leftHand->isShown());
  EXPECT_NEAR(hud->tutorialBubble->frame().midX(), ted.midX(), 0.5);
  EXPECT_FALSE(hud->tutorialBubble->frame().intersects(hud->leftHand->convert(hud->leftHand->bounds(), &hud->view())));
  EXPECT_FALSE(
      hud->tutorialBubble->frame().intersects(hud->shopButton->convert(hud->shopButton->bounds(), &hud->view())));
  auto closeable = bubbleText(BHTutorialText::FirstDeal);
  closeable->closeable = true;
  publish(closeable);
  ASSERT_TRUE(hud->tutorialBubble);
  EXPECT_TRUE(hud->tutorialBubble->userInteractionEnabled());
  publish(text);
  bubble = hud->tutorialBubble;

  publish(text);
  EXPECT_EQ(hud->tutorialBubble, bubble) << "the same text keeps its bubble";
  publish(bubbleText(BHTutorialText::FirstDeal));
  EXPECT_NE(hud->tutorialBubble, bubble);
  EXPECT_EQ(bubble->superview(), nullptr) << "the old bubble faded away";

  publish(nullptr);
  EXPECT_EQ(hud->tutorialBubble, nullptr);
  EXPECT_EQ(hud->view().find("tutorial.bubble"), nullptr);
}

// "You dissed ..." at the height of the lesson's bubble hid the bubble's text: it stands clear of it, at the bubble's
// middle and at its bottom edge alike.
TEST_F(DashboardTutorialTest, ASideViewKeepsClearOfTheLessonsBubble) {
  showDashboard();
  publish(bubbleText(BHTutorialText::PlantWillGrowFaster));
  ASSERT_TRUE(hud->tutorialBubble);
  const plat::Rect bubble = hud->tutorialBubble->frame();
  for (const double y : {bubble.midY(), bubble.maxY() - 5}) {
    auto side = std::make_shared<plat::View>(plat::Rect{{0, 0}, {200, 30}});
    hud->addSideView(side, 10, y);
    EXPECT_FALSE(side->frame().intersects(bubble)) << y;
    EXPECT_FALSE(hud->coversTop(side->frame())) << y;
    EXPECT_LE(side->frame().maxY(), hud->view().bounds().size.height) << y;
  }
}

TEST_F(DashboardTutorialTest, TheDoorTextsPointAtTheDoorUntilTheBubbleGoes) {
  showDashboard();
  publish(bubbleText(BHTutorialText::CheckTheDoor));
  EXPECT_FALSE(hud->arrowHintHand->isHidden());
  EXPECT_FALSE(hud->scrollArrowView->isHidden());
  hud->rightHand->show(*hud->scrollToTopButton);
  publish(nullptr);
  EXPECT_TRUE(hud->arrowHintHand->isHidden());
  EXPECT_TRUE(hud->scrollArrowView->isHidden());
  EXPECT_FALSE(hud->rightHand->isShown());
  EXPECT_TRUE(hud->arrowHintHand->transform().isIdentity());
}

// A client at the door whose words reach across the middle of a phone's screen, as a long phrase does.
std::shared_ptr<BHRoomClientView> talkingAcrossTheMiddle(plat::View& over, double y) {
  auto figure = std::make_shared<BHRoomClientView>(BHClient::Claudia, nullptr);
  figure->setFrame({{over.bounds().size.width - 100, y}, {100, 100}});
  over.addSubview(figure);
  figure->doorTextView = BHDoorTextView::loadFromNib<BHDoorTextView>(std::string("Claudia. Make it quick."));
  figure->doorTextView->setFrame({{-190, 0}, {250, 150}});
  figure->addSubview(figure->doorTextView);
  return figure;
}

// The arrow to the door points along the room to its right end, from the screen's right edge, whole on the screen. It
// hides neither the bubble that explains it, the counters and buttons, nor the clients at the door and what they say,
// those there as it comes and those who speak while it stands.
TEST_F(DashboardTutorialTest, TheArrowToTheDoorPointsRightAndLeavesTheClientsWordsInSight) {
  showDashboard();
  const auto clear = [this](const plat::View& figure) {
    const plat::Rect arrow = hud->scrollArrowView->convert(hud->scrollArrowView->bounds(), nullptr);
    return !figure.convert(figure.bounds(), nullptr).intersects(arrow) &&
           !hud->tutorialBubble->convert(hud->tutorialBubble->bounds(), nullptr).intersects(arrow) &&
           !hud->coversControls(hud->scrollArrowView->frame());
  };
  room->figures[1] = talkingAcrossTheMiddle(hud->view(), 250);
  publish(bubbleText(BHTutorialText::CheckTheDoor));
  ASSERT_FALSE(hud->scrollArrowView->isHidden());
  EXPECT_TRUE(clear(*room->figures[1]));
  EXPECT_TRUE(clear(*room->figures[1]->doorTextView));
  const plat::Rect arrow = hud->scrollArrowView->frame(), screen = hud->view().bounds();
  EXPECT_TRUE(screen.contains(arrow));
  EXPECT_GT(arrow.minX(), screen.midX()) << "at the right edge";
  ASSERT_TRUE(hud->scrollArrowView->image());
  EXPECT_EQ(hud->scrollArrowView->image()->name(), "tutorial_arrow_right");

  room->figures.clear();
  publish(bubbleText(BHTutorialText::GetEnergy));
  room->figures[2] = talkingAcrossTheMiddle(hud->view(), hud->scrollArrowView->frame().minY());
  hud->reloadClientButtons();
  EXPECT_TRUE(clear(*room->figures[2]->doorTextView));
}

// The arrow's search looks at each control and what may stand in its way once, and tries its places only against
// the few frames that reach where it may stand, not against every control; and a bubble without the arrow (most of
// them, each coming back after every client's screen while its step waits) costs nothing.
TEST_F(DashboardTutorialTest, TheArrowsSearchLooksAtEachFrameOnceAndTriesPlacesOnlyAgainstThoseInItsWay) {
  showDashboard();
  publish(bubbleText(BHTutorialText::GetEnergyFromFridge));
  ASSERT_TRUE(hud->scrollArrowView->isHidden());
  EXPECT_EQ(hud->placeScrollArrow(), 0);
  room->figures[1] = talkingAcrossTheMiddle(hud->view(), 250);
  publish(bubbleText(BHTutorialText::CheckTheDoor));
  ASSERT_FALSE(hud->scrollArrowView->isHidden());
  // 90 frames here: 164 when every place is tried against every control, 254 when the controls are walked again at
  // every place tried.
  EXPECT_LE(hud->placeScrollArrow(), 120);
}

TEST_F(DashboardTutorialTest, AnAccountTextOverTheDoorKeepsBothHintsAndNoneTakesOnlyTheAccountHand) {
  showDashboard();
  publish(bubbleText(BHTutorialText::CheckTheDoor));
  publish(bubbleText(BHTutorialText::ConnectFacebook));
  EXPECT_FALSE(hud->facebookHintHand->isHidden());
  EXPECT_FALSE(hud->arrowHintHand->isHidden());
  publish(nullptr);
  EXPECT_TRUE(hud->facebookHintHand->isHidden());
  EXPECT_FALSE(hud->arrowHintHand->isHidden());
}

// The account hand stands left of the pause button, so it is the picture of a hand that points to its right.
TEST_F(DashboardTutorialTest, TheAccountHandPointsAtThePauseButton) {
  showDashboard();
  publish(bubbleText(BHTutorialText::ConnectFacebook));
  // At rest: the bobbing moves it towards the button.
  const plat::ImageView& hint = *hud->facebookHintHand;
  const plat::Size size = hint.bounds().size;
  const plat::Rect hand{{hint.center().x - size.width / 2, hint.center().y - size.height / 2}, size};
  const plat::Rect pause = hud->pauseButton->frame();
  EXPECT_LE(hand.maxX(), pause.minX());
  EXPECT_TRUE(hand.intersects(pause.insetBy(-hand.size.width, 0))) << "beside it, in its row";
  ASSERT_TRUE(hud->facebookHintHand->image());
  EXPECT_EQ(hud->facebookHintHand->image()->name(), BHHand(BHHandStyle::leftStraight).image()->name());
}

struct TapCase {
  BHLevel level;
  BHTutorialText text;
  bool handOnBubble;
};

class DashboardBubbleTapTest : public DashboardTutorialTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DashboardBubbleTapTest, AsksForATapOnTheBubbleOnlyWhereTheFirstLevelsWaitForIt) {
  BHProfile::user()->setLevel(GetParam().level);
  showDashboard();
  publish(bubbleText(GetParam().text));
  ASSERT_NE(hud->tutorialBubble, nullptr);
  EXPECT_EQ(hud->bubbleHand->isShown() && hud->bubbleHand->superview() == hud->tutorialBubble.get(),
            GetParam().handOnBubble);
}

INSTANTIATE_TEST_SUITE_P(Levels, DashboardBubbleTapTest,
                         ::testing::Values(TapCase{BHLevel::Tutorial, BHTutorialText::FirstDeal, true},
                                           TapCase{BHLevel::Shop, BHTutorialText::FirstDeal, false},
                                           TapCase{BHLevel::Shop, BHTutorialText::PlantWillGrowFaster, true},
                                           TapCase{BHLevel::Tutorial, BHTutorialText::PlantWillGrowFaster, false},
                                           TapCase{BHLevel::Shop, BHTutorialText::NeedSeeds, false},
                                           TapCase{BHLevel::Shop, BHTutorialText::LetsGrow, false}));

}  // namespace
}  // namespace hud_test
