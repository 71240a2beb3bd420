#pragma once
// A photo card: paper texture, a photo area and a handwritten caption, laid out by the card's own size on
// every layout pass. The user sets the type, the photo and the caption's text.
#include <memory>

#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/View.h"

enum class PolaroidType { square, rectangle };

class PolaroidView : public plat::View {
 public:
  PolaroidView();
  explicit PolaroidView(const plat::Rect& frame);

  std::shared_ptr<plat::Label> label;
  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::ImageView> textureImageView;
  PolaroidType type = PolaroidType::rectangle;

  // Photo: 0.94 × 0.78 of the card centred at (W / 2, 0.865 × H / 2) (rectangle) or 0.82 × 0.72 at
  // (W / 2, 0.89 × H / 2) (square); caption W × 30 centred at (W / 2, 0.9 × H).
  void layoutSubviews() override;

 private:
  void setup();
};
