#include "ui/BHAlertView.h"

#include <cmath>

#include "app/BHAppWindow.h"
#include "backend/BHNetwork.h"
#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "platform/view/Animation.h"
#include "platform/view/ViewAnimation.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHPopupPanel.h"
#include "ui/PopUpLog.h"

namespace {

constexpr double kAlertViewFadeSeconds = 0.25;
constexpr double kRaysTurnSeconds = 4;

std::string alertViewLocalized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

plat::Size measure(const std::string& content, const plat::Font& font, double maxWidth = INFINITY) {
  plat::TextAttributes attributes;
  attributes.font = font;
  return plat::boundingRect(plat::AttributedString(content, attributes), {maxWidth, INFINITY}).size;
}

bool notificationAlertShowing = false;

void setShowing(BHAlertView::ShowingFlag which, bool showing) {
  if (which == BHAlertView::ShowingFlag::notification) {
    notificationAlertShowing = showing;
  } else {
    BHNetwork::setErrorAlertShowing(showing);
  }
}

// How the log names the alert: by its title, else its message.
std::string popUpName(const BHAlertView& alert) {
  return "the alert \"" + alert.title.value_or(alert.message.value_or("")) + "\"";
}

}  // namespace

std::string BHAlertView::buttonId(size_t position) { return "alert.button." + std::to_string(position); }

bool BHAlertView::isShowing(ShowingFlag which) {
  return which == ShowingFlag::notification ? notificationAlertShowing : BHNetwork::errorAlertShowing();
}

void BHAlertView::resetShowingFlags() {
  setShowing(ShowingFlag::notification, false);
  setShowing(ShowingFlag::error, false);
}

namespace {
[[maybe_unused]] const bool flagsResetWithTheGame = game::testing::addReset(&BHAlertView::resetShowingFlags);
}  // namespace

BHAlertView::BHAlertView(Arguments args)
    : title(std::move(args.title)),
      images(std::move(args.images)),
      message(std::move(args.message)),
      text(std::move(args.text)),
      buttonEventHandler(std::move(args.buttonEventHandler)),
      dismissed(std::move(args.dismissed)) {
  setAccessibilityId(kAlertId);
  scale_ = args.scale.value_or(BHUIConfig::widthScale() * BHUIConfig::iPadFactor());
  const double S = scale_;

  if (args.buttonTitle) buttonTitles.push_back(*args.buttonTitle);
  firstButtonCloses_ = args.buttonTitle && *args.buttonTitle != alertViewLocalized("claim_button");
  if (args.buttonTitles) buttonTitles.insert(buttonTitles.end(), args.buttonTitles->begin(), args.buttonTitles->end());
  buttonImages.push_back(args.buttonImage);
  if (args.buttonImages) buttonImages.insert(buttonImages.end(), args.buttonImages->begin(), args.buttonImages->end());

  setFrame(args.frame);
  tapGestureRecognizer = std::make_shared<plat::TapGesture>();
  tapGestureRecognizer->addAction([this](plat::GestureRecognizer& g) {
    if (g.state() == plat::GestureState::Ended) dismiss();
  });
  tapGestureRecognizer->setEnabled(args.closable);
  addGestureRecognizer(tapGestureRecognizer);
  setBackgroundColor(plat::Color::black(0.5));

  panelWidth_ = std::ceil(317 * S);
  contentView = std::make_shared<plat::View>();
  contentView->setClipsToBounds(true);
  backgroundView = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {panelWidth_, std::ceil(477 * S)}});
  backgroundView->setContentMode(plat::ContentMode::AspectFit);
  BHPopupPanel::show(*contentView, *backgroundView, plat::Image::named("pop-up"));
  contentView->addSubview(backgroundView);

  closeButton = std::make_shared<plat::Button>();
  closeButton->setAccessibilityId(kCloseId);
  closeButton->setAccessibilityLabel("Close");
  closeButton->setImage(plat::Image::named("button_close_normal_vector"));
  closeButton->setImage(plat::Image::named("button_close_active_vector"), plat::ControlState::Highlighted);
  const plat::Size closeSize{std::ceil(25 * S), std::ceil(27 * S)};
  closeButton->setFrame({{panelWidth_ - std::ceil(30 * S) - closeSize.width, std::ceil(40 * S)}, closeSize});
  closeButton->setHidden(!args.closable);
  closeButton->addAction(this, "dismiss", plat::ControlEvent::TouchUpInside, [this](plat::Control&) { dismiss(); });
  contentView->addSubview(closeButton);

  titleLabel = std::make_shared<BHOutlineLabel>();
  messageLabel = std::make_shared<BHOutlineLabel>();
  textLabel = std::make_shared<BHOutlineLabel>();
  loadingSpinner = std::make_shared<plat::ActivityIndicator>(plat::ActivityIndicator::Style::Medium);

  double y = layoutTitle();
  y = layoutMiddle(y, args.spinner, args.rays);
  const plat::Font textFont = BHConfig::blackFont12().withSize(std::round(12 * S));
  if (message) y = layoutTextBlock(messageLabel, *message, textFont, BHConfig::white(), y);
  if (text) y = layoutTextBlock(textLabel, *text, textFont, BHConfig::textBlue(), y);
  const double height = layoutButtons(y);

  contentView->setFrame({{0, 0}, {panelWidth_, height}});
  contentView->setCenter({bounds().size.width / 2, bounds().size.height / 2});
  addSubview(contentView);
}

