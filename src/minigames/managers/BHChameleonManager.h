#pragma once
// Where the chameleon pet sits (weed room, locker room or backyard) and where the player is, the move to
// another room 120 s after each room load, the bookkeeping that tells the weed room and the backyard when to
// pick a new spot, and whether the chameleon has rested long enough. Nothing here is stored: after a launch the
// chameleon starts in the weed room. Its only persistent input is the shown profile's get-high date. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/BHRoom.h"
#include "platform/core/Date.h"

namespace plat {
class Timer;
}

// "Gym" is this code's word for the weed room.
enum class ChameleonPositionInGym { sofa, floor };
enum class ChameleonPositionInBackyard { backyardFloor, backyardBus };

class BHChameleonManager {
 public:
  // Made on first use, alive for the process.
  static BHChameleonManager& shared();
  // Forgets the manager and its pending move (tests).
  static void resetShared();
  ~BHChameleonManager();
  BHChameleonManager(const BHChameleonManager&) = delete;
  BHChameleonManager& operator=(const BHChameleonManager&) = delete;

  // Every room load (re)starts this one-shot 120-second timer, so the chameleon moves once after the player's
  // latest room change and then stays until the next change plus 120 s.
  void startTimer();
  // Moves the chameleon to one of the two other rooms, chosen at random.
  void moveToAnotherRoom();

  // Records the moment the weed room (backyard) was entered or left; more than 40 s since the previous recorded
  // moment marks its spot as due for a change. None clears the recorded moment.
  void updatePositionInGym(std::optional<plat::Date> date);
  void updatePositionInBackyard(std::optional<plat::Date> date);

  // The shown profile's chameleon has rested its 900 s.
  bool isReady() const;
  // The rest still to go, raised to a multiple of 10 s, as a short duration text ("14 min", "10 sec").
  std::string remainingTimeText() const;

  // The rooms read and write these directly.
  BHRoom location = BHRoom::Weed;
  BHRoom playerLocation = BHRoom::Weed;
  bool shouldUpdatePositionInGym = false;
  bool shouldUpdatePositionInBackyard = false;
  ChameleonPositionInBackyard lastPositionInBackyard = ChameleonPositionInBackyard::backyardBus;
  ChameleonPositionInGym lastPositionInGym = ChameleonPositionInGym::sofa;
  // The last recorded moments; none until the first, and again after a placement changed the spot.
  std::optional<plat::Date> lastUpdateDateInGym;
  std::optional<plat::Date> lastUpdateDateInBackyard;

 private:
  BHChameleonManager() = default;
  static void recordPositionUpdate(std::optional<plat::Date> date, std::optional<plat::Date>& field, bool& flag);

  std::shared_ptr<plat::Timer> timer_;
};
