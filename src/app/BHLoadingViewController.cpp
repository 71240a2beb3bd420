#include "app/BHLoadingViewController.h"

#include <cmath>

#include "app/BHAppDelegate.h"
#include "app/BHResourcesManager.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Text.h"
#include "platform/view/Screen.h"
#include "platform/view/Window.h"
#include "profile/BHApplicationState.h"
#include "profile/BHProfile.h"
#include "ui/BHAlertView.h"

BHResourcesProgressView::BHResourcesProgressView()
    : backgroundImage(plat::Image::named("bar_1")), foregroundImage(plat::Image::named("bar_2")) {}

std::string BHResourcesProgressView::progressText() const {
  return std::to_string(static_cast<int64_t>(std::floor(progress * 100))) + "%";
}

void BHResourcesProgressView::draw(plat::Painter& painter, const plat::Rect&) {
  const plat::Rect r = bounds();
  if (backgroundImage) painter.drawImage(*backgroundImage, r);
  if (foregroundImage) {
    plat::Painter::Saved saved(painter);
    painter.clipRect(plat::Rect(r.origin, {std::floor(r.size.width * progress), r.size.height}));
    painter.drawImage(*foregroundImage, r);
  }
  plat::TextAttributes attributes;
  attributes.font = font(BHFont::DinProBlack, std::ceil(r.size.height * 0.8));
  attributes.foreground = plat::Color::black();
  plat::TextLayout layout(plat::AttributedString(progressText(), attributes));
  const plat::Rect used = layout.usedRect();
  painter.drawText(layout, {std::ceil((r.size.width - used.size.width) * 0.5),
                            std::ceil((used.origin.y + r.size.height - used.size.height) * 0.5)});
}

std::shared_ptr<BHDownloadingView> BHDownloadingView::create() {
  auto view = std::make_shared<BHDownloadingView>();
  view->downloadingImage = plat::Image::named("downloading");
  view->dotImage = plat::Image::named("dot");
  applicationStateSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(view,
                         [](BHDownloadingView& v, const int64_t& state) {
                           if (state == 0 && v.animating_) v.startAnimating();
                         }))
      .storeIn(view->cancellables_);
  return view;
}

void BHDownloadingView::startAnimating() {
  animating_ = true;
  if (animationTimer_) animationTimer_->invalidate();
  auto self = std::static_pointer_cast<BHDownloadingView>(shared_from_this());
  animationTimer_ = scheduleTimer(kStepSeconds, true, [weak = std::weak_ptr<BHDownloadingView>(self)](plat::Timer&) {
    if (auto v = weak.lock()) {
      v->state_ = (v->state_ + 1) % 4;
      v->setNeedsDisplay();
    }
  });
}

void BHDownloadingView::stopAnimating() {
  if (animationTimer_) animationTimer_->invalidate();
  animationTimer_.reset();
  animating_ = false;
  state_ = 0;
  setNeedsDisplay();
}

void BHDownloadingView::draw(plat::Painter& painter, const plat::Rect&) {
  if (!downloadingImage || !dotImage) return;
  const plat::Rect r = bounds();
  const plat::Size word = downloadingImage->size(), dot = dotImage->size();
  if (!(word.width > 0) || !(word.height > 0)) return;
  const double w = std::ceil(r.size.width * 0.87);
  const double h = std::ceil(word.height / word.width * w);
  painter.drawImage(*downloadingImage, plat::Rect({0, r.size.height - h}, {w, h}));
  const double dw = std::ceil(w / word.width * dot.width), dh = std::ceil(w / word.width * dot.height);
  for (int i = 0; i < state_; ++i) {
    painter.drawImage(*dotImage, plat::Rect({std::ceil(w + dw * i), r.size.height - dh}, {dw, dh}));
  }
}

std::string BHLoadingViewController::splashImageName() {
  if (plat::Device::current().idiom == plat::Idiom::Pad) return "Default-iPad";
  return "Default-iPhone-" + std::to_string(static_cast<int>(plat::Screen::main().bounds.size.height)) + "h";
}

void BHLoadingViewController::awakeFromBuild() {
  auto self = std::static_pointer_cast<BHLoadingViewController>(shared_from_this());
  BHResourcesManager::shared()
      .resourcesSubject.publisher()
      .receiveOnMain()
      .sink([weak = std::weak_ptr<BHLoadingViewController>(self)](const std::optional<plat::Error>& error) {
        const bool failed = error.has_value();
        plat::dispatch::main([weak, failed] {
          if (auto screen = weak.lock()) screen->update(failed);
        });
      })
      .storeIn(cancellables_);
}

void BHLoadingViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black());
  backgroundImageView = std::make_shared<plat::ImageView>(bounds);
  backgroundImageView->setAccessibilityId("loading.background");
  root->addSubview(backgroundImageView);
  const double width = std::ceil(bounds.size.width * 0.7);
  progressView = std::make_shared<BHResourcesProgressView>();
  progressView->setFrame(plat::Rect({(bounds.size.width - width) / 2, bounds.size.height * 0.8}, {width, 24}));
  progressView->setAccessibilityId("loading.progress");
  root->addSubview(progressView);
  downloadingView = BHDownloadingView::create();
  downloadingView->setFrame(plat::Rect({(bounds.size.width - width) / 2, bounds.size.height * 0.8 - 40}, {width, 32}));
  downloadingView->setAccessibilityId("loading.downloading");
  root->addSubview(downloadingView);
  setView(root);
}

void BHLoadingViewController::viewDidLoad() {
  // The name follows the screen's height, so no list can hold every size: the card is made for this screen.
  backgroundImageView->setImage(plat::Image::namedOrPlaceholder(splashImageName(), backgroundImageView->bounds().size));
}

void BHLoadingViewController::viewWillAppear(bool) {
  view().setHidden(false);
  progressView->setHidden(true);
  downloadingView->setHidden(true);
  downloadingView->stopAnimating();
}

void BHLoadingViewController::viewDidAppear(bool) {
  BHResourcesManager::shared().start();
  update(false);
}

void BHLoadingViewController::viewDidDisappear(bool) { view().setHidden(true); }

void BHLoadingViewController::update(bool errorArrived) {
  auto& manager = BHResourcesManager::shared();
  if (manager.loaded() || BHProfile::user()->newGame()) {
    if (!presented()) {
      if (dismissing) {
        dismiss(true);
      } else {
        BHAppDelegate::shared().showMainScreen();
      }
    }
  } else {
    progressView->setHidden(!manager.loading());
    downloadingView->setHidden(!manager.loading());
    progressView->progress = manager.fractionCompleted();
    progressView->setNeedsDisplay();
    if (manager.loading()) downloadingView->startAnimating();
  }
  if (errorArrived && !presented()) showReloadAlert();
}

void BHLoadingViewController::showReloadAlert() {
  const auto& window = BHAppDelegate::shared().window;
  if (!window) return;
  auto& strings = plat::Localizer::shared();
  // The one button is passed as a further button so that its tap reaches the handler.
  std::make_shared<BHAlertView>(
      BHAlertView::Arguments{.title = "Error",
                             .message = strings.text("resources_loading_error"),
                             .buttonTitles = std::vector<std::string>{strings.text("reload_button")},
                             .frame = window->bounds(),
                             .buttonEventHandler = [](int64_t, BHAlertView&) { BHResourcesManager::shared().start(); }})
      ->show();
}
