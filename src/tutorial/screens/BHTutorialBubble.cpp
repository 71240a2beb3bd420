#include "tutorial/BHTutorialBubble.h"

#include <cmath>
#include <limits>
#include <vector>

#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "platform/draw/Image.h"
#include "platform/draw/Text.h"
#include "platform/view/Storyboard.h"
#include "profile/BHApplicationState.h"
#include "tutorial/BHTutorialEvents.h"

namespace {

constexpr double kTextWidth = 220;
constexpr double kLeftMargin = 14, kRightMargin = 14, kTopMargin = 15, kTutorialBubbleBottomMargin = 33;
// The close disc reaches 26 points into the card from its right edge, beside the first line: a closeable card is
// that much wider (and a little more), so the line's last word stays clear of it.
constexpr double kCloseableRightMargin = 30;
constexpr double kLeafOffset = 55;
constexpr double kCornerRadius = 14, kBorderWidth = 2;
constexpr int64_t kTutorialBubbleApplicationActive = 0;

// The interface file: a white rounded card with a wrapping label, a close cross in a dark disc at its top right
// corner and a leaf under the text. The larger close area is the card itself: the hand the lessons put on a bubble
// to be tapped points at the card, and a tap anywhere on it closes it. make() sizes the card to its text.
void defineNibOnce() {
  if (plat::Nibs::exists(BHTutorialBubble::nibName())) return;
  plat::Nibs::define(std::string(BHTutorialBubble::nibName()), [](const std::any&) {
    auto bubble = std::make_shared<BHTutorialBubble>();
    bubble->setFrame({{0, 0}, {248, 80}});
    bubble->setBackgroundColor(plat::Color::white());
    bubble->layer().setCornerRadius(kCornerRadius);
    bubble->layer().setBorderWidth(kBorderWidth);
    bubble->layer().setBorderColor(plat::Color::rgb255(60, 53, 53));
    bubble->setAccessibilityId("tutorial.bubble");

    // The card inside the border, drawn as white as the bubble under it.
    auto card = std::make_shared<plat::Button>(bubble->bounds().insetBy(kBorderWidth, kBorderWidth));
    card->setBackgroundColor(plat::Color::white());
    card->layer().setCornerRadius(kCornerRadius - kBorderWidth);
    card->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
    card->setAccessibilityId("tutorial.bubble.closeBig");
    bubble->addSubview(card);

    auto label = std::make_shared<plat::Label>(plat::Rect{{kLeftMargin, kTopMargin}, {220, 24}});
    label->setFont(font(BHFont::HometownHero, 20));
    label->setTextColor(plat::Color::rgb255(36, 33, 33));
    label->setNumberOfLines(0);
    label->setLineBreakMode(plat::LineBreak::WordWrap);
    label->setAccessibilityId("tutorial.bubble.text");
    bubble->addSubview(label);

    auto leaf = std::make_shared<plat::ImageView>(plat::Image::namedOrPlaceholder("tutorial_bubble_leaf", {28, 22}));
    leaf->setFrame({{69, 52}, {28, 22}});
    leaf->setAutoresizing(plat::autoresize::FlexibleTopMargin);
    leaf->setAccessibilityId("tutorial.bubble.leaf");
    bubble->addSubview(leaf);

    auto close = std::make_shared<plat::Button>(plat::Rect{{222, -8}, {34, 34}});
    close->setBackgroundColor(plat::Color::rgb255(60, 53, 53));
    close->layer().setCornerRadius(17);
    close->setTitle("\u00d7");
    close->setTitleColor(plat::Color::white());
    close->setAutoresizing(plat::autoresize::FlexibleLeftMargin);
    close->setAccessibilityId("tutorial.bubble.close");
    bubble->addSubview(close);

    for (const auto& button : {card, close}) {
      button->addAction(bubble.get(), "closeAction:", plat::ControlEvent::TouchUpInside,
                        [weak = std::weak_ptr<BHTutorialBubble>(bubble)](plat::Control&) {
                          if (auto owner = weak.lock()) owner->closeAction();
                        });
    }
    bubble->textLabel = label;
    bubble->leafView = leaf;
    bubble->closeButton = close;
    bubble->closeBigButton = card;
    return std::vector<plat::ViewPtr>{bubble};
  });
}

}  // namespace

std::shared_ptr<BHTutorialBubble> BHTutorialBubble::make(std::shared_ptr<BHTutorialBubbleText> bubbleText) {
  defineNibOnce();
  auto views = plat::Nibs::instantiate(nibName());
  auto bubble = views.empty() ? nullptr : std::dynamic_pointer_cast<BHTutorialBubble>(views.front());
  if (!bubble || !bubbleText) return nullptr;
  bubble->bubbleText = std::move(bubbleText);
  bubble->layout();
  const bool closeable = bubble->bubbleText->closeable;
  for (const auto& outlet : {bubble->closeButton, bubble->closeBigButton}) {
    if (auto button = outlet.lock()) button->setHidden(!closeable);
  }
  if (bubble->bubbleText->disappearing) {
    applicationStateSubject()
        .publisher()
        .receiveOnMain()
        .sink([weak = std::weak_ptr<BHTutorialBubble>(bubble)](int64_t state) {
          auto owner = weak.lock();
          if (owner && state == kTutorialBubbleApplicationActive) owner->startCountdown();
        })
        .storeIn(bubble->cancellables);
    bubble->startCountdown();
  }
  return bubble;
}

BHTutorialBubble::~BHTutorialBubble() {
  if (timer) timer->invalidate();
}

bool BHTutorialBubble::pointInside(plat::Point point, const plat::TouchEvent* event) const {
  if (plat::View::pointInside(point, event)) return true;
  auto close = closeButton.lock();
  return close && !close->isHidden() && close->frame().contains(point);
}

void BHTutorialBubble::layout() {
  auto label = textLabel.lock();
  const std::string text = bubbleText->text();
  plat::TextAttributes attributes;
  attributes.font = label ? label->font() : font(BHFont::HometownHero, 20);
  if (label) {
    label->setText("");
    label->setText(text);
  }
  const plat::Rect measured =
      plat::boundingRect(plat::AttributedString(text, attributes), {kTextWidth, std::numeric_limits<double>::max()},
                         {.lineFragmentOrigin = true});
  const double w = measured.size.width, h = measured.size.height;
  const double rightMargin = bubbleText->closeable ? kCloseableRightMargin : kRightMargin;
  setFrame({frame().origin,
            {std::ceil(w + kLeftMargin + rightMargin), std::ceil(h + kTopMargin + kTutorialBubbleBottomMargin)}});
  if (label) label->setFrame({{kLeftMargin, kTopMargin}, {std::ceil(w), std::ceil(h)}});
  if (auto leaf = leafView.lock()) {
    plat::Rect leafFrame = leaf->frame();
    leafFrame.origin.x = frame().size.width * 0.5 - kLeafOffset;
    leaf->setFrame(leafFrame);
  }
}

void BHTutorialBubble::startCountdown() {
  if (timer) timer->invalidate();
  const double seconds = bubbleText ? bubbleText->disappearingTime : 4.0;
  timer = plat::Timer::schedule(seconds, false,
                                [](plat::Timer&) { sendTutorialEvent(BHTutorialEvent::Kind::BubbleDisappear); });
}

void BHTutorialBubble::closeAction() {
  if (timer) timer->invalidate();
  BHSoundManager::shared().play(BHSound::Tap);
  sendTutorialEvent(BHTutorialEvent::Kind::BubbleClose);
}
