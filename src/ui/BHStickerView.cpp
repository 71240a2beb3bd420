#include "ui/BHStickerView.h"

#include "profile/BHProfile.h"

void BHStickerView::awakeFromBuild() {
  plat::ImageView::awakeFromBuild();
  refresh();
}

void BHStickerView::refresh() {
  setHidden(!achievementRawValue || !BHProfile::current()->hasAchievement(*achievementRawValue));
}
