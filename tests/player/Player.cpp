#include "player/Player.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <unordered_map>

#include "app/BHMainViewController.h"
#include "catalogue/BHClientDeals.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopConfig.h"
#include "catalogue/DeviceType.h"
#include "clients/BHClientItemViewController.h"
#include "clients/BHClientViewController.h"
#include "devices/BHDevice.h"
#include "devices/BHRack.h"
#include "devices/BHRackView.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHPlantGrowth.h"
#include "plants/BHWeed.h"
#include "platform/core/Clock.h"
#include "platform/core/Journal.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/view/Label.h"
#include "platform/view/NavigationController.h"
#include "platform/view/ScrollView.h"
#include "platform/view/Touch.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAlienWeedContainer.h"
#include "profile/containers/BHClientsContainer.h"
#include "profile/containers/BHRacksContainer.h"
#include "profile/containers/BHShopContainer.h"
#include "profile/containers/BHTasksContainer.h"
#include "rooms_home/BHBasementLockViewController.h"
#include "shop/BHShopCell.h"
#include "shop/BHShopViewController.h"
#include "tasks/BHCurrentTasks.h"
#include "tasks/BHTasksManager.h"
#include "tasks/classes/BHBuyTasks.h"
#include "tasks/classes/BHGrowTasks.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialManager.h"
#include "tutorial/tasks/BHLevel1TutorialTask.h"
#include "tutorial/tasks/BHStepTutorialTask.h"
#include "ui/BHAlertView.h"

namespace player {

namespace {

// Game time a patient player lets pass when nothing asks for a touch; after each few such waits in a row, one
// such span more, up to a minute.
constexpr double kWaitSeconds = 10;
constexpr int kIdleWaitsPerStep = 3;
constexpr int kLongestWaitSteps = 6;
// How long after a touch the screen is given to answer it (its animations and timers).
constexpr double kSettleSeconds = 1;
// The pauses' own stream, so that a seed's pauses do not repeat the game's draws of the same seed.
constexpr uint64_t kPauseStream = 7;
constexpr size_t kMovesKept = 10;
// Waits with nothing to do after which the player leaves a room other than the weed room for home.
constexpr int kIdleWaitsInAnotherRoom = 6;
// Game time the player gives a room whose clients come to see one served there (clients come minutes apart).
constexpr double kLongestStay = 30 * 60;
// A drag moves the finger in steps this far apart in time, and holds it still this long before lifting.
constexpr double kDragStepSeconds = 0.02;
constexpr double kHoldSeconds = 0.3;
// Touches of one control without progress before the player stops trying it.
constexpr int kTriesWithoutAnswer = 3;
// Cash an offered item or a task's purchase leaves untouched: seeds for the pots, so that a player who buys
// never ends with neither weed to sell nor cash to plant.
constexpr int64_t kCashReserve = 100;
// The high under which the player takes pills a client offers.
constexpr int64_t kLowHigh = 25;

bool opensTheWay(BHItem item);

// Whether the view draws itself and its subviews at all.
bool drawsItself(const plat::View& view) { return !view.isHidden() && view.alpha() > 0.01; }

bool visible(const plat::View& view) {
  for (const plat::View* v = &view; v; v = v->superview()) {
    if (!drawsItself(*v)) return false;
  }
  return view.window() != nullptr;
}

// Where a touch reaches the view: its centre, else the first point of a grid over it that is not covered by
// another view (a tab half behind its neighbour is touched where it shows). None when hidden, disabled or covered.
std::optional<plat::Point> touchPoint(plat::View& view) {
  if (!visible(view)) return std::nullopt;
  auto* window = plat::Window::key();
  if (!window) return std::nullopt;
  const auto frame = view.convert(view.bounds(), nullptr);
  const auto reaches = [&](plat::Point point) {
    auto* hit = window->hitTest(point);
    return hit && hit->isDescendant(view);
  };
  if (reaches(frame.center())) return frame.center();
  constexpr int kGrid = 5;
  for (int row = 0; row < kGrid; ++row) {
    for (int column = 0; column < kGrid; ++column) {
      const plat::Point point{frame.origin.x + frame.size.width * (column + 0.5) / kGrid,
                              frame.origin.y + frame.size.height * (row + 0.5) / kGrid};
      if (reaches(point)) return point;
    }
  }
  return std::nullopt;
}

bool touchable(plat::View& view) { return touchPoint(view).has_value(); }

// Whether the view's centre is inside the window.
bool onScreen(plat::View& view) {
  auto* window = plat::Window::key();
  return window && visible(view) && window->bounds().contains(view.convert(view.bounds(), nullptr).center());
}

// What a touch at the view's centre lands on instead of it, for the account of a failed move.
std::string coverOf(plat::View& view) {
  auto* window = plat::Window::key();
  auto* hit = window ? window->hitTest(view.convert(view.bounds(), nullptr).center()) : nullptr;
  if (!hit)
    return !visible(view) ? "nothing (hidden)" : !view.userInteractionEnabled() ? "nothing (disabled)" : "nothing";
  return hit->accessibilityId().empty() ? plat::text::typeName(typeid(*hit)) : hit->accessibilityId();
}

// The key window's views, depth first, each with the index past its own subtree, and the first view of each
// identifier (what Window::find gives). A step asks for dozens of controls by name while the screens stand still
// between touches, so the index is kept until any view tree changes. The names sit in a table of their own that
// is filled again in place, without an allocation per name.
class ViewIndex {
 public:
  std::vector<std::pair<plat::View*, size_t>> order;

  void rebuild(plat::Window* window) {
    order.clear();
    named_ = 0;
    if (window) add(*window);
    size_t size = 16;
    while (size < 2 * named_) size *= 2;
    table_.assign(size, {});
    for (const auto& [view, end] : order) {
      const auto& id = view->accessibilityId();
      if (id.empty()) continue;
      auto& slot = probe(id);
      if (!slot.second) slot = {id, view};
    }
  }

  plat::View* find(std::string_view id) const {
    if (id.empty() || table_.empty()) return nullptr;
    return const_cast<ViewIndex*>(this)->probe(id).second;
  }

 private:
  void add(plat::View& view) {
    const size_t at = order.size();
    order.emplace_back(&view, 0);
    if (!view.accessibilityId().empty()) ++named_;
    for (const auto& sub : view.subviews()) add(*sub);
    order[at].second = order.size();
  }

  // The slot that holds the name, else the empty one where it would go.
  std::pair<std::string_view, plat::View*>& probe(std::string_view id) {
    const size_t mask = table_.size() - 1;
    for (size_t i = std::hash<std::string_view>{}(id)&mask;; i = (i + 1) & mask) {
      if (!table_[i].second || table_[i].first == id) return table_[i];
    }
  }

