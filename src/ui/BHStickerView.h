#pragma once
// An achievement sticker in a room: shown only when the shown profile has earned the achievement it stands
// for. The test runs when the sticker wakes from its storyboard and at every refresh the room asks for.
#include <optional>
#include <string>

#include "platform/view/ImageView.h"

class BHStickerView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  // The raw value of the achievement; set in the storyboard.
  std::optional<std::string> achievementRawValue;

  void awakeFromBuild() override;
  // Shown exactly when the achievement is a whole entry of the shown profile's list.
  void refresh();
};