double BHAlertView::layoutTitle() {
  if (!title) return 100;
  const double S = scale_;
  const plat::Font font = BHConfig::blackFont18().withSize(std::round(18 * S));
  const std::string upper = plat::text::upper(*title);
  const plat::Size size = measure(upper, font);
  titleLabel->setText(upper);
  titleLabel->setFont(font);
  titleLabel->setAlignment(plat::TextAlignment::Center);
  titleLabel->setTextColor(BHConfig::white());
  const plat::Size frame{std::ceil(size.width), std::ceil(size.height)};
  titleLabel->setFrame({{(panelWidth_ - frame.width) / 2, std::ceil(45 * S)}, frame});
  contentView->addSubview(titleLabel);
  return titleLabel->frame().maxY() + 30;
}

double BHAlertView::layoutMiddle(double y, bool spinner, bool rays) {
  const double S = scale_;
  if (spinner) {
    loadingSpinner->sizeToFit();
    const plat::Size size = loadingSpinner->bounds().size;
    loadingSpinner->setFrame({{(panelWidth_ - size.width) / 2, y}, size});
    contentView->addSubview(loadingSpinner);
    loadingSpinner->start();
    return y + size.height;
  }
  imageViews.clear();
  const double H = std::ceil(80 * S);
  for (const plat::ImagePtr& image : images.value_or(std::vector<plat::ImagePtr>{})) {
    if (!image) continue;
    const plat::Size own = image->size();
    const bool square = own.width > 0 && std::ceil(H * own.height / own.width) == H;
    const double width = square ? H : 2 * H;
    auto view = std::make_shared<plat::ImageView>(plat::Rect{{(panelWidth_ - width) / 2, y}, {width, H}});
    view->setImage(image);
    view->setContentMode(plat::ContentMode::AspectFit);
    contentView->addSubview(view);
    imageViews.push_back(view);
    if (rays && imageViews.size() == 1) {
      const plat::Size raysSize{backgroundView->frame().size.width, backgroundView->frame().size.height / 2};
      raysImageView = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, raysSize});
      raysImageView->setImage(plat::Image::named("ad_image_background"));
      raysImageView->setContentMode(plat::ContentMode::AspectFit);
      raysImageView->setCenter({panelWidth_ / 2, view->center().y});
      contentView->insertSubview(raysImageView, 1);
      imageViews.push_back(raysImageView);
      if (!raysImageView->layer().animation(kRotationAnimation)) {
        auto turn = std::make_shared<plat::BasicAnimation>("transform.rotation", plat::AnimValue(0.0),
                                                           plat::AnimValue(double(6.2831855f)), kRaysTurnSeconds);
        turn->repeatCount = HUGE_VALF;
        raysImageView->layer().addAnimation(turn, kRotationAnimation);
      }
    }
  }
  return imageViews.empty() ? y : y + imageViews.front()->frame().size.height;
}

double BHAlertView::layoutTextBlock(const std::shared_ptr<BHOutlineLabel>& label, const std::string& content,
                                    const plat::Font& font, plat::Color color, double y) {
  const double S = scale_;
  const plat::Size size = measure(content, font, std::ceil(250 * S));
  label->setText(content);
  label->setFont(font);
  label->setAlignment(plat::TextAlignment::Center);
  label->setTextColor(color);
  label->setNumberOfLines(0);
  const plat::Size frame{std::ceil(size.width + 2), std::ceil(size.height)};
  label->setFrame({{(panelWidth_ - frame.width) / 2, y + std::ceil(15 * S)}, frame});
  contentView->addSubview(label);
  return label->frame().maxY();
}

