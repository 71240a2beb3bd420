#pragma once
// A player who plays the whole game through its screens: each move is a touch sent through the key window's own
// touch dispatch onto a view found by its stable identifier (or onto what the tutorial hand points at), and
// game time moves only when the player waits. The policy follows what the screen asks for: the hand and the
// bubble first, then the popups' buttons, then the rooms' chores (water, harvest, plant, serve the door); with
// nothing to do it waits for the next thing to happen, as a patient player would.
//
// The player notes its milestones (levels, lessons finished, rooms entered, clients served) and fails, with an
// account of the screen, when a span of game time passes without progress.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Geometry.h"
#include "platform/core/Random.h"

class BHProfile;
class BHShopItem;
enum class BHItem : uint8_t;

namespace plat {
class ScrollView;
class View;
class ViewController;
}  // namespace plat

namespace player {

// What the player acts on: game time (the manual clock, moved through the run loop). The touches go to the
// key window directly, the same in the window and headless.
class Table {
 public:
  virtual ~Table() = default;
  virtual void wait(double seconds) = 0;
};

struct PlayOptions {
  int toLevel = 10;
  // A room's identifier ("backyard_room", ...): when set, the run ends once the player has entered that room and,
  // where clients come to it, served one there; the level then does not end it.
  std::string toRoom{};
  // Game time without progress after which the run is stuck.
  double stuckAfter = 2 * 3600;
  // Told each milestone as it is reached ("level 3", "lesson Level1 done", ...).
  std::function<void(const std::string&)> milestone{};
  // Told each move as it is made ("tap plants.pot.0 (water)", "wait 10 s (nothing to do)").
  std::function<void(const std::string&)> move{};
  // A person's pause after each move: game time drawn evenly from `least` to `most` seconds by the player's own
  // generator seeded with `seed` (the game's own draws go on as without it). None: each move follows the answer to
  // the last one at once.
  struct Pause {
    double least = 1;
    double most = 3;
    uint64_t seed = 1;
  };
  std::optional<Pause> pause{};
};

class Player {
 public:
  enum class State { Playing, Reached, Stuck };

  Player(Table&, PlayOptions);
  // One move (a touch, or a wait when there is nothing to touch).
  State step();
  // Plays until the level is reached or the player is stuck.
  State play();

  // Why the run stopped short, with what is on screen: the screen stack, the bubble, the hand's target, the last
  // moves and the player's values. Empty while playing.
  const std::string& failure() const { return failure_; }
  const std::vector<std::string>& milestones() const { return milestones_; }
  const std::set<std::string>& roomsEntered() const { return rooms_; }
  // The rooms where a client's deal went through (a refused sale does not count).
  const std::set<std::string>& roomsServed() const { return served_; }
  // The rooms the player walked into through their door (a comic may carry it into a room as well).
  const std::set<std::string>& roomsWalkedInto() const { return walkedInto_; }
  // What the player collected of its devices and racks ("rack right", ...).
  const std::set<std::string>& collected() const { return collected_; }
  // The shop items the player bought, by their keys.
  const std::set<std::string>& bought() const { return bought_; }
  // The lessons finished, in the order they finished.
  const std::vector<std::string>& lessonsDone() const { return lessons_; }

 private:
  // One possible move: true when it touched something (or waited on purpose).
  bool answerAlert();
  bool followHand();
  bool closeBubble();
  bool answerPopup();
  bool tendPots();
  // A cracked pot of the weed room is tapped, and the dialog it opens answered by taking it out.
  bool replaceCrackedPot();
  // The locker room's alien pots: planted from the stock's alien seeds, watered, harvested.
  bool tendAlienPots(const BHProfile& profile);
  // A tap on the pot at that place of the row (scrolling it into reach first); `why` names the move.
  bool tendPot(size_t index, const char* why);
  // Collects the racks whose coins are ready and starts those that stand idle with miners.
  bool tendRacks();
  // Fills the weed room's gold grinder from what the stock holds, starts it, turns it and collects its product.
  bool tendDevice();
  // In the device's ingredient strip, the first ingredient held.
  bool pickIngredient();
  // On the basement's keypad, the digits of the code read on the screen; without them, the keypad closed.
  bool enterCode();
  // The code the screen tells (a text that speaks of the code and names three digits), once the player holds the
  // lock it opens.
  void readCode();
  // In the seed picker, the strain a task on the board names, else the first seeds shown.
  bool pickSeeds();
  bool serveDoor();
  // Through a door the player holds the key of into a room not entered yet (through the rooms on the way), and
  // back the way it came.
  bool travel();
  // Whether the run's goal is met: the level, or the room entered and served.
  bool reached() const;
  // Whether the room, or a room beyond it, is worth a visit now: not entered yet, or its clients not served yet
  // and not tried at this level.
  bool due(const BHProfile& profile, const std::string& room) const;
  bool serveClientScreen();
  bool leaveStrayScreen();

