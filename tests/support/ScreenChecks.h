#pragma once
// What the player sees on a screen, and what they would see wrong there: controls that paint nothing and texts cut
// short. Only views that are shown count: none of them, nor a superview up to the root, hidden or transparent.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/Headless.h"
#include "platform/view/View.h"

namespace testing_support {

// Visits the view and each view under it, parents first, leaving out what is hidden or transparent and all under it.
void eachShown(plat::View& view, const std::function<void(plat::View&)>& visit);
// Whether the view, drawn alone with its subviews, has a pixel that is not transparent.
bool paintsSomething(plat::View& view);
// Whether the view, drawn alone with its subviews, is opaque everywhere but within `inset` of its edges (where
// rounded corners may be).
bool opaqueWithin(plat::View& view, double inset);
// Controls shown under `root` that paint no pixel in their frame: their identifiers.
std::vector<std::string> blankControls(plat::View& root);
// Labels shown under `root` whose text needs more room than their frame gives: their texts.
std::vector<std::string> clippedTexts(plat::View& root);

// Pictures a run asked for that draw as nothing (neither a file nor in the catalogue), as its log names them, but
// those the game's images/no-card.txt names (those that only dress a picture showing its card, and those drawn
// another way): what a player would find blank.
std::set<std::string> blankPictures(const plat::LogCapture& log);

// These three are defined here: the benchmarks answer a bubble that greets the player as the tests do, and they do
// not link the tests' support.

// Whether the view shows itself: neither hidden nor transparent.
inline bool showsItself(const plat::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

// Whether the view stands on the screen: in a window, and neither it nor a superview hidden or transparent.
inline bool shown(const plat::View& view) {
  if (!view.window()) return false;
  for (const plat::View* v = &view; v; v = v->superview())
    if (!showsItself(*v)) return false;
  return true;
}

// Closes the lesson's bubble by one of its close buttons, as a player does, when one shows: a bubble that waits for
// the player to do what it asks hides them, and a tap there would land on whatever lies under it. Whether it did.
inline bool closeLessonBubble(plat::HeadlessApp& app) {
  for (const char* id : {"tutorial.bubble.closeBig", "tutorial.bubble.close"}) {
    const plat::View* close = app.find(id);
    if (close && shown(*close)) return app.tap(id);
  }
  return false;
}

}  // namespace testing_support
