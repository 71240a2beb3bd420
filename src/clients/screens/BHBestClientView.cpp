#include "clients/BHBestClientView.h"

#include "catalogue/BHClient.h"
#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHBestClientContainer.h"

namespace {

// The picture's inset within the poster's frame, as a fraction of its size.
constexpr double kPictureInset = 0.12;

}  // namespace

BHBestClientView::BHBestClientView() { setup(); }

BHBestClientView::BHBestClientView(const plat::Rect& frame) : plat::View(frame) { setup(); }

void BHBestClientView::setup() {
  auto poster = std::make_shared<plat::ImageView>(bounds());
  poster->setImage(plat::Image::named("best_client_poster"));
  addSubview(poster);
  const plat::Size size = bounds().size;
  clientImageView = std::make_shared<plat::ImageView>(
      plat::Rect{{size.width * kPictureInset, size.height * kPictureInset},
                 {size.width * (1 - 2 * kPictureInset), size.height * (1 - 2 * kPictureInset)}});
  clientImageView->setAccessibilityId("bestClient.picture");
  addSubview(clientImageView);
}

void BHBestClientView::updateImage() {
  const auto client = fromRaw<BHClient>(BHProfile::current()->bestClientContainer->bestClientName);
  if (!client || *client == BHClient::None) {
    clientImageView->setImage(nullptr);
    return;
  }
  clientImageView->setImage(image(*client));
}
