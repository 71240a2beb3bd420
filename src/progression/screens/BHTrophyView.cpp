#include "progression/BHTrophyView.h"

#include "platform/draw/Image.h"
#include "profile/BHProfile.h"
#include "progression/BHTrophy.h"

void BHTrophyView::refresh(const BHProfile& profile) {
  const auto trophy = trophyValue ? fromRaw<BHTrophy>(*trophyValue) : std::nullopt;
  if (!trophy) {
    setImage(nullptr);
    return;
  }
  auto level = BHTrophyType::None;
  if (auto stored = profile.trophys().find(*trophy);
      stored != profile.trophys().end() && stored->second >= 0 && stored->second < rawValue(BHTrophyType::None))
    level = static_cast<BHTrophyType>(stored->second);
  const auto name = trophyImageName(*trophy, level);
  setImage(name ? plat::Image::named(*name) : nullptr);
}
