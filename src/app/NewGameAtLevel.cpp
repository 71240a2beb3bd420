#include "app/NewGameAtLevel.h"

#include "catalogue/BHClientDeals.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "plants/PlantManagerSupport.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialTaskType.h"

namespace {

// What opens each room beyond the weed room, or the way on inside it: the locker room's key and the barrow that
// clears its boxes for the portal, the backyard's cutters, the RV, the spaceship to the spacebar, the basement's lock.
constexpr BHItem kRoomItems[] = {BHItem::Key, BHItem::Barrow,    BHItem::Cutters,
                                 BHItem::Rv,  BHItem::Spaceship, BHItem::BasementLevelLock};

}  // namespace

void startNewGameAtLevel(int raw) {
  auto player = BHProfile::user();
  player->setNewGame(false);
  player->setLevel(*fromRaw<BHLevel>(raw));
  using T = BHTutorialTaskType;
  const std::pair<T, int> lessons[] = {
      {T::Welcome, 0}, {T::Level1, 1}, {T::BuyFridge, 1}, {T::Level2, 2}, {T::Level3, 3}};
  for (const auto& [lesson, level] : lessons) {
    if (level < raw) player->completeTutorialTask(lesson);
  }
  // The first lesson ends with the starting bush harvested: past it, its pot stands empty.
  if (raw > rawValue(BHLevel::Tutorial)) {
    plant_managers::emptyPot(*player->weedPots().front());
    player->saveWeedPots();
  }
  // A player who came up to this level holds what opened the rooms of the levels below, and has saved the price
  // of what opens the room of this level, which its client sells from now on.
  auto items = player->items();
  int64_t savings = 0;
  for (const BHItem item : kRoomItems) {
    const auto seller = itemSeller(item);
    if (!seller) continue;
    const int offered = rawValue(seller->second.level);
    if (offered < raw) items.insert(item);
    if (offered == raw) savings += seller->second.price;
  }
  player->setItems(std::move(items));
  if (savings > 0) player->addCash(savings);
}
