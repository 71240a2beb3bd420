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

std::shared_ptr<plat::Button> addCloseButton(plat::View& parent, const plat::Rect& frame, std::string id) {
  auto close = std::make_shared<plat::Button>(frame);
  close->setTitle("\u2715");
  close->setTitleColor(plat::Color::white());
  close->setBackgroundColor(plat::Color::rgb255(196, 52, 40));
  close->layer().setCornerRadius(frame.size.width / 2);
  close->layer().setBorderWidth(2);
  close->layer().setBorderColor(plat::Color::white());
  close->setAccessibilityLabel("Close");
  close->setAccessibilityId(std::move(id));
  parent.addSubview(close);
  return close;
}

}  // namespace BHPopupPanel
