// The basement's view tree. The room is drawn on two pieces of 320 x 480 points side by side and scaled by the
// screen's height; its objects ride on the background layer, so they move with it as the pots scroll. The
// window and the client at it stay on screen, at the right above the pots.
#include <cmath>

#include "platform/view/Screen.h"
#include "platform/view/ScrollView.h"
#include "rooms_home/BHBasementViewController.h"
#include "ui/BHTouchContainers.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kBasementLayoutPieceWidth = 320;
constexpr double kBasementLayoutPieceHeight = 480;
constexpr int kBasementLayoutPieces = 2;
constexpr double kBasementLayoutPotsTop = 280;
constexpr double kBasementLayoutPotsHeight = 200;
// The width the dashboard's right column of controls takes, in points before scaling.
constexpr double kDashboardColumn = 70;

}  // namespace

void BHBasementViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::RootView<plat::View>>(screen);
  root->setAccessibilityId("basement");
  root->setBackgroundColor(plat::Color::black());
  const double s = uiFactors.heightScale;
  auto at = [s](double x, double y, double w, double h) -> plat::Rect { return {{x * s, y * s}, {w * s, h * s}}; };

  topScrollView = placedSubview<plat::ScrollView>(*root, root->bounds(), "basement.layer");
  topScrollView->setShowsIndicators(false);
  topScrollView->setBounces(false);
  auto wall = placedSubview<plat::View>(
      *topScrollView, at(0, 0, kBasementLayoutPieceWidth * kBasementLayoutPieces, kBasementLayoutPieceHeight),
      "basement.wall");
  topScrollView->setContentSize(wall->frame().size);
  backgroundScrollViews = {topScrollView};
  backgroundViews = {wall};
  for (int i = 0; i < kBasementLayoutPieces; ++i) {
    auto piece = placedSubview<plat::ImageView>(
        *wall, at(kBasementLayoutPieceWidth * i, 0, kBasementLayoutPieceWidth, kBasementLayoutPieceHeight),
        "basement.room." + std::to_string(i));
    piece->setImage(plat::Image::namedOrPlaceholder("basement_" + std::to_string(i + 1), piece->bounds().size));
  }

  exitDoorImageView = placedSubview<plat::ImageView>(*wall, at(10, 70, 78, 190), "basement.door");
  exitDoorImageView->setImage(plat::Image::namedOrPlaceholder("basement_door_1", exitDoorImageView->bounds().size));
  backView = placedSubview<plat::View>(*wall, exitDoorImageView->frame(), "basement.door.touch");

  hashiendaView = std::make_shared<BHHashiendaView>(at(96, 40, 80, 110));
  hashiendaView->setAccessibilityId("basement.hashienda");
  wall->addSubview(hashiendaView);

  // Along the wall the two lines: ice maker, washing machine and bucket, then sieve and press.
  struct Placed {
    DeviceType type;
    plat::Rect frame;
  };
  for (const Placed& placed :
       {Placed{DeviceType::icemaker, at(186, 96, 74, 110)}, Placed{DeviceType::bubblehash, at(262, 110, 96, 120)},
        Placed{DeviceType::bubblehashpot, at(360, 150, 80, 90)}, Placed{DeviceType::hash, at(444, 120, 84, 110)},
        Placed{DeviceType::hashpress, at(530, 100, 84, 130)}}) {
    auto view = std::make_shared<BHDeviceView>(placed.frame);
    view->setTag(rawValue(placed.type));
    view->setAccessibilityId("basement.device." + std::string(key(placed.type)));
    view->addProgressView();
    wall->addSubview(view);
    deviceViews.push_back(view);
    if (placed.type == DeviceType::bubblehashpot) bucketSlider = view->addSwipableView();
    if (placed.type == DeviceType::hash) {
      hashSlider = view->addSwipableView();
      hashFlyView = placedSubview<BHHashFlyView>(*view, view->bounds(), "basement.hashfly");
      hashFlyView->setUserInteractionEnabled(false);
    }
  }
  hand1View = placedSubview<plat::View>(*wall, at(262, 110, 40, 40), "basement.hand1");
  hand2View = placedSubview<plat::View>(*wall, at(444, 120, 40, 40), "basement.hand2");
  for (const auto& anchor : {hand1View, hand2View}) anchor->setUserInteractionEnabled(false);

  placedSubview<plat::View>(
      *root, {{0, kBasementLayoutPotsTop * s}, {screen.size.width, kBasementLayoutPotsHeight * s}}, "basement.plants");

  // The window and its client stand over the room's right part, outside the scrolling wall, and left of the
  // dashboard's column of watering cans, which would otherwise take the taps meant for the client.
  // The area spans from the left edge so that the figure's phrase has room beside it.
  const double windowLeft = 0;
  const double windowRight = screen.size.width - std::round(kDashboardColumn * uiFactors.widthScale);
  windowCommonView = placedSubview<plat::View>(*root, {{windowLeft, 150 * s}, {windowRight - windowLeft, 110 * s}},
                                               "basement.windowArea");
  windowCommonView->setUserInteractionEnabled(false);
  const double windowSide = 100 * s;
  windowImage = placedSubview<BHBasementWindow>(*windowCommonView,
                                                {{windowCommonView->bounds().size.width - windowSide - 6,
                                                  (windowCommonView->bounds().size.height - windowSide) / 2},
                                                 {windowSide, windowSide}},
                                                "basement.window");
  windowImage->setImage(plat::Image::namedOrPlaceholder(windowImage->ClosedImageName, windowImage->bounds().size));
  // The figure stands above the pots, out of the plants' reach: it takes its own taps, and the rest of the
  // window area lets touches through to the room.
  auto clients = placedSubview<BHNoTouchView>(*root, windowCommonView->frame(), "basement.clients");
  clientsContainer = clients;
  const double pickerScale = s * uiFactors.iPadFactor;
  recipePicker = BHRecipePicker::make("basement.picker", {58 * pickerScale, 83 * pickerScale});
  recipePicker->playsHaptic = false;
  recipeElementPickerView = recipePicker->view;
  setView(root);
}
