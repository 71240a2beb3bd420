#pragma once
// The base of the rooms whose floor is a row of plant pots (weed room, basement, backyard, locker room). It
// embeds the plants screen and adds the strip of clients waiting at the room's doors, the room's tappable items
// and the routing of touches between items, client figures and plants, the refresh of the room on profile
// changes, the client screen's fade and its reopening after a relaunch, and the parallax of the background
// layers while the plants scroll.
//
// Deferred work (subscriptions, animation completions, the scroll pass) holds the room weakly and does nothing
// once it is gone. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clients/BHClientsManager.h"
#include "clients/BHRoomClientView.h"
#include "plants/BHCollectionView.h"
#include "plants/BHPlantsViewController.h"
#include "platform/view/Gestures.h"
#include "rooms_home/BHLocationBaseViewController.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialBubbleText.h"
#include "ui/BHFadeTransitioningDelegate.h"

// A tappable room item: what a tap on it does, the layer it lies in, and the view whose bounds are hit.
class TappableItem {
 public:
  enum class Layer : uint8_t { back = 0, middle = 1, front = 2 };

  std::function<void()> action;
  Layer layer = Layer::back;
  std::weak_ptr<plat::View> view;

  // Front items first, then middle, then back; items of one layer keep their order.
  static void sortInPlace(std::vector<std::shared_ptr<TappableItem>>& items);
};

// A queue message as the room reads it: message name ("update", "serve", "remove", "served") to door position
// to client.
using BHRoomQueueMessage = std::map<std::string, std::map<int64_t, BHClient>>;

// The pairs (door position, client) of a queue fragment keyed by client keys; a key that names no client gives
// None.
std::vector<std::pair<int64_t, BHClient>> mapDictionaryToEnumPairs(const std::map<int64_t, std::string>& entries);
// A clients manager's queue message as the room reads it, each fragment through mapDictionaryToEnumPairs.
BHRoomQueueMessage roomQueueMessage(const BHClientsQueueMessage& message);

