// Every control a player meets takes the tap it shows: every screen the game registers, on the phone and on the
// tablet, in a new game, at level 5 and on a visit to a friend's farm. For each enabled control on show (a
// control, or a view with a tap recogniser), a tap at its centre and near each of its corners reaches it through
// the window's own hit test, and no control lies wholly or mostly under another.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/AppShellFixture.h"
#include "app/NewGameAtLevel.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHRoom.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"

namespace app_test {
namespace {

struct Layout {
  const char* name;
  plat::Size screen;
  plat::Idiom idiom;
};

// Controls that lie over one another on purpose: the control behind, what stands in front of it (identifiers, or
// their beginnings, of the views or of a view they are in), and why.
struct Overlap {
  const char* under;
  const char* over;
  const char* why;
};
constexpr Overlap kMeantOverlaps[] = {
    {"shop.tab.", "shop.tab.", "folder tabs: the lower row stands in front of the upper one, each tab's face shows"},
    {"shop.tab.", "shop.c", "folder tabs: the list hides their lower half, the half above it takes the tap"},
    {"tutorial.bubble.closeBig", "tutorial.bubble.close", "both close the bubble: the small x marks the big one"},
    {"rv.door", "tutorial.bubble", "the RV's lesson bubble stands over the door's foot, the room scrolls it clear"},
    {"client.", "dashboard.pause",
     "the dashboard's buttons float over the doors at the room's edge; the rest of the "
     "figure takes the tap"},
    {"client.", "dashboard.water.",
     "the dashboard's bottles float over the doors at the room's edge; the rest of the "
     "figure takes the tap"},
    {"ted.button", "tutorial.bubble", "Ted speaks the lesson: its bubble stands on his head, his face takes the tap"},
    {"plants.", "dashboard.", "the room scrolls under the dashboard: a drag brings out what it covers"},
    {"device.", "dashboard.", "the room scrolls under the dashboard: a drag brings out what it covers"},
};

// Screens that show only inside another, seen there: the rooms through the root screen, the dashboard over
// them, the plants in their rooms.
const std::set<std::string, std::less<>> kShownInside{
    "BHMainViewController",       "BHDashboardViewController",    "BHWeedRoomViewController",
    "BHLockerRoomViewController", "BHBackyardRoomViewController", "BHRVViewController",
    "BHSpacebarViewController",   "BHBasementViewController",     "BHWeedViewController",
    "BHAlienWeedViewController",  "BHBackyardViewController",     "BHBasementWeedViewController",
    "BHNavigationController",
};

// A control on show: the view and the part of it the window shows (in window points).
struct Shown {
  plat::View* view;
  plat::Rect visible;
};

double area(const plat::Rect& r) { return r.isEmpty() ? 0 : r.size.width * r.size.height; }

// A control, or a view a tap recogniser makes one; a recogniser over (nearly) the whole screen is a backdrop (a
// room's floor, a dimmed pop-up's outside), not a control, and neither is a list's.
bool takesTaps(plat::View& view, const plat::Rect& visible, const plat::Rect& screen) {
  if (auto* control = dynamic_cast<plat::Control*>(&view)) return control->isEnabled();
  // A list takes its taps through its cells.
  if (area(visible) >= 0.9 * area(screen) || dynamic_cast<plat::ScrollView*>(&view)) return false;
  return std::ranges::any_of(view.gestureRecognizers(), [](const plat::GestureRecognizerPtr& gesture) {
    return gesture->enabled() && dynamic_cast<plat::TapGesture*>(gesture.get());
  });
}

// The controls shown under `view`, front-most last (drawing order), each clipped to what shows of it. What is
// drawn before `top` (the screen on top) lies under it and does not count.
void collect(plat::View& view, plat::Rect clip, const plat::View& top, const plat::Rect& screen, bool& reachedTop,
             std::vector<Shown>& out) {
  if (&view == &top) {
    reachedTop = true;
    out.clear();
  }
  if (view.isHidden() || view.alpha() < 0.01 || !view.userInteractionEnabled()) return;
  const plat::Rect inWindow = view.convert(view.bounds(), nullptr);
  if (view.clipsToBounds()) clip = clip.intersection(inWindow);
  if (clip.isEmpty()) return;
  const plat::Rect visible = clip.intersection(inWindow);
  // A sliver at a scrolled edge is not a control on show.
  if (visible.size.width >= 8 && visible.size.height >= 8 && takesTaps(view, visible, screen))
    out.push_back({&view, visible});
  for (const auto& sub : view.subviews()) collect(*sub, clip, top, screen, reachedTop, out);
}

std::string describe(const plat::View* view) {
  if (!view) return "nothing";
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*view).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(*view).name();
  std::free(name);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's own buffer
  for (const plat::View* v = view; v; v = v->superview()) {
    if (!v->accessibilityId().empty()) {
      out += v == view ? " " + v->accessibilityId() : " in " + v->accessibilityId();
      break;
    }
  }
  return out;
}

// Whether the view, or a view it is in, has an identifier that begins with `prefix`.
bool within(const plat::View* view, std::string_view prefix) {
  for (const plat::View* v = view; v; v = v->superview())
    if (v->accessibilityId().starts_with(prefix)) return true;
  return false;
}

bool meant(const plat::View& under, const plat::View* over) {
  return std::ranges::any_of(kMeantOverlaps, [&](const Overlap& overlap) {
    return within(&under, overlap.under) && within(over, overlap.over);
  });
}

class EveryControlTakesItsTapTest : public AppShellTest, public ::testing::WithParamInterface<Layout> {
 protected:
  EveryControlTakesItsTapTest()
      : AppShellTest(
            plat::HostOptions{.screen = GetParam().screen, .idiom = GetParam().idiom, .mainStoryboard = "Main"}) {}

