#pragma once
// Decides when a promotional pop-up is shown over the rooms and presents it: the rate-us pop-up after the level-ups to
// two early levels, and the remotely configured first-launch pop-up, whose picture is fetched ahead and which keeps a
// cool-down in hours. It acts only when called: the root screen's appear flow asks it to show, the level-complete and
// task-complete screens raise its flags, the live parameters start the picture's preload. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "liveops/BHAdsPopupType.h"
#include "platform/draw/Image.h"
#include "platform/view/ImageView.h"

// What the rest of the game sees of the pop-up manager.
class BHAdsPopupManagerType {
 public:
  virtual ~BHAdsPopupManagerType() = default;

  // The first-launch pop-up may still be shown (true in every new process).
  virtual bool needToShowFirstLaunch() const = 0;
  virtual void setNeedToShowFirstLaunch(bool value) = 0;
  // A level-up was completed and the rate-us check is due.
  virtual bool needToShowLevelUp() const = 0;
  virtual void setNeedToShowLevelUp(bool value) = 0;
  // A task board was completed and its promotion is due.
  virtual bool needToShowTaskComplete() const = 0;
  virtual void setNeedToShowTaskComplete(bool value) = 0;

  // Starts fetching the configured first-launch picture; once it is there the pop-up is shown when due.
  virtual void preloadFirstLaunchImage() = 0;
  // Presents the first-launch pop-up when the parameters are loaded, its picture is there, its cool-down has passed
  // and nothing else is presented; rules it out for this process when it cannot be shown at all.
  virtual void showFirstLaunchPopupIfNeeded() = 0;
  // The promotion of a completed task board. No campaign is configured for it, so nothing is shown.
  virtual void showTaskCompletePopup() = 0;
  // Presents the promo pop-up of that campaign over the root screen when nothing is presented there.
  virtual void showPopup(BHAdsPopupType type) = 0;
};

class BHAdsPopupManager : public BHAdsPopupManagerType, public std::enable_shared_from_this<BHAdsPopupManager> {
 public:
  // User-defaults key of the last presentation of the first-launch pop-up (seconds since 1970, a Double).
  static constexpr char kFirstLaunchShowDate[] = "kFirstLaunchShowDate";

  static BHAdsPopupManagerType& shared();
  // Forgets the shared manager (tests); pending downloads then find nobody to tell.
  static void resetShared();

  bool needToShowFirstLaunch() const override { return needToShowFirstLaunch_; }
  void setNeedToShowFirstLaunch(bool value) override { needToShowFirstLaunch_ = value; }
  bool needToShowLevelUp() const override { return needToShowLevelUp_; }
  void setNeedToShowLevelUp(bool value) override { needToShowLevelUp_ = value; }
  bool needToShowTaskComplete() const override { return needToShowTaskComplete_; }
  void setNeedToShowTaskComplete(bool value) override { needToShowTaskComplete_ = value; }

  void preloadFirstLaunchImage() override;
  void showFirstLaunchPopupIfNeeded() override;
  void showTaskCompletePopup() override {}
  void showPopup(BHAdsPopupType type) override;

  // True while fewer whole hours than the configured cool-down have passed since the pop-up was last shown.
  bool isInFirstLaunchCooldown() const;
  // Presents the first-launch screen with the picture; `gone` runs once it has left the screen. Whether it did.
  bool presentFirstLaunchPopup(const plat::ImagePtr& image, std::function<void()> gone = {});
  // "popUpDisplayed" with the player's standing and the campaign.
  static void recordPopUpDisplayed(const std::string& campaign);

 private:
  BHAdsPopupManager() = default;
  // The picture has arrived: the pop-up asks the lessons for its turn among the pop-ups and opens in it.
  void openFirstLaunchPopupInItsTurn();
  // showFirstLaunchPopupIfNeeded, `gone` running once the pop-up has left the screen. Whether it opened.
  bool openFirstLaunchPopup(std::function<void()> gone);

  // The off-screen view the first-launch picture is fetched into.
  std::shared_ptr<plat::ImageView> preloadImageView;
  bool needToShowFirstLaunch_ = true;
  bool needToShowLevelUp_ = false;
  bool needToShowTaskComplete_ = false;
};
