#pragma once
// An achievement sticker in a room: shown only when the shown profile has earned the achievement it stands
// for. The test runs when the sticker wakes from its storyboard; a later achievement shows on the next load.
#include <optional>
#include <string>

#include "platform/view/ImageView.h"

class BHStickerView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  // The raw value of the achievement; set in the storyboard.
  std::optional<std::string> achievementRawValue;

  void awakeFromBuild() override;
};
