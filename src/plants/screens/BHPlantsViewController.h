#pragma once
// The plants screen a plant room embeds: a horizontal collection of pot cells drawn from the shown profile's
// pots, which the player taps to plant, water, fertilise and harvest. Each room has its own subclass
// (BHWeedViewController, BHBasementWeedViewController, BHBackyardViewController, BHAlienWeedViewController);
// the room itself is the delegate and hears of scrolls, harvests, pickers and requests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/BHPlantEnums.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopSection.h"
#include "plants/BHCollectionView.h"
#include "plants/BHPlantGrowth.h"
#include "plants/BHPlantsCell.h"
#include "platform/core/Subjects.h"
#include "platform/view/ScrollView.h"
#include "platform/view/ViewController.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialBubbleText.h"

// What the plant screens share with the screens around them; back to a launch's after game::testing::reset().
struct BHPlantScreensState {
  // The bottle the plant cells water with, chosen on the dashboard; none at launch, when the small bottle waters.
  std::optional<BHWateringBottleType> selectedWateringBottle;
  // Set when the RV screen goes away: the next first layout of a plants screen centres its second plant instead
  // of restoring the saved offset. The weed room, basement and alien plant screens clear it when they appear.
  bool centerSecondPlantOnNextLayout = false;

  // The bottle a pot is watered with: the selected one, the small one while none is.
  BHWateringBottleType wateringBottle() const;

  static BHPlantScreensState& shared();
};

// The plant room, in the order the plants screen calls it.
class BHPlantsDelegate {
 public:
  virtual ~BHPlantsDelegate() = default;
  virtual void plantsDidScroll(plat::ScrollView& scrollView) = 0;
  // A harvest: `amount` of weed (or alien weed) flies from the plant view as the strain's cones.
  virtual void flyProductIcons(const BHHarvestCones& cones, plat::View& plantView, int64_t amount, bool alienWeed) = 0;
  // A row of choices (seeds, fertilisers) to place over the room near `anchor`; each choice closes it.
  virtual void showPicker(std::shared_ptr<plat::ScrollView> picker, plat::View& anchor) = 0;
  // The backyard bed at `potIndex` is to be watered with the sprinkler.
  virtual void waterRequested(int potIndex) = 0;
  virtual void deweederAnimationStarted() = 0;
  virtual void deweederAnimationEnded() = 0;
  // An unlit basement slot was tapped.
  virtual void emptyLampTapped() = 0;
};

