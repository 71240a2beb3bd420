#pragma once
// The panel of a pop-up: its picture when the game has it, else a card drawn in code, so that the screen under
// the pop-up never shows through and its texts never run into the pop-up's own.
#include <memory>
#include <string>

#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"

namespace BHPopupPanel {

// A dark card with rounded corners.
void drawAsCard(plat::View& panel);
// `picture` in `background`; without one, `panel` is drawn as the card.
void show(plat::View& panel, plat::ImageView& background, plat::ImagePtr picture);

// The close button of a pop-up without its picture: a round red button with a white cross, in `frame` of
// `parent`, labelled "Close".
std::shared_ptr<plat::Button> addCloseButton(plat::View& parent, const plat::Rect& frame, std::string id);

}  // namespace BHPopupPanel
