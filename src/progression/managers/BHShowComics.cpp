#include "progression/BHShowComics.h"

#include "common/Shared.h"

plat::PassthroughSubject<BHNotificationShowComics>& showComicsSubject() {
  return game::sharedSubject<BHNotificationShowComics>();
}
