// The parts of the dashboard that follow the profiles rather than the tutorial: the visited friend's header,
// the water bottles, the danger marks of troublesome clients beyond the screen's edge, and the invitations badge.
#include <algorithm>
#include <cmath>

#include "audio/BHHapticManager.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHLevel.h"
#include "hud/BHDashboardViewController.h"
#include "plants/BHPlantsViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHShopContainer.h"

namespace {

constexpr double kBottleLeft = 15;
constexpr double kMarkerX = 5;
constexpr double kMarkerSeconds = 0.2;
constexpr double kDangerSeconds = 0.25;
constexpr double kDangerWidth = 90, kRoomViewsDangerHeight = 86;
constexpr double kInvitesInset = 17, kInvitesInsetWithoutButton = 14;

// The sellers whose waiting costs the player something.
bool isTroublesome(BHClient client) {
  switch (client) {
    case BHClient::Dae:
    case BHClient::MrMalone:
    case BHClient::RickyBarrel:
    case BHClient::Olivia:
    case BHClient::Lumen8:
    case BHClient::FizzCorvo: return true;
    default: return false;
  }
}

int64_t stockCount(const BHProfile& profile, BHWateringBottleType type) {
  const auto& stock = profile.shopContainer->stock;
  auto it = stock.find(std::string(rawValue(type)));
  return it == stock.end() ? 0 : it->second;
}

}  // namespace

void BHDashboardViewController::updateFriendHeader() {
  auto shown = BHProfile::current();
  const bool own = shown == BHProfile::user();
  if (remoteProfileFriendView) {
    if (own) {
      remoteProfileFriendView->userImageView->setImage(plat::Image::named("anonym"));
      remoteProfileFriendView->configureBadges(false, false);
      friendUserIdForAvatar.clear();
    } else if (shown->gameId() != friendUserIdForAvatar) {
      const bool facebook = shown->isFriendWithFb();
      remoteProfileFriendView->userImageView->load(
          shown->avatar(), facebook ? std::optional<std::string>(shown->fbUserID()) : std::nullopt);
      remoteProfileFriendView->configureBadges(true, facebook);
      friendUserIdForAvatar = shown->gameId();
    }
  }
  if (androidGlitchesView) androidGlitchesView->setHidden(own || shown->os() == "iOS");
  if (remoteProfileNameLabel) remoteProfileNameLabel->setText(shown->name());
  if (remoteProfileLevelLabel) remoteProfileLevelLabel->setText(displayName(shown->level()));
}

void BHDashboardViewController::layoutWaterBottles() {
  if (!waterView) return;
  for (auto subview : std::vector<plat::ViewPtr>(waterView->subviews())) subview->removeFromSuperview();
  tempWaterBottles.clear();
  auto shown = BHProfile::current();
  std::vector<BHWateringBottleType> owned;
  for (BHWateringBottleType type : {BHWateringBottleType::Small, BHWateringBottleType::Big, BHWateringBottleType::XL})
    if (stockCount(*shown, type) > 0) owned.push_back(type);
  std::reverse(owned.begin(), owned.end());
  auto& bottle = BHPlantScreensState::shared().selectedWateringBottle;
  if (!bottle || std::find(owned.begin(), owned.end(), *bottle) == owned.end()) {
    bottle = owned.empty() ? std::nullopt : std::optional(owned.back());
  }
  auto self = std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  for (size_t j = 0; j < owned.size(); ++j) {
    const BHWateringBottleType type = owned[j];
    auto button = std::make_shared<plat::Button>();
    button->setTag(static_cast<int>(j));
    button->setAccessibilityId("dashboard.water." + std::string(rawValue(type)));
    button->setImage(plat::Image::namedOrPlaceholder(rawValue(type), {50, 60}));
    button->addAction(this, "water", plat::ControlEvent::TouchUpInside,
                      plat::weakly(self, [](BHDashboardViewController& vc, plat::Control& sender) {
                        vc.selectWaterBottle(static_cast<plat::Button&>(sender));
                      }));
    waterView->addSubview(button);
    auto label = std::make_shared<BHOutlineLabel>(std::to_string(stockCount(*shown, type)));
    label->setTag(static_cast<int>(j) + kWaterLabelTagOffset);
    label->setFont(plat::Font::named("DINPro-Black", 12));
    label->setTextColor(plat::Color::white());
    label->setAlignment(plat::TextAlignment::Center);
    label->setUserInteractionEnabled(false);
    waterView->addSubview(label);
    tempWaterBottles[button.get()] = type;
    if (type == bottle) {
      auto marker = std::make_shared<plat::ImageView>(plat::Image::namedOrPlaceholder("select_l_big", {12, 24}));
      marker->setTag(kWaterMarkerTag);
      marker->setAccessibilityId("dashboard.water.marker");
      marker->setUserInteractionEnabled(false);
      waterView->addSubview(marker);
    }
  }
  placeWaterBottles();
}

