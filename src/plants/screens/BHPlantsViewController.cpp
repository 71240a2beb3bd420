#include "plants/BHPlantsViewController.h"

#include <algorithm>

#include "app/BHAppWindow.h"
#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHSegue.h"
#include "common/Shared.h"
#include "plants/PlantManagerSupport.h"
#include "platform/core/Strings.h"
#include "platform/view/Controls.h"
#include "platform/view/Label.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHAlertView.h"
#include "ui/BHShopTarget.h"

BHWateringBottleType BHPlantScreensState::wateringBottle() const {
  return selectedWateringBottle.value_or(BHWateringBottleType::Small);
}

BHPlantScreensState& BHPlantScreensState::shared() {
  return game::Shared<BHPlantScreensState>::get([] { return new BHPlantScreensState(); });
}

namespace {

constexpr double kCellWidth = 150;
constexpr double kCellSpacing = 10;
constexpr plat::Size kChoiceSize{64, 84};

}  // namespace

BHPlantsViewController::~BHPlantsViewController() { cancellables.cancelAll(); }

plat::Size BHPlantsViewController::contentSize() const {
  return collectionView ? collectionView->contentSize() : plat::Size{};
}

double BHPlantsViewController::contentWidth(int count) {
  return count <= 0 ? 0 : count * kCellWidth + (count - 1) * kCellSpacing;
}

void BHPlantsViewController::loadView() {
  plat::ViewController::loadView();
  plat::FlowLayout layout;
  layout.horizontal = true;
  layout.minimumLineSpacing = kCellSpacing;
  layout.minimumInteritemSpacing = 0;
  collectionView = std::make_shared<BHCollectionView>(view().bounds(), layout);
  collectionView->setAutoresizing(plat::autoresize::FlexibleWidth | plat::autoresize::FlexibleHeight);
  collectionView->setAccessibilityId("plants.collection");
  collectionView->setShowsIndicators(false);
  collectionView->registerCell(BHPotCell::kReuseId, [] { return std::make_shared<BHPotCell>(); });
  auto self = std::dynamic_pointer_cast<BHPlantsViewController>(shared_from_this());
  collectionView->dataSource = self;
  collectionView->delegate = self;
  view().addSubview(collectionView);
  // The lesson's bubble may be up already; the ones after it come on the subject.
  const auto& lesson = BHTutorialManager::shared().activeTask;
  const auto shown = lesson ? lesson->currentText.lock() : nullptr;
  lessonTap_ = shown ? shown->potTap() : BHPotTap::None;
  BHTutorialManager::shared()
      .showBubbleEvents.publisher()
      .sink([weak = std::weak_ptr<BHPlantsViewController>(self)](const std::shared_ptr<BHTutorialBubbleText>& bubble) {
        if (auto screen = weak.lock()) screen->lessonBubbleChanged(bubble);
      })
      .storeIn(cancellables);
  BHProfile::profileSubject()
      .publisher()
      .sink([weak = std::weak_ptr<BHPlantsViewController>(self)](const std::shared_ptr<BHProfile>& changed) {
        auto screen = weak.lock();
        if (screen && !changed) screen->reloadAll();
      })
      .storeIn(cancellables);
}

void BHPlantsViewController::reloadAll() {
  if (collectionView) collectionView->reloadData();
}

void BHPlantsViewController::viewDidLayoutSubviews() {
  if (layoutCompleted || !collectionView || view().bounds().size.width <= 0) return;
  placeFirstLayout();
  layoutCompleted = true;
}

void BHPlantsViewController::placeFirstLayout() {
  collectionView->layoutIfNeeded();
  if (BHPlantScreensState::shared().centerSecondPlantOnNextLayout && potCount() > 1) {
    collectionView->scrollToItem({0, 1}, plat::ScrollPosition::CenteredHorizontally, false);
    return;
  }
  if (scrollToTheFirstItem) {
    scrollToTheFirstItem = false;
    scrollToFirstItem(false);
    return;
  }
  const auto& saved = BHProfile::current()->scrollPosition();
  auto it = saved.find(room());
  if (it == saved.end()) return;
  const double largest = collectionView->maximumOffset().x;
  collectionView->setContentOffset({std::clamp(it->second, 0.0, std::max(0.0, largest)), 0});
}

void BHPlantsViewController::scrollToFirstItem(bool animated) {
  if (collectionView) collectionView->setContentOffset(collectionView->minimumOffset(), animated);
}

