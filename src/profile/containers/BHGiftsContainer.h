#pragma once
// The gifts this player has received ("kGifts"), pending or opened, one per gift id. An opened gift is kept as
// its id alone until the server stops listing it.
#include <map>
#include <memory>
#include <string>

#include "profile/BHProfile.h"
#include "social/BHGift.h"

class BHProfile::BHGiftsContainer {
 public:
  // Gift id -> gift. The gift objects are shared with the room and the gift screens.
  std::map<std::string, std::shared_ptr<BHGift>> gifts;
};
