#pragma once
// A player who plays the whole game through its screens: each move is a touch sent through the key window's own
// touch dispatch onto a view found by its stable identifier (or onto what the tutorial hand points at), and
// game time moves only when the player waits. The policy follows what the screen asks for: the hand and the
// bubble first, then the popups' buttons, then the rooms' chores (water, harvest, plant, serve the door); with
// nothing to do it waits for the next thing to happen, as a patient player would.
//
// The player notes its milestones (levels, lessons finished, rooms entered, clients served) and fails, with an
// account of the screen, when a span of game time passes without progress or a placeholder screen comes up.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace plat {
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
  // Game time without progress after which the run is stuck.
  double stuckAfter = 2 * 3600;
  // Told each milestone as it is reached ("level 3", "lesson Level1 done", ...).
  std::function<void(const std::string&)> milestone{};
  // Told each move as it is made ("tap plants.pot.0 (water)", "wait 10 s (nothing to do)").
  std::function<void(const std::string&)> move{};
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
  const std::set<std::string>& roomsServed() const { return served_; }
  // The lessons finished, in the order they finished.
  const std::vector<std::string>& lessonsDone() const { return lessons_; }

 private:
  // One possible move: true when it touched something (or waited on purpose).
  bool answerAlert();
  bool followHand();
  bool closeBubble();
  bool answerPopup();
  bool tendPots();
  bool serveDoor();
  bool serveClientScreen();
  bool leaveStrayScreen();

  bool tap(std::string_view id);
  // False when the control was tried often enough without an answer.
  bool tapView(plat::View&, std::string what);
  void wait(double seconds, std::string why);
  void note(std::string move);
  void milestone(std::string text);
  void observe();
  void stuck(std::string why);
  std::string account() const;
  std::string progressKey() const;

  Table& table_;
  PlayOptions options_;
  std::string failure_;
  std::vector<std::string> milestones_;
  std::set<std::string> rooms_, served_;
  std::vector<std::string> lessons_;
  std::deque<std::string> moves_;
  std::string lastProgress_;
  double sinceProgress_ = 0;
  int lastLevel_ = -1;
  int idleWaits_ = 0;
  // Touches repeated without progress: a control that does nothing more is left alone until something changes.
  std::map<std::string, int> unanswered_;
  const plat::ViewController* lastScreen_ = nullptr;
};

// The visible view with that identifier in the key window, nullptr when none is shown.
plat::View* shown(std::string_view id);
// The screen the player sees: down the presentation chain, into navigation controllers.
plat::ViewController* topScreen();

}  // namespace player