void BHPlantsViewController::scrollToEnd(bool animated) {
  if (!collectionView) return;
  collectionView->layoutIfNeeded();
  collectionView->setContentOffset({collectionView->maximumOffset().x, 0}, animated);
}

void BHPlantsViewController::notifyVisibleCellsScrolled() {
  for (const auto& cell : collectionView->visibleCells()) {
    if (auto* plantCell = dynamic_cast<BHPlantsCell*>(cell.get())) plantCell->plantsDidScroll();
  }
}

int BHPlantsViewController::numberOfItems(plat::CollectionView&, int) { return potCount(); }

plat::CellPtr BHPlantsViewController::cell(plat::CollectionView& view, plat::IndexPath path) {
  auto cell = view.dequeueCell(BHPotCell::kReuseId, path);
  if (auto* pot = dynamic_cast<BHPotCell*>(cell.get())) {
    pot->setAccessibilityId("plants.pot." + std::to_string(path.item));
    pot->delegate = std::dynamic_pointer_cast<BHPlantsViewController>(shared_from_this());
    pot->configure(potModel(path.item));
  }
  return cell;
}

std::optional<plat::Size> BHPlantsViewController::sizeForItem(plat::CollectionView& view, plat::IndexPath) {
  return plat::Size{kCellWidth, std::max(1.0, view.bounds().size.height)};
}

void BHPlantsViewController::didSelect(plat::CollectionView& view, plat::IndexPath path) {
  view.deselectItem(path, false);
  if (auto* pot = dynamic_cast<BHPotCell*>(view.cellForItem(path).get())) potTapped(path.item, *pot);
}

void BHPlantsViewController::didScroll(plat::ScrollView& scrollView) {
  if (auto room = delegate.lock()) room->plantsDidScroll(scrollView);
}

void BHPlantsViewController::didEndDragging(plat::ScrollView&, bool decelerate) {
  if (!decelerate) saveScrollOffset();
}

void BHPlantsViewController::didEndDecelerating(plat::ScrollView&) { saveScrollOffset(); }

void BHPlantsViewController::didEndScrollingAnimation(plat::ScrollView&) { saveScrollOffset(); }

void BHPlantsViewController::saveScrollOffset() {
  if (collectionView) BHProfile::current()->saveScrollPosition(room(), collectionView->contentOffset().x);
}

void BHPlantsViewController::plantsCellScrolled(BHPlantsCell& cell) {
  auto* pot = dynamic_cast<BHPotCell*>(&cell);
  auto path = collectionView->indexPath(cell);
  if (pot && path && path->item < potCount()) pot->configure(potModel(path->item));
}

void BHPlantsViewController::reloadPots(const std::vector<int>& indexes) {
  if (!collectionView) return;
  // A change of one pot may move the lesson's hand to another.
  if (lessonTap_ != BHPotTap::None) {
    notifyVisibleCellsScrolled();
    return;
  }
  for (int index : indexes) {
    auto* pot = dynamic_cast<BHPotCell*>(collectionView->cellForItem({0, index}).get());
    if (pot && index < potCount()) pot->configure(potModel(index));
  }
}

void BHPlantsViewController::offerChoices(std::vector<Choice> choices, plat::View& anchor, BHPotTap answers) {
  auto room = delegate.lock();
  if (choices.empty() || !room) return;
  if (picker_) picker_->removeFromSuperview();
  picker_ = std::make_shared<plat::ScrollView>();
  picker_->setAccessibilityId("plants.picker");
  // The lesson's hand on a choice stands out of the row, above it; the row runs to the screen's edges, where
  // nothing shows anyway.
  picker_->setClipsToBounds(false);
  pickerAnswers_ = answers;
  std::weak_ptr<plat::ScrollView> weakPicker = picker_;
  for (auto& choice : choices) {
    auto button = std::make_shared<plat::Button>(plat::Rect({0, 0}, kChoiceSize));
    button->setAccessibilityId("plants.picker." + choice.identifier);
    button->setImage(plantPicture(choice.identifier, {kChoiceSize.width, kChoiceSize.width}));
    // The count stands under the picture: a button's own title would go beside it, where the picture leaves no room.
    button->setVerticalAlignment(plat::ContentVAlign::Top);
    auto count = std::make_shared<plat::Label>(std::to_string(choice.count));
    count->setFrame(plat::Rect({0, kChoiceSize.width}, {kChoiceSize.width, kChoiceSize.height - kChoiceSize.width}));
    count->setAlignment(plat::TextAlignment::Center);
    count->setUserInteractionEnabled(false);
    button->addSubview(count);
    button->addAction(this, "choose", plat::ControlEvent::TouchUpInside,
                      [weakPicker, choose = std::move(choice.choose)](plat::Control&) {
                        if (auto picker = weakPicker.lock()) picker->removeFromSuperview();
                        choose();
                      });
    picker_->addSubview(button);
  }
  // The row belongs to the pot, not to the room for the plant above it.
  auto* pot = dynamic_cast<BHPotCell*>(&anchor);
  room->showPicker(picker_, pot ? pot->potView() : anchor);
  placeChoiceHand();
  notifyVisibleCellsScrolled();
  if (answers == BHPotTap::Plant) sendTutorialEvent(BHTutorialEvent::Kind::SeedsOffered);
}

