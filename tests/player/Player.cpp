#include "player/Player.h"

#include <algorithm>
#include <sstream>

#include "app/BHMainViewController.h"
#include "app/BHStoryboards.h"
#include "catalogue/BHRoom.h"
#include "plants/BHWeed.h"
#include "platform/core/Journal.h"
#include "platform/view/Label.h"
#include "platform/view/NavigationController.h"
#include "platform/view/Touch.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialManager.h"

namespace player {

namespace {

// A pot is watered below this much water (a full pot holds more; a tap on a full one offers fertilisers).
constexpr int64_t kThirsty = 3;
// Game time a patient player lets pass when nothing asks for a touch.
constexpr double kWaitSeconds = 10;
// How long after a touch the screen is given to answer it (its animations and timers).
constexpr double kSettleSeconds = 1;
constexpr size_t kMovesKept = 10;
// Touches of one control without progress before the player stops trying it.
constexpr int kTriesWithoutAnswer = 3;

bool visible(const plat::View& view) {
  for (const plat::View* v = &view; v; v = v->superview()) {
    if (v->isHidden() || v->alpha() <= 0.01) return false;
  }
  return view.window() != nullptr;
}

// Whether a touch at the view's centre reaches it (not covered by another view, not disabled).
bool touchable(plat::View& view) {
  if (!visible(view)) return false;
  auto* window = plat::Window::key();
  if (!window) return false;
  const auto centre = view.convert(view.bounds(), nullptr).center();
  auto* hit = window->hitTest(centre);
  return hit && hit->isDescendant(view);
}

// What a touch at the view's centre lands on instead of it, for the account of a failed move.
std::string coverOf(plat::View& view) {
  auto* window = plat::Window::key();
  auto* hit = window ? window->hitTest(view.convert(view.bounds(), nullptr).center()) : nullptr;
  if (!hit)
    return !visible(view) ? "nothing (hidden)" : !view.userInteractionEnabled() ? "nothing (disabled)" : "nothing";
  return hit->accessibilityId().empty() ? std::string(typeid(*hit).name()) : hit->accessibilityId();
}

void collect(plat::View& view, std::string_view prefix, std::vector<plat::View*>& out) {
  if (view.isHidden()) return;
  if (view.accessibilityId().starts_with(prefix) && visible(view)) out.push_back(&view);
  for (const auto& sub : view.subviews()) collect(*sub, prefix, out);
}

// Visible views whose identifier starts with `prefix`, depth first.
std::vector<plat::View*> shownWithPrefix(std::string_view prefix) {
  std::vector<plat::View*> out;
  if (auto* window = plat::Window::key()) collect(*window, prefix, out);
  return out;
}

BHHand* handIn(plat::View& view) {
  if (view.isHidden()) return nullptr;
  if (auto* hand = dynamic_cast<BHHand*>(&view); hand && hand->isShown()) return hand;
  for (const auto& sub : view.subviews()) {
    if (auto* found = handIn(*sub)) return found;
  }
  return nullptr;
}

BHHand* shownHand() {
  auto* screen = topScreen();
  return screen && screen->isViewLoaded() ? handIn(screen->view()) : nullptr;
}

bool holdsSeeds(const BHProfile& profile) {
  return std::ranges::any_of(profile.shopContainer->stock,
                             [](const auto& entry) { return entry.first.starts_with("weed_") && entry.second > 0; });
}

std::string bubbleKey() {
  auto task = BHTutorialManager::shared().activeTask;
  auto text = task ? task->currentText.lock() : nullptr;
  return text ? std::string(rawValue(text->tutorialText)) : "";
}

std::string screenName(plat::ViewController& screen) {
  if (auto* placeholder = dynamic_cast<BHPlaceholderViewController*>(&screen)) {
    return "placeholder " + placeholder->identifier();
  }
  return screen.sceneId().empty() ? std::string(typeid(screen).name()) : screen.sceneId();
}

}  // namespace

plat::View* shown(std::string_view id) {
  auto* window = plat::Window::key();
  auto* view = window ? window->find(id) : nullptr;
  return view && visible(*view) ? view : nullptr;
}

plat::ViewController* topScreen() {
  auto* window = plat::Window::key();
  plat::ViewController* c = window ? window->rootViewController().get() : nullptr;
  while (c) {
    if (auto presented = c->presented()) {
      c = presented.get();
    } else if (auto* nav = dynamic_cast<plat::NavigationController*>(c); nav && nav->top()) {
      c = nav->top().get();
    } else {
      break;
    }
  }
  return c;
}

Player::Player(Table& table, PlayOptions options) : table_(table), options_(std::move(options)) {}

Player::State Player::play() {
  for (;;) {
    if (const auto state = step(); state != State::Playing) return state;
  }
}

Player::State Player::step() {
  if (!failure_.empty()) return State::Stuck;
  observe();
  if (!failure_.empty()) return State::Stuck;
  if (lastLevel_ >= options_.toLevel) return State::Reached;
  if (auto* screen = topScreen(); screen && dynamic_cast<BHPlaceholderViewController*>(screen)) {
    stuck("a placeholder screen is on the road");
    return State::Stuck;
  }
  const bool moved = answerAlert() || followHand() || closeBubble() || answerPopup() || serveClientScreen() ||
                     tendPots() || serveDoor();
  if (moved) {
    idleWaits_ = 0;
  } else if (!leaveStrayScreen()) {
    ++idleWaits_;
    wait(kWaitSeconds, "nothing to do");
  }
  return failure_.empty() ? State::Playing : State::Stuck;
}

bool Player::followHand() {
  auto* hand = shownHand();
  if (!hand || !hand->superview()) return false;
  auto& target = *hand->superview();
  if (!visible(target)) return false;
  return tapView(target,
                 "the hand's " + (target.accessibilityId().empty() ? std::string("target") : target.accessibilityId()));
}

bool Player::answerAlert() {
  // An alert stands over everything, the hand's target too: it is read and answered first.
  return tap("alert.close") || tap("alert.button.0");
}

bool Player::closeBubble() {
  for (const char* id : {"tutorial.bubble.closeBig", "tutorial.bubble.close", "door.bubble.close"}) {
    if (tap(id)) return true;
  }
  return false;
}

bool Player::answerPopup() {
  // The buttons of the screens that come over the rooms, in the order a player reads them.
  static constexpr const char* kAnswers[] = {
      "comics.skip",    "levelcomplete.joint", "levelcomplete.close", "att.proceed", "dailyBonus.claim",
      "claimReward.ok", "whatsnew.close",      "imageMessage.close",  "privacy.ok",  "firstLaunch.close",
      "adsPopup.close", "weedInfo.ok",         "plants.picker.",      "warp",
  };
  for (const char* id : kAnswers) {
    std::string_view key = id;
    if (key.ends_with('.')) {
      auto found = shownWithPrefix(key);
      for (auto* view : found) {
        if (touchable(*view) && tapView(*view, view->accessibilityId())) return true;
      }
      continue;
    }
    if (tap(id)) return true;
  }
  // Any other pop-up over the rooms is closed by its close button once the screen has nothing else to ask.
  for (auto* view : shownWithPrefix("")) {
    const auto& id = view->accessibilityId();
    if (id.ends_with(".close") && touchable(*view) && tapView(*view, id)) return true;
  }
  return false;
}

bool Player::tendPots() {
  auto profile = BHProfile::user();
  if (!profile || profile->currentRoom() != BHRoom::Weed) return false;
  const auto& pots = profile->weedPots();
  for (size_t i = 0; i < pots.size(); ++i) {
    const auto& pot = pots[i];
    if (!pot || !pot->bought || pot->potType == BHWeedPotType::None) continue;
    const bool empty = pot->weedType == BHWeedType::None;
    const bool ready = !empty && pot->weedState == BHWeedState::Weed8;
    const bool thirsty = !empty && !ready && pot->water < kThirsty;
    if (!empty && !ready && !thirsty) continue;
    const std::string id = "plants.pot." + std::to_string(i);
    auto* view = shown(id);
    if (!view || !touchable(*view)) continue;
    // An empty pot is planted only when the stock holds seeds: without, the pot only says where seeds come from.
    if (empty && !holdsSeeds(*profile)) continue;
    if (tapView(*view, id + (empty ? " (plant)" : ready ? " (harvest)" : " (water)"))) return true;
  }
  return false;
}

bool Player::serveDoor() {
  // The door's clients stand in the room; a client's own screen has controls of the same prefix.
  if (!dynamic_cast<BHMainViewController*>(topScreen())) return false;
  for (auto* view : shownWithPrefix("client.")) {
    const auto& id = view->accessibilityId();
    if (id.find('.', 7) != std::string::npos || !touchable(*view)) continue;
    if (tapView(*view, id)) return true;
  }
  return false;
}

bool Player::serveClientScreen() {
  for (const char* id : {"client.sell", "weedclient.joint", "client.pissoff"}) {
    if (tap(id)) {
      if (std::string_view(id) == "client.sell") {
        served_.insert(std::string(rawValue(BHProfile::user()->currentRoom())));
      }
      return true;
    }
  }
  return false;
}

bool Player::leaveStrayScreen() { return false; }

bool Player::tap(std::string_view id) {
  auto* view = shown(id);
  return view && touchable(*view) && tapView(*view, std::string(id));
}

bool Player::tapView(plat::View& view, std::string what) {
  auto* window = plat::Window::key();
  if (!window) return false;
  if (unanswered_[what]++ >= kTriesWithoutAnswer) return false;
  static int touchId = 1;
  const auto centre = view.convert(view.bounds(), nullptr).center();
  const std::string cover = touchable(view) ? "" : " [covered by " + coverOf(view) + "]";
  const int id = touchId++;
  window->sendEvent(plat::TouchEvent::single(id, plat::TouchPhase::Began, centre));
  window->sendEvent(plat::TouchEvent::single(id, plat::TouchPhase::Ended, centre));
  note("tap " + what + cover);
  table_.wait(kSettleSeconds);
  sinceProgress_ += kSettleSeconds;
  return true;
}

void Player::wait(double seconds, std::string why) {
  note("wait " + std::to_string(int(seconds)) + " s (" + why + ")");
  table_.wait(seconds);
  sinceProgress_ += seconds;
}

void Player::note(std::string move) {
  if (options_.move) options_.move(move);
  moves_.push_back(std::move(move));
  if (moves_.size() > kMovesKept) moves_.pop_front();
}

void Player::milestone(std::string text) {
  milestones_.push_back(text);
  if (options_.milestone) options_.milestone(text);
}

std::string Player::progressKey() const {
  auto profile = BHProfile::user();
  if (!profile) return "";
  std::ostringstream key;
  key << rawValue(profile->level()) << '/' << profile->xp() << '/' << profile->totalCash() << '/'
      << profile->tasksContainer->completedTutorialTasks.size() << '/' << bubbleKey() << '/' << rooms_.size();
  return key.str();
}

void Player::observe() {
  auto profile = BHProfile::user();
  if (!profile) return;
  const int level = rawValue(profile->level());
  if (level != lastLevel_) {
    if (lastLevel_ >= 0) milestone("level " + std::to_string(level));
    lastLevel_ = level;
  }
  const std::string room(rawValue(profile->currentRoom()));
  if (topScreen() && rooms_.insert(room).second) milestone("room " + room + " entered");
  for (auto type : profile->tasksContainer->completedTutorialTasks) {
    std::string name(rawValue(type));
    if (std::ranges::find(lessons_, name) != lessons_.end()) continue;
    lessons_.push_back(name);
    milestone("lesson " + name + " done");
  }
  // Another screen is another set of controls to try.
  if (auto* screen = topScreen(); screen != lastScreen_) {
    lastScreen_ = screen;
    unanswered_.clear();
  }
  if (const auto key = progressKey(); key != lastProgress_) {
    lastProgress_ = key;
    sinceProgress_ = 0;
    unanswered_.clear();
  } else if (sinceProgress_ >= options_.stuckAfter) {
    stuck("no progress for " + std::to_string(int(sinceProgress_ / 60)) + " min of game time");
  }
}

void Player::stuck(std::string why) { failure_ = why + "\n" + account(); }

std::string Player::account() const {
  std::ostringstream out;
  out << "screens:";
  auto* window = plat::Window::key();
  for (plat::ViewController* c = window ? window->rootViewController().get() : nullptr; c;) {
    out << ' ' << screenName(*c);
    if (auto presented = c->presented()) {
      c = presented.get();
    } else if (auto* nav = dynamic_cast<plat::NavigationController*>(c); nav && nav->top()) {
      c = nav->top().get();
    } else {
      break;
    }
  }
  out << "\nbubble: " << (bubbleKey().empty() ? "(none)" : bubbleKey());
  if (auto* message = shown("alert.message")) {
    if (auto* label = dynamic_cast<plat::Label*>(message)) out << "\nalert: " << label->text();
  }
  auto task = BHTutorialManager::shared().activeTask;
  out << "\nlesson: " << (task ? std::string(rawValue(task->type())) : "(none)");
  auto* hand = shownHand();
  out << "\nhand on: "
      << (hand && hand->superview()
              ? (hand->superview()->accessibilityId().empty() ? "(a view without a name)"
                                                              : hand->superview()->accessibilityId())
              : "(no hand)");
  out << "\nwithin reach:";
  for (auto* view : shownWithPrefix("")) {
    if (!view->accessibilityId().empty() && touchable(*view)) out << ' ' << view->accessibilityId();
  }
  out << "\nlast tutorial events:";
  const auto events = plat::Journal::shared().entries("tutorial");
  for (size_t i = events.size() > kMovesKept ? events.size() - kMovesKept : 0; i < events.size(); ++i) {
    out << ' ' << events[i].name;
  }
  if (auto* pot = plat::Window::key() ? plat::Window::key()->find("plants.pot.0") : nullptr) {
    const auto frame = pot->convert(pot->bounds(), nullptr);
    out << "\nfirst pot at " << frame.origin.x << "," << frame.origin.y << (touchable(*pot) ? "" : " (out of reach)");
  }
  out << "\nlast moves:";
  for (const auto& move : moves_) out << "\n  " << move;
  if (auto profile = BHProfile::user()) {
    out << "\nplayer: level " << rawValue(profile->level()) << ", xp " << profile->xp() << ", cash "
        << profile->totalCash() << ", coins " << profile->coins() << ", weed " << profile->freeWeed() << ", room "
        << rawValue(profile->currentRoom());
    const auto& doors = profile->clientsContainer->weedClients;
    out << ", at the door:";
    for (const auto& [place, client] : doors) out << ' ' << rawValue(client);
  }
  return out.str();
}

}  // namespace player
