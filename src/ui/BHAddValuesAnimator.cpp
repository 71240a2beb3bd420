#include "ui/BHAddValuesAnimator.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "app/BHAppWindow.h"
#include "catalogue/BHConfig.h"
#include "platform/draw/Text.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "ui/BHOutlineLabel.h"

namespace {

constexpr double kRise = 75;
constexpr double kUnlimited = std::numeric_limits<double>::max();

plat::Window* appWindow() { return BHAppWindow::shared().window().get(); }

std::shared_ptr<BHOutlineLabel> makeLabel(const plat::Font& font, plat::Color color) {
  auto label = std::make_shared<BHOutlineLabel>(plat::Rect{});
  label->setAlignment(plat::TextAlignment::Center);
  label->setFont(font);
  label->setTextColor(color);
  return label;
}

// The label takes the outlined text's size plus 5 points each way, keeping its origin.
void sizeToOutlinedText(BHOutlineLabel& label, const std::string& text) {
  plat::TextAttributes attributes;
  attributes.font = label.font();
  attributes.strokeWidth = 12;
  plat::Rect measured = plat::boundingRect(plat::AttributedString(text, attributes), {kUnlimited, kUnlimited},
                                           {.lineFragmentOrigin = false, .fontLeading = true});
  label.setFrame({label.frame().origin, {std::ceil(measured.size.width) + 5, std::ceil(measured.size.height) + 5}});
}

void placeAt(BHOutlineLabel& label, plat::Point center) {
  label.setCenter({std::round(center.x), std::round(center.y)});
}

// Up 75 points and out in 3 s after 0.2 s; the labels leave the window at the end.
void riseAndFade(std::vector<std::shared_ptr<BHOutlineLabel>> labels, std::function<void()> done) {
  plat::anim::animate(
      {.duration = 3.0, .delay = 0.2, .curve = plat::Curve::EaseIn},
      [labels] {
        for (const auto& label : labels) {
          plat::Rect frame = label->frame();
          frame.origin.y -= kRise;
          label->setFrame(frame);
          label->setAlpha(0);
        }
      },
      [done = std::move(done)](bool) { done(); });
}

void riseAndFade(const std::shared_ptr<BHOutlineLabel>& label) {
  // Weak: the window holds the label until the fade, which the label's layer holds, removes it.
  riseAndFade({label}, [weak = std::weak_ptr(label)] {
    if (auto shown = weak.lock()) shown->removeFromSuperview();
  });
}

std::string signedAmount(int64_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

const plat::Font& BHAddValuesAnimator::font() { return BHConfig::blackFont18(); }

void BHAddValuesAnimator::animateValues(int64_t xp, int64_t cash, int64_t weed, int64_t alienWeed, int64_t energy,
                                        int64_t coins) {
  plat::Window* window = appWindow();
  if (!window) return;
  struct Kind {
    int64_t amount;
    const char* postfix;
    const plat::Color& color;
  };
  // This order, not the parameters', sets where each label stands on the circle.
  const Kind kinds[] = {
      {xp, "xp", BHConfig::xpGreen()},
      {weed, "weed", BHConfig::weedGreen()},
      {alienWeed, "alien weed", BHConfig::alienWeedPink()},
      {cash, "cash", BHConfig::cashYellow()},
      {energy, "energy", BHConfig::energyBlue()},
      {coins, "coins", BHConfig::coinsOrange()},
  };
  auto values = std::make_shared<std::vector<Value>>();
  for (const Kind& kind : kinds) {
    if (kind.amount == 0) continue;
    values->push_back({.value = kind.amount,
                       .prefix = kind.amount >= 0 ? "+" : "",
                       .postfix = kind.postfix,
                       .color = kind.color,
                       .label = {},
                       .font = font()});
  }
  if (values->empty()) return;

  size_t n = values->size();
  double radius = n > 1 ? 70 : 0;
  plat::Size screen = window->frame().size;
  std::vector<std::shared_ptr<BHOutlineLabel>> labels;
  for (size_t i = 0; i < n; ++i) {
    Value& record = (*values)[i];
    std::string text = record.prefix + std::to_string(record.value) + " " + record.postfix;
    auto label = makeLabel(record.font, record.color);
    sizeToOutlinedText(*label, text);
    label->setText(text);
    // The first label stands below the centre (y points down), the others follow clockwise.
    double angle = 2 * std::numbers::pi / double(n) * double(i) + std::numbers::pi / 2;
    placeAt(*label, {radius * std::cos(angle) + screen.width * 0.5, radius * std::sin(angle) + screen.height * 0.5});
    window->addSubview(label);
    record.label = label;
    labels.push_back(label);
  }
  riseAndFade(std::move(labels), [values] {
    for (Value& record : *values) {
      if (auto label = record.label.lock()) label->removeFromSuperview();
      record.label.reset();
    }
  });
}

void BHAddValuesAnimator::animateItems(int64_t value, int count, std::string_view postfix) {
  plat::Window* window = appWindow();
  if (!window) return;
  plat::Size screen = window->frame().size;
  // A negative amount reads "-5", like the labels of animateValues.
  std::string text = signedAmount(value) + std::string(postfix) + " xp";
  for (int i = 1; i <= count; ++i) {
    auto label = makeLabel(font(), BHConfig::xpGreen());
    sizeToOutlinedText(*label, text);
    label->setText(text);
    double h = label->frame().size.height;
    placeAt(*label, {screen.width * 0.5, screen.height * 0.5 + 70 + h / 1.6 * i});
    window->addSubview(label);
    riseAndFade(label);
  }
}

void BHAddValuesAnimator::animateText(std::string text, plat::Color color, const plat::Font& font) {
  plat::Window* window = appWindow();
  if (!window) return;
  auto label = makeLabel(font, color);
  label->setText(std::move(text));
  label->setLineBreakMode(plat::LineBreak::Clip);
  label->setNumberOfLines(0);
  label->sizeToFit();
  plat::Rect bounds = label->bounds();
  label->setFrame({label->frame().origin, {std::ceil(bounds.size.width) + 5, std::ceil(bounds.size.height) + 5}});
  plat::Size screen = window->frame().size;
  placeAt(*label, {screen.width * 0.5, screen.height * 0.5});
  window->addSubview(label);
  riseAndFade(label);
}
