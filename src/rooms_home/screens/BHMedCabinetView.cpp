#include "rooms_home/BHMedCabinetView.h"

#include <algorithm>
#include <array>

#include "platform/draw/Image.h"

namespace {

// The shelves inside the cabinet, top to bottom, as fractions of its height.
constexpr std::array<double, 5> kShelfTops{0.08, 0.26, 0.44, 0.62, 0.8};
constexpr double kShelfHeight = 0.16;

plat::ImagePtr shelfImage(BHEdible product, int64_t count) {
  return plat::Image::named("med_" + std::string(key(product)) + "_" + std::to_string(count));
}

}  // namespace

BHMedCabinetView::BHMedCabinetView() { setup(); }

BHMedCabinetView::BHMedCabinetView(const plat::Rect& frame) : plat::View(frame) { setup(); }

void BHMedCabinetView::setup() {
  const plat::Size size = bounds().size;
  auto add = [&](std::string id, plat::Rect frame) {
    auto view = std::make_shared<plat::ImageView>(frame);
    view->setAccessibilityId("medCabinet." + id);
    addSubview(view);
    return view;
  };
  backImageView = add("back", bounds());
  backImageView->setImage(plat::Image::named("med_cabinet_back"));
  // Two products share a shelf: left and right halves.
  auto shelf = [&](std::string id, size_t row, bool right) {
    const double w = size.width * 0.42;
    return add(std::move(id),
               {{size.width * (right ? 0.52 : 0.06), size.height * kShelfTops[row]}, {w, size.height * kShelfHeight}});
  };
  bluntImageView = shelf("blunt", 0, false);
  moreBluntImageView = shelf("moreBlunt", 0, true);
  spacecakeImageView = shelf("spacecake", 1, false);
  chocolateImageView = shelf("chocolate", 1, true);
  tinctureImageView = shelf("tincture", 2, false);
  waxImageView = shelf("wax", 2, true);
  rosinImageView = shelf("rosin", 3, false);
  crystalImageView = shelf("crystal", 3, true);
  goldbluntImageView = shelf("goldblunt", 4, false);
  frontImageView = add("front", bounds());
  frontImageView->setImage(plat::Image::named("med_cabinet_front"));
  frontImageView->setUserInteractionEnabled(false);
}

void BHMedCabinetView::update(int64_t count, BHEdible product) {
  switch (product) {
    case BHEdible::blunt:
      bluntImageView->setImage(shelfImage(product, std::min<int64_t>(count, 9)));
      moreBluntImageView->setImage(count < 10 ? nullptr : shelfImage(product, std::min<int64_t>(count - 9, 9)));
      return;
    case BHEdible::spacecake:
    case BHEdible::chocolate:
    case BHEdible::crystal: {
      auto& shelf = product == BHEdible::spacecake   ? spacecakeImageView
                    : product == BHEdible::chocolate ? chocolateImageView
                                                     : crystalImageView;
      shelf->setImage(shelfImage(product, std::min<int64_t>(count, 11)));
      return;
    }
    case BHEdible::rosin:
    case BHEdible::tincture:
    case BHEdible::wax:
    case BHEdible::goldblunt: {
      auto& shelf = product == BHEdible::rosin      ? rosinImageView
                    : product == BHEdible::tincture ? tinctureImageView
                    : product == BHEdible::wax      ? waxImageView
                                                    : goldbluntImageView;
      shelf->setImage(shelfImage(product, std::min<int64_t>(count, 9)));
      return;
    }
    default: return;
  }
}