double BHAlertView::layoutButtons(double y) {
  const double S = scale_;
  const size_t n = buttonTitles.size();
  if (n == 0) return y + std::ceil(30 * S);
  const double B = std::ceil(79 * S), height = std::ceil(54 * S), G = std::ceil(20 * S);
  const double x0 = std::floor(panelWidth_ - double(n) * B - double(n - 1) * G) * 0.5;
  const double top = y + std::ceil(30 * S);
  for (size_t i = 0; i < n; ++i) {
    auto button = std::make_shared<BHButton>(plat::Rect{{x0 + double(i) * (B + G), top}, {B, height}});
    button->setAccessibilityId(buttonId(i));
    button->setType("green");
    button->baseWidth = 79;
    button->setText(buttonTitles[i]);
    if (i < buttonImages.size() && buttonImages[i]) {
      button->setButtonImage(buttonImages[i]);
      button->imageOffset = -10;
      button->textOffset = 8;
    }
    button->userDataInt = int64_t(i);
    button->addAction(this, "onButtonTap", plat::ControlEvent::TouchUpInside,
                      [this](plat::Control& sender) { onButtonTap(static_cast<BHButton&>(sender)); });
    buttons.push_back(button);
    contentView->addSubview(button);
  }
  return top + height + std::ceil(20 * S);
}

void BHAlertView::onButtonTap(BHButton& sender) {
  const int64_t index = sender.userDataInt.value_or(0);
  const bool plainClose = index == 0 && firstButtonCloses_;
  // The handler may drop its last reference to the alert; keep it until the tap is handled.
  auto self = std::static_pointer_cast<BHAlertView>(shared_from_this());
  if (!plainClose && buttonEventHandler) buttonEventHandler(index, *this);
  dismiss();
}

void BHAlertView::markShowing(ShowingFlag which) {
  setShowing(which, true);
  ownFlag_ = which;
}

void BHAlertView::show() {
  const auto window = BHAppWindow::shared().window();
  if (!window) return;
  setAlpha(0);
  window->addSubview(shared_from_this());
  plat::AnimOptions fade;
  fade.duration = kAlertViewFadeSeconds;
  // It takes the taps from its first frame: a tap on a button showing through the fade answers it, and nothing
  // beneath (a pot that opens an alert of its own) takes a tap meant for it.
  fade.allowUserInteraction = true;
  // Told once it has faded in.
  plat::anim::animate(
      fade, [this] { setAlpha(1); },
      [weak = std::weak_ptr(std::static_pointer_cast<BHAlertView>(shared_from_this()))](bool) {
        auto self = weak.lock();
        if (!self || self->dismissed_ || !self->superview()) return;
        // Its first button answers it, else the close cross of a closable one.
        const plat::View* answer = !self->buttons.empty() ? self->buttons.front().get() : nullptr;
        if (!answer && self->closeButton && !self->closeButton->isHidden()) answer = self->closeButton.get();
        logPopUpShown(popUpName(*self), answer);
      });
}

void BHAlertView::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  if (ownFlag_) setShowing(*ownFlag_, false);
  if (raysImageView) raysImageView->layer().removeAnimation(kRotationAnimation);
  // Weak: the window holds the alert while it fades, and the fade is held by the alert's own layer.
  auto weak = std::weak_ptr(std::static_pointer_cast<BHAlertView>(shared_from_this()));
  plat::AnimOptions fade;
  fade.duration = kAlertViewFadeSeconds;
  plat::anim::animate(
      fade, [this] { setAlpha(0); },
      [weak](bool) {
        auto self = weak.lock();
        if (!self) return;
        if (self->superview()) logPopUpGone(popUpName(*self));
        self->removeFromSuperview();
        if (self->title && *self->title == alertViewLocalized("no_high_title"))
          sendTutorialEvent(BHTutorialEvent::Kind::NoEnergyPopupClose);
        if (self->dismissed) self->dismissed();
      });
}

void BHAlertView::handleTap(plat::Control& sender) {
  sender.setSelected(!sender.isSelected());
  auto user = BHProfile::user();
  user->setShowAlert(sender.isSelected());
  user->announceChanged();
  if (sender.isSelected()) BHNetwork::errorAlertsSilenced();
}

void showWindowAlert(BHAlertView::Arguments arguments) {
  const auto window = BHAppWindow::shared().window();
  if (!window) return;
  arguments.frame = window->bounds();
  arguments.closable = true;
  if (!arguments.buttonTitles) arguments.buttonTitle = plat::Localizer::shared().text("ok_button", "config", "");
  std::make_shared<BHAlertView>(std::move(arguments))->show();
}