// Bottom-up, each bottle as wide as the column allows at its picture's proportions, its count low on it.
void BHDashboardViewController::placeWaterBottles() {
  if (!waterView) return;
  const double width = std::floor(waterView->bounds().size.width - kBottleLeft);
  double bottom = waterView->bounds().size.height;
  plat::View* marker = waterView->viewWithTag(kWaterMarkerTag);
  if (marker == waterView.get()) marker = nullptr;
  const auto& bottle = BHPlantScreensState::shared().selectedWateringBottle;
  for (const plat::ViewPtr& subview : waterView->subviews()) {
    auto* button = dynamic_cast<plat::Button*>(subview.get());
    if (!button || button->tag() > 99) continue;
    auto entry = tempWaterBottles.find(button);
    const plat::ImagePtr picture = button->image(plat::ControlState::Normal);
    const double ratio = picture && picture->size().height > 0 ? picture->size().width / picture->size().height : 1;
    const double height = std::floor(width / ratio);
    bottom -= height;
    button->setFrame({{kBottleLeft, bottom}, {width, height}});
    if (auto* label = waterView->viewWithTag(button->tag() + kWaterLabelTagOffset)) {
      label->setFrame(button->frame());
      label->setCenter({label->center().x, std::floor(button->center().y + height * 0.25)});
    }
    if (marker && entry != tempWaterBottles.end() && entry->second == bottle) {
      marker->setCenter({marker->center().x, button->center().y});
      plat::Rect frame = marker->frame();
      frame.origin.x = kMarkerX;
      marker->setFrame(frame);
    }
  }
}

void BHDashboardViewController::selectWaterBottle(const plat::Button& button) {
  auto entry = tempWaterBottles.find(&button);
  if (entry == tempWaterBottles.end()) return;
  BHHapticManager::shared().playHaptic("tap_pattern");
  BHPlantScreensState::shared().selectedWateringBottle = entry->second;
  plat::View* marker = waterView ? waterView->viewWithTag(kWaterMarkerTag) : nullptr;
  if (!marker || marker == waterView.get()) return;
  const double y = button.center().y;
  plat::anim::animate({.duration = kMarkerSeconds}, [&] { marker->setCenter({marker->center().x, y}); });
}

void BHDashboardViewController::reloadClientButtons() {
  auto room = delegate.lock();
  if (!room || !isViewLoaded()) return;
  const auto figures = room->roomClientViews();
  plat::View& root = view();
  const double W = root.bounds().size.width, s = hudScale();
  for (int64_t door = 0; door <= 2; ++door) {
    const int tag = kDangerTag + static_cast<int>(door);
    plat::View* found = root.viewWithTag(tag);
    auto* mark = found && found != &root ? found : nullptr;
    auto figure = figures.find(door);
    if (figure != figures.end() && figure->second && figure->second->clientButton &&
        isTroublesome(figure->second->client)) {
      std::shared_ptr<plat::View> indicator = mark ? mark->shared_from_this() : nullptr;
      if (!indicator) {
        auto danger = std::make_shared<BHButton>();
        danger->baseWidth = kDangerWidth * s;
        danger->setType("none");
        danger->setImage(plat::Image::namedOrPlaceholder("danger", {kDangerWidth * s, kRoomViewsDangerHeight * s}));
        danger->imageSize = {kDangerWidth * s, kRoomViewsDangerHeight * s};
        danger->setTag(tag);
        danger->setAccessibilityId("dashboard.danger" + std::to_string(door));
        danger->setFrame({{0, 0}, {kDangerWidth * s, kRoomViewsDangerHeight * s}});
        std::weak_ptr<BHDashboardViewController> weak =
            std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
        danger->addAction(this, "danger", plat::ControlEvent::TouchUpInside, [weak](plat::Control&) {
          if (auto self = weak.lock(); self && self->scrollToBottomButton)
            self->scrollToBottomButton->sendActions(plat::ControlEvent::TouchUpInside);
        });
        danger->setAlpha(0);
        indicator = danger;
        plat::anim::animate({.duration = kDangerSeconds}, [&] { danger->setAlpha(1); });
      }
      const plat::View& clientButton = *figure->second->clientButton;
      const plat::Point origin = clientButton.convert(plat::Point{0, 0}, &root);
      const double alpha = std::min(std::max(origin.x - W, 0.0), W / 2) / (W / 2);
      indicator->setAlpha(alpha);
      plat::Rect frame = indicator->frame();
      frame.origin.x = std::min(origin.x, W) - frame.size.width;
      frame.origin.y = origin.y + clientButton.bounds().size.height / 2 - frame.size.height / 2;
      indicator->setFrame(frame);
      root.addSubview(indicator);
    } else if (mark) {
      std::weak_ptr<plat::View> fading = mark->shared_from_this();
      plat::anim::animate(
          {.duration = kDangerSeconds}, [&] { mark->setAlpha(0); },
          [fading](bool) {
            if (auto gone = fading.lock()) gone->removeFromSuperview();
          });
    }
  }
  // What a client who came says may stand where the lesson's arrow does.
  placeScrollArrow();
}

void BHDashboardViewController::updateInvitesBadge() {
  const int64_t pending = BHProfile::user()->invitesCount();
  if (BHProfile::isUserShown() && pending > 0) {
    if (!invitesBadge) {
      invitesBadge = std::make_shared<BHBadgeView>();
      invitesBadge->setTag(kBadgeTag);
      invitesBadge->setAccessibilityId("dashboard.invites");
      if (friendsButton) friendsButton->addSubview(invitesBadge);
    }
    invitesBadge->text = std::to_string(pending);
    invitesBadge->layoutText();
    plat::Rect frame = invitesBadge->frame();
    const double edge = friendsButton ? friendsButton->bounds().size.width - kInvitesInset : kInvitesInsetWithoutButton;
    frame.origin = {edge - frame.size.width, frame.size.height * 0.25};
    invitesBadge->setFrame(frame);
    invitesBadge->setHidden(false);
    return;
  }
  if (invitesBadge) invitesBadge->removeFromSuperview();
  invitesBadge.reset();
}