  std::vector<std::pair<std::string_view, plat::View*>> table_;
  size_t named_ = 0;
};

const ViewIndex& viewIndex() {
  static ViewIndex index;
  static plat::Window* window = nullptr;
  static uint64_t changes = 0;
  auto* key = plat::Window::key();
  if (key != window || changes != plat::View::treeChanges() || index.order.empty()) {
    window = key;
    changes = plat::View::treeChanges();
    index.rebuild(key);
  }
  return index;
}

// Visible views whose identifier starts with `prefix`, depth first.
std::vector<plat::View*> shownWithPrefix(std::string_view prefix) {
  std::vector<plat::View*> out;
  const auto& order = viewIndex().order;
  // A hidden or clear view hides its whole subtree; the views reached past them are visible (see visible()).
  for (size_t i = 0; i < order.size();) {
    auto& [view, end] = order[i];
    if (!drawsItself(*view)) {
      i = end;
      continue;
    }
    if (view->accessibilityId().starts_with(prefix)) out.push_back(view);
    ++i;
  }
  return out;
}

// A point of the rack (its container) that reaches the rack itself: its empty miner slots stand in front and take
// a touch at the middle to the miner offer, not to the rack.
bool holdsRack(const plat::View& view) {
  return std::ranges::any_of(view.subviews(), [](const auto& sub) { return dynamic_cast<BHRackView*>(sub.get()); });
}

std::optional<plat::Point> rackPoint(plat::View& container) {
  auto* window = plat::Window::key();
  if (!window || !visible(container)) return std::nullopt;
  std::vector<plat::Rect> slots;
  for (auto* slot : shownWithPrefix("rack.miner.")) {
    if (slot->isDescendant(container)) slots.push_back(slot->convert(slot->bounds(), nullptr));
  }
  const auto frame = container.convert(container.bounds(), nullptr);
  constexpr int kGrid = 7;
  for (int row = kGrid - 1; row >= 0; --row) {
    for (int column = 0; column < kGrid; ++column) {
      const plat::Point point{frame.origin.x + frame.size.width * (column + 0.5) / kGrid,
                              frame.origin.y + frame.size.height * (row + 0.5) / kGrid};
      auto* hit = window->hitTest(point);
      if (!hit || !hit->isDescendant(container)) continue;
      if (std::ranges::none_of(slots, [&](const plat::Rect& slot) { return slot.contains(point); })) return point;
    }
  }
  return std::nullopt;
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

// The step of the first lesson that asks for fertiliser on a full pot.
bool lessonAsksForFertiliser() {
  auto* level1 = dynamic_cast<BHLevel1TutorialTask*>(BHTutorialManager::shared().activeTask.get());
  return level1 && level1->stepIndex == 16;
}

// Seeds of a weed-room strain: the backyard's strains have keys of the same look ("weed_og_kush") and go only
// into its beds.
bool weedRoomSeeds(std::string_view key) {
  const auto strain = fromRaw<BHWeedType>(key);
  return strain && *strain != BHWeedType::None;
}

bool holdsSeeds(const BHProfile& profile) {
  return std::ranges::any_of(profile.shopContainer->stock,
                             [](const auto& entry) { return weedRoomSeeds(entry.first) && entry.second > 0; });
}

// The weed-room strains the open planting tasks of the board name (their seed keys).
std::set<std::string> strainsTasksName() {
  std::set<std::string> out;
  for (const auto& task : BHTasksManager::shared().currentTasks().tasks()) {
    auto* planting = dynamic_cast<const BHPlantWeedTask*>(task.get());
    if (!planting || planting->completed) continue;
    for (auto type : planting->weedTypes) out.insert(std::string(rawValue(type)));
  }
  return out;
}

bool holdsAny(const BHProfile& profile, const std::set<std::string>& keys) {
  return std::ranges::any_of(keys, [&](const std::string& key) {
    const auto found = profile.shopContainer->stock.find(key);
    return found != profile.shopContainer->stock.end() && found->second > 0;
  });
}

// What the recipe of the device still needs.
std::vector<BHRecipeElement> stillNeeded(const BHDevice& device) {
  auto missing = recipe(device.type, product(device.type));
  for (const auto& added : device.addedRecipeElements) {
    if (auto found = std::ranges::find(missing, added); found != missing.end()) missing.erase(found);
  }
  return missing;
}

// A rack whose production is over: the room turns it ready when it next looks, the tap collects it either way.
bool rackReady(const BHRack& rack) {
  return rack.state == RackState::ready ||
         (rack.startDate && plat::now() - *rack.startDate >= BHRack::kProductionSeconds);
}

// The shop tab whose list shows the section's items: a few tabs list further sections after their own.
BHShopSection tabFor(BHShopSection section) {
  using S = BHShopSection;
  switch (section) {
    case S::BackyardSeeds:
    case S::BasementSeeds: return S::Seeds;
    case S::Fertilizers:
    case S::Boosters: return S::Pots;
    case S::AlienSeeds:
    case S::AlienFertilizers: return S::Alien;
    default: return section >= S::Customizes ? S::Customizes : section;
  }
}

bool holdsAlienSeeds(const BHProfile& profile) {
  return std::ranges::any_of(profile.shopContainer->stock, [](const auto& entry) {
    return entry.first.starts_with("alien_weed_") && entry.second > 0;
  });
}

// What a deal changes: the cash, the experience and the stock of what the rooms sell. A refused sale changes none.
std::array<int64_t, 4> dealValues() {
  auto profile = BHProfile::user();
  return profile ? std::array{profile->totalCash(), profile->xp(), profile->totalWeed(), profile->totalAlienWeed()}
                 : std::array<int64_t, 4>{};
}

std::string bubbleKey() {
  auto task = BHTutorialManager::shared().activeTask;
  auto text = task ? task->currentText.lock() : nullptr;
  return text ? std::string(rawValue(text->tutorialText)) : "";
}

std::string screenName(plat::ViewController& screen) {
  return screen.sceneId().empty() ? plat::text::typeName(typeid(screen)) : screen.sceneId();
}

}  // namespace

plat::View* shown(std::string_view id) {
  auto* view = viewIndex().find(id);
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

Player::Player(Table& table, PlayOptions options) : table_(table), options_(std::move(options)) {
  if (options_.pause) pauses_.emplace(options_.pause->seed, kPauseStream);
}

Player::State Player::play() {
  for (;;) {
    if (const auto state = step(); state != State::Playing) return state;
  }
}

Player::State Player::step() {
  if (!failure_.empty()) return State::Stuck;
  // The player looks at the screen as it is drawn: what changed since the last move is laid out first, as the
  // window's next frame does, so a run without a window sees what one in the window sees and takes its road.
  if (auto* window = plat::Window::key()) window->layoutIfNeeded();
  observe();
  if (!failure_.empty()) return State::Stuck;
  if (reached()) return State::Reached;
  // An open ingredient strip is answered before the hand: the hand stays on the device it opened from.
  const bool moved = replaceCrackedPot() || answerAlert() || pickIngredient() || enterCode() || followHand() ||
                     closeBubble() || answerPopup() || serveClientScreen() || travel() || tendPots() || tendRacks() ||
                     tendDevice() || goShopping() || serveDoor();
  if (moved) {
    idleWaits_ = 0;
    pauseAfterMove();
  } else if (!leaveStrayScreen()) {
    ++idleWaits_;
    // The longer nothing asks for a touch, the longer the player lets pass before looking again (plants take
    // hours to grow): each wait is a pass over the screen, the cost of a run.
    wait(kWaitSeconds * std::min(kLongestWaitSteps, 1 + idleWaits_ / kIdleWaitsPerStep), "nothing to do");
  }
  return failure_.empty() ? State::Playing : State::Stuck;
}

bool Player::followHand() {
  auto* hand = shownHand();
  if (!hand || !hand->superview()) return false;
  auto& target = *hand->superview();
  if (!visible(target)) return false;
  const std::string what =
      "the hand's " + (target.accessibilityId().empty() ? std::string("target") : target.accessibilityId());
  // A target that gave no answer to its taps is not dragged into view again: the room would swing back and forth
  // between it and the pots.
  if (const auto tried = unanswered_.find(what); tried != unanswered_.end() && tried->second >= kTriesWithoutAnswer)
    return false;
  if (waits(what)) return false;
  if (!touchable(target) && bringIntoView(target)) return true;
  if (!tapView(target, what)) return false;
  offerFromHand_ = what;
  return true;
}

bool Player::declineOffer(BHItem item, int64_t price, const Kept& kept) {
  if (offerFromHand_.empty()) return false;
  if (!tap("item.close",
           "item.close (not enough cash for the lesson; earning " + std::to_string(price + kept.cash) + " first)"))
    return false;
  putOff_[offerFromHand_] = {lastLevel_, price, item, true, true};
  offerFromHand_.clear();
  return true;
}

bool Player::answerAlert() {
  // An alert stands over everything, the hand's target too: it is read and answered first. Over a client it says
  // the deal cannot be made (not enough to sell, not enough cash): that client is sent away next.
  if (!tap("alert.close") && !tap("alert.button.0")) return false;
  if (auto* client = dynamic_cast<BHClientViewController*>(topScreen())) refusedBy_ = client;
  return true;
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
      "comics.skip",
      "levelcomplete.joint",
      "levelcomplete.close",
      "att.proceed",
      "dailyBonus.claim",
      "claimReward.ok",
      "whatsnew.close",
      "imageMessage.close",
      "privacy.ok",
      "firstLaunch.close",
      "adsPopup.close",
      "weedInfo.ok",
      "warp",
  };
  if (pickSeeds()) return true;
  // An item offered (a miner for the rack, a key, the cutters) is bought when the cash is there: it opens a room
  // or a device. Without the cash, the buy button leads only to the bank.
  if (auto* offer = dynamic_cast<BHClientItemViewController*>(topScreen())) {
    // Pills are only a moment's high: taken while the high runs low, not at every visit of the client who sells
    // them, which would spend the cash a device on its way needs.
    if (offer->item && offer->item->item == BHItem::Pills && BHProfile::user()->high() >= kLowHigh &&
        tap("item.close", "item.close (high enough)"))
      return true;
    const auto kept = offer->item ? cashKept(offerFromHand_, offer->item->item) : Kept{kCashReserve, ""};
    const bool affordable = offer->item && BHProfile::user()->totalCash() >= offer->cashPrice() + kept.cash;
    if (affordable && tap("item.buy")) {
      // A saving ends with its purchase.
      putOff_.erase(offerFromHand_);
      return true;
    }
    if (!affordable && offer->item && declineOffer(offer->item->item, offer->cashPrice(), kept)) return true;
    if (tap("item.close", affordable ? "item.close" : "item.close (" + keptFor(kept) + ")")) return true;
  }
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

bool Player::pickSeeds() {
  const auto choices = shownWithPrefix("plants.picker.");
  const auto strains = strainsTasksName();
  plat::View* pick = nullptr;
  for (auto* view : choices) {
    if (!touchable(*view)) continue;
    const auto strain = view->accessibilityId().substr(std::string_view("plants.picker.").size());
    if (!pick || strains.contains(strain)) pick = view;
    if (strains.contains(strain)) break;
  }
  return pick && tapView(*pick, pick->accessibilityId());
}

bool Player::tendRacks() {
  auto profile = BHProfile::user();
  if (!profile || profile->currentRoom() != BHRoom::Weed || !dynamic_cast<BHMainViewController*>(topScreen()))
    return false;
  for (const auto& rack : profile->racksContainer->racks) {
    const bool ready = rackReady(*rack);
    const bool idle = !ready && rack->state == RackState::empty && !rack->isProducing && rack->minersCount > 0 &&
                      profile->high() >= 1;
    if (!ready && !idle) continue;
    const std::string side(rawValue(rack->type));
    auto* view = shown("weedRoom.rack." + side);
    if (!view) continue;
    if (!onScreen(*view) && bringIntoView(*view)) return true;
    if (!tapView(*view, "weedRoom.rack." + side + (ready ? " (collect)" : " (start)"))) continue;
    if (ready && !rackReady(*rack)) {
      collected_.insert("rack " + side);
      milestone("rack " + side + " collected");
    }
    return true;
  }
  return false;
}

bool Player::tendDevice() {
  auto profile = BHProfile::user();
  if (!profile || profile->currentRoom() != BHRoom::Weed || !dynamic_cast<BHMainViewController*>(topScreen()))
    return false;
  auto device = profile->deviceOfType(DeviceType::goldgrinder);
  if (!device) return false;
  const char* why = nullptr;
  switch (device->state) {
    case DeviceState::empty:
    case DeviceState::filled: {
      // Each step of filling takes high; the strip opens only with every ingredient of the recipe in the stock.
      const auto missing = stillNeeded(*device);
      const bool held = std::ranges::all_of(
          missing, [&](const BHRecipeElement& e) { return profile->availableCount(e.ingredient) >= e.count; });
      if (missing.empty() || !held || profile->high() < 1) return false;
      why = "fill";
      break;
    }
    case DeviceState::full: why = "start"; break;
    case DeviceState::action: why = "turn"; break;
    case DeviceState::ready:
      if (profile->high() < 1) return false;
      why = "collect";
      break;
  }
  if (!why) return false;
  // The pots and racks come first (they are tended before): the room is dragged to the grinder only when they
  // ask for nothing, and back to them when they do.
  auto* view = shown("weedRoom.goldGrinder");
  if (!view) return false;
  if (!touchable(*view) && bringIntoView(*view)) return true;
  if (!tapView(*view, std::string("weedRoom.goldGrinder (") + why + ")")) return false;
  if (device->state != DeviceState::ready && std::string_view(why) == "collect" &&
      collected_.insert("gold grinder").second) {
    milestone("gold grinder collected");
  }
  return true;
}

bool Player::enterCode() {
  auto* keypad = dynamic_cast<BHBasementLockViewController*>(topScreen());
  if (!keypad) return false;
  // The digits read are tapped, each once; without them the keypad is closed, which is when the game gives its tip.
  for (char digit : code_) {
    const auto button =
        std::ranges::find_if(keypad->allButtons, [digit](const auto& key) { return key->tag() == digit - '0'; });
    if (button != keypad->allButtons.end() && (*button)->isEnabled() &&
        tap(BHBasementLockViewController::digitId(digit - '0')))
      return true;
  }
  return tap(BHBasementLockViewController::kCloseId,
             code_.empty() ? "basementLock.close (no code yet)" : "basementLock.close (the code did not open it)");
}

void Player::readCode() {
  // Only the basement's door asks for a code, and only a player who holds its lock goes there.
  auto profile = BHProfile::user();
  if (!code_.empty() || !profile || !profile->items().contains(BHItem::BasementLevelLock)) return;
  for (auto* view : shownWithPrefix("")) {
    auto* label = dynamic_cast<plat::Label*>(view);
    if (!label || label->text().find("code") == std::string::npos) continue;
    std::string digits;
    std::ranges::copy_if(label->text(), std::back_inserter(digits), [](char ch) { return ch >= '0' && ch <= '9'; });
    // A text that tells the code names its three digits and no other number.
    if (digits.size() != 3) continue;
    code_ = digits;
    milestone("code " + code_ + " read");
    return;
  }
}

bool Player::pickIngredient() {
  // A short ingredient's button is drawn half transparent: only a held one goes in.
  for (auto* view : shownWithPrefix("weedRoom.picker.")) {
    if (view->alpha() < 0.9 || !touchable(*view)) continue;
    if (tapView(*view, view->accessibilityId())) return true;
  }
  return false;
}

bool Player::tendPots() {
  auto profile = BHProfile::user();
  if (!profile) return false;
  if (profile->currentRoom() == BHRoom::Locker) return tendAlienPots(*profile);
  if (profile->currentRoom() != BHRoom::Weed) return false;
  const auto& pots = profile->weedPots();
  for (size_t i = 0; i < pots.size(); ++i) {
    const auto& pot = pots[i];
    if (!pot || !pot->takesPlants()) continue;
    const bool empty = pot->weedType == BHWeedType::None;
    const bool ready = !empty && pot->weedState == BHWeedState::Weed8;
    // Pots are kept full: the first lesson waits for a brimming pot, and a full pot grows best. A tap that brings
    // a pot without fertiliser to the brim, or finds it there, offers fertilisers (which the lesson asks for once):
    // the player takes the first one it holds.
    const bool thirsty = !empty && !ready && pot->water < waterCapacity(*pot);
    const bool feed = !empty && !ready && !thirsty && lessonAsksForFertiliser();
    if (!empty && !ready && !thirsty && !feed) continue;
    // An empty pot is planted only when the stock holds seeds: without, the pot only says where seeds come from.
    if (empty && !holdsSeeds(*profile)) continue;
    if (tendPot(i, empty ? "plant" : ready ? "harvest" : feed ? "fertilise" : "water")) return true;
  }
  return false;
}

bool Player::replaceCrackedPot() {
  if (auto* alert = dynamic_cast<BHAlertView*>(shown(BHAlertView::kAlertId))) {
    return alert->title == plat::Localizer::shared().text("remove_pot_title") &&
           tap(BHAlertView::buttonId(1), "take the cracked pot out");
  }
  auto profile = BHProfile::user();
  if (!profile || profile->currentRoom() != BHRoom::Weed) return false;
  const auto& pots = profile->weedPots();
  for (size_t i = 0; i < pots.size(); ++i) {
    if (pots[i] && pots[i]->isCracked() && tendPot(i, "cracked")) return true;
  }
  return false;
}

bool Player::tendAlienPots(const BHProfile& profile) {
  const auto& pots = profile.alienWeedContainer->alienWeedPots;
  for (size_t i = 0; i < pots.size(); ++i) {
    const auto& pot = pots[i];
    // A pot under boxes takes nothing until the boxes are carried away.
    if (!pot || !pot->garbageBoxes.empty() || pot->potType == BHAlienPotType::None) continue;
    const bool empty = pot->weedType == BHAlienWeedType::None;
    const bool ready = !empty && pot->weedState == BHAlienWeedState::Grown;
    const bool thirsty =
        !empty && !ready && pot->weedState != BHAlienWeedState::Burnt && pot->water < waterCapacity(*pot);
    if (!empty && !ready && !thirsty) continue;
    if (empty && !holdsAlienSeeds(profile)) continue;
    if (tendPot(i, empty ? "plant" : ready ? "harvest" : "water")) return true;
  }
  return false;
}

bool Player::tendPot(size_t index, const char* why) {
  const std::string id = "plants.pot." + std::to_string(index);
  auto* view = shown(id);
  if (!view) {
    // A pot scrolled far out of the row has no cell: the row is pulled back toward its start, where the pots
    // are counted from.
    auto* row = dynamic_cast<plat::ScrollView*>(shown("plants.collection"));
    return row && row->contentOffset().x > row->minimumOffset().x &&
           scrollToward(
               *row,
               [row] {
                 const auto port = row->convert(row->bounds(), nullptr);
                 return plat::Point{port.origin.x - port.size.width, port.center().y};
               },
               id);
  }
  if (!touchable(*view)) return bringIntoView(*view);
  return tapView(*view, id + " (" + why + ")");
}

std::vector<Player::Errand> Player::errands() const {
  std::vector<Errand> out;
  auto profile = BHProfile::user();
  if (!profile || profile->currentRoom() != BHRoom::Weed) return out;
  const auto& pots = profile->weedPots();
  const bool emptyPot = std::ranges::any_of(
      pots, [](const auto& pot) { return pot && pot->takesPlants() && pot->weedType == BHWeedType::None; });
  // Seeds of a strain a task names go into the next empty pot; without an empty pot they wait in the stock.
  const auto strains = strainsTasksName();
  if (!strains.empty() && !holdsAny(*profile, strains)) {
    out.push_back(
        {"seeds", "seeds a task names", [strains](const BHShopItem& item) { return strains.contains(item.key); }});
  }
  if (emptyPot && !holdsSeeds(*profile)) {
    out.push_back({"seeds", "seeds", [](const BHShopItem& item) { return weedRoomSeeds(item.key); }});
  }
  // A slot a cracked pot was taken out of takes a new pot, as needed as seeds are.
  if (std::ranges::any_of(pots,
                          [](const auto& pot) { return pot && pot->bought && pot->potType == BHWeedPotType::None; })) {
    out.push_back({std::string(rawValue(BHShopSection::Pots)), "a pot for the freed slot",
                   [](const BHShopItem& item) { return fromRaw<BHWeedPotType>(item.key).has_value(); }});
  }
  // Seeds for the locker room's cleared pots, once its clients come for alien weed, until one of them is served: the
  // player goes there no more after that.
  const auto& alienPots = profile->alienWeedContainer->alienWeedPots;
  const bool emptyAlienPot = std::ranges::any_of(alienPots, [](const auto& pot) {
    return pot && pot->garbageBoxes.empty() && pot->potType != BHAlienPotType::None &&
           pot->weedType == BHAlienWeedType::None;
  });
  if (profile->portalState() == BHPortalState::Opened && emptyAlienPot && !holdsAlienSeeds(*profile) &&
      !served_.contains(std::string(rawValue(BHRoom::Locker)))) {
    out.push_back({std::string(rawValue(BHShopSection::Alien)), "alien seeds",
                   [](const BHShopItem& item) { return item.key.starts_with("alien_weed_"); }, true});
  }
  for (auto& wanted : grinderErrands(*profile)) out.push_back(std::move(wanted));
  // A shop item a task on the board names, when its level has come.
  for (const auto& task : BHTasksManager::shared().currentTasks().tasks()) {
    auto* buying = dynamic_cast<const BHBuyShopItemTask*>(task.get());
    if (!buying || buying->completed) continue;
    auto item = BHShopConfig::itemWithIapId(buying->itemIapId);
    if (!item || item->level > rawValue(profile->level())) continue;
    out.push_back({std::string(rawValue(tabFor(item->section))), buying->itemIapId,
                   [iapId = buying->itemIapId](const BHShopItem& offered) { return offered.iapId == iapId; }, true});
  }
  return out;
}

bool Player::waits(const std::string& what) const {
  const auto off = putOff_.find(what);
  if (off == putOff_.end() || off->second.level != lastLevel_) return false;
  if (!off->second.price) return true;
  const int64_t kept = off->second.keepsCash ? cashKept(what, off->second.item).cash : 0;
  return !BHProfile::user() || BHProfile::user()->totalCash() < *off->second.price + kept;
}

std::optional<Player::Errand> Player::errand() const {
  for (auto& wanted : errands()) {
    if (!missingTabs_.contains(wanted.tab) && !waits(wanted.what)) return std::move(wanted);
  }
  return std::nullopt;
}

bool Player::goShopping() {
  auto* shop = dynamic_cast<BHShopViewController*>(topScreen());
  if (!shop) {
    sweptToStart_ = false;
    cheapestSeen_ = 0;
    if (!dynamic_cast<BHMainViewController*>(topScreen())) return false;
    const auto wanted = errand();
    return wanted && tap("dashboard.shop", "dashboard.shop (" + wanted->what + ")");
  }
  const auto wanted = errand();
  if (!wanted) return tap("shop.back");
  if (fromRaw<BHShopSection>(wanted->tab) != shop->selectedSection.section) {
    if (tap("shop.tab." + wanted->tab)) return true;
    missingTabs_.insert(wanted->tab);
    return tap("shop.back", "shop.back (no " + wanted->tab + " tab yet)");
  }
  // The cheapest item that answers the errand, among those the shop shows and sells for cash now.
  auto profile = BHProfile::user();
  const int64_t kept = wanted->keepsCash ? cashKept(wanted->what, std::nullopt).cash : 0;
  const BHShopItem* best = nullptr;
  plat::View* button = nullptr;
  for (auto* view : shownWithPrefix("shop.cell.")) {
    auto* cell = dynamic_cast<BHShopCell*>(view);
    const BHShopItem* item = cell && cell->item ? cell->item->shopItem.get() : nullptr;
    if (!item || cell->item->locked || !cell->item->available || item->coinPrice >= 1 || !wanted->wants(*item))
      continue;
    if (cheapestSeen_ == 0 || item->price < cheapestSeen_) cheapestSeen_ = item->price;
    if (item->price + kept > profile->totalCash() || !touchable(*cell->buyButton)) continue;
    if (!best || item->price < best->price) {
      best = item;
      button = cell->buyButton.get();
    }
  }
  if (best && tapView(*button, "buy " + best->key)) {
    bought_.insert(best->key);
    putOff_.erase(wanted->what);
    return true;
  }
  if (auto list = shop->collectionView.lock(); list && sweepShop(*list)) return true;
  // Put off until the cash is there for the cheapest that would do, or until the next level.
  putOff_[wanted->what] = {lastLevel_, cheapestSeen_ == 0 ? std::nullopt : std::optional<int64_t>(cheapestSeen_),
                           std::nullopt, wanted->keepsCash, wanted->savedFor};
  return tap("shop.back", "shop.back (nothing to buy for " + wanted->what + ")");
}

bool Player::sweepShop(const plat::ScrollView& list) {
  const auto offset = list.contentOffset(), start = list.minimumOffset(), end = list.maximumOffset();
  const auto port = [&list] { return list.convert(list.bounds(), nullptr); };
  if (!sweptToStart_) {
    if (offset.x > start.x + 1 || offset.y > start.y + 1) {
      return scrollToward(
          list,
          [&port] {
            const auto p = port();
            return plat::Point{p.origin.x - p.size.width, p.origin.y - p.size.height};
          },
          "the shop list's start");
    }
    sweptToStart_ = true;
  }
  if (offset.x < end.x - 1 || offset.y < end.y - 1) {
    return scrollToward(
        list,
        [&port] {
          const auto p = port();
          return plat::Point{p.origin.x + 2 * p.size.width, p.origin.y + 2 * p.size.height};
        },
        "the shop list's end");
  }
  return false;
}

namespace {

// The passages between the rooms: the room they lead from, the room they lead to, the item that unlocks it, the door
// there and the way back from it.
struct Passage {
  BHRoom from;
  BHRoom room;
  BHItem key;
  const char* door;
  const char* back;
};
constexpr Passage kPassages[] = {
    {BHRoom::Weed, BHRoom::Locker, BHItem::Key, "weedRoom.door", "locker.door.touch"},
    {BHRoom::Weed, BHRoom::Backyard, BHItem::Cutters, "weedRoom.backyardDoor", "backyard.sign"},
    // The basement's door asks for its code on a keypad first (enterCode).
    {BHRoom::Weed, BHRoom::Basement, BHItem::BasementLevelLock, "weedRoom.basementDoor", "basement.door.touch"},
};

// The key of a room the weed room opens onto, or the barrow that clears the locker room's boxes for its portal.
bool opensTheWay(BHItem item) {
  return item == BHItem::Barrow ||
         std::ranges::any_of(kPassages, [item](const Passage& passage) { return passage.key == item; });
}

// The passages from the weed room to the room, the last first; none for the weed room or a room without a door.
std::vector<const Passage*> wayTo(std::string_view room) {
  std::vector<const Passage*> way;
  for (auto at = fromRaw<BHRoom>(room); at && *at != BHRoom::Weed;) {
    const auto passage = std::ranges::find(kPassages, *at, &Passage::room);
    if (passage == std::end(kPassages)) break;
    way.push_back(&*passage);
    at = passage->from;
  }
  return way;
}

}  // namespace

std::vector<std::string> roomsWithDoors() {
  std::vector<std::string> rooms;
  for (const Passage& passage : kPassages) rooms.emplace_back(rawValue(passage.room));
  return rooms;
}

// Whether clients come to the room: the locker room's through the portal once it stands open.
bool hasClients(const BHProfile& profile, BHRoom room) {
  return room == BHRoom::Weed || (room == BHRoom::Locker && profile.portalState() == BHPortalState::Opened);
}

// Whether a plant grows (or waits for its harvest) in the locker room's pots.
bool alienWeedGrowing(const BHProfile& profile) {
  return std::ranges::any_of(profile.alienWeedContainer->alienWeedPots, [](const auto& pot) {
    return pot && pot->weedType != BHAlienWeedType::None && pot->weedState != BHAlienWeedState::Burnt;
  });
}

// Whether the locker room has anything for the player: alien weed to sell its clients, a plant growing in its pots, or
// seeds to plant there.
bool lockerRoomHasWork(const BHProfile& profile) {
  return profile.totalAlienWeed() > 0 || alienWeedGrowing(profile) || holdsAlienSeeds(profile);
}

std::vector<Player::Errand> Player::grinderErrands(const BHProfile& profile) {
  std::vector<Errand> out;
  auto device = profile.deviceOfType(DeviceType::goldgrinder);
  if (!device || (device->state != DeviceState::empty && device->state != DeviceState::filled)) return out;
  // A door before a device: while the key of a room is offered and not yet held, the cash is kept for it.
  for (const Passage& passage : kPassages) {
    const auto seller = itemSeller(passage.key);
    if (!profile.items().contains(passage.key) && seller && seller->second.level <= profile.level()) return out;
  }
  for (const auto& element : stillNeeded(*device)) {
    if (element.ingredient == BHIngredient::weed || profile.availableCount(element.ingredient) >= element.count)
      continue;
    const auto key = stockKey(element.ingredient);
    // The grinder's paper costs more than the player holds at these levels: it saves up rather than spend on the
    // offers that come meanwhile.
    out.push_back({std::string(rawValue(BHShopSection::Ingredients)), key,
                   [key](const BHShopItem& item) { return item.key == key; }, true, true});
  }
  return out;
}

bool Player::due(const BHProfile& profile, const std::string& room) const {
  const auto which = fromRaw<BHRoom>(room);
  if (!which) return false;
  // A run to a room keeps to the way there: a room beside it may start a lesson that outlives the visit (the
  // backyard's first bush waits for a backyard strain), and while a lesson waits the game gives no tip, the
  // basement's code among them.
  const auto way = wayTo(options_.toRoom);
  if (!way.empty() && std::ranges::none_of(way, [&](const Passage* passage) { return passage->room == *which; }))
    return false;
  const auto visited = visitedAtLevel_.find(room);
  const bool triedNow = visited != visitedAtLevel_.end() && visited->second == lastLevel_;
  // The run's own room is walked into through its door, whatever carried the player there before.
  const bool entered = room == options_.toRoom ? walkedInto_.contains(room) : rooms_.contains(room);
  // The locker room's clients are worth the way only with alien weed to sell them or something to grow it.
  const bool worthIt = *which != BHRoom::Locker || lockerRoomHasWork(profile);
  if (!entered || (hasClients(profile, *which) && !served_.contains(room) && !triedNow && worthIt)) return true;
  return std::ranges::any_of(kPassages, [&](const Passage& passage) {
    return passage.from == *which && profile.items().contains(passage.key) &&
           due(profile, std::string(rawValue(passage.room)));
  });
}

Player::Kept Player::cashKept(const std::string& what, std::optional<BHItem> item) const {
  Kept kept{kCashReserve, ""};
  const auto keep = [&kept](int64_t price, std::string saving) {
    if (price + kCashReserve > kept.cash) kept = {price + kCashReserve, std::move(saving)};
  };
  auto profile = BHProfile::user();
  int64_t way = 0;
  bool onTheWay = false;
  for (const Passage* passage : profile ? wayTo(options_.toRoom) : std::vector<const Passage*>{}) {
    onTheWay = onTheWay || passage->key == item;
    if (!profile->items().contains(passage->key)) {
      if (const auto seller = itemSeller(passage->key)) way += seller->second.price;
    }
  }
  if (way > 0 && !onTheWay) keep(way, "the way to " + options_.toRoom);
  // What opens a room or brings its clients (a key, the barrow that carries the locker room's boxes away) comes
  // before what the player saves up for.
  if (item && opensTheWay(*item)) return kept;
  for (const auto& [name, off] : putOff_) {
    if (off.savedFor && off.level == lastLevel_ && off.price && name != what) keep(*off.price, name);
  }
  return kept;
}

std::string Player::keptFor(const Kept& kept) {
  return kept.saving.empty() ? "not enough cash" : "cash kept for " + kept.saving;
}

bool Player::reached() const {
  if (options_.toRoom.empty()) return lastLevel_ >= options_.toLevel;
  if (!walkedInto_.contains(options_.toRoom)) return false;
  auto profile = BHProfile::user();
  const auto room = fromRaw<BHRoom>(options_.toRoom);
  return served_.contains(options_.toRoom) || !profile || !room || !hasClients(*profile, *room);
}

bool Player::travel() {
  auto profile = BHProfile::user();
  if (!profile || !dynamic_cast<BHMainViewController*>(topScreen())) return false;
  const BHRoom here = profile->currentRoom();
  const std::string room(rawValue(here));
  if (here != BHRoom::Weed) visitedAtLevel_[room] = lastLevel_;
  // Every door the player holds the key of is opened once, and again while a client there waits to be served; a
  // room on the way to such a door is passed through.
  for (const Passage& passage : kPassages) {
    const std::string next(rawValue(passage.room));
    if (passage.from != here || !profile->items().contains(passage.key) || !due(*profile, next)) continue;
    auto* door = shown(passage.door);
    if (!door) continue;
    // The room's things take a touch through the room's own tap, whatever stands in front: a door on screen is
    // tapped where it shows.
    if (!onScreen(*door) && bringIntoView(*door)) return true;
    if (tapView(*door, std::string(passage.door) + " (to " + next + ")")) {
      doorTapped_ = next;
      return true;
    }
  }
  if (here == BHRoom::Weed) return false;
  // Another room is left the way it was entered once it has nothing more to ask for a while; one whose clients
  // come is given the time for one to come and be served, but no more than that: its clients may ask for what the
  // player lacks.
  const bool awaitsClient = hasClients(*profile, here) && !served_.contains(room);
  const bool idle = idleWaits_ >= kIdleWaitsInAnotherRoom && !awaitsClient;
  const bool lockerDone = here == BHRoom::Locker && hasClients(*profile, here) && !alienWeedGrowing(*profile) &&
                          (!awaitsClient || !lockerRoomHasWork(*profile));
  if (!idle && !lockerDone && plat::now() - enteredAt_ < kLongestStay) return false;
  for (const Passage& passage : kPassages) {
    if (passage.room != here) continue;
    auto* back = shown(passage.back);
    if (!back) return false;
    if (!onScreen(*back) && bringIntoView(*back)) return true;
    return tapView(*back, std::string(passage.back) + " (back to " + std::string(rawValue(passage.from)) + ")");
  }
  return false;
}

bool Player::serveDoor() {
  // The door's clients stand in the room; a client's own screen has controls of the same prefix.
  if (!dynamic_cast<BHMainViewController*>(topScreen())) return false;
  // An alien who comes for alien weed the player does not hold is left at the door: sent away it would take more of
  // its respect than by leaving on its own, and the deal it offers shrinks with that respect.
  if (auto profile = BHProfile::user();
      profile && profile->currentRoom() == BHRoom::Locker && profile->totalAlienWeed() <= 0)
    return false;
  for (auto* view : shownWithPrefix("client.")) {
    const auto& id = view->accessibilityId();
    if (id.find('.', 7) != std::string::npos || !touchable(*view)) continue;
    if (tapView(*view, id)) return true;
  }
  return false;
}

bool Player::serveClientScreen() {
  if (refusedBy_ && refusedBy_ == topScreen() && tap("client.pissoff")) return true;
  // An item the client offers (a key, a device) is looked at first, once per visit: its screen sells it.
  auto* screen = topScreen();
  if (itemSeenOn_ != screen && tap("client.item")) {
    itemSeenOn_ = screen;
    return true;
  }
  // A gold joint from the grinder is smoked with the client first: it is what the product is for.
  if (tap("weedclient.goldjoint")) return true;
  // A client the player would pay (a deal priced below zero) is paid only from the cash above what is kept, as any
  // purchase is; else it is sent away.
  auto* client = dynamic_cast<BHClientViewController*>(screen);
  const int64_t cost = client ? std::max<int64_t>(0, -client->dealAmounts().price) : 0;
  const auto kept = cashKept("", std::nullopt);
  const bool cashShort = cost > 0 && BHProfile::user()->totalCash() < cost + kept.cash;
  for (const char* id : {"client.sell", "weedclient.joint", "client.pissoff"}) {
    const std::string_view move = id;
    if (move == "client.sell" && cashShort) continue;
    const auto before = dealValues();
    if (!tap(id, move == "client.pissoff" && cashShort ? "client.pissoff (" + keptFor(kept) + ")" : "")) continue;
    // A sale is counted when the deal went through: the tap alone may bring the alert that the stock is short.
    if (move != "client.sell") return true;
    if (dealValues() != before) {
      const std::string room(rawValue(BHProfile::user()->currentRoom()));
      if (served_.insert(room).second) milestone("client served in " + room);
    } else if (topScreen() != screen) {
      // A deal the player pays for brings up the bank when the cash is short: that client is sent away next.
      refusedBy_ = screen;
    }
    return true;
  }
  return false;
}

bool Player::leaveStrayScreen() {
  // A screen over the rooms with nothing left to do on it is left by its way back.
  if (dynamic_cast<BHMainViewController*>(topScreen())) return false;
  for (auto* view : shownWithPrefix("")) {
    const auto& id = view->accessibilityId();
    if ((id.ends_with(".back") || id.ends_with(".close") || id.ends_with(".exit")) && touchable(*view) &&
        tapView(*view, id + " (nothing to do here)"))
      return true;
  }
  return false;
}

// The scroll view a finger put down at `point` would drag, when it scrolls along the wanted axes.
plat::ScrollView* dragged(plat::Window& window, plat::Point point, bool across, bool down) {
  for (plat::View* v = window.hitTest(point); v; v = v->superview()) {
    auto* scroll = dynamic_cast<plat::ScrollView*>(v);
    if (!scroll || !scroll->scrollEnabled()) continue;
    if ((across && scroll->canScrollHorizontally()) || (down && scroll->canScrollVertically())) return scroll;
  }
  return nullptr;
}

bool Player::bringIntoView(plat::View& target) {
  const plat::ScrollView* holder = nullptr;
  for (plat::View* v = target.superview(); v && !holder; v = v->superview()) {
    if (auto* candidate = dynamic_cast<plat::ScrollView*>(v); candidate && candidate->scrollEnabled())
      holder = candidate;
  }
  const std::string name = target.accessibilityId().empty() ? std::string("the target") : target.accessibilityId();
  return holder && scrollToward(
                       *holder, [&target] { return target.convert(target.bounds(), nullptr).center(); }, name);
}

bool Player::scrollToward(const plat::ScrollView& holder, const std::function<plat::Point()>& where,
                          const std::string& name) {
  auto* window = plat::Window::key();
  if (!window) return false;
  const auto aim = where();
  const auto port = holder.convert(holder.bounds(), nullptr).intersection(window->bounds());
  if (port.isEmpty()) return false;
  const auto centre = port.center();
  // The finger pulls the content the other way, at most most of the way across the scroll view per drag, and only
  // along the axes the view scrolls.
  const double reachX = port.size.width * 0.4, reachY = port.size.height * 0.4;
  const double dx = holder.canScrollHorizontally() ? std::clamp(centre.x - aim.x, -reachX, reachX) : 0;
  const double dy = holder.canScrollVertically() ? std::clamp(centre.y - aim.y, -reachY, reachY) : 0;
  if (std::abs(dx) < 1 && std::abs(dy) < 1) return false;
  // Where the finger goes down: the first place on a row through the middle where it takes hold of a scroll
  // view that moves that way (the view in front may carry the one behind, as the pots carry the wall).
  std::optional<plat::Point> from;
  for (double fy : {0.5, 0.7, 0.3, 0.85, 0.15}) {
    const plat::Point point{port.origin.x + port.size.width * 0.5, port.origin.y + port.size.height * fy};
    if (dragged(*window, point, std::abs(dx) >= 1, std::abs(dy) >= 1)) {
      from = point;
      break;
    }
  }
  if (!from) return false;
  const std::string what = "drag toward " + name;
  if (unanswered_[what]++ >= kTriesWithoutAnswer) return false;
  static int dragId = 1 << 20;
  const int id = dragId++;
  constexpr int kSteps = 10;
  window->sendEvent(plat::TouchEvent::single(id, plat::TouchPhase::Began, *from));
  for (int i = 1; i <= kSteps; ++i) {
    table_.wait(kDragStepSeconds);
    window->sendEvent(
        plat::TouchEvent::single(id, plat::TouchPhase::Moved, {from->x + dx * i / kSteps, from->y + dy * i / kSteps}));
  }
  // Held still before lifting, so the content stops where the finger left it rather than gliding on.
  table_.wait(kHoldSeconds);
  const plat::Point last{from->x + dx, from->y + dy};
  window->sendEvent(plat::TouchEvent::single(id, plat::TouchPhase::Stationary, last));
  window->sendEvent(plat::TouchEvent::single(id, plat::TouchPhase::Ended, last));
  note(what);
  table_.wait(kSettleSeconds);
  // A drag that moved the target is an answer: the next one may bring it the rest of the way.
  const auto moved = where();
  if (std::abs(moved.x - aim.x) >= 1 || std::abs(moved.y - aim.y) >= 1) unanswered_.erase(what);
  sinceProgress_ += kSettleSeconds;
  return true;
}

bool Player::tap(std::string_view id, std::string what) {
  auto* view = shown(id);
  return view && touchable(*view) && tapView(*view, what.empty() ? std::string(id) : std::move(what));
}

bool Player::tapView(plat::View& view, std::string what) {
  auto* window = plat::Window::key();
  if (!window) return false;
  if (unanswered_[what]++ >= kTriesWithoutAnswer) return false;
  static int touchId = 1;
  const auto reached = holdsRack(view) ? rackPoint(view) : touchPoint(view);
  const auto centre = reached ? *reached : view.convert(view.bounds(), nullptr).center();
  const std::string cover = reached ? "" : " [covered by " + coverOf(view) + "]";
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

void Player::pauseAfterMove() {
  if (!pauses_) return;
  const double seconds = options_.pause->least + (options_.pause->most - options_.pause->least) * pauses_->unit();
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
      << profile->tasksContainer->completedTutorialTasks.size() << '/' << bubbleKey() << '/' << rooms_.size() << '/'
      << profile->freeWeed();
  // Plants growing are progress too: a patient player waits for the harvest.
  for (const auto& pot : profile->weedPots()) {
    if (pot && pot->bought) key << '/' << static_cast<int>(pot->weedState);
  }
  return key.str();
}

void Player::observe() {
  auto profile = BHProfile::user();
  if (!profile) return;
  const int level = rawValue(profile->level());
  if (level != lastLevel_) {
    if (lastLevel_ >= 0) milestone("level " + std::to_string(level));
    missingTabs_.clear();
    lastLevel_ = level;
  }
  const std::string room(rawValue(profile->currentRoom()));
  if (room != lastRoom_) {
    lastRoom_ = room;
    enteredAt_ = plat::now();
    if (room == doorTapped_ && walkedInto_.insert(room).second) milestone("room " + room + " walked into");
    doorTapped_.clear();
  }
  if (topScreen() && rooms_.insert(room).second) milestone("room " + room + " entered");
  readCode();
  for (auto type : profile->tasksContainer->completedTutorialTasks) {
    std::string name(rawValue(type));
    if (std::ranges::find(lessons_, name) != lessons_.end()) continue;
    lessons_.push_back(name);
    milestone("lesson " + name + " done");
    missingTabs_.clear();
  }
  // Another screen is another set of controls to try.
  if (auto* screen = topScreen(); screen != lastScreen_) {
    lastScreen_ = screen;
    // Only the screen the hand's tap brings up at once is the hand's offer.
    if (!dynamic_cast<BHClientItemViewController*>(screen)) offerFromHand_.clear();
    if (screen && screensSeen_.insert(screenName(*screen)).second) milestone("screen " + screenName(*screen));
    // What was learnt of a client holds while the player stays with it (the bank or the item card come and go over
    // its screen), until the rooms are back.
    if (dynamic_cast<BHMainViewController*>(screen)) {
      itemSeenOn_ = nullptr;
      refusedBy_ = nullptr;
    }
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
  if (auto* level1 = dynamic_cast<BHLevel1TutorialTask*>(task.get())) out << " step " << level1->stepIndex;
  if (auto* steps = dynamic_cast<BHStepTutorialTask*>(task.get())) out << " step " << steps->stepIndex;
  auto* hand = shownHand();
  out << "\nhand on: "
      << (hand && hand->superview()
              ? (hand->superview()->accessibilityId().empty() ? "(a view without a name)"
                                                              : hand->superview()->accessibilityId())
              : "(no hand)");
  if (hand && hand->superview()) {
    const auto frame = hand->superview()->convert(hand->superview()->bounds(), nullptr);
    out << " at " << frame.origin.x << "," << frame.origin.y << " " << frame.size.width << "x" << frame.size.height
        << (touchable(*hand->superview()) ? "" : " (out of reach)");
  }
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
    out << ", stock:";
    for (const auto& [key, count] : profile->shopContainer->stock) {
      if (count > 0) out << ' ' << key << ' ' << count;
    }
    out << ", pots:";
    for (const auto& pot : profile->weedPots()) {
      if (!pot || !pot->bought) continue;
      out << ' '
          << (pot->weedType == BHWeedType::None ? std::string("empty")
                                                : "stage " + std::to_string(static_cast<int>(pot->weedState)) +
                                                      "/water " + std::to_string(pot->water));
    }
    out << ", racks:";
    for (const auto& rack : profile->racksContainer->racks) {
      out << ' ' << rawValue(rack->type) << ' ' << static_cast<int>(rack->state) << (rack->isProducing ? "p" : "")
          << '/' << rack->minersCount;
    }
    out << ", at the door:";
    for (const auto& [place, client] : doors) out << ' ' << rawValue(client);
  }
  return out.str();
}

}  // namespace player
