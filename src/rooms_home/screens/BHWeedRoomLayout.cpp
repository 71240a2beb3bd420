// The weed room's scene: a wall at least three screens wide behind the plants, with the items laid out on it. Sizes
// follow the screen's height; places are fractions of the wall.
#include <algorithm>

#include "plants/BHPlantsViewController.h"
#include "plants/BHWeedManager.h"
#include "platform/draw/Image.h"
#include "platform/view/Screen.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "ui/BHTouchContainers.h"

namespace {

constexpr double kWallScreens = 3.0;
constexpr double kWeedRoomLayoutDesignHeight = 667;
constexpr double kFloorTop = 0.45;
constexpr double kWallBoardScale = 0.8;

struct Wall {
  plat::View& view;
  double unit;  // points per design point

  plat::Rect at(double x, double y, double w, double h) const {
    const plat::Size size = view.bounds().size;
    return {{size.width * x, size.height * y}, {w * unit, h * unit}};
  }
};

template <class V = plat::ImageView>
std::shared_ptr<V> place(plat::View& parent, const plat::Rect& frame, std::string_view image, std::string id) {
  auto view = std::make_shared<V>(frame);
  if constexpr (std::is_base_of_v<plat::ImageView, V>) {
    if (!image.empty()) view->setImage(plat::Image::namedOrPlaceholder(image, frame.size));
  }
  view->setAccessibilityId("weedRoom." + id);
  parent.addSubview(view);
  return view;
}

std::shared_ptr<plat::Label> weedRoomLayoutLabel(plat::View& parent, const plat::Rect& frame, std::string id) {
  auto text = std::make_shared<plat::Label>();
  text->setFrame(frame);
  text->setFont(plat::Font::named("DINPro-Bold", 12));
  text->setTextColor(plat::Color::white());
  text->setAlignment(plat::TextAlignment::Center);
  text->setAccessibilityId("weedRoom." + id);
  parent.addSubview(text);
  return text;
}

// A get-high item's ready border, high and experience labels and its wait panel, laid over the item.
struct GetHighParts {
  std::shared_ptr<plat::ImageView> border;
  std::shared_ptr<plat::Label> high, xp;
  std::shared_ptr<plat::View> timeView;
  std::shared_ptr<plat::Label> timeLabel;
};

GetHighParts getHighParts(plat::View& wall, plat::View& itemView, const std::string& name) {
  GetHighParts parts;
  const plat::Rect item = itemView.frame();
  const plat::Rect around{{item.origin.x - 4, item.origin.y - 4}, {item.size.width + 8, item.size.height + 8}};
  parts.border = place(wall, around, "get_high_border", name + ".border");
  parts.border->setUserInteractionEnabled(false);
  wall.bringSubviewToFront(itemView);
  const double w = std::max(item.size.width, 90.0);
  const double x = item.origin.x + (item.size.width - w) / 2;
  parts.high = weedRoomLayoutLabel(wall, {{x, item.origin.y - 42}, {w, 20}}, name + ".high");
  parts.xp = weedRoomLayoutLabel(wall, {{x, item.origin.y - 22}, {w, 20}}, name + ".xp");
  parts.timeView = std::make_shared<plat::View>(plat::Rect{{x, item.origin.y - 24}, {w, 22}});
  parts.timeView->setBackgroundColor(plat::Color::black(0.5));
  parts.timeView->setAccessibilityId("weedRoom." + name + ".time");
  wall.addSubview(parts.timeView);
  parts.timeLabel = weedRoomLayoutLabel(*parts.timeView, {{0, 1}, {w, 20}}, name + ".time.label");
  return parts;
}

}  // namespace

