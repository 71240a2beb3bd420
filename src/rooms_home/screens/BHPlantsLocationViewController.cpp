#include "rooms_home/BHPlantsLocationViewController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/GamePause.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHSegue.h"
#include "clients/BHClientDeal.h"
#include "clients/BHClientViewController.h"
#include "hud/BHDashboardViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/view/Storyboard.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHClientsContainer.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

constexpr char kPlantsLocationOpenedClient[] = "kOpenedClient";
constexpr char kPlantsLocationOpenedClientInRoom[] = "kOpenedClientInRoom";
// How close to its end the first background layer counts as at the end (where the doors are).
constexpr double kNearEndPoints = 20;
constexpr double kPickerSpacing = 10;
constexpr double kPlantsLocationPickerFadeSeconds = 0.25;

// Offsets closer than this are the same place: following them again would only stop a moving layer.
constexpr double kSameOffset = 0.5;

}  // namespace

// Hears the first background layer: when the player drags or wheels it, the plants follow, and where it comes
// to rest is kept as the plants' place.
class BHPlantsLocationViewController::WallFollower : public plat::ScrollViewDelegate {
 public:
  explicit WallFollower(std::weak_ptr<BHPlantsLocationViewController> room) : room_(std::move(room)) {}
  void didScroll(plat::ScrollView& wall) override {
    if (auto room = room_.lock(); room && (wall.isDragging() || wall.isDecelerating())) room->followWall(wall);
  }
  void didEndDragging(plat::ScrollView&, bool decelerate) override {
    if (!decelerate) save();
  }
  void didEndDecelerating(plat::ScrollView&) override { save(); }

 private:
  void save() {
    auto room = room_.lock();
    if (auto plants = room ? room->plantsViewController.lock() : nullptr) plants->saveScrollOffset();
  }
  std::weak_ptr<BHPlantsLocationViewController> room_;
};

std::vector<std::pair<int64_t, BHClient>> mapDictionaryToEnumPairs(const std::map<int64_t, std::string>& entries) {
  std::vector<std::pair<int64_t, BHClient>> pairs;
  for (const auto& [door, key] : entries) pairs.emplace_back(door, fromRaw<BHClient>(key).value_or(BHClient::None));
  return pairs;
}

BHRoomQueueMessage roomQueueMessage(const BHClientsQueueMessage& message) {
  BHRoomQueueMessage converted;
  for (const auto& [kind, doors] : message) {
    auto& entries = converted[kind];
    for (const auto& [door, client] : mapDictionaryToEnumPairs(doors)) entries[door] = client;
  }
  return converted;
}

BHPlantsLocationViewController::BHPlantsLocationViewController()
    : fadeTransitioningDelegate(std::make_shared<BHFadeTransitioningDelegate>()),
      clientHand(std::make_shared<BHHand>(BHHandStyle::left)) {}

std::shared_ptr<BHPlantsLocationViewController> BHPlantsLocationViewController::self() {
  return std::static_pointer_cast<BHPlantsLocationViewController>(shared_from_this());
}

void BHPlantsLocationViewController::awakeFromBuild() {
  BHLocationBaseViewController::awakeFromBuild();
  auto room = self();
  auto follow = [&](plat::PassthroughSubject<bool>& subject, void (BHPlantsLocationViewController::*hook)()) {
    subject.publisher()
        .receiveOnMain()
        .sink(plat::weakly(room, [hook](BHPlantsLocationViewController& r, const bool&) { (r.*hook)(); }))
        .storeIn(cancellables);
  };
  follow(BHProfile::itemsSubject(), &BHPlantsLocationViewController::updateRoomItems);
  follow(BHProfile::customizesSubject(), &BHPlantsLocationViewController::updateCustomizes);
  BHProfile::profileSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(
          room, [](BHPlantsLocationViewController& r, const std::shared_ptr<BHProfile>&) { r.updateValues(); }))
      .storeIn(cancellables);
  follow(BHProfile::stockSubject(), &BHPlantsLocationViewController::updateStock);
  follow(BHProfile::highItemsSubject(), &BHPlantsLocationViewController::updateHighItems);
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(room,
                         [](BHPlantsLocationViewController& r, const int64_t& state) {
                           if (state != 0) return;
                           r.updateStock();
                           r.updateRoomItems();
                         }))
      .storeIn(cancellables);
  follow(BHSoundManager::shared().vinylSubject, &BHPlantsLocationViewController::updateStock);
}

