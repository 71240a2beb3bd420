#pragma once
// The dashboard alone on the test screen, over a stand-in room that has a turntable and client figures where
// the test puts them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clients/BHRoomClientView.h"
#include "hud/BHDashboardViewController.h"
#include "hud/BHLocationDelegate.h"
#include "hud/HudFixture.h"
#include "plants/BHPlantsViewController.h"
#include "profile/BHProfile.h"

namespace hud_test {

class RoomStub : public BHDashboardDelegate {
 public:
  plat::Rect turntable{{150, 400}, {100, 100}};  // in window coordinates
  std::map<int64_t, std::shared_ptr<BHRoomClientView>> figures;
  std::vector<bool> highlights;
  std::vector<bool> scrolls;  // true: to the top

  bool isVinylDropTarget(plat::Point point, const plat::View& space) override {
    return turntable.contains(space.convert(point, nullptr));
  }
  void vinylDragChanged(bool dragging) override { highlights.push_back(dragging); }
  std::map<int64_t, std::shared_ptr<BHRoomClientView>> roomClientViews() override { return figures; }
  void scrollToEdge(bool top) override { scrolls.push_back(top); }
};

class DashboardTest : public HudTest {
 protected:
  void TearDown() override {
    hud.reset();
    HudTest::TearDown();
  }

  BHDashboardViewController& showDashboard() {
    hud = BHDashboardViewController::make();
    hud->delegate = room;
    app.setRoot(hud);
    app.drain();
    return *hud;
  }
  // A friend's profile shown in the weed room.
  std::shared_ptr<BHProfile> visit(const std::string& name = "Rasta Pal") {
    auto pal = BHProfile::create(profile_test::Dict{{"kGameId", "friend-7"}, {"kName", name}}, true);
    BHProfile::setCurrent(pal);
    app.drain();
    return pal;
  }
  plat::View& shown(std::string_view id) {
    plat::View* view = hud->view().find(id);
    EXPECT_NE(view, nullptr) << id;
    return *view;
  }
  // Shown on screen: the view and every superview up to the dashboard's root.
  bool visible(std::string_view id) {
    for (const plat::View* v = &shown(id); v; v = v->superview()) {
      if (v->isHidden()) return false;
      if (v == &hud->view()) return true;
    }
    return true;
  }

  std::shared_ptr<RoomStub> room = std::make_shared<RoomStub>();
  std::shared_ptr<BHDashboardViewController> hud;
};

}  // namespace hud_test
