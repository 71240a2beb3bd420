#pragma once
// The screen where the player deals with one client: picture, name, speech bubble, the deal line, the sell,
// piss-off and item buttons, the respect meter, the arms that swap the goods and the smoke over the client.
// Room screens present it and hand it the client first; room-specific screens derive from it and supply the
// product they deal in (the product texts, the sale) and their own smoke buttons.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHClientDeals.h"
#include "clients/BHClientDeal.h"
#include "clients/BHClientItemViewController.h"
#include "clients/BHClientPhrases.h"
#include "platform/core/Subjects.h"
#include "platform/core/Url.h"
#include "platform/view/ImageView.h"
#include "platform/view/Label.h"
#include "platform/view/ViewController.h"
#include "progression/BHComics.h"
#include "progression/BHComicsTransitioningDelegate.h"
#include "tutorial/BHHand.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHBadgeView.h"
#include "ui/BHButton.h"
#include "ui/BHFadeTransitioningDelegate.h"
#include "ui/BHRespectView.h"

struct BHNotificationAdPresented;

class BHClientViewController : public plat::ViewController, public BHClientItemViewControllerDelegate {
 public:
  using PhraseType = BHClientPhrases::PhraseType;
  using Completion = std::function<void()>;

  BHClient client = BHClient::None;
  // Runs each time the screen has appeared (the room takes the served client's figure away then).
  std::function<void()> appearCompletion;
  // The text a client screen stored under "kOpenedClient" when the game left it open; restored as the view
  // loads.
  std::optional<std::string> openedClientState;

  // ---- views (made by loadView; a screen of another layout may leave any of them empty)
  std::shared_ptr<plat::ImageView> clientBackgroundImageView, clientImageView;
  std::shared_ptr<plat::View> textContainer;
  std::shared_ptr<plat::Label> textLabel, nameLabel, descriptionLabel, respectLabel;
  // Whether the phrase bubble stops above the client's name rather than growing over it.
  bool bubbleClearsName = false;
  std::shared_ptr<BHButton> pissOffButton, sellButton, itemButton;
  std::shared_ptr<BHRespectView> respectView;
  // "!" for an offer the player can use now, "-25%" for a discount; on the item button's corner.
  std::shared_ptr<BHBadgeView> badge;
  std::shared_ptr<plat::ImageView> leftArmView, rightArmView, objectInArmsFromTedView, objectInArmsFromClientView;
  std::shared_ptr<plat::ImageView> bigLeftArmView, bigRightArmView, bigObjectInArmsFromTedView,
      bigObjectInArmsFromClientView;
  std::shared_ptr<plat::ImageView> pissOffView, shotgunView, shootView;
  std::shared_ptr<plat::View> tutorialView, smokeView, prefSmokeView;
  std::shared_ptr<plat::ImageView> smokeTileView, prefSmoke1TileView, prefSmoke2TileView;
  // Offsets of the goods in the hands (left: Ted's hand, right: the client's).
  double dealObjectLeftOffset = 10, dealObjectRightOffset = 10;

  std::shared_ptr<BHFadeTransitioningDelegate> fadeTransitioningDelegate =
      std::make_shared<BHFadeTransitioningDelegate>();
  plat::Size textOffsetTopLeft{36, 20};      // width: top inset, height: left inset
  plat::Size textOffsetBottomRight{20, 20};  // width: bottom inset, height: right inset
  double baseDealFontSize = 15;
  // The phrase's font before the bubble sets a long phrase smaller.
  plat::Font phraseFont;

  std::optional<BHItemOffer> clientItem;
  std::optional<std::string> phrase;
  bool itemBought = false;
  bool wasServed = false;
  bool adShown = false;
  bool isBonusAdSpin = false;
  bool isPromo = false;
  bool isPoromoItem = false;
  bool isRVWindow = false;
  bool isAlienWeed = false;
  bool wasSmokedUpOnMaxRespect = false;
  bool itemDiscount = false;
  bool phraseUpdated = false;
  bool isEdibleDeal = false;
  bool wasSellActionPerformed = false;
  std::set<BHClientAction> actions;
  int64_t smokeLimit = 0;
  // Drawn when the screen is made: hash or bubble hash, 1 to 3 of it.
  BHHashDeal hashDeal;
  // Whether the player was in the spacebar when the screen was made.
  bool isSpacebar = false;
  // The comic "ComicsSegue" plays.
  std::shared_ptr<const BHComics> comics;
  std::shared_ptr<BHComicsTransitioningDelegate> comicsTransitioningDelegate =
      std::make_shared<BHComicsTransitioningDelegate>();
  std::shared_ptr<BHHand> leftStraightHand = std::make_shared<BHHand>(BHHandStyle::leftStraight);
  std::shared_ptr<BHHand> leftHand = std::make_shared<BHHand>(BHHandStyle::left);

  BHClientViewController();
  ~BHClientViewController() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // The screen takes the lesson's bubble from its coming until the turn after it has gone, when whatever the deal
  // brought (the client served, a bought item's lesson) has had its say.
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  // Always animated; shows the room and then runs `done`.
  void dismiss(bool animated, std::function<void()> done = {}) override;
  // Leaves at the end of a deal, then tells the tutorial the client was served.
  void dismissServed();
  void prepareForSegue(plat::Segue& segue, const std::any& sender) override;
  // What a room's screen does as it starts to leave (once per screen).
  virtual void willDismiss() {}

