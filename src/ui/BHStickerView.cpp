#include "ui/BHStickerView.h"

#include <algorithm>

#include "profile/BHProfile.h"
#include "profile/ProfileValueReading.h"

void BHStickerView::awakeFromBuild() {
  plat::ImageView::awakeFromBuild();
  refresh();
}

void BHStickerView::refresh() {
  bool earned = false;
  if (achievementRawValue) {
    // A whole entry of the list: a short key inside a longer earned one does not count.
    auto achieved = profile_values::splitList(BHProfile::current()->achievements(), ',');
    earned = std::find(achieved.begin(), achieved.end(), *achievementRawValue) != achieved.end();
  }
  setHidden(!earned);
}