void BHWeedRoomViewController::loadView() {
  const plat::Rect screen = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::RootView<plat::View>>(screen);
  root->setAccessibilityId("weedRoom");
  auto layer = std::make_shared<plat::ScrollView>(root->bounds());
  layer->setAccessibilityId("weedRoom.background");
  // The wall carries every pot slot of the shown farm on its floor: pots and wall move as one.
  const double wallWidth =
      std::max(screen.size.width * kWallScreens,
               BHPlantsViewController::contentWidth(static_cast<int>(BHWeedManager::shownPots().size())));
  auto wallView = std::make_shared<plat::View>(plat::Rect{{0, 0}, {wallWidth, screen.size.height}});
  wallView->setBackgroundColor(plat::Color::rgb255(92, 70, 60));
  layer->addSubview(wallView);
  root->addSubview(layer);
  backgroundScrollViews = {layer};
  backgroundViews = {wallView};
  const Wall wall{*wallView, screen.size.height / kWeedRoomLayoutDesignHeight};
  auto& w = *wallView;

  // The wall's panels, swapped by the wall customize; tags give their letters.
  for (int tag = 1; tag <= 7; ++tag) {
    auto panel = place(w, wall.at((tag - 1) / 7.0, 0, 0, 0), "", "wall." + std::to_string(tag));
    panel->setFrame({{w.bounds().size.width * (tag - 1) / 7.0, 0}, {w.bounds().size.width / 7.0, screen.size.height}});
    panel->setTag(tag);
    roomViews.push_back(panel);
  }

  // Left: the backyard door with its preview, the evacuation plan, the fridge, the ybox, the sofa corner.
  backyardBack = place(w, wall.at(0.01, 0.12, 96, 210), "backyard_back", "backyardBack");
  backyardDoorView = place(w, wall.at(0.01, 0.12, 96, 210), "backyard_door_1", "backyardDoor");
  chainView = place(w, wall.at(0.02, 0.3, 70, 40), "backyard_chain", "chain");
  backyardInfoView = place(w, wall.at(0.035, 0.06, 30, 30), "info_sign", "backyardInfo");
  backyardConstraints = {
      plat::Constraint::make(*backyardBack, plat::Attr::Left, &w, plat::Attr::Left, 1, backyardBack->frame().origin.x)};
  // Low enough that the lesson's hand above it stays clear of the dashboard's counters along the top.
  evacuationPlan = place(w, wall.at(0.09, 0.18, 70, 50), "", "evacuationPlan");
  fridgeView = place(w, wall.at(0.09, 0.3, 70, 150), "fridge", "fridge");
  {
    auto parts = getHighParts(w, *fridgeView, "fridge");
    fridgeBorderView = parts.border, fridgeHighLabel = parts.high, fridgeXPLabel = parts.xp;
    fridgeTimeView = parts.timeView, fridgeTimeLabel = parts.timeLabel;
  }
  yboxView = place(w, wall.at(0.315, 0.26, 70, 50), "ybox", "ybox");
  {
    auto parts = getHighParts(w, *yboxView, "ybox");
    yboxBorderView = parts.border, yboxHighLabel = parts.high, yboxXPLabel = parts.xp;
    yboxTimeView = parts.timeView, yboxTimeLabel = parts.timeLabel;
  }
  sofaView = place(w, wall.at(0.2, 0.4, 130, 70), "", "sofa");
  rastaCapView = place(w, wall.at(0.2, 0.14, 34, 24), "rasta_cap", "rastaCap");
  rastaGuitarView = place(w, wall.at(0.235, 0.1, 30, 80), "rasta_guitar", "rastaGuitar");
  rastaSignView = place(w, wall.at(0.26, 0.06, 50, 30), "rasta_sign", "rastaSign");
  rastaLionView = place(w, wall.at(0.26, 0.16, 40, 40), "rasta_lion", "rastaLion");
  phoneView = place(w, wall.at(0.3, 0.36, 24, 34), "phone", "phone");
  vaporizerView = place(w, wall.at(0.2, 0.33, 24, 40), "vaporizer", "vaporizer");
  bongView = place(w, wall.at(0.15, 0.3, 30, 50), "bong", "bong");
  // Their constants are in design points: the room base scales them to the screen at load.
  auto top = [&](plat::View& view) {
    return plat::Constraint::make(view, plat::Attr::Top, &w, plat::Attr::Top, 1,
                                  view.frame().origin.y / uiFactors.heightScale);
  };
  capTopConstraint = top(*rastaCapView);
  vapeTopConstraint = top(*vaporizerView);
  phoneTopConstraint = top(*phoneView);
  topConstraints = {capTopConstraint, vapeTopConstraint, phoneTopConstraint};
  leftLampView = place(w, wall.at(0.13, 0.02, 50, 60), "lamp_left", "leftLamp");
  weedOfFortuneImageView = place(w, wall.at(0.3, 0.08, 60, 60), "weed_of_fortune", "weedOfFortune");

  // The middle: shelves with trophies, stickers, the task board, the racks, cabinet and safe.
  shelvesView = place<plat::View>(w, wall.at(0.34, 0.06, 150, 70), "", "shelves");
  shelvesView->setBackgroundColor(plat::Color::rgb255(70, 50, 40));
  const std::array<BHTrophy, 4> shelfTrophies{BHTrophy::Smoker, BHTrophy::TrueDealer, BHTrophy::MoneyMaker,
                                              BHTrophy::Respected};
  for (size_t i = 0; i < shelfTrophies.size(); ++i) {
    auto trophy = place<BHTrophyView>(
        *shelvesView, {{8 + 35.0 * wall.unit * static_cast<double>(i), 4}, {30 * wall.unit, 40 * wall.unit}}, "",
        "trophy." + std::to_string(i));
    trophy->trophyValue = std::string(rawValue(shelfTrophies[i]));
    throphys.push_back(trophy);
  }
  stickersView = place<plat::View>(w, wall.at(0.42, 0.06, 90, 70), "", "stickers");
  stickersView->setBackgroundColor(plat::Color::rgb255(120, 100, 80));
  for (size_t i = 0; i < 4; ++i) {
    auto sticker = place<BHStickerView>(
        *stickersView,
        {{6 + 40.0 * wall.unit * static_cast<double>(i % 2), 4 + 32.0 * wall.unit * static_cast<double>(i / 2)},
         {36 * wall.unit, 28 * wall.unit}},
        "sticker_" + std::to_string(i), "sticker." + std::to_string(i));
    sticker->achievementRawValue = "sticker_" + std::to_string(i);
    stickersViews.push_back(sticker);
  }
  // The board's rows write at 10 points on a board of its design size.
  blackboardView = BHBlackboardView::make(wall.at(0.47, 0.05, BHBlackboardView::kDesignWidth * kWallBoardScale,
                                                  BHBlackboardView::kDesignHeight * kWallBoardScale));
  blackboardView->setAccessibilityId("weedRoom.blackboard");
  w.addSubview(blackboardView);
  blackboardTaskListView = blackboardView->taskListView.lock();
  blackboardTaskListView->setAccessibilityId("weedRoom.blackboard.tasks");
  blackboardRefreshButton = blackboardView->refreshButton.lock();
  blackboardRefreshButton->setAccessibilityId("weedRoom.blackboard.refresh");
  blackboardInfoView = place(w, wall.at(0.52, 0.02, 30, 30), "info_sign", "blackboardInfo");
  rightLampView = place(w, wall.at(0.55, 0.02, 50, 60), "lamp_right", "rightLamp");
  for (size_t i = 0; i < 3; ++i) {
    const char* side[] = {"left", "center", "right"};
    auto container = place<plat::View>(w, wall.at(0.34 + 0.08 * static_cast<double>(i), 0.2, 88, 116), "",
                                       "rack." + std::string(side[i]));
    auto rack = std::make_shared<BHRackView>(container->bounds());
    rack->setRestorationId(side[i]);
    container->addSubview(rack);
    racksContainers.push_back(container);
    racksViews.push_back(rack);
    rackAdsButtons.push_back(rack->adsButton);
    closeRackAdsButtons.push_back(rack->closeAdsButton);
  }
  medCabinetView = std::make_shared<BHMedCabinetView>(wall.at(0.58, 0.07, 80, 110));
  medCabinetView->setAccessibilityId("weedRoom.medCabinet");
  w.addSubview(medCabinetView);
  cabinetView = place(w, wall.at(0.58, 0.24, 80, 30), "cabinet", "cabinet");
  bestClientView = std::make_shared<BHBestClientView>(wall.at(0.62, 0.04, 60, 80));
  bestClientView->setAccessibilityId("weedRoom.bestClient");
  w.addSubview(bestClientView);
  safeView = place(w, wall.at(0.55, 0.3, 70, 80), "safe", "safe");
  safeView->setHighlightedImage(plat::Image::namedOrPlaceholder("safe_open", safeView->frame().size));
  cashHeapView = place(w, wall.at(0.5, 0.36, 60, 40), "", "cashHeap");
  weedHeapView = place(w, wall.at(0.45, 0.36, 60, 40), "", "weedHeap");
  shotgunView = place(w, wall.at(0.34, 0.19, 90, 20), "shotgun", "shotgun");
  licenceView = place(w, wall.at(0.66, 0.18, 40, 30), "license", "licence");
  fourTwentyCakeImageView = place(w, wall.at(0.27, 0.36, 40, 30), "420_cake", "fourTwentyCake");
  // Only in its season, which the room's timers decide.
  fourTwentyCakeImageView->setHidden(true);
  guestAlarmView = std::make_shared<BHGuestsAlarmView>(wall.at(0.635, 0.2, 30, 30));
  guestAlarmView->setAccessibilityId("weedRoom.guestAlarm");
  w.addSubview(guestAlarmView);
  backpackImageView = place(w, wall.at(0.62, 0.38, 44, 50), "backpack", "backpack");
  inventoryBadge = place<BHBadgeInventoryView>(*backpackImageView, {{30, -6}, {20, 20}}, "", "inventoryBadge");

  // Music: turntable, vinyl box and one pair of speakers per style.
  turntableView = place(w, wall.at(0.67, 0.28, 70, 40), "turntable", "turntable");
  turntableView->setHighlightedImage(
      plat::Image::namedOrPlaceholder("turntable_selected", turntableView->frame().size));
  vinylDiskView = std::make_shared<BHDiskRotatedView>(wall.at(0.675, 0.285, 40, 40));
  vinylDiskView->setAccessibilityId("weedRoom.vinylDisk");
  w.addSubview(vinylDiskView);
  turntableHeadView = place(w, wall.at(0.69, 0.28, 20, 30), "turntable_head", "turntableHead");
  vboxView = place(w, wall.at(0.67, 0.36, 60, 40), "vinyl_box", "vbox");
  vboxView->setHighlightedImage(plat::Image::namedOrPlaceholder("vinyl_box_selected", vboxView->frame().size));
  for (int style = 0; style <= 4; ++style) {
    for (int side = 0; side < 2; ++side) {
      auto speaker = std::make_shared<BHNewSpeakerView>(wall.at(side == 0 ? 0.645 : 0.71, 0.24, 30, 60));
      speaker->setTag(style);
      speaker->setAccessibilityId("weedRoom.speaker." + std::to_string(style) + "." + std::to_string(side));
      auto cone = place(*speaker, speaker->bounds(), "speaker_" + std::to_string(style), "speaker.cone");
      speaker->speakers = std::vector<std::shared_ptr<plat::ImageView>>{cone};
      w.addSubview(speaker);
      speakerViews.push_back(speaker);
    }
  }

  // Games and pets: the gold grinder, the basketball corner, the skaters board, the chameleon.
  goldGrinderView = place<plat::View>(w, wall.at(0.25, 0.24, 70, 70), "", "goldGrinder");
  deviceView = std::make_shared<BHDeviceView>(goldGrinderView->bounds());
  deviceView->setTag(rawValue(DeviceType::goldgrinder));
  deviceView->setAccessibilityId("weedRoom.device");
  deviceView->addProgressView();
  goldGrinderView->addSubview(deviceView);
  // Below the dashboard's counters along the top, which hid its ring on a phone.
  basketballBackboardView = BHBasketballBackboardView::fromNib(wall.at(0.74, 0.1, 70, 50));
  basketballBackboardView->setAccessibilityId("weedRoom.backboard");
  w.addSubview(basketballBackboardView);
  skatersView = place(w, wall.at(0.74, 0.2, 80, 24), "skate_board", "skaters");
  basketballGameImageView = place(w, wall.at(0.75, 0.3, 60, 60), "basketball_game", "basketballGame");
  {
    auto parts = getHighParts(w, *basketballGameImageView, "basketballGame");
    basketballGameBorderView = parts.border, basketballGameHighLabel = parts.high, basketballGameXPLabel = parts.xp;
    basketballGameTimeView = parts.timeView, basketballGameTimeLabel = parts.timeLabel;
  }
  chameleonView = BHChameleonView::fromNib(wall.at(0.21, 0.32, 60, 50));
  w.addSubview(chameleonView);
  for (const char* id : {"a", "b", "c", "d", "e"}) {
    const double x = 0.06 + 0.18 * static_cast<double>(holidayDecorViews.size());
    auto decor = place(w, wall.at(x, 0.0, 120, 30), "", "holidayDecor." + std::string(id));
    decor->setRestorationId(id);
    decor->setUserInteractionEnabled(false);
    decor->setHidden(true);
    holidayDecorViews.push_back(decor);
  }

  // Right: the doors (the clients stand there), the basement's preview and the gifts' floor.
  doorBackView = place(w, wall.at(0.84, 0.1, 90, 200), "door_back", "doorBack");
  doorBackView->setHighlightedImage(plat::Image::namedOrPlaceholder("door_back_portal", doorBackView->frame().size));
  closedDoorView = place(w, wall.at(0.84, 0.1, 90, 200), "door_closed", "closedDoor");
  doorView = place(w, wall.at(0.84, 0.1, 90, 200), "door_open", "door");
  infoView = place(w, wall.at(0.87, 0.04, 30, 30), "info_sign", "info");
  basementdoorView = place(w, wall.at(0.93, 0.14, 70, 180), "basement_door_closed", "basementDoor");
  auto basementPreview = place(w, wall.at(0.93, 0.45, 60, 30), "basement_preview", "basementPreview");
  basementConstrains = {plat::Constraint::make(*basementPreview, plat::Attr::Left, &w, plat::Attr::Left, 1,
                                               basementPreview->frame().origin.x)};
  basementPreviewLeftConstraing = basementPreview->frame().origin.x;
  giftsView = place<plat::View>(w, {{0, screen.size.height * 0.5}, {w.bounds().size.width, screen.size.height * 0.3}},
                                "", "gifts");

  // The plants over the wall, then the heaps above the plants (they are dragged), then the client strip.
  // The pots stand on the floor, the lower part of the room; the items hang on the wall above them.
  auto plantsHost = std::make_shared<plat::View>(
      plat::Rect{{0, screen.size.height * kFloorTop}, {screen.size.width, screen.size.height * (1 - kFloorTop)}});
  plantsHost->setAccessibilityId("weedRoom.plants");
  root->addSubview(plantsHost);
  // The strip spans the screen so that door phrases have room beside the figures at its right edge.
  // Only the figures take touches: the empty strip lets them through to the wall and the plants, and a client
  // standing above the floor is still within reach of a tap.
  auto clients = std::make_shared<BHNoTouchView>(
      plat::Rect{{0, screen.size.height * 0.06}, {screen.size.width, screen.size.height * 0.7}});
  clients->setAccessibilityId("weedRoom.clients");
  root->addSubview(clients);
  clientsContainer = clients;
  setView(root);
}
