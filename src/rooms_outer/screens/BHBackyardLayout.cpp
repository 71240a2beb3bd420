// The backyard laid out in code: a wide scene of sky and lawn that moves behind the beds, the room's objects
// standing on it, and the beds' strip along the bottom of the screen with one spray over each bed. Sizes are
// drawn for a 667-point-high screen and follow the screen's height.
#include <algorithm>
#include <cmath>

#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "plants/BHBackyardViewController.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "platform/view/ScrollView.h"
#include "profile/BHProfile.h"
#include "rooms_outer/BHBackyardRoomViewController.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kBackyardLayoutDesignHeight = 667;
// The scene's width at the design height; never less than one and a half screens.
constexpr double kDesignWidth = 1090, kLeastWidthInScreens = 1.5;
// The beds take the lower part of the screen, from this fraction of its height down.
constexpr double kPlantsTop = 0.52;
constexpr double kLawnTop = 0.4;
constexpr double kLabelHeight = 24, kLabelFontSize = 14;
// A spray stands over the top of its bed.
constexpr double kSprayHeightFraction = 0.45;

std::shared_ptr<plat::ImageView> backyardLayoutPicture(plat::View& parent, const plat::Rect& frame,
                                                       const std::string& id, const std::string& image) {
  auto view = placedSubview<plat::ImageView>(parent, frame, id);
  // An empty name is a view whose picture comes later (the spaceship's smoke and light), not a missing picture.
  if (!image.empty()) view->setImage(plat::Image::named(image));
  view->setContentMode(plat::ContentMode::AspectFit);
  view->setUserInteractionEnabled(true);
  return view;
}

std::shared_ptr<BHOutlineLabel> backyardLayoutOutlinedLabel(plat::View& parent, const plat::Rect& frame,
                                                            const std::string& id) {
  auto text = placedSubview<BHOutlineLabel>(parent, frame, id);
  text->setFont(font(BHFont::DinProBold, kLabelFontSize));
  text->setTextColor(plat::Color::white());
  text->setAlignment(plat::TextAlignment::Center);
  text->setAdjustsFontSizeToFitWidth(true);
  text->setMinimumScaleFactor(0.5);
  text->setUserInteractionEnabled(false);
  return text;
}

// The dark box under an object that holds the time still to go.
std::shared_ptr<plat::View> timeBox(plat::View& parent, const plat::Rect& frame, const std::string& id,
                                    std::shared_ptr<BHOutlineLabel>& text) {
  auto box = placedSubview<plat::View>(parent, frame, id);
  box->setBackgroundColor(plat::Color::black(0.55));
  box->layer().setCornerRadius(frame.size.height / 2);
  box->setUserInteractionEnabled(false);
  text = backyardLayoutOutlinedLabel(*box, box->bounds(), id + ".label");
  return box;
}

}  // namespace

void BHBackyardRoomViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  const double w = screen.size.width, h = screen.size.height;
  auto root = std::make_shared<plat::RootView<plat::View>>(screen);
  root->setBackgroundColor(colorFromHexString("8fd3f0"));

  auto layer = std::make_shared<plat::ScrollView>(root->bounds());
  layer->setAccessibilityId("backyard.layer");
  layer->setShowsIndicators(false);
  layer->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  root->addSubview(layer);
  auto scene = std::make_shared<plat::View>(plat::Rect{
      {0, 0}, {std::ceil(std::max(w * kLeastWidthInScreens, kDesignWidth * h / kBackyardLayoutDesignHeight)), h}});
  scene->setAccessibilityId("backyard.scene");
  scene->setBackgroundColor(colorFromHexString("8fd3f0"));
  layer->addSubview(scene);
  auto lawn = placedSubview<plat::View>(*scene, {{0, h * kLawnTop}, {scene->bounds().size.width, h * (1 - kLawnTop)}},
                                        "backyard.lawn");
  lawn->setBackgroundColor(colorFromHexString("5f9e3c"));
  lawn->setUserInteractionEnabled(false);
  backgroundScrollViews = {layer};
  backgroundViews = {scene};
  layoutObjects(*scene, h);

  auto plantsHost =
      placedSubview<plat::View>(*root, {{0, h * kPlantsTop}, {w, h * (1 - kPlantsTop)}}, "backyard.plants");
  plantsHost->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleTopMargin);

  // One spray per bed of the shown profile, moved over its bed as the beds scroll.
  const size_t beds = BHProfile::current()->backyardWeedPots().size();
  for (size_t i = 0; i < beds; ++i) {
    auto spray = placedSubview<plat::ImageView>(*root, {{0, 0}, {100, 80}}, "backyard.spray" + std::to_string(i));
    spray->setContentMode(plat::ContentMode::AspectFit);
    spray->setUserInteractionEnabled(false);
    wateringViews.push_back(spray);
  }
  setView(root);
}

