#pragma once
// A small device room of the tests' own, on the device-room base screen the way the spacebar and the RV use it:
// a grinder, a distiller and an oven in a scrolling area wider than the screen, one background layer, the
// grinder's picker lifted by a room offset, and every device tap recorded. It is shown inside a root screen in a
// headless window, with a dashboard stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BHAppWindow.h"
#include "devices/DevicesFixture.h"
#include "platform/host/Headless.h"
#include "rooms_home/BHDevicesLocationViewController.h"
#include "rooms_home/RoomsFixture.h"

namespace rooms_test {

class TestDeviceRoom : public BHDevicesLocationViewController, public plat::ScrollViewDelegate {
 public:
  static constexpr plat::Size kScreen{375, 667};
  static constexpr double kRoomWidth = 900;
  static constexpr plat::Point kGrinderOffset{5, -20};

  std::vector<DeviceType> tapped;

  plat::Point recipePickerOffset(DeviceType type) override {
    return type == DeviceType::grinder ? kGrinderOffset : plat::Point{0, 0};
  }
  void deviceAction(plat::Button& button) override {
    if (auto type = fromRaw<DeviceType>(button.superview()->tag())) tapped.push_back(*type);
  }
  void didScroll(plat::ScrollView& scroll) override { didScrollRoom(scroll); }

  void loadView() override {
    auto root = std::make_shared<plat::RootView<plat::View>>(plat::Rect{{0, 0}, kScreen});
    auto layer = std::make_shared<plat::ScrollView>(root->bounds());
    auto wall = std::make_shared<plat::View>(plat::Rect{{0, 0}, {600, kScreen.height}});
    wall->setBackgroundColor(plat::Color::rgb255(60, 58, 80));
    layer->addSubview(wall);
    layer->setContentSize(wall->frame().size);
    root->addSubview(layer);
    backgroundScrollViews = {layer};

    auto scroll = std::make_shared<BHIgnoringButtonsScrollView>(root->bounds());
    scroll->setContentSize({kRoomWidth, kScreen.height});
    scroll->setAccessibilityId("room.top");
    root->addSubview(scroll);
    topScrollView = scroll;
    const std::vector<std::pair<DeviceType, plat::Rect>> placed{{DeviceType::grinder, {{40, 330}, {140, 140}}},
                                                                {DeviceType::distiller, {{210, 300}, {150, 170}}},
                                                                {DeviceType::oven, {{620, 320}, {150, 150}}}};
    for (const auto& [type, frame] : placed) {
      auto device = std::make_shared<BHDeviceView>(frame);
      device->setTag(rawValue(type));
      device->setAccessibilityId("room.device." + std::string(key(type)));
      device->addProgressView();
      scroll->addSubview(device);
      deviceViews.push_back(device);
    }
    setView(root);
  }
  void viewDidLoad() override {
    BHDevicesLocationViewController::viewDidLoad();
    if (auto scroll = topScrollView.lock())
      scroll->delegate = std::dynamic_pointer_cast<plat::ScrollViewDelegate>(shared_from_this());
  }
};

// A headless window holding the rooms' root screen, a dashboard stand-in, and a device room of type Room.
template <class Room>
class DeviceRoomFixture : public devices_test::DevicesFixture {
 protected:
  void SetUp() override {
    app = std::make_unique<plat::HeadlessApp>();  // first: it starts the platform afresh
    devices_test::DevicesFixture::SetUp();
    defineRoomStoryboard();
    BHProfile::user()->setLevel(BHLevel::openRV);
  }
  void TearDown() override {
    room.reset();
    root.reset();
    BHAppWindow::install(std::make_shared<BHFixedAppWindow>());
    app.reset();
    devices_test::DevicesFixture::TearDown();
  }

  // Shows the room (a new one unless given) inside the root screen, linked to it and to the dashboard stand-in.
  std::shared_ptr<Room> showRoom(std::shared_ptr<Room> made = nullptr) {
    room = made ? std::move(made) : std::make_shared<Room>();
    room->delegate = dashboard;
    root = showInRootScreen(*app, room);
    return room;
  }
  BHDeviceView& view(DeviceType type) const { return *room->deviceView(type); }
  static std::shared_ptr<BHDevice> model(DeviceType type) { return BHProfile::current()->deviceOfType(type); }
  bool pickerShown() const { return room->recipeElementPickerView->superview() != nullptr; }
  // The open picker's buttons; none while it is closed.
  std::vector<std::shared_ptr<plat::View>> pickerItems() const {
    return pickerShown() ? room->recipeElementPickerView->subviews() : std::vector<std::shared_ptr<plat::View>>{};
  }

  std::unique_ptr<plat::HeadlessApp> app;
  std::shared_ptr<DashboardStub> dashboard = std::make_shared<DashboardStub>();
  std::shared_ptr<Room> room;
  std::shared_ptr<RootScreen> root;
};

}  // namespace rooms_test
