#include "app/NewGameAtLevel.h"

#include <vector>

#include "catalogue/BHClientDeals.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "clients/BHLockerClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/PlantManagerSupport.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "tutorial/BHTutorialTaskType.h"

namespace {

// What opens each room beyond the weed room, or the way on inside it, and the room at whose door its seller comes:
// the locker room's key and the barrow that clears its boxes for the portal, the backyard's cutters, the RV, the
// spaceship to the spacebar (sold through the portal), the basement's lock.
struct RoomOpener {
  BHItem item;
  BHRoom sellersDoor;
};
constexpr RoomOpener kRoomOpeners[] = {{BHItem::Key, BHRoom::Weed},         {BHItem::Barrow, BHRoom::Weed},
                                       {BHItem::Cutters, BHRoom::Weed},     {BHItem::Rv, BHRoom::Weed},
                                       {BHItem::Spaceship, BHRoom::Locker}, {BHItem::BasementLevelLock, BHRoom::Weed}};

// Who comes next to the doors of that room.
std::vector<BHClient>& comingNext(BHRoom room) {
  return room == BHRoom::Locker ? BHLockerClientsManager::shared().nextClient
                                : BHWeedClientsManager::shared().nextClient;
}

// The clients a player has had at the doors on the way up, by level: a level takes dozens of them.
constexpr int64_t kArrivalsPerLevel = 50;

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
  // The sellers who threaten the player come only after dozens of other clients since their last visit, counted
  // from the game's first client: a player who came up to this level has had that many at the doors.
  player->clientsContainer->setClientVisits(kArrivalsPerLevel * raw, BHClient::None);
  // A player who came up to this level holds what opened the rooms of the levels below, and has saved the price
  // of what opens the room of this level, which its client sells from now on. The barrow is no item kept: each
  // purchase carries out a box, and the locker room of a player past it stands cleared, its portal open.
  auto items = player->items();
  int64_t savings = 0;
  for (const auto& [item, door] : kRoomOpeners) {
    const auto seller = itemSeller(item);
    if (!seller) continue;
    const int offered = rawValue(seller->second.level);
    if (offered < raw && item == BHItem::Barrow) BHAlienWeedManager::shared().carryOutEveryBox();
    if (offered < raw && item != BHItem::Barrow) items.insert(item);
    if (offered != raw) continue;
    savings += seller->second.price;
    // The seller comes by chance among the room's many clients, some time within the hours a level lasts; to try
    // the room at once, a new game (whose rooms have no one in line yet) has the seller next, as a bought android is.
    comingNext(door).push_back(seller->first);
  }
  player->setItems(std::move(items));
  if (savings > 0) player->addCash(savings);
  // The spaceship flies on crystals, and the level where it is sold hands out the first ones.
  if (raw >= rawValue(BHLevel::spaceship)) {
    player->addEdible(BHEdible::crystal, rewards(BHLevel::spaceship)->edibles->at(BHEdible::crystal));
  }
}