void BHPlantsLocationViewController::viewDidLoad() {
  BHLocationBaseViewController::viewDidLoad();
  panViews.clear();
  tappableItems.clear();
  swipeViews.clear();
  if (auto plants = plantsViewController.lock(); plants && plants->collectionView)
    plants->collectionView->touchDelegate = std::static_pointer_cast<BHCollectionViewDelegate>(self());
  tapRecognizer_ = std::make_shared<plat::TapGesture>();
  tapRecognizer_->setCancelsTouchesInView(false);
  tapRecognizer_->addAction(plat::weakly(self(), [](BHPlantsLocationViewController& r, plat::GestureRecognizer& g) {
    if (g.state() == plat::GestureState::Ended) r.tapAction(g);
  }));
  view().addGestureRecognizer(tapRecognizer_);
  if (potsStandOnTheWall() && !backgroundScrollViews.empty()) {
    wallFollower_ = std::make_shared<WallFollower>(self());
    backgroundScrollViews.front()->delegate = wallFollower_;
  }
}

void BHPlantsLocationViewController::matchPlantsTravel() {
  auto plants = plantsViewController.lock();
  if (!potsStandOnTheWall() || !plants || !plants->collectionView || backgroundScrollViews.empty()) return;
  auto& collection = *plants->collectionView;
  const auto& wall = *backgroundScrollViews.front();
  const double wallTravel = wall.contentSize().width - wall.frame().size.width;
  const double plantsTravel = collection.contentSize().width - collection.frame().size.width;
  // A wall wider than the row of pots: the row gets room at its end, so a pot stays where it stands on the wall.
  plat::EdgeInsets inset = collection.contentInset();
  const double extra = std::max(0.0, wallTravel - std::max(0.0, plantsTravel));
  if (std::abs(inset.right - extra) < kSameOffset) return;
  inset.right = extra;
  collection.setContentInset(inset);
}

void BHPlantsLocationViewController::followWall(plat::ScrollView& wall) {
  auto plants = plantsViewController.lock();
  if (!plants || !plants->collectionView) return;
  auto& collection = *plants->collectionView;
  const double wallTravel = wall.contentSize().width - wall.frame().size.width;
  const double plantsTravel = collection.maximumOffset().x;
  if (wallTravel <= 0 || plantsTravel <= 0) return;
  const double x = wall.contentOffset().x * plantsTravel / wallTravel;
  if (std::abs(collection.contentOffset().x - x) >= kSameOffset)
    collection.setContentOffset({x, collection.contentOffset().y});
}

void BHPlantsLocationViewController::viewWillAppear(bool animated) {
  BHLocationBaseViewController::viewWillAppear(animated);
  updateStock();
  updateRoomItems();
  updateHighItems();
  buildWaitingFigures();
}

void BHPlantsLocationViewController::viewDidAppear(bool animated) {
  BHLocationBaseViewController::viewDidAppear(animated);
  const auto& storage = BHProfile::user()->storage();
  const auto opened = storage.stringForKey(kPlantsLocationOpenedClient);
  const auto openedIn = storage.stringForKey(kPlantsLocationOpenedClientInRoom);
  if (!opened || !openedIn || *openedIn != rawValue(BHProfile::user()->currentRoom())) return;
  if (BHClientScreenState::parse(*opened)) {
    reopenClient();
    return;
  }
  // A state no client screen could have written opens nothing, and is not offered again.
  auto& writable = BHProfile::user()->storage();
  writable.setString(std::nullopt, kPlantsLocationOpenedClientInRoom);
  writable.setString(std::nullopt, kPlantsLocationOpenedClient);
}

void BHPlantsLocationViewController::reopenClient() { performSegue(rawValue(BHSegue::ClientSegue)); }