  // Something to buy: the shop's tab and which of its items will do.
  struct Errand {
    std::string tab, what;
    std::function<bool(const BHShopItem&)> wants;
    // Keeps the cash kept back (seeds and a pot for a freed slot do not: a player who cannot plant earns nothing).
    bool keepsCash = false;
    // Saved up for while the cash falls short.
    bool savedFor = false;
  };
  // The errands in the order they matter: seeds for an empty pot (a strain a task names first), a pot for a slot
  // freed of a cracked one, then what the tasks on the board name.
  std::vector<Errand> errands() const;
  // What the gold grinder's recipe still needs from the shop (the weed comes from the pots).
  static std::vector<Errand> grinderErrands(const BHProfile& profile);
  // The first errand not put off.
  std::optional<Errand> errand() const;
  bool goShopping();
  // The cash kept for: what a purchase of `item` (an offer, or none for a shop errand or a client's deal), named
  // `what` (the errand, the hand's target that brought the offer, or "" for a deal), leaves untouched, and the saving
  // it is kept for ("" for the reserve alone). The reserve for seeds, or more: the price and reserve of the keys on the
  // way to the run's room the player does not hold yet, unless the item is one of them; and, unless the item opens the
  // way (a key, the barrow), the largest of the savings put off at this level other than `what` itself.
  struct Kept {
    int64_t cash;
    std::string saving;
  };
  Kept cashKept(const std::string& what, std::optional<BHItem> item) const;
  // Why a purchase the cash kept stops waits, as a move names it.
  static std::string keptFor(const Kept& kept);
  // Whether what was put off under that name still waits: at the level it was put off, for the next level (nothing
  // was for sale) or for the cash to cover its price and the cash kept.
  bool waits(const std::string& what) const;
  // Drags the shop's list to its start, then on toward its end: what the errand wants may stand out of view.
  // False once the whole list was seen.
  bool sweepShop(const plat::ScrollView& list);

  // A tap on the shown view of that identifier; `what` names the move when the identifier alone does not.
  bool tap(std::string_view id, std::string what = {});
  // Drags the scroll view holding the target so the target comes toward its middle; false when none can.
  bool bringIntoView(plat::View& target);
  // Drags the scroll view (by the view that takes the finger there) so the point `where` tells comes toward its
  // middle; `name` names the move.
  bool scrollToward(const plat::ScrollView& holder, const std::function<plat::Point()>& where, const std::string& name);
  // False when the control was tried often enough without an answer.
  bool tapView(plat::View&, std::string what);
  void wait(double seconds, std::string why);
  // The pause a person takes after a move, when the options ask for one.
  void pauseAfterMove();
  void note(std::string move);
  void milestone(std::string text);
  void observe();
  void stuck(std::string why);
  std::string account() const;
  std::string progressKey() const;

  Table& table_;
  PlayOptions options_;
  std::optional<plat::Pcg32> pauses_;
  std::string failure_;
  std::vector<std::string> milestones_;
  std::set<std::string> rooms_, served_;
  // The rooms entered through their door, and the room whose door the player tapped last, until a room is entered.
  std::set<std::string> walkedInto_;
  std::string doorTapped_;
  // The basement's code as read on the screen, its digits in the order read; empty until then.
  std::string code_;
  // Shop tabs not shown yet (the lessons open them one by one): no errand goes there until a level or lesson ends.
  std::set<std::string> missingTabs_;
  // What the player could not buy, by name: the errands the shop could not answer and the offers the hand led to
  // that the cash did not reach. Left alone until the level changes or the cash reaches its price (none when
  // nothing was for sale) with the cash kept; a saving keeps its price and reserve back from other purchases
  // meanwhile, so the player earns it with its chores rather than spending it.
  struct PutOff {
    int level;
    std::optional<int64_t> price;
    // The offered item, none for an errand.
    std::optional<BHItem> item;
    bool keepsCash = true;
    bool savedFor = false;
  };
  std::map<std::string, PutOff> putOff_;
  std::set<std::string> collected_, bought_;
  // The screens come up so far: the first sight of each is a milestone (a picture of it with --pictures).
  std::set<std::string> screensSeen_;
  // The room the player stands in and since when; the level at which each room was last visited.
  std::string lastRoom_;
  plat::Date enteredAt_{};
  std::map<std::string, int> visitedAtLevel_;
  // While in the shop: the list was brought to its start, and the cheapest item seen that would do.
  bool sweptToStart_ = false;
  int64_t cheapestSeen_ = 0;
  std::vector<std::string> lessons_;
  std::deque<std::string> moves_;
  std::string lastProgress_;
  double sinceProgress_ = 0;
  int lastLevel_ = -1;
  int idleWaits_ = 0;
  // Touches repeated without progress: a control that does nothing more is left alone until something changes.
  std::map<std::string, int> unanswered_;
  const plat::ViewController* lastScreen_ = nullptr;
  // The client whose deal was refused (an alert answered over its screen): sent away rather than tried again.
  const plat::ViewController* refusedBy_ = nullptr;
  // The client screen whose offered item was looked at on this visit.
  const plat::ViewController* itemSeenOn_ = nullptr;
  // The hand's target whose tap brought the offer on screen (empty when the offer came another way).
  std::string offerFromHand_;
  // Closes an offer the player cannot pay; one the hand led to is saved up for.
  bool declineOffer(BHItem item, int64_t price, const Kept& kept);
};

// The rooms the player walks into through their doors, by their identifiers ("locker_room", ...).
std::vector<std::string> roomsWithDoors();

// The visible view with that identifier in the key window, nullptr when none is shown.
plat::View* shown(std::string_view id);
// The screen the player sees: down the presentation chain, into navigation controllers.
plat::ViewController* topScreen();

}  // namespace player
