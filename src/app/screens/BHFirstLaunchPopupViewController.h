#pragma once
// The remotely configured launch pop-up: a background picture and one or two buttons, each with a link. A web
// link opens in the desktop's browser and the pop-up stays; a link of the game's own scheme closes the pop-up
// and is followed inside the game once it has gone. Links of any other kind, plain http included, are dropped:
// a remote configuration must not send the player to unencrypted or foreign pages.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Url.h"
#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "platform/view/ViewController.h"

class BHFirstLaunchPopupViewController : public plat::ViewController {
 public:
  // The scheme of the game's own links.
  static constexpr char kGameScheme[] = "budhaven2";

  std::shared_ptr<plat::ImageView> backImageView;
  std::shared_ptr<plat::View> oneButtonView;
  std::shared_ptr<plat::View> twoButtonsView;
  // Set by whoever presents the pop-up, before it loads.
  plat::ImagePtr backImage;
  // A link of the game's own scheme, followed once the pop-up has left the screen.
  std::optional<plat::Url> urlToOpenOnDisappear;
  // Run once the pop-up has left the screen (set by whoever presents it): the pop-up's turn ends.
  std::function<void()> gone;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  void onCloseTap();
  void onButton1Tap();
  void onButton2Tap();

 private:
  void openButtonURL(const std::optional<std::string>& link);
  void handleButtonURL(const plat::Url& url);
  void recordButtonEvent(const std::string& link);
  void closeAndShowRoom();
};
