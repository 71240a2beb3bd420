#include "app/NewGameAtLevel.h"

#include <vector>

#include "catalogue/BHClientDeals.h"
#include "catalogue/BHLevel.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/DefaultsBatch.h"
#include "platform/core/Saturating.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "rooms_home/BHWeedRoomViewController.h"
#include "tutorial/BHTutorialTaskType.h"

namespace {

// What opens each room beyond the weed room, or the way on inside it: the locker room's key and the barrow that
// clears its boxes for the portal, the backyard's cutters, the RV, the spaceship to the spacebar, the basement's lock.
constexpr BHItem kRoomItems[] = {BHItem::Key, BHItem::Barrow,    BHItem::Cutters,
                                 BHItem::Rv,  BHItem::Spaceship, BHItem::BasementLevelLock};

// The clients a player has had at the doors on the way up, by level: a level takes dozens of them.
constexpr int64_t kArrivalsPerLevel = 50;

}  // namespace

void startNewGameAtLevel(int raw) {
  // The grant is one commit of the store, made before the first screen: a game closed or killed on its way to the
  // first room starts again with all of it, never with the level and without the savings.
  plat::DefaultsBatch grant;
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
  std::vector<BHClient> sellers;
  for (const BHItem item : kRoomItems) {
    const auto seller = itemSeller(item);
    if (!seller) continue;
    const int offered = rawValue(seller->second.level);
    if (offered < raw && item == BHItem::Barrow) BHAlienWeedManager::shared().carryOutEveryBox();
    if (offered < raw && item != BHItem::Barrow) items.insert(item);
    if (offered != raw) continue;
    savings += seller->second.price;
    sellers.push_back(seller->first);
  }
  player->setItems(std::move(items));
  // The seller comes by chance among the room's many clients, some time within the hours a level lasts, and leaves
  // unserved after a few seconds. To try the room at once, a game started at its level has him come first to that
  // room's doors (the locker room's for the spaceship), and wait there until the player opens him, however long
  // the screens before the room take.
  player->clientsContainer->setAwaitedSellers(std::move(sellers));
  // The rack lesson of the level has the player buy the first miner, at the price an empty miner slot offers it
  // for: a player who came up to it has saved that much.
  if (raw == rawValue(BHLevel::Strains)) savings += BHWeedRoomViewController::kMinerOfferPrice;
  // Set as cash held, not earned: no score or trophy counts it, and it is stored with the rest of the grant.
  if (savings > 0) player->setFreeCash(plat::saturatingSum(player->freeCash(), savings));
  // The spaceship flies on crystals, and the level where it is sold hands out the first ones.
  if (raw >= rawValue(BHLevel::spaceship)) {
    player->addEdible(BHEdible::crystal, rewards(BHLevel::spaceship)->edibles->at(BHEdible::crystal));
  }
}