class BHPlantsViewController : public plat::ViewController,
                               public plat::CollectionDataSource,
                               public plat::CollectionDelegate,
                               public BHPlantsCellDelegate {
 public:
  ~BHPlantsViewController() override;

  std::weak_ptr<BHPlantsDelegate> delegate;
  std::shared_ptr<BHCollectionView> collectionView;
  // True once the first layout placed the plants.
  bool layoutCompleted = false;
  // The next first layout starts at the first plant instead of the saved offset.
  bool scrollToTheFirstItem = false;

  plat::Size contentSize() const;
  // How wide the plants of `count` pots lie in the collection: what a room's wall must span to carry them.
  static double contentWidth(int count);
  // Keeps where the plants stand for the room's next showing (the room calls it when its wall led the scroll).
  void saveScrollOffset();
  void scrollToFirstItem(bool animated);
  void scrollToEnd(bool animated);
  // Tells every visible plant cell that the plants scrolled. Needs the collection view.
  void notifyVisibleCellsScrolled();

  void loadView() override;
  void viewDidLayoutSubviews() override;

  int numberOfItems(plat::CollectionView&, int section) override;
  plat::CellPtr cell(plat::CollectionView&, plat::IndexPath) override;
  void didSelect(plat::CollectionView&, plat::IndexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView&, plat::IndexPath) override;
  void didScroll(plat::ScrollView&) override;
  void didEndDragging(plat::ScrollView&, bool decelerate) override;
  void didEndDecelerating(plat::ScrollView&) override;
  // The door and desk buttons scroll the room too: where they leave it is where a restart finds it.
  void didEndScrollingAnimation(plat::ScrollView&) override;
  void plantsCellScrolled(BHPlantsCell& cell) override;

 protected:
  // A choice of the picker: a stock item the player has, and what choosing it does.
  struct Choice {
    std::string identifier;
    int64_t count = 0;
    std::function<void()> choose;
  };

  virtual BHRoom room() const = 0;
  virtual int potCount() = 0;
  virtual BHPotCellModel potModel(int index) = 0;
  virtual void potTapped(int index, BHPotCell& cell) = 0;

  // Draws the cells of these pots again.
  void reloadPots(const std::vector<int>& indexes);
  // Another profile is shown (a friend's farm, or home again): every cell is drawn from its pots.
  virtual void reloadAll();
  // Draws again the cells of the pots a manager announced.
  template <class Pot>
  void reloadChanged(const std::vector<std::shared_ptr<Pot>>& shown, const std::vector<std::shared_ptr<Pot>>& changed) {
    std::vector<int> indexes;
    for (size_t i = 0; i < shown.size(); ++i)
      for (const auto& pot : changed)
        if (shown[i] == pot) indexes.push_back(static_cast<int>(i));
    reloadPots(indexes);
  }
  // Draws again the cells of the pots `subject` announces, for as long as the screen lives; `shown` gives the
  // pot list the screen shows.
  template <class Pot>
  void followChanges(plat::PassthroughSubject<std::vector<std::shared_ptr<Pot>>>& subject,
                     std::function<const std::vector<std::shared_ptr<Pot>>&()> shown) {
    std::weak_ptr<BHPlantsViewController> weak = std::dynamic_pointer_cast<BHPlantsViewController>(shared_from_this());
    subject.publisher()
        .sink([this, weak, shown](const std::vector<std::shared_ptr<Pot>>& changed) {
          if (weak.lock()) reloadChanged(shown(), changed);
        })
        .storeIn(cancellables);
  }
  // Hands the room a picker of the choices the player has stock for; nothing when there is none. Choosing one
  // answers `answers`: the lesson's hand stands on the first choice while the lesson's bubble asks for that.
  void offerChoices(std::vector<Choice> choices, plat::View& anchor, BHPotTap answers);
  // What the lesson's bubble on screen asks of a pot.
  BHPotTap lessonTap() const { return lessonTap_; }
  // Whether a picker is open: the pot tapped for it waits for the choice.
  bool choosing() const { return picker_ && picker_->superview(); }
  // An empty pot was tapped with no seeds of the room's kind in stock: the pot says so, with the way to the shop
  // while the shop is open to the player, else when it opens.
  void noSeedsToPlant();
  // A cracked pot was tapped: on the player's own farm, the dialog that offers to take it out (`remove`); a
  // friend's pots are the friend's to replace, so there nothing happens.
  void askToRemovePot(std::function<void()> remove);
  // The shop section of the seeds this room's pots take.
  virtual BHShopSection seedsSection() const { return BHShopSection::Seeds; }
  // Seeds of `strains` in the player's stock, as choices.
  template <class Strain>
  std::vector<Choice> stockChoices(const std::vector<Strain>& items, std::function<void(Strain)> choose) {
    std::vector<Choice> choices;
    for (Strain item : items) {
      std::string id(rawValue(item));
      if (int64_t count = stockCount(id); count > 0) choices.push_back({id, count, [choose, item] { choose(item); }});
    }
    return choices;
  }
  // Tells the room to fly the cones of a harvest from the cell's plant.
  void flyHarvest(const std::optional<BHPlantHarvest>& harvest, BHPotCell& cell);
  static int64_t stockCount(const std::string& key);
  // The cell model parts every room shares.
  static std::string strainTitle(std::string_view strainId);
  template <class Pot>
  static BHPotCellModel growthModel(const Pot& pot, std::string potImage) {
    BHPotCellModel model;
    model.potImage = std::move(potImage);
    if (hasStrain(pot)) {
      model.plantImage = std::string(rawValue(pot.weedType)) + "_" + std::to_string(stateNumber(pot));
      model.title = strainTitle(rawValue(pot.weedType));
      model.ready = plant_growth::isReady(pot);
      if (!model.ready) model.water = static_cast<double>(pot.water) / static_cast<double>(waterCapacity(pot));
    }
    return model;
  }

  plat::CancellableSet cancellables;

 private:
  void placeFirstLayout();
  // The lesson's bubble changed: the pots and the picker show its hand where it now asks for a tap.
  void lessonBubbleChanged(const std::shared_ptr<BHTutorialBubbleText>& bubble);
  // The lesson's hand on the picker's first choice while the lesson asks for what the choices answer.
  void placeChoiceHand();
  std::shared_ptr<plat::ScrollView> picker_;
  // What the picker's choices answer.
  BHPotTap pickerAnswers_ = BHPotTap::None;
  BHPotTap lessonTap_ = BHPotTap::None;
  const std::shared_ptr<BHHand> choiceHand_ = std::make_shared<BHHand>(BHHandStyle::left);
};
