// The backyard's spaceship: fuel offered when missing, spent once, used up at lift-off, and the flight to the
// spacebar; a friend's ship flies without fuel.
#include <gtest/gtest.h>

#include "rooms_outer/BHBackyardFixture.h"
#include "ui/BHAlertView.h"

namespace backyard_test {
namespace {

class BHBackyardSpaceshipTest : public BackyardFixture {
 protected:
  void SetUp() override {
    BackyardFixture::SetUp();
    BHProfile::user()->addItem(BHItem::UfoPad);
    BHProfile::user()->addItem(BHItem::Spaceship);
  }
  static bool ready() { return BHProfile::current()->ediblesContainer->spaceshipReady; }
  plat::Button* fuelButton() const { return dynamic_cast<plat::Button*>(room->view().find("backyard.fuel")); }
};

TEST_F(BHBackyardSpaceshipTest, WithoutACrystalThePickerOffersOneAtHalfAlphaAndSpendsNothing) {
  showBackyard();
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "spaceship");
  ASSERT_TRUE(tapItem(room->spaceshipImageView));
  app.advance(0.3);
  auto* button = fuelButton();
  ASSERT_NE(button, nullptr) << "the fuel picker opened";
  EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
  auto* count = dynamic_cast<BHOutlineLabel*>(button->find("backyard.fuel.count"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "1");
  EXPECT_EQ(room->tempIngredient, BHIngredient::crystal);

  button->sendActions(plat::ControlEvent::TouchUpInside);
  app.advance(0.3);
  EXPECT_NE(app.find(BHAlertView::kAlertId), nullptr) << "the missing-ingredient alert";
  EXPECT_EQ(room->pickerView->superview(), nullptr);
  EXPECT_FALSE(ready());
  EXPECT_EQ(BHProfile::user()->spacebarVisitCount(), 0);
}

TEST_F(BHBackyardSpaceshipTest, TheHypervapeEngineBurnsOneAlienWeed) {
  BHProfile::user()->addNewCustomize(BHCustomize::hypervapeEngine);
  BHProfile::user()->setFreeAlienWeed(3);
  showBackyard();
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "rasta_spaceship");
  ASSERT_TRUE(tapItem(room->spaceshipImageView));
  app.advance(0.3);
  ASSERT_NE(fuelButton(), nullptr);
  EXPECT_DOUBLE_EQ(fuelButton()->alpha(), 1);
  fuelButton()->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(BHProfile::user()->totalAlienWeed(), 2);
  EXPECT_TRUE(ready());
  app.advance(1.2);
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "rasta_spaceship_on") << "fuelled once the icon has dropped in";
}

TEST_F(BHBackyardSpaceshipTest, RefuelledTheShipLaunchesUsesItsFuelAndReachesTheSpacebar) {
  BHProfile::user()->addEdible(BHEdible::crystal, 2);
  showBackyard();
  ASSERT_TRUE(tapItem(room->spaceshipImageView));
  app.advance(0.3);
  fuelButton()->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(BHProfile::user()->ediblesContainer->edibles[BHEdible::crystal], 1);
  EXPECT_TRUE(ready());
  EXPECT_TRUE(BHProfile::user()->storage().boolForKey("kSpaceship"));
  app.advance(1.2);
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "spaceship_on");

  ASSERT_TRUE(tapItem(room->spaceshipImageView));
  EXPECT_EQ(BHProfile::user()->spacebarVisitCount(), 1);
  EXPECT_TRUE(ready()) << "the fuel burns at lift-off";
  EXPECT_FALSE(room->busView->userInteractionEnabled());
  app.advance(0.3);
  EXPECT_FALSE(ready()) << "used up once the squash is over";
  EXPECT_FALSE(BHProfile::user()->storage().boolForKey("kSpaceship"));
  app.advance(3);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Backyard) << "still on the way";
  app.advance(7.5);
  EXPECT_EQ(BHProfile::current()->currentRoom(), BHRoom::Spacebar) << "the travel ends in the spacebar";
  EXPECT_EQ(BHProfile::user()->ediblesContainer->edibles[BHEdible::crystal], 1) << "one crystal a flight";
}

TEST_F(BHBackyardSpaceshipTest, AFriendsShipFliesWithoutFuel) {
  auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend"}}, true);
  BHProfile::setCurrent(pal);
  pal->addItem(BHItem::Spaceship);
  showBackyard();
  EXPECT_EQ(imageOf(*room->spaceshipImageView), "spaceship_on") << "a friend's ship shows fuelled";
  ASSERT_TRUE(tapItem(room->spaceshipImageView));
  EXPECT_EQ(fuelButton(), nullptr) << "no picker";
  app.advance(0.3);
  EXPECT_FALSE(pal->ediblesContainer->spaceshipReady);
  EXPECT_EQ(BHProfile::user()->spacebarVisitCount(), 1) << "the player's own count grows";
}

}  // namespace
}  // namespace backyard_test
