#pragma once
// The poster of the player's best client in the weed room: the client's picture from the shown profile's
// best-client log.
#include <memory>

#include "platform/view/ImageView.h"

class BHBestClientView : public plat::View {
 public:
  BHBestClientView();
  explicit BHBestClientView(const plat::Rect& frame);

  std::shared_ptr<plat::ImageView> clientImageView;

  // The best client's picture; with no best client (an empty name, or one that names no client) the picture is
  // cleared, and the image view stays so that a later best client shows again.
  void updateImage();

 private:
  void setup();
};
