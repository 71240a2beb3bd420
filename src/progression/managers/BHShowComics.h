#pragma once
// A comic is to be shown over the rooms: the root screen opens it at once, or at its next appear flow when
// something is presented. The clients that take something from the player and the rooms that open a new place
// send it; the comics are progression's, so the event lives with the lowest managers.
#include <cstdint>
#include <optional>

#include "platform/core/Subjects.h"
#include "progression/BHComicsName.h"

struct BHNotificationShowComics {
  BHComicsName name = BHComicsName::None;
  // What the player lost, for a comic that tells of a loss (nothing lost is still a loss of 0).
  std::optional<int64_t> loss;
};

plat::PassthroughSubject<BHNotificationShowComics>& showComicsSubject();
inline void showComics(BHNotificationShowComics comic) { showComicsSubject().send(comic); }
