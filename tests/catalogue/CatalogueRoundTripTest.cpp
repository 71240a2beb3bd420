// Every catalogue enum: distinct raw values that lead back to their case.
#include <gtest/gtest.h>

#include "catalogue/BHAvatarType.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHEdible.h"
#include "catalogue/BHIngredient.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHVinyl.h"
#include "catalogue/CatalogueTableTest.h"
#include "catalogue/JukeboxSound.h"
#include "progression/BHSingleLevelAchievement.h"

namespace {

template <class E>
class CatalogueRoundTrip : public ::testing::Test {};

using CatalogueEnums =
    ::testing::Types<BHRoom, BHPortalState, BHItem, BHWeedType, BHBackyardWeedType, BHBasementWeedType, BHAlienWeedType,
                     BHWeedPotType, BHAlienPotType, BHWeedFertilizerType, BHAlienFertilizerType, BHBoosterType,
                     BHWeedState, BHAlienWeedState, BHBackyardWeedState, BHBackyardUWeedState, BHWateringBottleType,
                     BHHighItem, BHCustomizeCType, BHCustomize, BHVinyl, BHVinylAction, JukeboxSound, BHAvatarType,
                     BHLevel, BHEdible, BHIngredient, BHSingleLevelAchievement>;
TYPED_TEST_SUITE(CatalogueRoundTrip, CatalogueEnums);

TYPED_TEST(CatalogueRoundTrip, EveryCaseComesBackFromItsRawValue) { catalogue_test::expectRoundTrip<TypeParam>(); }

}  // namespace