class BHPlantsLocationViewController : public BHLocationBaseViewController,
                                       public BHPlantsDelegate,
                                       public BHCollectionViewDelegate {
 public:
  // The room's clients manager and how many doors its queue has.
  struct RoomClients {
    BHClientsManager* manager = nullptr;
    int64_t positionsCount = 1;
  };
  template <class Manager>
  static RoomClients clientsOf(Manager& manager) {
    return {&manager, Manager::positionsCount};
  }

  // Where the background layers stand: whether the end is less than 20 points away, and the first layer's
  // largest and current horizontal offsets.
  struct ScrollState {
    bool nearEnd = true;
    double largestOffset = 0;
    double currentOffset = 0;
  };

  BHPlantsLocationViewController();

  // Side of a client figure before scaling.
  double clientSize = 115.0;
  std::weak_ptr<plat::View> clientsContainer;
  std::map<int64_t, std::shared_ptr<BHRoomClientView>> clientViews;
  std::map<const plat::View*, std::shared_ptr<TappableItem>> tappableItems;
  std::set<plat::ViewPtr> panViews;
  std::set<plat::ViewPtr> swipeViews;
  std::shared_ptr<BHFadeTransitioningDelegate> fadeTransitioningDelegate;
  std::weak_ptr<BHPlantsViewController> plantsViewController;
  std::shared_ptr<BHHand> clientHand;

  // ---- hooks, continuing the base's slots
  // 12. The room's clients manager; none for a room without clients.
  virtual RoomClients clientsManager() const { return {}; }
  // 13. Opens the client screen that was left open when the game last went away.
  virtual void reopenClient();
  // 14. Runs the front-most room item under the tap, unless the tap is on a plant.
  virtual void handleTap(const plat::GestureRecognizer& recognizer);
  // 15. Brings the client strip in line with a queue message.
  virtual void handleClientsQueue(const BHRoomQueueMessage& message);
  // 16.
  virtual ScrollState scrollState() const;
  // 17. Whether the point (plants collection coordinates) lies on a shown touch area of a plant.
  virtual bool isPointOnPlant(plat::Point point) const;
  // 18. The view that takes a touch over the plants: pan views, then swipe views, then a room item standing
  // there (a pot's empty space must not hide the fridge behind it), then the plant cells.
  plat::View* hitView(BHCollectionView& collectionView, const plat::TouchEvent* event, plat::Point point) override;
  // The front-most room item that takes a tap at `point` (in `from`'s coordinates), if any.
  std::shared_ptr<TappableItem> itemAt(const plat::View& from, plat::Point point) const;
  // 19. The plants scrolled: on the next turn of the main loop the layers follow and the tutorial hears of it.
  void plantsDidScroll(plat::ScrollView& scrollView) override;
  // 20. Shows a row of choices near `anchor`.
  void showPicker(std::shared_ptr<plat::ScrollView> picker, plat::View& anchor) override;
  // Moves the row of choices off the lesson's bubble, which the dashboard draws over the room: under it the
  // choices a bubble asks for would hide.
  void keepPickerClearOfTheLessonsBubble(plat::View& picker);
  // 21 to 25. Refreshes after profile changes.
  virtual void updateRoomItems() {}
  virtual void updateCustomizes() {}
  virtual void updateValues() {}
  virtual void updateStock() {}
  virtual void updateHighItems() {}
  // 26 to 28, 30. Requests of the plants screen.
  void deweederAnimationStarted() override {}
  void deweederAnimationEnded() override {}
  void waterRequested(int) override {}
  // 29. A waiting client was tapped.
  virtual void openClient(BHClient) {}
  void emptyLampTapped() override {}

  void flyProductIcons(const BHHarvestCones& cones, plat::View& plantView, int64_t amount, bool alienWeed) override;

  // Whether the room's first layer is a wall the pots stand on: the plants then travel exactly as far as it, and
  // a drag on the wall moves them too. Rooms whose layers only give depth behind the plants keep their parallax.
  virtual bool potsStandOnTheWall() const { return false; }

  // The base hooks as every plant room answers them.
  void scrollToCenter() override;
  void prepareScrollToFirstItem() override;
  void scrollToEnd() override;
  void scrollToStart() override;
  // A lesson's bubble came: when it sends the player where he stands already, the room tells the tutorial so, as a
  // scroll there would.
  void tutorialBubbleChanged() override;
  // Tells the tutorial that the player stands at `place` (the door end in view, the first pot on the screen), when
  // he does; a room adds the places of its own things.
  virtual void reportStandingAt(BHLessonPlace place);
  // Scrolls the room, as its door and desk buttons do, until `item`, a thing standing in one of its layers, is in
  // the middle of the screen, or as near it as the dashboard's counters and buttons along the top leave it clear.
  // False while the room is not laid out yet, so the caller may ask again later.
  bool scrollToItem(const plat::View& item);
  // Whether the middle of `item`, a thing standing in one of the room's layers, lies on the screen.
  bool showsOnScreen(const plat::View& item) const;
  // The room's layers have followed a scroll of the plants.
  virtual void roomScrolled() {}
  std::map<int64_t, std::shared_ptr<BHRoomClientView>> roomClientViews() override { return clientViews; }

  // The tap recognizer of the room's items.
  void tapAction(const plat::GestureRecognizer& sender) { handleTap(sender); }

  void awakeFromBuild() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;

  // Puts a client figure's button among the pan views, where it takes the touches over the plants; a drag that
  // starts anywhere on the figure scrolls the plants, and the room with them, as one over the floor does.
  void addClientFigure(plat::View& figure, const plat::ViewPtr& button);

  // Whether the dashboard's counters and buttons along its top cover `frame`, given in `in`'s coordinates.
  bool dashboardCovers(const plat::View& in, const plat::Rect& frame) const;
  // Whether any control of the dashboard that keeps its touches lies over `frame`, given in `in`'s coordinates.
  bool dashboardTakesTouchesOver(const plat::View& in, const plat::Rect& frame) const;

 private:
  // The strip's measures now.
  struct StripGeometry {
    double side = 0, gap = 0, top = 0, width = 0, height = 0;
    int64_t doors = 1;
    double y(int64_t door) const;
  };
  StripGeometry stripGeometry() const;
  // The body of plantsDidScroll.
  void followPlantsScroll(plat::ScrollView& scrollView);
  // Tells the tutorial when the first pot leaves the screen or comes back: its bubbles are about that pot.
  void followFirstPot();
  // Whether the first pot stands on the screen; none before the plants are there.
  std::optional<bool> firstPotShown() const;
  bool firstPotOnScreen_ = true;
  // The client at each door as the queue messages left it. While the room's view is on screen a figure
  // (clientViews) stands for each; while it is not (a run that draws nothing, a room out of the window), nobody
  // would see a figure slide in or out, and none is built until the view appears (buildWaitingFigures). `served`
  // turns true when the client is served before its figure would have finished sliding in.
  struct DoorClient {
    BHClient client;
    std::shared_ptr<bool> served;
  };
  std::map<int64_t, DoorClient> doorClients_;
  void buildWaitingFigures();
  // A figure of the client at its door, in the strip; starting outside on the right when `slideIn`.
  std::shared_ptr<BHRoomClientView> makeFigure(int64_t door, BHClient client, bool slideIn);
  void showDissedText(int64_t door, BHClient client);
  void removeServed(int64_t door);
  void sendAway(int64_t door);
  void arrive(int64_t door, BHClient client);
  void showDoorPhrase(BHRoomClientView& figure);
  // What the client says at the door; empty: no bubble.
  std::string doorPhrase(BHClient client) const;
  void placeBubble(BHRoomClientView& figure) const;
  void figureTapped(BHRoomClientView& figure);
  std::shared_ptr<BHPlantsLocationViewController> self();
  // The player moved the wall itself (a drag or the wheel over it): the plants follow it.
  void followWall(plat::ScrollView& wall);
  // The plants travel exactly as far as the first layer, so pots and wall move as one.
  void matchPlantsTravel();

  class WallFollower;
  std::shared_ptr<plat::TapGesture> tapRecognizer_;
  std::shared_ptr<WallFollower> wallFollower_;
};
