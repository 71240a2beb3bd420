// The tutorial speaking through the dashboard: its bubble above Ted and the hint hands on the controls the
// text talks about.
#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "audio/BHSoundManager.h"
#include "catalogue/BHLevel.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHPlantsCell.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "ui/PopUpLog.h"

namespace {

constexpr std::array<std::string_view, 8> kAccountKeys{"tutor_connect_fb",
                                                       "tutor_dont_loose_data_lvl3",
                                                       "tutor_dont_loose_data_lvl4",
                                                       "tutor_dont_loose_data_lvl5",
                                                       "tutor_dont_loose_data_lvl3_apple",
                                                       "tutor_dont_loose_data_lvl4_apple",
                                                       "tutor_dont_loose_data_lvl5_apple",
                                                       "high_lower_friends_25"};
constexpr std::array<std::string_view, 4> kDoorKeys{"check_the_door", "sell_weed_first", "back_to_the_door",
                                                    "get_energy"};
// Texts of the first two levels that wait for a tap on the bubble itself.
constexpr std::array<std::string_view, 2> kTapKeysTutorial{"first_deal", "tutorial_complete"};
constexpr std::array<std::string_view, 9> kTapKeysShop{"get_on_with_it",
                                                       "respect_increase",
                                                       "better_respect_better_deal",
                                                       "piss_off",
                                                       "respect_decrease_piss_off",
                                                       "low_respect_low_weed",
                                                       "plant_will_grow_faster",
                                                       "need_energy",
                                                       "chalkboard"};
// How far the bubble's bottom edge reaches below Ted's top.
constexpr double kBubbleOverlap = 15;
// Room left between the bubble and what the lesson points at, when the bubble moves up clear of it.
constexpr double kBubbleGap = 6;

template <size_t N>
bool among(const std::array<std::string_view, N>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string_view keyOf(const BHTutorialBubbleText& text) { return rawValue(text.tutorialText); }

// How the log names a lesson's bubble: by its text's key.
std::string bubblePopUpName(const BHTutorialBubbleText& text) {
  return "the lesson's bubble \"" + std::string(keyOf(text)) + "\"";
}

void showHint(plat::ImageView& hint) {
  hint.setHidden(false);
  hint.layer().removeAllAnimations();
  hint.setTransform({});
}

void hideHint(plat::ImageView& hint) {
  hint.layer().removeAllAnimations();
  hint.setHidden(true);
  hint.setTransform({});
}

// The bubbles that send the player to the room's desk end, with a hand on the desk button. The backboard stands
// nearer the door: the room brings it into view itself.
bool leadsToTheDesk(std::string_view key, const BHProfile& player) {
  return key == "lets_grow" || key == "check_out_map" || (key == "check_out_rack" && player.miners() < 1);
}

void dashboardTutorialRemoveHand(BHHand& hand) {
  if (hand.isShown()) hand.hide();
}

}  // namespace

void BHDashboardViewController::handleBubbleText(const std::shared_ptr<BHTutorialBubbleText>& text) {
  if (!text) {
    if (facebookHintHand && !facebookHintHand->isHidden())
      hideHint(*facebookHintHand);
    else if (arrowHintHand)
      hideHint(*arrowHintHand);
    hideTutorialBubble(tutorialBubble, {});
    tutorialBubble.reset();
    dashboardTutorialRemoveHand(*rightHand);
    dashboardTutorialRemoveHand(*leftTopHand);
    updateForRoom();
    return;
  }
  showTutorialBubble(text);
  const std::string_view key = keyOf(*text);
  const BHProfile& player = *BHProfile::user();
  // Each bubble puts its own hand on a control: one left from the bubble before would ask for a tap that no longer
  // moves the lesson on (the desk button's, once the pots it led to are in view).
  for (const auto& hand : {rightHand, leftHand, leftTopHand}) dashboardTutorialRemoveHand(*hand);
  // The hand's offsets from its style's place at the target, given the target's size.
  auto pointAt = [](BHHand& hand, const std::shared_ptr<plat::View>& target, auto offset) {
    if (!target) return;
    const plat::Point by = offset(target->bounds().size);
    hand.show(*target, by.x, by.y);
  };
  if (among(kAccountKeys, key) && facebookHintHand) {
    showHint(*facebookHintHand);
    bobHintHand(*facebookHintHand);
  } else if (among(kDoorKeys, key) && arrowHintHand) {
    showHint(*arrowHintHand);
    bobHintHand(*arrowHintHand);
  } else if (leadsToTheDesk(key, player)) {
    pointAtTheDeskButton();
  } else if (key == "need_seeds" || key == "buy_in_the_shop" || key == "buy_pot") {
    pointAt(*leftHand, shopButton, [](plat::Size size) { return plat::Point{-0.5 * size.width, 0}; });
  } else if (key == "tap_the_leaf") {
    // Two thirds in from the bar's end (a third in, the pause button under that end lay over the hand), and half
    // way up: on its lower edge the finger rested on the room under the bar.
    pointAt(*leftTopHand, xpBackgroundView, [](plat::Size size) {
      return plat::Point{-2 * size.width / 3, -size.height / 2};
    });
  } else if (key == "stop_by_friends") {
    // Over the button's own column: beside it, on a phone, the hand lay over Ted and the pots.
    pointAt(*rightHand, friendsButton, [](plat::Size size) { return plat::Point{-size.width, 0}; });
  } else if (key == "vip_greeting_2") {
    pointAt(*leftTopHand, pauseButton, [](plat::Size size) { return plat::Point{-size.width / 10, 0}; });
  } else if (arrowHintHand) {
    hideHint(*arrowHintHand);
  }
  updateForRoom();
}

void BHDashboardViewController::pointAtTheDeskButton() {
  if (!scrollToTopButton) return;
  // The finger in the button's middle: at its corner, the hand stood over the room beside it, where a tap does
  // nothing.
  const plat::Size size = scrollToTopButton->bounds().size;
  rightHand->show(*scrollToTopButton, -size.width / 2, size.height / 2);
}

void BHDashboardViewController::lessonsThingInSight(bool inSight) {
  const bool onTheDesk = rightHand->isShown() && rightHand->superview() == scrollToTopButton.get();
  if (inSight) {
    if (onTheDesk) rightHand->hide();
    return;
  }
  const auto& said = tutorialBubble ? tutorialBubble->bubbleText : nullptr;
  if (!onTheDesk && said && leadsToTheDesk(keyOf(*said), *BHProfile::user())) pointAtTheDeskButton();
}

// The arrow points along the room to the door at its right end: at the screen's right edge, half way down, or as
// near there as it hides nothing the player reads or taps (the counters, the clients at the door and their words,
// the bubble that explains it, the buttons of the bottom row).
int64_t BHDashboardViewController::placeScrollArrow() {
  // Most bubbles show no arrow, and a bubble comes back after every client's screen while its step waits.
  if (!scrollArrowView || scrollArrowView->isHidden()) return 0;
  const int64_t before = framesLookedAt_;
  plat::View& arrow = *scrollArrowView;
  const plat::Size size = arrow.bounds().size;
  const plat::Rect screen = view().bounds();
  // Up or down by at most a quarter of the screen, else further left, within the screen's right half.
  const plat::Rect preferred{{screen.size.width - kBubbleGap - size.width, screen.size.height / 2 - size.height / 2},
                             size};
  const double furthestLeft = std::max(0.0, preferred.midX() - screen.size.width / 2);
  const double furthestUpOrDown = screen.size.height / 4;
  // Every place tried lies within this, a gap wider all round: only what reaches into it can stand in the way, and
  // the places are tried against those few frames alone (a call is made at each bubble and each client's words).
  const plat::Rect tried = plat::Rect{{preferred.minX() - furthestLeft, preferred.minY() - furthestUpOrDown},
                                      {size.width + furthestLeft, size.height + 2 * furthestUpOrDown}}
                               .insetBy(-kBubbleGap, -kBubbleGap);
  std::vector<plat::Rect> inTheWay;
  const auto keep = [&](const plat::Rect& frame) {
    if (frame.intersects(tried)) inTheWay.push_back(frame);
    return false;
  };
  const auto keepInSight = [&](const plat::View* v) {
    if (!v || !v->superview() || v->isHidden()) return;
    ++framesLookedAt_;
    keep(v->convert(v->bounds(), &view()));
  };
  keepInSight(tutorialBubble.get());
  for (const plat::View* button :
       std::initializer_list<const plat::View*>{scrollToBottomButton.get(), giftButton.get(), shopButton.get()})
    keepInSight(button);
  if (auto room = delegate.lock()) {
    for (const auto& [door, figure] : room->roomClientViews()) {
      if (!figure) continue;
      keepInSight(figure.get());
      keepInSight(figure->doorTextView.get());
    }
  }
  anyControlFrame(false, keep);
  const auto clear = [&](const plat::Rect& at) {
    return screen.contains(at) && std::ranges::none_of(inTheWay, [&](const plat::Rect& r) {
             ++framesLookedAt_;
             return r.intersects(at);
           });
  };
  for (double left = 0; preferred.midX() - left > screen.size.width / 2; left += kBubbleGap) {
    for (double step = 0; step <= furthestUpOrDown; step += kBubbleGap) {
      for (const double dy : {-step, step}) {
        const plat::Rect at = preferred.offsetBy(-left, dy);
        if (!clear(at)) continue;
        arrow.setFrame(at);
        return framesLookedAt_ - before;
      }
    }
  }
  arrow.setFrame(preferred);
  return framesLookedAt_ - before;
}

void BHDashboardViewController::bobHintHand(plat::ImageView& hand) {
  const double dx = &hand == facebookHintHand.get() ? 4 : -4;
  plat::anim::animate({.duration = 0.5, .repeat = true, .autoreverse = true},
                      [&hand, dx] { hand.setTransform(plat::AffineTransform::translation(dx, -4)); });
}

void BHDashboardViewController::showTutorialBubble(const std::shared_ptr<BHTutorialBubbleText>& text) {
  if (tutorialBubble && tutorialBubble->superview() && tutorialBubble->bubbleText == text) return;
  auto old = tutorialBubble;
  tutorialBubble = BHTutorialBubble::make(text);
  std::weak_ptr<BHDashboardViewController> weak =
      std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  hideTutorialBubble(old, [weak] {
    if (auto self = weak.lock()) self->presentTutorialBubble(self->tutorialBubble);
  });
}

void BHDashboardViewController::hideTutorialBubble(const std::shared_ptr<BHTutorialBubble>& bubble,
                                                   std::function<void()> completion) {
  if (scrollArrowView) scrollArrowView->setHidden(true);
  dashboardTutorialRemoveHand(*bubbleHand);
  if (!bubble) {
    if (completion) completion();
    return;
  }
  bubble->setUserInteractionEnabled(false);
  plat::anim::animate(
      {.duration = 0.2}, [&bubble] { bubble->setAlpha(0); },
      // The fade holds the bubble weakly, as the bubble's own layer keeps the fade.
      [faded = std::weak_ptr(bubble), completion = std::move(completion)](bool) {
        if (auto gone = faded.lock(); gone && gone->superview()) {
          if (gone->bubbleText) logPopUpGone(bubblePopUpName(*gone->bubbleText));
          gone->removeFromSuperview();
        }
        if (completion) completion();
      });
}

void BHDashboardViewController::presentTutorialBubble(const std::shared_ptr<BHTutorialBubble>& bubble) {
  // A bubble that follows one still on its way in comes once, though both fades before it end by presenting it.
  if (!bubble || !bubble->bubbleText || !isViewLoaded() || bubble->superview()) return;
  BHSoundManager::shared().play(BHSound::SpeechBubbleShown);
  if (scrollArrowView && among(kDoorKeys, keyOf(*bubble->bubbleText))) scrollArrowView->setHidden(false);
  bubble->setUserInteractionEnabled(false);
  bubble->setTransform(plat::AffineTransform::scale(0.01, 0.01));
  placeTutorialBubble(*bubble);
  // Under the bottom row, whose buttons carry the hands that point at them: the bubble above them would hide the
  // very hand its text is about.
  if (scrollToTopButton && scrollToTopButton->superview() == &view())
    view().insertSubviewBelow(bubble, *scrollToTopButton);
  else
    view().addSubview(bubble);
  std::weak_ptr<BHDashboardViewController> weak =
      std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  plat::anim::animateSpring(
      {.duration = 0.5}, 0.5, 0.5,
      [this, &bubble] {
        bubble->setTransform({});
        placeTutorialBubble(*bubble);
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->tutorialBubbleShown();
      });
}

void BHDashboardViewController::placeTutorialBubble(BHTutorialBubble& bubble) {
  // Placed by its centre, which the growing scale leaves where it is.
  const plat::View* ted = tedView.get();
  const plat::View* tedParent = ted ? ted->superview() : nullptr;
  const plat::Size size = bubble.bounds().size;
  const double x = ted ? ted->center().x : 0;
  double bottom =
      (ted ? ted->frame().minY() + kBubbleOverlap : kBubbleOverlap) + (tedParent ? tedParent->frame().minY() : 0);
  // Above what the lesson points at where it would cover it: the pots it talks about and the hands it shows,
  // with what they point at. Never up under the counters and buttons along the top, where its close button would
  // no longer take a tap.
  const std::vector<plat::Rect> pointedAt = lessonTargets(bubble);
  for (bool lifted = true; lifted;) {
    lifted = false;
    const plat::Rect at{{x - size.width / 2, bottom - size.height}, size};
    for (const plat::Rect& target : pointedAt) {
      const double above = target.minY() - kBubbleGap;
      const plat::Rect raised{{at.minX(), above - size.height}, size};
      if (at.intersects(target) && above < bottom && raised.minY() >= 0 && !coversTop(raised)) {
        bottom = above;
        lifted = true;
        break;
      }
    }
  }
  bubble.setCenter({x, bottom - size.height / 2});
}

std::vector<plat::Rect> BHDashboardViewController::lessonTargets(const BHTutorialBubble& bubble) {
  std::vector<plat::Rect> found;
  plat::Window* window = view().window();
  if (!window) return found;
  const auto shown = [](const plat::View& v) {
    for (const plat::View* in = &v; in; in = in->superview())
      if (in->isHidden() || in->alpha() <= 0) return false;
    return true;
  };
  const auto add = [&](const plat::View& v) { found.push_back(v.convert(v.bounds(), &view())); };
  const std::function<void(plat::View&)> walk = [&](plat::View& v) {
    if (v.isDescendant(bubble) || v.isHidden()) return;
    if (auto* hand = dynamic_cast<BHHand*>(&v); hand && hand->isShown() && shown(*hand)) {
      add(*hand);
      if (hand->superview()) add(*hand->superview());
    } else if (auto* pot = dynamic_cast<BHPotCell*>(&v); pot && shown(pot->potView())) {
      add(pot->potView());
    }
    for (const auto& sub : v.subviews()) walk(*sub);
  };
  walk(*window);
  return found;
}

void BHDashboardViewController::tutorialBubbleShown() {
  if (!tutorialBubble) return;
  // The room shows its hands for the bubble as it comes: the bubble steps clear of them.
  placeTutorialBubble(*tutorialBubble);
  const std::string_view key = tutorialBubble->bubbleText ? keyOf(*tutorialBubble->bubbleText) : "";
  const BHLevel level = BHProfile::user()->level();
  if ((level == BHLevel::Tutorial && among(kTapKeysTutorial, key)) ||
      (level == BHLevel::Shop && among(kTapKeysShop, key))) {
    // The finger on the bubble's close cross, the hand above the bubble (the left hand's finger is its picture's
    // lower right corner): hanging from the bubble's corner, it lay over the buttons of the bottom row, the door
    // button, which the bubble does not talk about.
    const auto cross = tutorialBubble->closeButton.lock();
    const plat::Point at = cross ? cross->frame().center() : tutorialBubble->bounds().center();
    bubbleHand->show(*tutorialBubble, at.x - bubbleHand->bounds().size.width, at.y);
  }
  placeScrollArrow();
  // A bubble the player cannot close only talks: it stands over the room, often over the very pot it asks the
  // player to tap, so touches pass through it.
  const bool closeable = tutorialBubble->bubbleText && tutorialBubble->bubbleText->closeable;
  tutorialBubble->setUserInteractionEnabled(closeable);
  if (tutorialBubble->bubbleText) {
    const auto cross = tutorialBubble->closeButton.lock();
    logPopUpShown(bubblePopUpName(*tutorialBubble->bubbleText), closeable ? cross.get() : nullptr);
  }
}