  // ---- set-up
  virtual void updateTutorialVisibility();
  // The piss-off button waits for its lesson, unless the deal cannot be made: the screen always has a way out.
  void updatePissOffButton();
  virtual bool canMakeDeal() const { return true; }
  virtual void setupDealButtons(const std::set<BHItem>& items, std::optional<BHItemOffer> offer);
  virtual std::optional<PhraseType> openingPhraseType();
  virtual std::pair<std::string, plat::Color> dealProductText(int64_t amount, BHEdible edible);
  virtual std::pair<std::string, plat::Color> noDealProductText();
  virtual bool showsRespect() const;
  // The live-operations parameters hold a complete remote promotion button for this client.
  bool hasRemotePromoButton() const;
  void setupClientHands();
  void setClientItem(const BHItemOffer& offer);
  void applyOfferDiscount();
  std::string savedState() const;
  void restoreState(std::string_view text);

  // ---- phrase and deal line
  virtual void showPhrase(PhraseType type);
  void popInPhrase();
  // Fits the bubble to the phrase in its label, above the deal line and the controls below it.
  void fitPhraseBubble();
  virtual void updateDealText();
  BHDealAmounts dealAmounts() const;

  // ---- actions
  virtual void actionStarted();
  void performAction(BHClientAction action, int64_t weedChange, int64_t alienWeedChange, int64_t goldJoints);
  void advanceSmokeLimit();
  virtual void smokeLimitAdvanced() {}
  bool isFavouriteAction(BHClientAction action) const;
  virtual void sell();
  virtual void sellProduct() {}
  virtual void sellEdible() {}
  void pissOff();
  void openItemOffer();
  // Which offer the item button shows on each appearance: the client's items, a holiday gift, a bonus spin,
  // the free warp or a promotion.
  virtual void chooseItemOffer();
  // Whether the client sells its own goods, so it offers no gift, spin or warp instead.
  virtual bool hasOwnOffers() const;
  virtual void clientItemBought();
  void itemPurchased() override { clientItemBought(); }
  void itemScreenClosed() override;
  // The item button while it offers a holiday gift or a bonus spin, a promoted app or a remote promotion.
  void giveFreeGift();
  void openPromoAppStore();
  void openRemotePromo();
  void showItemInfo(const BHItemOffer& offer);
  // Fills the item button with the remote promotion's picture and title, which arrive later; the button stays
  // hidden when they cannot be had.
  void loadPromotionButton();
  void recordPromotionEvent(const std::string& name, const std::string& character, bool full);
  // Where the promoted app of a client is sold; empty for a client without one.
  static std::string promoAppStoreAddress(BHClient client);
  // After a rewarded ad was shown over the screen.
  virtual void refreshAfterAd() {}
  void showPurchasePhrase();
  void refreshRespect();

  // ---- animations
  void dealExchangeAnimation(plat::ImagePtr clientObject, plat::ImagePtr tedObject, bool big, Completion completion,
                             double tedObjectScale);
  void phoneAnimation(Completion completion);
  virtual void shootAnimation(Completion completion);
  void smokeAnimation();
  void smokeCloudAnimation(bool force, double respect);
  // The glow that turns behind the client and the sparkles over it while a gold joint burns; made by the screens
  // that sell gold joints.
  std::shared_ptr<plat::ImageView> goldJointEffectBack;
  std::vector<std::shared_ptr<plat::ImageView>> goldJointEffects;
  // Makes the gold joint's glow (hidden, behind the client's picture) and its two sparkles.
  void addGoldJointEffect(const std::string& idPrefix);
  // Smokes a gold joint with the client when `held` covers one: the sounds, smoke, glow and sparkles, `button`
  // hidden, the action and the respect. Out of them, the out-of-product alert instead. Whether it was smoked.
  bool smokeGoldJointIfHeld(int64_t held, const std::shared_ptr<BHButton>& button);
  // The player tried to sell, and with too little product (the lessons point at the way out then).
  bool triedToSell = false;
  bool triedToSellButNoWeed = false;
  // A sale is tried: whether `held` covers `needed`. Short of it, the fail sound, the alert with these texts,
  // and the lessons look again.
  bool holdsEnoughToSell(int64_t held, int64_t needed, const std::string& title, const std::string& message);
  // A joint smoked in the first lesson: its tutorial event and, during the joint step with Bob or Jane, the hand
  // on the sell button over a respect meter that stops pulsing.
  void jointSmokedInLesson();
  // The gold joint's effect: the glow turns once every 2 s and the sparkles play, for 5 s.
  static void playGoldJointEffect(const std::shared_ptr<plat::ImageView>& glow,
                                  const std::vector<std::shared_ptr<plat::ImageView>>& sparkles);
  void shrinkRespectView();

 protected:
  std::shared_ptr<BHClientViewController> selfPtr();
  // The alert of the client screens, closed by its one "ok_button" (nothing without a window).
  static void showAlert(const std::string& title, const std::string& message);
  // The player's visibility settings now.
  // What the tutorial lets the screen show so far.
  static const VisbilityModel& visibility() { return BHTutorialManager::shared().visibility; }
  // The deal line's parts in the deal font, outlined; centred with room above, or as the label aligns them.
  plat::AttributedString dealText(const std::vector<BHDealLinePart>& parts, bool centred = true) const;
  // Puts the text into the deal label: fades it in, or out and in again when it changes; equal text stays.
  void showDealText(const plat::AttributedString& text);
  // The hint over the screen's buttons goes once an action was taken.
  void fadeOutTutorialView();
  void handleApplicationState(int64_t state);
  void handleAdPresented(const BHNotificationAdPresented& ad);
  void setTouchesEnabled(bool enabled);
  void showBadge(const std::string& text);
  void placeBadge();
  // Locks the screen against touches; the answer unlocks it and then runs `completion`.
  std::function<void(bool)> touchesBackThen(Completion completion);

 private:
  void counterItemResult(BHClient seller);
  std::unique_ptr<BHBubbleHold> bubbleHold_;
  plat::CancellableSet cancellables_;
  plat::Cancellable adObserver_;
};
