#pragma once
// The game's one modal message: a panel (background picture, title, pictures, two text blocks, a row of drawn
// buttons) centred on a half-transparent veil laid directly on the application window, so it covers whatever
// screen is on top. Tapping a button reports its index to the handler and closes the alert. Built once,
// fully laid out by its constructor; single use.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Image.h"
#include "platform/view/Controls.h"
#include "platform/view/Gestures.h"
#include "platform/view/ImageView.h"
#include "platform/view/View.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"

class BHAlertView : public plat::View {
 public:
  using ButtonEventHandler = std::function<void(int64_t index, BHAlertView& alert)>;

  // Callers name only what they pass: BHAlertView::Arguments{.title = ..., .closable = true}.
  struct Arguments {
    std::optional<std::string> title = {};  // shown upper-cased; an empty text still makes a title block
    std::optional<std::vector<plat::ImagePtr>> images = {};  // null entries are skipped
    std::optional<std::string> message = {};                 // white
    std::optional<std::string> text = {};                    // pale blue
    std::optional<std::string> buttonTitle = {};  // the first button: a plain closing one unless it is the claim text
    plat::ImagePtr buttonImage = {};              // its icon
    std::optional<std::vector<std::string>> buttonTitles = {};
    std::optional<std::vector<plat::ImagePtr>> buttonImages = {};  // icons of buttonTitles, by position
    plat::Rect frame = {};  // every caller passes the application window's bounds
    ButtonEventHandler buttonEventHandler = {};
    bool spinner = false;   // a waiting spinner in place of the pictures
    bool closable = false;  // the close cross, and a tap outside the buttons closes
    bool rays = false;      // rotating rays behind the first picture
    // The alert scale; unset: BHUIConfig.widthScale × BHUIConfig.iPadFactor.
    std::optional<double> scale = {};
    // Runs once the alert has faded out and left the window, however it was closed.
    std::function<void()> dismissed = {};
  };

  // Process-wide: whether the notification-permission prompt, or the backend's error alert, is up; their
  // owners ask so as not to stack a second alert of their kind. An alert clears the flag it was marked with
  // (markShowing) when it is dismissed. The backend client owns the error flag (BHNetwork::errorAlertShowing).
  enum class ShowingFlag { notification, error };
  static bool isShowing(ShowingFlag flag);

  // Accessibility ids of the alert's views.
  static constexpr char kAlertId[] = "alert";
  static constexpr char kCloseId[] = "alert.close";
  // Buttons are "alert.button.0", "alert.button.1", ... in row order.
  static std::string buttonId(size_t position);

  // Made with std::make_shared: showing and closing keep the alert alive through shared ownership.
  explicit BHAlertView(Arguments);

  // Fades the alert in over 0.25 s as the application window's top view; nothing without a window.
  void show();
  // Fades it out over 0.25 s and removes it; the alert's own showing flag is cleared at once. Only the first
  // call does anything.
  void dismiss();
  void onButtonTap(BHButton& sender);
  // Sets the process-wide flag and makes this alert the one that clears it on dismissal.
  void markShowing(ShowingFlag flag);
  // A check box a caller adds to the panel: toggles it and stores its state as the player's setting that
  // silences the backend's error alert.
  static void handleTap(plat::Control& sender);

  // Both showing flags false (tests start fresh with it).
  static void resetShowingFlags();

  const std::optional<std::string> title;
  const std::optional<std::vector<plat::ImagePtr>> images;
  const std::optional<std::string> message;
  const std::optional<std::string> text;
  ButtonEventHandler buttonEventHandler;
  std::function<void()> dismissed;
  const std::string kRotationAnimation = "kRotationAnimation";
  std::shared_ptr<plat::View> contentView;
  std::shared_ptr<plat::ImageView> backgroundView;
  std::shared_ptr<plat::ImageView> raysImageView;
  std::shared_ptr<BHOutlineLabel> titleLabel;
  std::vector<std::shared_ptr<plat::ImageView>> imageViews;
  std::shared_ptr<BHOutlineLabel> messageLabel;
  std::shared_ptr<BHOutlineLabel> textLabel;
  std::shared_ptr<plat::Button> closeButton;
  std::shared_ptr<plat::ActivityIndicator> loadingSpinner;
  std::shared_ptr<plat::TapGesture> tapGestureRecognizer;
  std::vector<std::string> buttonTitles;
  std::vector<plat::ImagePtr> buttonImages;
  std::vector<std::shared_ptr<BHButton>> buttons;

  // The alert scale the panel was laid out with.
  double scale() const { return scale_; }
  bool isDismissed() const { return dismissed_; }

 private:
  double layoutTitle();
  double layoutMiddle(double y, bool spinner, bool rays);
  double layoutTextBlock(const std::shared_ptr<BHOutlineLabel>& label, const std::string& content,
                         const plat::Font& font, plat::Color color, double y);
  double layoutButtons(double y);

  double scale_ = 1;
  double panelWidth_ = 0;
  bool dismissed_ = false;
  bool firstButtonCloses_ = false;  // a plain closing first button: its tap reaches no handler
  std::optional<ShowingFlag> ownFlag_;
};

// A closable alert over the game's window, framed by it; one "ok_button" unless further buttons are given.
// Nothing without a window.
void showWindowAlert(BHAlertView::Arguments arguments);