void BHBackyardRoomViewController::layoutObjects(plat::View& scene, double height) {
  const double k = height / kBackyardLayoutDesignHeight;
  auto at = [k](double x, double y, double width, double tall) {
    return plat::Rect{{x * k, y * k}, {width * k, tall * k}};
  };
  const double label = kLabelHeight * k;

  signView = backyardLayoutPicture(scene, at(18, 250, 70, 90), "backyard.sign", "backyard_sign");
  backSignHint = backyardLayoutPicture(scene, at(40, 200, 30, 30), "backyard.signHint", "hint_arrow");
  backSignHint->setHidden(true);
  backSignHint->setUserInteractionEnabled(false);

  hoseReelView = backyardLayoutPicture(scene, at(100, 280, 60, 60), "backyard.hoseReel", "hose_reel");
  hoseView = backyardLayoutPicture(scene, at(150, 318, 110, 22), "backyard.hose", "hose");
  hoseView->setUserInteractionEnabled(false);
  sprinklerHint = backyardLayoutPicture(scene, at(115, 230, 30, 30), "backyard.sprinklerHint", "hint_arrow");
  sprinklerHint->setHidden(true);
  sprinklerHint->setUserInteractionEnabled(false);

  weedMachineView =
      backyardLayoutPicture(scene, at(470, 150, 120, 130), "backyard.weedMachine", "backyard_weed_machine");
  weedMachineBorderView =
      backyardLayoutPicture(scene, weedMachineView->frame(), "backyard.weedMachine.border", "weed_machine_border");
  weedMachineBorderView->setUserInteractionEnabled(false);
  const plat::Rect machine = weedMachineView->frame();
  weedMachineCashLabel = backyardLayoutOutlinedLabel(
      scene, {{machine.origin.x, machine.origin.y - label}, {machine.size.width, label}}, "backyard.weedMachine.cash");
  weedMachineTimeView = timeBox(
      scene, {{machine.origin.x + machine.size.width * 0.15, machine.maxY() + 2}, {machine.size.width * 0.7, label}},
      "backyard.weedMachine.time", weedMachineTimeLabel);

  auto boost = [&](BoostViews& views, const plat::Rect& frame, const std::string& id, const std::string& image) {
    views.object = backyardLayoutPicture(scene, frame, "backyard." + id, image);
    views.border = backyardLayoutPicture(scene, frame, "backyard." + id + ".border", id + "_border");
    views.border->setUserInteractionEnabled(false);
    views.highLabel = backyardLayoutOutlinedLabel(
        scene, {{frame.origin.x - 10 * k, frame.origin.y - 2 * label}, {frame.size.width + 20 * k, label}},
        "backyard." + id + ".high");
    views.xpLabel = backyardLayoutOutlinedLabel(
        scene, {{frame.origin.x - 10 * k, frame.origin.y - label}, {frame.size.width + 20 * k, label}},
        "backyard." + id + ".xp");
    views.timeView = timeBox(scene, {{frame.origin.x, frame.maxY() + 2}, {frame.size.width, label}},
                             "backyard." + id + ".time", views.timeLabel);
  };
  boost(tiki, at(280, 140, 70, 140), "tiki", "tiki");
  boost(bbqGrill, at(370, 215, 90, 80), "bbq_grill", "bbq_grill_1");

  deweederView = backyardLayoutPicture(scene, at(235, 282, 40, 60), "backyard.deweeder", "deweeder");
  deweederView->setUserInteractionEnabled(false);
  androidView = backyardLayoutPicture(scene, at(805, 275, 50, 70), "backyard.android", "android");
  androidInfoView = backyardLayoutPicture(scene, at(840, 235, 40, 40), "backyard.androidInfo", "android_info");

  ufoPadImageView = backyardLayoutPicture(scene, at(610, 285, 150, 50), "backyard.ufoPad", "backyard_ufo_pad_rays");
  ufoPadInfoView = backyardLayoutPicture(scene, at(750, 210, 50, 60), "backyard.ufoPadInfo", "ufo_pad_info");
  spaceshipContainerView = placedSubview<plat::View>(scene, at(630, 130, 110, 170), "backyard.spaceship");
  const plat::Size ship = spaceshipContainerView->bounds().size;
  spaceshipSmokeImageView = backyardLayoutPicture(
      *spaceshipContainerView, {{-ship.width * 0.2, ship.height * 0.7}, {ship.width * 1.4, ship.height * 0.35}},
      "backyard.spaceship.smoke", "");
  spaceshipSmokeImageView->setHidden(true);
  spaceshipSmokeImageView->setUserInteractionEnabled(false);
  spaceshipLightImageView = backyardLayoutPicture(
      *spaceshipContainerView, {{ship.width * 0.25, ship.height * 0.62}, {ship.width * 0.5, ship.height * 0.25}},
      "backyard.spaceship.light", "");
  spaceshipLightImageView->setHidden(true);
  spaceshipLightImageView->setUserInteractionEnabled(false);
  spaceshipChassisImageView =
      backyardLayoutPicture(*spaceshipContainerView, {{0, ship.height * 0.55}, {ship.width, ship.height * 0.3}},
                            "backyard.spaceship.chassis", "spaceship_chassis");
  spaceshipChassisImageView->setUserInteractionEnabled(false);
  spaceshipImageView = backyardLayoutPicture(*spaceshipContainerView, {{0, 0}, {ship.width, ship.height * 0.65}},
                                             "backyard.spaceship.body", "spaceship");

  busView = backyardLayoutPicture(scene, at(890, 190, 170, 150), "backyard.bus", "bus_closed");
  const plat::Rect bus = busView->frame();
  rvDoorImageView =
      backyardLayoutPicture(scene,
                            {{bus.origin.x + bus.size.width * 0.62, bus.origin.y + bus.size.height * 0.35},
                             {bus.size.width * 0.25, bus.size.height * 0.5}},
                            "backyard.rvDoor", "");
  rvDoorImageView->setUserInteractionEnabled(false);

  chameleonView = BHChameleonView::fromNib(at(0, 0, 180, 90));
  scene.addSubview(chameleonView);
}

void BHBackyardRoomViewController::placeWateringViews() {
  auto beds = plants();
  if (!beds || !beds->collectionView) return;
  auto& collection = *beds->collectionView;
  for (size_t i = 0; i < wateringViews.size(); ++i) {
    auto& spray = *wateringViews[i];
    const auto cell = collection.frameForItem({0, static_cast<int>(i)});
    if (!cell) {
      spray.setHidden(true);
      continue;
    }
    const plat::Rect bed = view().convertFrom(*cell, &collection);
    const double tall = bed.size.height * kSprayHeightFraction;
    spray.setHidden(false);
    spray.setFrame({{bed.origin.x, bed.origin.y}, {bed.size.width, tall}});
    view().bringSubviewToFront(spray);
  }
}
