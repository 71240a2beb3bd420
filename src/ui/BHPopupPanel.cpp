#include "ui/BHPopupPanel.h"

namespace BHPopupPanel {

void drawAsCard(plat::View& panel) {
  panel.setBackgroundColor(plat::Color::rgb255(60, 53, 53));
  panel.layer().setCornerRadius(16);
}

void show(plat::View& panel, plat::ImageView& background, plat::ImagePtr picture) {
  if (!picture) drawAsCard(panel);
  background.setImage(std::move(picture));
}

}  // namespace BHPopupPanel
