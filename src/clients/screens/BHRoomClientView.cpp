#include "clients/BHRoomClientView.h"

#include <cmath>

BHRoomClientView::BHRoomClientView(BHClient shown, Action onTap)
    : clientButton(std::make_shared<BHButton>()), client(shown), action(std::move(onTap)) {
  clientButton->setButtonImage(image(shown));
  clientButton->setType(std::string(rawValue(BHButtonType::None)));
  clientButton->shouldPlayTapSound = false;
  clientButton->addAction(this, "onClientButtonTap", plat::ControlEvent::TouchUpInside,
                          [this](plat::Control&) { onClientButtonTap(); });
  clientButton->setAccessibilityId("client." + std::string(rawValue(shown)));
  addSubview(clientButton);
}

void BHRoomClientView::onClientButtonTap() {
  if (action) action(*this);
}

void BHRoomClientView::layoutClientButton() {
  const double height = bounds().size.height;
  plat::Size picture{1, 1};
  if (const auto& shown = clientButton->buttonImage()) picture = shown->size();
  const double width = picture.height == 0 ? std::floor(height) : std::floor(height * picture.width / picture.height);
  clientButton->setFrame({{bounds().size.width - width, 0}, {width, height}});
  clientButton->baseWidth = std::ceil(width * 1.1);
  const plat::Size drawn = clientButton->frame().size;
  clientButton->imageSize = {std::ceil(drawn.width), std::ceil(drawn.height)};
}

void BHRoomClientView::frameDidChange() { layoutClientButton(); }

void BHRoomClientView::layoutSubviews() {
  plat::View::layoutSubviews();
  layoutClientButton();
}
