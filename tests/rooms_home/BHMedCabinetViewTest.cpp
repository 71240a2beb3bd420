// The medicine cabinet's shelves fill with the stock of each product.
#include "rooms_home/BHMedCabinetView.h"

#include <gtest/gtest.h>

#include "platform/draw/Image.h"
#include "support/GameTest.h"

namespace rooms_test {
namespace {

class BHMedCabinetViewTest : public testing_support::GameTest {};

std::string named(const plat::ImageView& view) { return view.image() ? view.image()->name() : "none"; }

TEST_F(BHMedCabinetViewTest, ShelvesShowTheCountUpToTheirLastPicture) {
  struct Case {
    BHEdible product;
    int64_t count;
    std::string shelf, second;
  };
  BHMedCabinetView cabinet(plat::Rect{{0, 0}, {80, 110}});
  for (const Case& c :
       {Case{BHEdible::blunt, 9, "med_blunt_9", "none"}, Case{BHEdible::blunt, 10, "med_blunt_9", "med_blunt_1"},
        Case{BHEdible::blunt, 25, "med_blunt_9", "med_blunt_9"}, Case{BHEdible::blunt, 0, "med_blunt_0", "none"},
        Case{BHEdible::blunt, -1, "none", "none"}, Case{BHEdible::spacecake, 11, "med_spacecake_11", ""},
        Case{BHEdible::spacecake, 40, "med_spacecake_11", ""}, Case{BHEdible::wax, 12, "med_wax_9", ""},
        Case{BHEdible::crystal, 0, "med_crystal_0", ""}}) {
    cabinet.update(c.count, c.product);
    const auto& shelf = c.product == BHEdible::blunt       ? *cabinet.bluntImageView
                        : c.product == BHEdible::spacecake ? *cabinet.spacecakeImageView
                        : c.product == BHEdible::wax       ? *cabinet.waxImageView
                                                           : *cabinet.crystalImageView;
    EXPECT_EQ(named(shelf), c.shelf) << key(c.product) << " " << c.count;
    if (c.product == BHEdible::blunt) {
      EXPECT_EQ(named(*cabinet.moreBluntImageView), c.second) << c.count;
    }
  }
  cabinet.update(5, BHEdible::ice);
  EXPECT_EQ(named(*cabinet.crystalImageView), "med_crystal_0") << "a product without a shelf changes nothing";
}

}  // namespace
}  // namespace rooms_test
