// The locker room's view tree. The room is drawn on two pieces of 320 x 480 points side by side and scaled by
// the screen's height; its objects ride on the background layer, so they move with it as the plants scroll.
#include "catalogue/BHConfig.h"
#include "platform/core/Dispatch.h"
#include "platform/view/Screen.h"
#include "platform/view/ScrollView.h"
#include "platform/view/ViewController.h"
#include "rooms_outer/BHLockerRoomViewController.h"
#include "ui/BHTouchContainers.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kLockerRoomLayoutPieceWidth = 320;
constexpr double kLockerRoomLayoutPieceHeight = 480;
constexpr int kLockerRoomLayoutPieces = 2;
constexpr int kLights = 3;
constexpr double kLockerRoomLayoutPotsTop = 250;
constexpr double kLockerRoomLayoutPotsHeight = 200;
// Point size of the ball's labels before the screen's width scale.
constexpr double kBallLabelSize = 12;

}  // namespace

void BHLockerRoomViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::RootView<plat::View>>(screen);
  root->setAccessibilityId("locker");
  root->setBackgroundColor(plat::Color::black());
  const double s = uiFactors.heightScale;
  auto at = [s](double x, double y, double w, double h) -> plat::Rect { return {{x * s, y * s}, {w * s, h * s}}; };

  auto layer = placedSubview<plat::ScrollView>(*root, root->bounds(), "locker.layer");
  layer->setShowsIndicators(false);
  layer->setBounces(false);
  auto wall = placedSubview<plat::View>(
      *layer, at(0, 0, kLockerRoomLayoutPieceWidth * kLockerRoomLayoutPieces, kLockerRoomLayoutPieceHeight),
      "locker.wall");
  layer->setContentSize(wall->frame().size);
  backgroundScrollViews = {layer};
  backgroundViews = {wall};

  auto image = [&](plat::Rect frame, const std::string& id, const std::string& picture = {}) {
    auto view = placedSubview<plat::ImageView>(*wall, frame, "locker." + id);
    if (!picture.empty()) view->setImage(plat::Image::namedOrPlaceholder(picture, frame.size));
    return view;
  };
  for (int i = 0; i < kLockerRoomLayoutPieces; ++i)
    roomViews.push_back(
        image(at(kLockerRoomLayoutPieceWidth * i, 0, kLockerRoomLayoutPieceWidth, kLockerRoomLayoutPieceHeight),
              "room." + std::to_string(i)));

  doorView = image(at(14, 96, 80, 176), "door", "locker_door");
  doorView->setHighlightedImage(plat::Image::namedOrPlaceholder("locker_door_highlighted", doorView->bounds().size));
  doorTouchView = placedSubview<plat::View>(*wall, doorView->frame(), "locker.door.touch");
  posterView = image(at(160, 56, 64, 88), "poster");
  portalView = std::make_shared<BHPortalView>(at(236, 46, 110, 140));
  portalView->setAccessibilityId("locker.portal");
  wall->addSubview(portalView);
  hoodooImageView = image(at(108, 52, 40, 56), "hoodoo", "hoodoo");
  translatorView = image(at(166, 158, 52, 40), "translator", "translator");
  dabRigView = image(at(300, 150, 40, 60), "dabrig", "dab_rig");
  alienVaporizerView = image(at(344, 140, 36, 70), "vaporizer", "alien_vaporizer");
  plasmagunImageView = image(at(520, 40, 60, 32), "plasmagun", "plasmagun");

  alienWeedCapsuleImageView = image(at(443, 72, 26, 46), "capsule", "alien_weed_capsule");
  alienSafeImageView = image(at(420, 118, 72, 88), "safe", "alien_weed_safe_1");
  alienSafeImageView->setHighlightedImage(
      plat::Image::namedOrPlaceholder("alien_weed_safe_highlighted", alienSafeImageView->bounds().size));
  alienWeedHeap = image(at(378, 212, 70, 46), "heap");
  heapPan_ = std::make_shared<plat::PanGesture>();
  heapPan_->addAction(plat::weakly(
      self(), [](BHLockerRoomViewController& room, plat::GestureRecognizer& pan) { room.dragAlienWeedAction(pan); }));
  alienWeedHeap->addGestureRecognizer(heapPan_);

  ballBorderView = image(at(504, 126, 68, 68), "ball.border", "ball_border");
  ballView = image(at(510, 132, 56, 56), "ball", "ball");
  auto label = [&](plat::View& parent, plat::Rect frame, const std::string& id) {
    auto made = placedSubview<BHOutlineLabel>(parent, frame, "locker." + id);
    made->setFont(BHConfig::blackFont12().withSize(kBallLabelSize));
    made->setAlignment(plat::TextAlignment::Center);
    made->setTextColor(plat::Color::white());
    return made;
  };
  ballHighLabel = label(*wall, at(480, 88, 116, 18), "ball.high");
  ballXPLabel = label(*wall, at(480, 106, 116, 18), "ball.xp");
  ballTimeView = placedSubview<plat::View>(*wall, at(498, 196, 80, 20), "locker.ball.time");
  ballTimeView->setBackgroundColor(plat::Color::black().withAlpha(0.5));
  ballTimeLabel = label(*ballTimeView, ballTimeView->bounds(), "ball.time.label");

  chameleonView = BHChameleonView::fromNib(at(262, 196, 84, 54));
  wall->addSubview(chameleonView);

  for (int i = 0; i < kLights; ++i) {
    const double width = kLockerRoomLayoutPieceWidth * kLockerRoomLayoutPieces / kLights;
    decorViews.push_back(image(at(width * i, 2, width, 36), "light." + std::to_string(i)));
  }

  // The pots stand on the floor, below the objects on the wall.
  placedSubview<plat::View>(*root,
                            {{0, kLockerRoomLayoutPotsTop * s}, {screen.size.width, kLockerRoomLayoutPotsHeight * s}},
                            "locker.plants");
  // The figures reach above the plants, out of their hit test: they take their own taps, and the rest of the
  // strip lets touches through to the room.
  auto clients = placedSubview<BHNoTouchView>(*root, {{0, 110 * s}, {screen.size.width, 220 * s}}, "locker.clients");
  clientsContainer = clients;
  setView(root);
}
