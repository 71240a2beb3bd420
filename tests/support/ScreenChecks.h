#pragma once
// What the player would see wrong on a screen: controls that paint nothing and texts cut short. Only views that
// are shown count: none of them, nor a superview up to the root, hidden or transparent.
#include <string>
#include <vector>

#include "platform/view/View.h"

namespace testing_support {

// Whether the view, drawn alone with its subviews, has a pixel that is not transparent.
bool paintsSomething(plat::View& view);
// Whether the view, drawn alone with its subviews, is opaque everywhere but within `inset` of its edges (where
// rounded corners may be).
bool opaqueWithin(plat::View& view, double inset);
// Controls shown under `root` that paint no pixel in their frame: their identifiers.
std::vector<std::string> blankControls(plat::View& root);
// Labels shown under `root` whose text needs more room than their frame gives: their texts.
std::vector<std::string> clippedTexts(plat::View& root);

}  // namespace testing_support
