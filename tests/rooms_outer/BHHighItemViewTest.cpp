// The spacebar's gift box: its type by picture name, and a picture with its border that fill the view.
#include "rooms_outer/BHHighItemView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Image.h"
#include "support/GameTest.h"

namespace {

class BHHighItemViewTest : public testing_support::GameTest {};

TEST_F(BHHighItemViewTest, TypesAreKnownByTheirPictureNamesOnly) {
  for (HighItemType type : allCases<HighItemType>()) EXPECT_EQ(fromRaw<HighItemType>(rawValue(type)), type);
  EXPECT_EQ(allCases<HighItemType>().size(), 6u);
  EXPECT_EQ(fromRaw<HighItemType>("gift_christmas_box_3"), HighItemType::gift3);
  EXPECT_EQ(fromRaw<HighItemType>("none"), HighItemType::none);
  for (const char* unknown : {"gift_christmas_box_6", "gift_christmas_box_0", "gift3", "GIFT_CHRISTMAS_BOX_1", ""})
    EXPECT_EQ(fromRaw<HighItemType>(unknown), std::nullopt) << unknown;
}

TEST_F(BHHighItemViewTest, AViewMadeInCodeHasNoPicturesUntilItWakes) {
  BHHighItemView gift(plat::Rect(10, 20, 80, 60));
  EXPECT_EQ(gift.type, HighItemType::none);
  EXPECT_EQ(gift.sizeType, 0);
  gift.type = HighItemType::gift2;
  gift.updateImages();
  EXPECT_EQ(gift.imageView, nullptr);
  EXPECT_TRUE(gift.subviews().empty());
}

TEST_F(BHHighItemViewTest, TheBorderLiesOverThePictureAndBothFillTheView) {
  BHHighItemView gift(plat::Rect(10, 20, 80, 60));
  gift.awakeFromBuild();
  ASSERT_EQ(gift.subviews().size(), 2u);
  EXPECT_EQ(gift.subviews()[0], gift.imageView);
  EXPECT_EQ(gift.subviews()[1], gift.borderView);
  EXPECT_EQ(gift.imageView->image(), nullptr);

  gift.type = HighItemType::gift4;
  gift.updateImages();
  ASSERT_NE(gift.imageView->image(), nullptr);
  ASSERT_NE(gift.borderView->image(), nullptr);
  EXPECT_EQ(gift.imageView->image()->name(), "gift_christmas_box_4");
  EXPECT_EQ(gift.borderView->image()->name(), "gift_christmas_box_4_border");

  // Each picture keeps where it stands and takes the view's size.
  gift.imageView->setFrame(plat::Rect(5, 5, 1, 1));
  gift.setFrame(plat::Rect(0, 0, 120, 90));
  gift.layoutIfNeeded();
  EXPECT_EQ(gift.imageView->frame(), plat::Rect(5, 5, 120, 90));
  EXPECT_EQ(gift.borderView->frame(), plat::Rect(0, 0, 120, 90));

  gift.type = HighItemType::none;
  gift.updateImages();
  EXPECT_EQ(gift.imageView->image(), nullptr) << "no picture is named none";
  EXPECT_EQ(gift.borderView->image(), nullptr);
}

}  // namespace