void BHPlantsViewController::lessonBubbleChanged(const std::shared_ptr<BHTutorialBubbleText>& bubble) {
  lessonTap_ = bubble ? bubble->potTap() : BHPotTap::None;
  placeChoiceHand();
  if (collectionView) notifyVisibleCellsScrolled();
}

void BHPlantsViewController::placeChoiceHand() {
  if (!choosing() || lessonTap_ == BHPotTap::None || pickerAnswers_ != lessonTap_ || picker_->subviews().empty()) {
    if (choiceHand_->isShown()) choiceHand_->hide();
    return;
  }
  // The left hand's finger is its picture's lower right corner: on the middle of the first choice's picture, the hand
  // up and to the left of it, off the count below the picture.
  plat::View& first = *picker_->subviews().front();
  const double middle = kChoiceSize.width / 2;
  choiceHand_->showInSight(first, middle - choiceHand_->bounds().size.width, middle);
}

void BHPlantsViewController::flyHarvest(const std::optional<BHPlantHarvest>& harvest, BHPotCell& cell) {
  auto room = delegate.lock();
  if (harvest && room) room->flyProductIcons(harvest->cones, cell.plantView(), harvest->amount, harvest->alienWeed);
}

void BHPlantsViewController::noSeedsToPlant() {
  auto& strings = plat::Localizer::shared();
  const bool shopOpen = BHTutorialManager::shared().visibility.shop && BHProfile::user()->level() != BHLevel::Tutorial;
  BHSoundManager::shared().play(BHSound::Tap);
  if (!shopOpen) {
    showWindowAlert({.title = strings.text("no_seeds_title"), .message = strings.text("no_seeds_shop_closed_message")});
    return;
  }
  const BHShopSection section = seedsSection();
  showWindowAlert({.title = strings.text("no_seeds_title"),
                   .message = strings.text("need_seeds"),
                   .buttonTitle = strings.text("ok_button"),
                   .buttonTitles = std::vector<std::string>{strings.text("buy_some_button")},
                   .buttonEventHandler = [section](int64_t index, BHAlertView&) {
                     if (index != 1) return;
                     auto& target = BHShopTarget::shared();
                     target.section = std::string(rawValue(section));
                     target.item.reset();
                     BHSoundManager::shared().play(BHSound::ShopOpenComplex);
                     if (auto root = BHAppWindow::shared().rootController()) ::performSegue(*root, BHSegue::ShopSegue);
                   }});
}

void BHPlantsViewController::askToRemovePot(std::function<void()> remove) {
  if (!BHProfile::isUserShown()) return;
  auto& strings = plat::Localizer::shared();
  BHSoundManager::shared().play(BHSound::Tap);
  showWindowAlert({.title = strings.text("remove_pot_title"),
                   .message = strings.text("remove_pot_message"),
                   .buttonTitle = strings.text("cancel_button"),
                   .buttonTitles = std::vector<std::string>{strings.text("remove_pot_button")},
                   .buttonEventHandler = [remove = std::move(remove)](int64_t index, BHAlertView&) {
                     if (index == 1) remove();
                   }});
  sendTutorialEvent(BHTutorialEvent::Kind::ShowRemovePotDialog);
}

int64_t BHPlantsViewController::stockCount(const std::string& key) { return plant_managers::stockCount(key); }

std::string BHPlantsViewController::strainTitle(std::string_view strainId) {
  return plat::Localizer::shared().text(std::string(strainId) + "_name");
}
