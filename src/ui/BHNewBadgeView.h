#pragma once
// The "new" ribbon in a corner of a shop or inventory cell: a red triangle over the top-left half of the
// view, shaded darker towards the top, with the word written along its long edge.
#include "platform/view/View.h"

class BHNewBadgeView : public plat::View {
 public:
  using plat::View::View;

  void draw(plat::Painter&, const plat::Rect& rect) override;
};