  // What is wrong with the screen on show, one line each.
  std::vector<std::string> faults() {
    auto& window = app.window();
    window.layoutIfNeeded();
    std::vector<Shown> controls;
    bool reachedTop = false;
    collect(window, window.bounds(), app.topControllerAny()->view(), window.bounds(), reachedTop, controls);
    std::vector<std::string> found;
    for (const Shown& shown : controls) {
      plat::View& control = *shown.view;
      const plat::Size size = control.bounds().size;
      const double dx = std::min(size.width * 0.2, 10.0), dy = std::min(size.height * 0.2, 10.0);
      const plat::Rect b = control.bounds();
      for (plat::Point at :
           {b.center(), plat::Point{b.minX() + dx, b.minY() + dy}, plat::Point{b.maxX() - dx, b.minY() + dy},
            plat::Point{b.minX() + dx, b.maxY() - dy}, plat::Point{b.maxX() - dx, b.maxY() - dy}}) {
        const plat::Point point = control.convert(at, nullptr);
        if (!shown.visible.contains(point)) continue;
        plat::View* hit = window.hitTest(point);
        if (hit && (hit->isDescendant(control) || meant(control, hit))) continue;
        std::ostringstream line;
        line << describe(&control) << ": a tap at (" << point.x << ", " << point.y << ") reaches " << describe(hit);
        found.push_back(line.str());
        break;
      }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Shown &under = controls[i], &over = controls[j];
        if (over.view->isDescendant(*under.view) || under.view->isDescendant(*over.view)) continue;
        if (area(under.visible.intersection(over.visible)) <= 0.5 * area(under.visible)) continue;
        if (meant(*under.view, over.view)) continue;
        found.push_back(describe(under.view) + " lies mostly under " + describe(over.view));
      }
    }
    return found;
  }

  void expectReachable(const std::string& where) {
    const auto found = faults();
    if (found.empty()) return;
    std::string all;
    for (const auto& line : found) all += "\n  " + line;
    ADD_FAILURE() << GetParam().name << ", " << where << ":" << all;
  }

  // Back to the rooms: whatever is presented over them goes.
  void backToRooms(BHMainViewController& main) {
    for (int i = 0; i < 5 && main.presented(); ++i) {
      main.dismiss(false);
      app.advance(1);
    }
    ASSERT_EQ(main.presented(), nullptr);
  }

  // Each registered screen presented over the rooms, checked, and dismissed again.
  void everyScreenOver(BHMainViewController& main, const std::string& state) {
    backToRooms(main);
    expectReachable(state + ", the rooms");
    for (const std::string& id : BHScreens::identifiers()) {
      if (kShownInside.contains(id)) continue;
      main.present(BHScreens::make(id), false);
      app.advance(1.5);
      expectReachable(state + ", " + id);
      backToRooms(main);
    }
  }
};

TEST_P(EveryControlTakesItsTapTest, InANewGame) {
  auto& main = mainScreen();
  app.advance(3);
  everyScreenOver(main, "a new game");
}

TEST_P(EveryControlTakesItsTapTest, AtLevel5InEveryRoom) {
  startNewGameAtLevel(5);
  auto player = BHProfile::user();
  for (BHItem item : {BHItem::Rv, BHItem::Spaceship}) player->addItem(item);
  auto& main = mainScreen();
  app.advance(3);
  everyScreenOver(main, "level 5");
  // A client at each door of the weed room, the room at its doors.
  for (auto [door, client] : {std::pair{0, BHClient::Bob}, {1, BHClient::Jane}, {2, BHClient::Ian}})
    player->clientsContainer->setWeedClient(client, door);
  BHWeedClientsManager::shared().update(false);
  ASSERT_TRUE(app.tap("dashboard.scrollToBottom"));
  app.advance(3);
  ASSERT_NE(app.find("client.bob"), nullptr);
  expectReachable("level 5, clients at the doors");
  for (BHRoom room : {BHRoom::Locker, BHRoom::Backyard, BHRoom::RV, BHRoom::Spacebar, BHRoom::Basement}) {
    player->setCurrentRoom(room, false, std::nullopt);
    app.advance(3);
    expectReachable("level 5, " + std::string(rawValue(room)));
  }
}

TEST_P(EveryControlTakesItsTapTest, OnAVisit) {
  startNewGameAtLevel(5);
  auto& main = mainScreen();
  app.advance(2);
  BHProfile::setCurrent(BHProfile::create(profile_test::Dict{{"kGameId", "friend-1"}, {"kName", "Pal"}}, true));
  app.advance(3);
  everyScreenOver(main, "a visit");
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryControlTakesItsTapTest,
                         ::testing::Values(Layout{"phone", {375, 667}, plat::Idiom::Phone},
                                           Layout{"tablet", {768, 1024}, plat::Idiom::Pad}),
                         [](const ::testing::TestParamInfo<Layout>& layout) { return std::string(layout.param.name); });

}  // namespace
}  // namespace app_test