void BHPlantsLocationViewController::prepareForSegue(plat::Segue& segue, const std::any& sender) {
  const std::string& id = segue.identifier();
  if (id != rawValue(BHSegue::PlantsSegue) && childDelegate.lock()) {
    // The plant tick and the client timers stand still while a screen covers the room.
    screenShownOverRooms = true;
    pauseOrResumeGame();
  }
  if (id == rawValue(BHSegue::PlantsSegue)) {
    if (auto plants = std::dynamic_pointer_cast<BHPlantsViewController>(segue.destination())) {
      plantsViewController = plants;
      plants->delegate = std::static_pointer_cast<BHPlantsDelegate>(self());
    }
    return;
  }
  if (id != rawValue(BHSegue::ClientSegue)) return;
  auto client = std::dynamic_pointer_cast<BHClientViewController>(segue.destination());
  if (const auto* entries = segueSender<std::map<int64_t, std::string>>(sender)) {
    const auto pairs = mapDictionaryToEnumPairs(*entries);
    if (!client || pairs.empty()) return;
    client->setModalStyle(plat::ModalStyle::Custom);
    client->transitioningDelegate = fadeTransitioningDelegate;
    client->client = pairs.front().second;
    const std::map<int64_t, BHClient> served(pairs.begin(), pairs.end());
    client->appearCompletion = plat::weakly(self(), [served](BHPlantsLocationViewController& room) {
      room.handleClientsQueue({{"served", served}});
    });
    return;
  }
  // Reopening: the stored state is consumed whatever screen it goes to.
  auto& storage = BHProfile::user()->storage();
  const auto opened = storage.stringForKey(kPlantsLocationOpenedClient);
  if (!opened) return;
  storage.setString(std::nullopt, kPlantsLocationOpenedClientInRoom);
  storage.setString(std::nullopt, kPlantsLocationOpenedClient);
  if (!client) return;
  client->setModalStyle(plat::ModalStyle::Custom);
  client->transitioningDelegate = fadeTransitioningDelegate;
  client->openedClientState = opened;
}

void BHPlantsLocationViewController::scrollToCenter() {
  if (auto plants = plantsViewController.lock(); plants && plants->collectionView)
    plants->collectionView->setContentOffset({0, 0}, true);
}

void BHPlantsLocationViewController::prepareScrollToFirstItem() {
  auto plants = plantsViewController.lock();
  if (!plants) return;
  plants->scrollToTheFirstItem = true;
  plants->layoutCompleted = false;
  plants->view().setNeedsLayout();
}

void BHPlantsLocationViewController::scrollToEnd() {
  // The row's end is where the wall ends: the room left at the row's end is brought up to date first, or the
  // plants and the wall would travel to an end measured before the pots were laid out, past the room's pictures.
  matchPlantsTravel();
  if (auto plants = plantsViewController.lock()) plants->scrollToEnd(true);
}

void BHPlantsLocationViewController::scrollToStart() {
  if (auto plants = plantsViewController.lock()) plants->scrollToFirstItem(true);
  // At the start already, the scroll moves nothing and reports nothing; the lesson that sent the player to the
  // pots still learns they are in view.
  if (firstPotOnScreen_) sendTutorialEvent(BHTutorialEvent::Kind::PotOnScreen);
}

bool BHPlantsLocationViewController::scrollToItem(const plat::View& item) {
  auto plants = plantsViewController.lock();
  if (!plants || !plants->collectionView || !plants->layoutCompleted) return false;
  const auto layer =
      std::ranges::find_if(backgroundScrollViews, [&item](const auto& l) { return item.isDescendant(*l); });
  if (layer == backgroundScrollViews.end()) return false;
  const plat::ScrollView& holder = **layer;
  auto& collection = *plants->collectionView;
  matchPlantsTravel();
  const double travel = holder.contentSize().width - holder.frame().size.width;
  const double plantsTravel = collection.maximumOffset().x;
  if (travel <= 0 || plantsTravel <= 0) return false;
  const plat::Rect port = holder.convert(holder.bounds(), nullptr);
  const double offset = holder.contentOffset().x;
  // Where the item will stand, in its own coordinates, once the room has travelled to `target`.
  const auto standing = [&](double target) { return item.bounds().offsetBy(offset - target, 0); };
  // The dashboard's counters and buttons along the top would cover what the player is shown.
  const auto clear = [&](double target) {
    return port.contains(item.convert(standing(target), nullptr)) && !dashboardCovers(item, standing(target));
  };
  const plat::Point middle = item.convert(item.bounds(), nullptr).center();
  const bool inView = showsOnScreen(item);
  if (inView && clear(offset)) return true;
  // In the middle of the screen, or as near it as the item stands clear when the middle is covered.
  const double centred = std::clamp(offset + middle.x - port.midX(), 0.0, travel);
  std::optional<double> clearTarget;
  for (double step = 0; !clearTarget && (centred - step >= 0 || centred + step <= travel); ++step) {
    if (centred - step >= 0 && clear(centred - step)) {
      clearTarget = centred - step;
    } else if (centred + step <= travel && clear(centred + step)) {
      clearTarget = centred + step;
    }
  }
  if (!clearTarget && inView) return true;
  const double target = clearTarget.value_or(centred);
  collection.setContentOffset({target * plantsTravel / travel, collection.contentOffset().y}, true);
  return true;
}

