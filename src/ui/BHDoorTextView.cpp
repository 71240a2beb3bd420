#include "ui/BHDoorTextView.h"

#include <cmath>
#include <functional>
#include <vector>

#include "catalogue/BHConfig.h"
#include "platform/draw/Text.h"
#include "platform/view/Storyboard.h"

namespace {

// The interface files of the four bubbles: a white rounded card with a wrapping label and a hidden close
// button in its top-right corner. The label's place is set by updateText.
template <class Bubble>
void defineNib() {
  plat::Nibs::define(std::string(Bubble::nibName()), [](const std::any&) {
    auto bubble = std::make_shared<Bubble>();
    bubble->setFrame({{0, 0}, {120, 44}});
    bubble->setBackgroundColor(plat::Color::white());
    bubble->layer().setCornerRadius(12);
    bubble->layer().setBorderWidth(1);
    bubble->layer().setBorderColor(plat::Color::rgb255(60, 53, 53));
    bubble->setAccessibilityId("door.bubble");

    auto label = std::make_shared<plat::Label>(plat::Rect{{10, 10}, {100, 20}});
    label->setFont(font(BHFont::DinProBold, 13));
    label->setTextColor(plat::Color::rgb255(36, 33, 33));
    label->setNumberOfLines(0);
    label->setLineBreakMode(plat::LineBreak::WordWrap);
    label->setAccessibilityId("door.bubble.text");
    bubble->addSubview(label);

    auto close = std::make_shared<plat::Button>(plat::Rect{{96, -8}, {24, 24}});
    close->setTitle("x");
    close->setAutoresizing(plat::autoresize::FlexibleLeftMargin);
    close->setHidden(true);
    close->setAccessibilityId("door.bubble.close");
    bubble->addSubview(close);

    bubble->textLabel = label;
    bubble->closeButton = close;
    return std::vector<plat::ViewPtr>{bubble};
  });
}

void defineNibsOnce() {
  if (plat::Nibs::exists(BHDoorTextView::nibName())) return;
  defineNib<BHDoorTextView>();
  defineNib<BHDoorTextBottomView>();
  defineNib<BHDoorTextViewFlipped>();
  defineNib<BHRVDoorTextView>();
}

}  // namespace

std::shared_ptr<BHDoorTextView> BHDoorTextView::loadFromNib(std::string_view nibName, std::optional<std::string> text) {
  defineNibsOnce();
  auto views = plat::Nibs::instantiate(nibName);
  if (views.empty()) return nullptr;
  auto bubble = std::dynamic_pointer_cast<BHDoorTextView>(views.front());
  if (!bubble) return nullptr;
  bubble->text = std::move(text);
  bubble->updateText();
  return bubble;
}

void BHDoorTextView::awakeFromBuild() {
  View::awakeFromBuild();
  if (auto label = textLabel.lock()) font = label->font();
  updateText();
}

void BHDoorTextView::updateText() {
  auto label = textLabel.lock();
  if (label) {
    label->setFont(font.value_or(plat::Font::system(17)));  // a label's own default font
    label->setText(text.value_or(""));
  }
  if (!text) return;

  plat::TextAttributes attributes;
  attributes.font = font.value_or(plat::Font::system(15));
  plat::Rect measured =
      plat::boundingRect(plat::AttributedString(*text, attributes), {maxWidth, std::numeric_limits<double>::max()},
                         {.lineFragmentOrigin = true});
  double w = measured.size.width, h = measured.size.height;
  plat::EdgeInsets m = customOffset.value_or(textInsets());
  setFrame({frame().origin, {std::ceil(m.right + m.left + w), std::ceil(m.bottom + m.top + h)}});
  if (label) label->setFrame({{m.left, m.top}, {std::ceil(w + 2), std::ceil(h + 2)}});
}
