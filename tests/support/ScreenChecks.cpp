#include "support/ScreenChecks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/core/Bundle.h"
#include "platform/draw/Image.h"
#include "platform/view/Label.h"
#include "platform/view/Render.h"

namespace testing_support {

namespace {

// Half a point of rounding in the text measures.
constexpr double kSlack = 0.5;

bool isControl(plat::Role role) {
  switch (role) {
    case plat::Role::Button:
    case plat::Role::Control:
    case plat::Role::Slider:
    case plat::Role::Switch:
    case plat::Role::TextField: return true;
    default: return false;
  }
}

}  // namespace

void eachShown(plat::View& view, const std::function<void(plat::View&)>& visit) {
  if (!showsItself(view)) return;
  visit(view);
  for (const auto& sub : view.subviews()) eachShown(*sub, visit);
}

bool paintsSomething(plat::View& view) {
  plat::ImagePtr picture = plat::Renderer::snapshot(view, 1);
  if (!picture) return false;
  const size_t count = size_t(picture->pixelWidth()) * size_t(picture->pixelHeight());
  for (size_t i = 0; i < count; ++i) {
    if ((picture->pixels()[i] >> 24) != 0) return true;
  }
  return false;
}

bool opaqueWithin(plat::View& view, double inset) {
  plat::ImagePtr picture = plat::Renderer::snapshot(view, 1);
  if (!picture) return false;
  const int margin = int(std::ceil(inset));
  for (int y = margin; y < picture->pixelHeight() - margin; ++y) {
    for (int x = margin; x < picture->pixelWidth() - margin; ++x) {
      if ((picture->pixels()[size_t(y) * size_t(picture->pixelWidth()) + size_t(x)] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

std::vector<std::string> blankControls(plat::View& root) {
  root.layoutIfNeeded();
  std::vector<std::string> blank;
  eachShown(root, [&](plat::View& view) {
    if (isControl(view.role()) && !paintsSomething(view)) blank.push_back(view.accessibilityId());
  });
  return blank;
}

std::vector<std::string> clippedTexts(plat::View& root) {
  root.layoutIfNeeded();
  std::vector<std::string> clipped;
  eachShown(root, [&](plat::View& view) {
    auto* label = dynamic_cast<plat::Label*>(&view);
    if (!label || label->text().empty()) return;
    const plat::Size room = label->bounds().size;
    // One line may run as wide as it likes; more lines wrap at the frame's width.
    const double width = label->numberOfLines() == 1 ? INFINITY : room.width;
    const plat::Size needed = label->sizeThatFits({width, INFINITY});
    if (needed.width > room.width + kSlack || needed.height > room.height + kSlack) clipped.push_back(label->text());
  });
  return clipped;
}

std::set<std::string> blankPictures(const plat::LogCapture& log) {
  // Each name the list gives, and whether it stands for every name that starts with it ("name*": a set of frames).
  std::vector<std::pair<std::string, bool>> noCard;
  std::ifstream list(plat::Bundle::main().root() / "images" / "no-card.txt");
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line.front() == '#') continue;
    const bool set = line.ends_with('*');
    noCard.emplace_back(set ? line.substr(0, line.size() - 1) : line, set);
  }
  static constexpr std::string_view kMissing = "image: no picture named \"";
  std::set<std::string> blank;
  for (const auto& line : log.lines()) {
    if (!line.message.starts_with(kMissing)) continue;
    std::string name = line.message.substr(kMissing.size());
    if (!name.empty() && name.back() == '"') name.pop_back();
    if (std::ranges::none_of(noCard, [&](const auto& known) {
          return known.second ? name.starts_with(known.first) : name == known.first;
        }))
      blank.insert(std::move(name));
  }
  return blank;
}

}  // namespace testing_support