bool BHPlantsLocationViewController::showsOnScreen(const plat::View& item) const {
  const auto layer =
      std::ranges::find_if(backgroundScrollViews, [&item](const auto& l) { return item.isDescendant(*l); });
  if (layer == backgroundScrollViews.end()) return false;
  const plat::Rect port = (*layer)->convert((*layer)->bounds(), nullptr);
  return port.contains(item.convert(item.bounds(), nullptr).center());
}

bool BHPlantsLocationViewController::dashboardCovers(const plat::View& in, const plat::Rect& frame) const {
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
  return dashboard && dashboard->coversTop(in.convert(frame, &dashboard->view()));
}

bool BHPlantsLocationViewController::dashboardTakesTouchesOver(const plat::View& in, const plat::Rect& frame) const {
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
  return dashboard && dashboard->coversControls(in.convert(frame, &dashboard->view()));
}

void BHPlantsLocationViewController::flyProductIcons(const BHHarvestCones& cones, plat::View& plantView, int64_t amount,
                                                     bool alienWeed) {
  if (auto dashboard = delegate.lock()) dashboard->flyProductIcons(cones, plantView, amount, alienWeed);
}

BHPlantsLocationViewController::ScrollState BHPlantsLocationViewController::scrollState() const {
  if (backgroundScrollViews.empty()) return {};
  const auto& first = *backgroundScrollViews.front();
  const double largest = first.contentSize().width - first.frame().size.width;
  const double current = first.contentOffset().x;
  return {largest - current < kNearEndPoints, largest, current};
}

void BHPlantsLocationViewController::plantsDidScroll(plat::ScrollView& scrollView) {
  // Never inside the scroll callback: the layout below would move the plants it is reporting on.
  std::weak_ptr<plat::View> scrolled = scrollView.shared_from_this();
  plat::dispatch::main(plat::weakly(self(), [scrolled](BHPlantsLocationViewController& room) {
    if (auto view = scrolled.lock()) room.followPlantsScroll(static_cast<plat::ScrollView&>(*view));
  }));
}

void BHPlantsLocationViewController::followPlantsScroll(plat::ScrollView& scrollView) {
  view().layoutIfNeeded();
  if (auto dashboard = delegate.lock()) {
    dashboard->closeVinylSelector();
    dashboard->reloadClientButtons();
  }
  const double x = scrollView.contentOffset().x;
  for (size_t i = 0; i < backgroundViews.size() && i < backgroundScrollViews.size(); ++i)
    backgroundScrollViews[i]->setContentSize(backgroundViews[i]->frame().size);
  matchPlantsTravel();
  // How far the plants travel, the room left at the row's end included (matchPlantsTravel).
  const double plantsTravel = scrollView.maximumOffset().x;
  if (plantsTravel > 0) {
    for (const auto& layer : backgroundScrollViews) {
      // The layer the player is moving leads; setting it again would stop it under the finger.
      if (layer->isDragging() || layer->isDecelerating()) continue;
      const double travel = layer->contentSize().width - layer->frame().size.width;
      const double target = x * travel / plantsTravel;
      if (std::abs(layer->contentOffset().x - target) >= kSameOffset) layer->setContentOffset({target, 0});
    }
  }
  const ScrollState state = scrollState();
  // The tutorial measures the door's distance as the largest offset less the current one.
  sendTutorialEvent(BHTutorialEvent::scrollChanged(0, state.largestOffset, state.currentOffset));
  sendTutorialEvent(BHTutorialEvent::doorVisible(
      state.nearEnd, static_cast<int64_t>(BHProfile::user()->clientsContainer->weedClients.size())));
  followFirstPot();
  roomScrolled();
}

std::optional<bool> BHPlantsLocationViewController::firstPotShown() const {
  auto plants = plantsViewController.lock();
  if (!plants || !plants->collectionView) return std::nullopt;
  auto& collection = *plants->collectionView;
  const auto pot = collection.frameForItem({0, 0});
  if (!pot) return std::nullopt;
  const plat::Rect shown{collection.contentOffset(), collection.frame().size};
  return pot->intersects(shown);
}

