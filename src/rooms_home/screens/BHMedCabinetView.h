#pragma once
// The medicine cabinet on the weed room's wall: one shelf picture per product, fuller as the stock grows
// ("med_" + the product's key + "_" + a count, 0 being an empty shelf). Blunts fill two shelves.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BHEdible.h"
#include "platform/view/ImageView.h"

class BHMedCabinetView : public plat::View {
 public:
  BHMedCabinetView();
  explicit BHMedCabinetView(const plat::Rect& frame);

  std::shared_ptr<plat::ImageView> backImageView, frontImageView, bluntImageView, moreBluntImageView,
      spacecakeImageView, tinctureImageView, waxImageView, rosinImageView, chocolateImageView, crystalImageView,
      goldbluntImageView;

  // The product's shelf for `count`; products the cabinet has no shelf for change nothing, and a count with no
  // picture (below 0) leaves the shelf without one.
  void update(int64_t count, BHEdible product);

 private:
  void setup();
};
