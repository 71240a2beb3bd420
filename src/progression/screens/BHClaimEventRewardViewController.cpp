#include "progression/BHClaimEventRewardViewController.h"

#include <cmath>
#include <numbers>

#include "app/ViewHelpers.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "platform/core/Strings.h"
#include "platform/draw/Painter.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "ui/BHButton.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHPopupPanel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kClaimRaysSide = 260;
constexpr int kClaimRays = 12;

// No art ships for the rays: pale gold wedges around the centre, drawn once.
plat::ImagePtr claimRaysPicture() {
  static const plat::ImagePtr picture =
      plat::ImageRenderer::render({kClaimRaysSide, kClaimRaysSide}, 2, false, [](plat::Painter& painter) {
        const plat::Point centre{kClaimRaysSide / 2, kClaimRaysSide / 2};
        const double step = 2 * std::numbers::pi / kClaimRays;
        for (int i = 0; i < kClaimRays; ++i) {
          plat::Path wedge;
          wedge.moveTo(centre);
          wedge.arc(centre, kClaimRaysSide / 2, i * step, i * step + step / 2, true);
          wedge.close();
          painter.fill(wedge, plat::Color::rgb255(255, 220, 90, 0.45));
        }
      });
  return picture;
}

}  // namespace

void BHClaimEventRewardViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("claimReward.screen");
  root->setBackgroundColor(plat::Color::black(0.7));
  const double width = std::min(320.0, bounds.size.width - 20);
  auto panel = placedSubview<plat::View>(
      *root, {{(bounds.size.width - width) / 2, bounds.size.height / 2 - 210}, {width, 420}}, "claimReward.panel");
  BHPopupPanel::drawAsCard(*panel);

  auto title = placedSubview<BHOutlineLabel>(*panel, {{10, 14}, {width - 20, 34}}, "claimReward.title");
  title->setFont(font(BHFont::DinProBlack, 24));
  title->setTextColor(plat::Color::rgb255(246, 196, 48));
  title->setAlignment(plat::TextAlignment::Center);
  title->setText("Congratulations!");

  auto rays = placedSubview<plat::ImageView>(
      *panel, {{(width - kClaimRaysSide) / 2, 40}, {kClaimRaysSide, kClaimRaysSide}}, "claimReward.rays");
  rays->setImage(claimRaysPicture());
  auto prize = placedSubview<plat::ImageView>(*panel, {{(width - 120) / 2, 110}, {120, 120}}, "claimReward.prize");
  prize->setContentMode(plat::ContentMode::AspectFit);
  auto description = placedSubview<BHOutlineLabel>(*panel, {{16, 300}, {width - 32, 50}}, "claimReward.description");
  description->setFont(font(BHFont::DinProBlack, 15));
  description->setTextColor(plat::Color::white());
  description->setAlignment(plat::TextAlignment::Center);
  description->setNumberOfLines(2);
  description->setAdjustsFontSizeToFitWidth(true);
  description->setMinimumScaleFactor(0.6);

  auto ok = std::make_shared<BHButton>(plat::Rect{{(width - 140) / 2, 356}, {140, 52}});
  ok->setAccessibilityId("claimReward.ok");
  ok->setType("green");
  ok->setFontSize(18);
  ok->baseWidth = 140;
  ok->shouldPlayTapSound = false;
  ok->setText(plat::Localizer::shared().text("ok_button"));
  ok->addAction(this, "onOkTap", plat::ControlEvent::TouchUpInside, [weak = weak_from_this()](plat::Control&) {
    if (auto self = weak.lock()) static_cast<BHClaimEventRewardViewController&>(*self).onOkTap();
  });
  panel->addSubview(ok);

  raysImageView = rays;
  priseImageView = prize;
  descriptionLabel = description;
  setView(root);
}

void BHClaimEventRewardViewController::viewDidLoad() {
  BHSoundManager::shared().play(BHSound::EventGoalReached);
  const auto& reached = BHProfile::user()->appEventsContainer->reachedData;
  if (auto description = descriptionLabel.lock()) description->setText(reached ? reached->description : "");
  if (auto prize = priseImageView.lock()) prize->setImage(reached ? plat::Image::named(reached->iconName) : nullptr);
}

void BHClaimEventRewardViewController::viewDidAppear(bool) {
  if (auto rays = raysImageView.lock()) startRotating(*rays, true, kRaysPeriod);
}

void BHClaimEventRewardViewController::onOkTap() {
  BHSoundManager::shared().play(BHSound::EventClaim);
  dismiss(true);
}
