#pragma once
// A trophy on a room's shelf: the cup of the level the shown profile has reached in the trophy it stands for.
#include <optional>
#include <string>

#include "platform/view/ImageView.h"

class BHProfile;

class BHTrophyView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  // The trophy's id (a BHTrophy raw value); set by the room's layout.
  std::optional<std::string> trophyValue;

  // The cup of the profile's stored level; no cup for a level that names none, and a view whose value names no
  // trophy is cleared.
  void refresh(const BHProfile& profile);
};
