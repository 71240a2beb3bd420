// A waiting client's figure: the picture keeps its shape against the right edge, and a tap runs the room's
// action with the figure.
#include "clients/BHRoomClientView.h"

#include <gtest/gtest.h>

#include "support/GameTest.h"

namespace {

class BHRoomClientViewTest : public testing_support::GameTest {};

TEST_F(BHRoomClientViewTest, ThePictureFillsTheHeightAgainstTheRightEdge) {
  struct Case {
    std::optional<plat::Size> picture;
    plat::Rect frame;
    plat::Rect button;
    double baseWidth;
  };
  for (const Case& c : {Case{plat::Size{400, 200}, {{0, 0}, {300, 100}}, {{100, 0}, {200, 100}}, 221},
                        Case{plat::Size{60, 100}, {{10, 10}, {300, 200}}, {{180, 0}, {120, 200}}, 132},
                        // 100 x 1.1 is a little above 110 in double precision.
                        Case{std::nullopt, {{0, 0}, {300, 100}}, {{200, 0}, {100, 100}}, 111}}) {
    BHRoomClientView figure(BHClient::Bob, {});
    figure.clientButton->setButtonImage(c.picture ? plat::Image::placeholder("client", *c.picture) : nullptr);
    figure.setFrame(c.frame);
    EXPECT_EQ(figure.clientButton->frame(), c.button);
    EXPECT_EQ(figure.clientButton->baseWidth, c.baseWidth);
    EXPECT_EQ(figure.clientButton->imageSize, c.button.size);
  }
}

TEST_F(BHRoomClientViewTest, EveryChangeOfTheFrameLaysThePictureOutAgain) {
  BHRoomClientView figure(BHClient::Bob, {});
  figure.clientButton->setButtonImage(plat::Image::placeholder("client", {100, 100}));
  figure.setFrame({{0, 0}, {300, 100}});
  figure.setFrame({{0, 0}, {150, 50}});
  EXPECT_EQ(figure.clientButton->frame(), (plat::Rect{{100, 0}, {50, 50}}));
}

TEST_F(BHRoomClientViewTest, ATapRunsTheActionWithTheFigureWhenThereIsOne) {
  BHRoomClientView silent(BHClient::Bob, {});
  silent.clientButton->sendActions(plat::ControlEvent::TouchUpInside);

  const BHRoomClientView* tapped = nullptr;
  BHRoomClientView figure(BHClient::Jane, [&](BHRoomClientView& view) { tapped = &view; });
  EXPECT_EQ(figure.client, BHClient::Jane);
  EXPECT_FALSE(figure.doorTextView);
  figure.clientButton->sendActions(plat::ControlEvent::TouchUpInside);
  EXPECT_EQ(tapped, &figure);
}

}  // namespace