void BHPlantsLocationViewController::followFirstPot() {
  const auto onScreen = firstPotShown();
  if (!onScreen || *onScreen == firstPotOnScreen_) return;
  firstPotOnScreen_ = *onScreen;
  sendTutorialEvent(*onScreen ? BHTutorialEvent::Kind::PotOnScreen : BHTutorialEvent::Kind::PotOffScreen);
}

void BHPlantsLocationViewController::tutorialBubbleChanged() {
  BHLocationBaseViewController::tutorialBubbleChanged();
  // Only the room the player looks at, laid out.
  const auto& lesson = BHTutorialManager::shared().activeTask;
  const auto bubble = lesson ? lesson->currentText.lock() : nullptr;
  auto plants = plantsViewController.lock();
  if (!bubble || !isViewLoaded() || !view().window() || !plants || !plants->layoutCompleted) return;
  reportStandingAt(bubble->place());
}

void BHPlantsLocationViewController::reportStandingAt(BHLessonPlace place) {
  if (place == BHLessonPlace::Door) {
    if (const ScrollState state = scrollState(); state.nearEnd)
      sendTutorialEvent(BHTutorialEvent::scrollChanged(0, state.largestOffset, state.currentOffset));
  } else if (place == BHLessonPlace::Pots && firstPotShown().value_or(false)) {
    firstPotOnScreen_ = true;
    sendTutorialEvent(BHTutorialEvent::Kind::PotOnScreen);
  }
}

void BHPlantsLocationViewController::keepPickerClearOfTheLessonsBubble(plat::View& picker) {
  auto dashboard = std::dynamic_pointer_cast<BHDashboardViewController>(delegate.lock());
  const auto& bubble = dashboard ? dashboard->tutorialBubble : nullptr;
  if (!bubble || !bubble->superview() || bubble->isHidden()) return;
  const plat::View& room = view();
  const plat::Rect said = bubble->superview()->convert(bubble->frame(), &room);
  const plat::Rect at = picker.frame();
  if (!said.intersects(at)) return;
  // Below the bubble where the dashboard's buttons leave room, else above it.
  for (const double top : {said.maxY() + kPickerSpacing, said.minY() - kPickerSpacing - at.size.height}) {
    const plat::Rect moved{{at.minX(), top}, at.size};
    if (top >= 0 && moved.maxY() <= room.bounds().size.height && !dashboardTakesTouchesOver(room, moved)) {
      picker.setFrame(moved);
      return;
    }
  }
}

void BHPlantsLocationViewController::showPicker(std::shared_ptr<plat::ScrollView> picker, plat::View& anchor) {
  double x = kPickerSpacing;
  double tallest = 0;
  for (const auto& choice : picker->subviews()) {
    const plat::Size size = choice->frame().size;
    choice->setFrame({{x, kPickerSpacing}, size});
    x += size.width + kPickerSpacing;
    tallest = std::max(tallest, size.height);
  }
  const double contentWidth = x;
  const double height = tallest + 2 * kPickerSpacing;
  plat::View& room = view();
  picker->setFrame({{0, 0}, {std::min(contentWidth, room.bounds().size.width), height}});
  picker->setContentSize({contentWidth, height});
  picker->setHidden(false);
  picker->setAlpha(0);
  const plat::Rect near = anchor.convert(anchor.bounds(), &room);
  // Over its anchor, but never past the room's sides: a pot half out at the edge of the screen would otherwise open
  // its choices where no finger reaches them.
  const double half = picker->frame().size.width / 2;
  const double centre = std::clamp(near.midX(), half, std::max(half, room.bounds().size.width - half));
  // Right above the pot it belongs to (under it where the screen's top leaves no room above): at a fixed height of
  // the screen, a tablet's row stood far above its pot.
  double top = near.minY() - kPickerSpacing - height;
  if (top < 0) top = near.maxY() + kPickerSpacing;
  top = std::clamp(top, 0.0, std::max(0.0, room.bounds().size.height - height));
  picker->setCenter({centre, top + height / 2});
  keepPickerClearOfTheLessonsBubble(*picker);
  std::weak_ptr<plat::ScrollView> weakPicker = picker;
  plat::anim::animate(
      {.duration = kPlantsLocationPickerFadeSeconds}, [&] { picker->setAlpha(1); },
      [weakPicker](bool) {
        if (auto shown = weakPicker.lock()) shown->flashScrollIndicators();
      });
  room.addSubview(picker);
  room.bringSubviewToFront(*picker);
  BHSoundManager::shared().play(BHSound::Selector);
}
