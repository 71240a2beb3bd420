// The vinyl selector, a small list of the shown profile's records next to the room's shelf, and the drag clones:
// a picture dragged over the display, which the vinyl drag and the rooms' own drags use.
#include <algorithm>
#include <cmath>

#include "app/BHAppWindow.h"
#include "audio/BHSoundManager.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "hud/BHDashboardViewController.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Text.h"
#include "platform/view/ViewAnimation.h"
#include "profile/BHProfile.h"
#include "social/BHFriendsManager.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"
#include "ui/BHShopTarget.h"

namespace {

constexpr double kDashboardVinylsFadeSeconds = 0.25;
constexpr double kDashboardVinylsMargin = 10;
constexpr double kRowPitch = 100, kRowSide = 90;
constexpr double kMostRowsShown = 2.5;
constexpr double kDragPictureSide = 81;
constexpr double kMessageFontSize = 10;
constexpr double kBoxWidth = 120, kBoxHeight = 96, kBuyHeight = 54, kBuyWidth = 79, kBuyGap = 5;

}  // namespace

void BHDashboardViewController::showVinylSelector(plat::View& anchor, plat::View& dropTarget) {
  sendTutorialEvent(BHTutorialEvent::Kind::VinylShelfTap);
  if (!vinylSelector->isHidden() || !isViewLoaded()) return;
  plat::View& root = view();
  const plat::Rect a = anchor.superview() ? anchor.superview()->convert(anchor.frame(), &root) : anchor.frame();
  for (auto subview : std::vector<plat::ViewPtr>(vinylSelector->subviews())) subview->removeFromSuperview();
  vinylPans_.clear();

  auto shown = BHProfile::current();
  const auto owned = shown->ownedVinyls();
  buildVinylRows(owned);
  const auto rows = static_cast<double>(vinylPans_.size());
  if (rows == 0) buildEmptyVinylBox(shown == BHProfile::user());

  double content = 0, widest = 0;
  for (const auto& subview : vinylSelector->subviews()) {
    content += subview->frame().size.height + kDashboardVinylsMargin;
    widest = std::max(widest, subview->frame().size.width);
  }
  content = content - kDashboardVinylsMargin + 2 * kDashboardVinylsMargin;
  const double height =
      rows >= 1 ? std::min(content, std::min(rows, kMostRowsShown) * kRowPitch + 2 * kDashboardVinylsMargin) : content;
  const double width = widest + 2 * kDashboardVinylsMargin;
  const double x =
      std::max(std::min(a.maxX(), root.bounds().size.width - kDashboardVinylsMargin - width), kDashboardVinylsMargin);
  vinylSelector->setFrame({{x, a.origin.y - height}, {width, height}});
  vinylSelector->setContentSize({kRowSide + 2 * kDashboardVinylsMargin, kRowPitch * rows + 2 * kDashboardVinylsMargin});
  vinylSelector->setContentOffset({0, 0});
  vinylSelector->setAlpha(0);
  vinylSelector->setHidden(false);
  vinylSelector->setUserInteractionEnabled(true);
  root.bringSubviewToFront(*vinylSelector);
  if (BHTutorialManager::shared().isActiveTaskStep(BHTutorialTaskType::PlayVinyl, BHTutorialText::DragVinyl,
                                                   BHTutorialText::VinylBoost)) {
    const plat::Rect t = dropTarget.frame();
    const plat::Point bottom{t.midX(), t.maxY()};
    showVinylTutorialHand(dropTarget.superview() ? dropTarget.superview()->convert(bottom, &root) : bottom);
  }
  plat::anim::animate({.duration = kDashboardVinylsFadeSeconds, .allowUserInteraction = true},
                      [&] { vinylSelector->setAlpha(1); });
}

void BHDashboardViewController::showVinylTutorialHand(plat::Point point) {
  if (!isViewLoaded() || vinylTutorialHand->superview() == &view()) return;
  const plat::Size picture = vinylTutorialHand->image() ? vinylTutorialHand->image()->size() : plat::Size{};
  // A hand taken away mid-journey may still carry its last journey.
  vinylTutorialHand->layer().removeAllAnimations();
  vinylTutorialHand->setFrame({{0, 0}, {picture.width / 2, picture.height / 2}});
  const plat::Point start = vinylSelector->center();
  vinylTutorialHand->setCenter({start.x, start.y + vinylTutorialHand->frame().size.height});
  vinylTutorialHand->setAlpha(1);
  view().addSubview(vinylTutorialHand);
  plat::anim::animate({.duration = 1.3, .repeat = true}, [&] { vinylTutorialHand->setCenter(point); });
}

void BHDashboardViewController::buildVinylRows(const std::map<BHVinyl, int64_t>& owned) {
  auto self = std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
  const auto& order = vinylOrder();
  for (size_t index = 0; index < order.size(); ++index) {
    auto entry = owned.find(order[index]);
    if (entry == owned.end() || entry->second <= 0) continue;
    const auto row = static_cast<double>(vinylPans_.size());
    auto container = std::make_shared<plat::View>(
        plat::Rect{{kDashboardVinylsMargin, kRowPitch * row + kDashboardVinylsMargin}, {kRowSide, kRowSide}});
    auto picture = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {kRowSide, kRowSide}});
    const std::string id(rawValue(order[index]));
    picture->setImage(plat::Image::namedOrPlaceholder(id, {kRowSide, kRowSide}));
    picture->setTag(static_cast<int>(index));
    picture->setUserInteractionEnabled(true);
    picture->setAccessibilityId("dashboard.vinyls." + id);
    auto pan = std::make_shared<plat::PanGesture>();
    pan->delegate = self;
    pan->addAction(plat::weakly(self, [](BHDashboardViewController& vc, plat::GestureRecognizer& g) {
      vc.vinylDragAction(static_cast<plat::PanGesture&>(g));
    }));
    picture->addGestureRecognizer(pan);
    vinylPans_.push_back(pan);
    container->addSubview(picture);
    auto count = std::make_shared<BHOutlineLabel>(plat::Rect{{0, 0}, {kRowSide, kRowSide}});
    count->setFont(plat::Font::named("DINPro-Black", 12));
    count->setTextColor(colorFromHexString("FFF580"));
    count->setAlignment(plat::TextAlignment::Center);
    count->setText(std::to_string(entry->second));
    count->setUserInteractionEnabled(false);
    container->addSubview(count);
    vinylSelector->addSubview(container);
  }
}

void BHDashboardViewController::buildEmptyVinylBox(bool own) {
  const double s = hudScale();
  const std::string message = plat::Localizer::shared().text(own ? "you_no_vinyl_message" : "friend_no_vinyl_message");
  const plat::Font face =
      plat::Font::named("DINPro-Black", kMessageFontSize).withSize(std::round(s * kMessageFontSize));
  plat::TextAttributes attributes;
  attributes.font = face;
  const plat::Size measured =
      plat::boundingRect(plat::AttributedString(message, attributes), {INFINITY, INFINITY}).size;
  const double buyHeight = own ? std::ceil(kBuyHeight * s) : 0;
  const plat::Size box = own ? plat::Size{std::ceil(kBoxWidth * s), std::ceil(kBoxHeight * s)}
                             : plat::Size{std::ceil(measured.width + 10), std::ceil(measured.height + 10)};
  auto container = std::make_shared<plat::View>(plat::Rect{{kDashboardVinylsMargin, kDashboardVinylsMargin}, box});
  container->setAccessibilityId("dashboard.vinyls.empty");
  auto label = std::make_shared<BHOutlineLabel>(
      plat::Rect{{0, 0}, {box.width, own ? box.height - (buyHeight + kBuyGap) : box.height}});
  label->setFont(face);
  label->setTextColor(colorFromHexString("A3B8D3"));
  label->setText(message);
  label->setAlignment(plat::TextAlignment::Center);
  label->setNumberOfLines(0);
  container->addSubview(label);
  if (own) {
    const double buyWidth = std::ceil(kBuyWidth * s);
    auto buy = std::make_shared<BHButton>(
        plat::Rect{{label->center().x - buyWidth / 2, label->frame().maxY() + kBuyGap}, {buyWidth, buyHeight}});
    buy->setAccessibilityId("dashboard.vinyls.buy");
    buy->baseWidth = kBuyWidth;
    buy->setText(plat::Localizer::shared().text("buy_some_button"));
    buy->setFontSize(kMessageFontSize);
    buy->textFont = font(BHFont::DinProBlack, kMessageFontSize);
    buy->shouldPlayTapSound = false;
    auto self = std::static_pointer_cast<BHDashboardViewController>(shared_from_this());
    buy->addAction(this, "buyVinyls", plat::ControlEvent::TouchUpInside,
                   plat::weakly(self, [](BHDashboardViewController& vc, plat::Control&) { vc.onBuyVinylsTap(); }));
    container->addSubview(buy);
  }
  vinylSelector->addSubview(container);
}

void BHDashboardViewController::closeVinylSelector() {
  if (!vinylSelector->userInteractionEnabled()) return;
  vinylSelector->setUserInteractionEnabled(false);
  std::weak_ptr<plat::ScrollView> selector = vinylSelector;
  std::weak_ptr<plat::ImageView> hand = vinylTutorialHand;
  plat::anim::animate(
      {.duration = kDashboardVinylsFadeSeconds},
      [&] {
        vinylSelector->setAlpha(0);
        vinylTutorialHand->setAlpha(0);
      },
      [selector, hand](bool) {
        if (auto closed = selector.lock()) closed->setHidden(true);
        if (auto gone = hand.lock()) gone->removeFromSuperview();
      });
}

bool BHDashboardViewController::shouldBegin(plat::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<plat::PanGesture*>(&recognizer);
  if (!pan) return true;
  const plat::View* in = pan->view() ? pan->view() : viewIfLoaded();
  return pan->translation(in).x != 0;
}

void BHDashboardViewController::vinylDragAction(plat::PanGesture& pan) {
  auto* picture = dynamic_cast<plat::ImageView*>(pan.view());
  if (!picture) return;
  const plat::Point point = pan.location(picture);
  auto room = delegate.lock();
  const bool over = room && room->isVinylDropTarget(point, *picture);
  if (pan.state() == plat::GestureState::Began) {
    closeVinylSelector();
    auto front = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {kDragPictureSide, kDragPictureSide}});
    front->setImage(plat::Image::namedOrPlaceholder("vinyl_front", {kDragPictureSide, kDragPictureSide}));
    front->setCenter(picture->center());
    if (auto* container = picture->superview()) container->addSubview(front);
    beginCloneDrag(*front, point);
    front->removeFromSuperview();
    return;
  }
  if (pan.state() == plat::GestureState::Changed) {
    moveCloneDrag(point);
    if (room) room->vinylDragChanged(over);
    if (cloneDragView) cloneDragView->setHidden(over);
    return;
  }
  if (room) room->vinylDragChanged(over);
  const auto tag = static_cast<size_t>(picture->tag());
  if (over && tag < vinylOrder().size()) {
    const BHVinyl vinyl = vinylOrder()[tag];
    auto shown = BHProfile::current();
    shown->addStock(std::string(rawValue(vinyl)), -1);
    auto& sound = BHSoundManager::shared();
    sound.play(BHSound::VinylStart);
    sound.playVinyl(vinyl, 0);
    recordVinylPlay(vinyl);
    sendTutorialEvent(BHTutorialEvent::Kind::PlayVinyl);
    if (shown != BHProfile::user()) BHFriendsManager::shared().playVinylAction(shown->gameId(), vinyl);
  }
  endCloneDrag(nullptr);
}

void BHDashboardViewController::recordVinylPlay(BHVinyl vinyl) {
  auto player = BHProfile::user();
  BHDDNAEventSender::shared().recordEvent("vinylPlay", false,
                                          {{"trackName", std::string(rawValue(vinyl))},
                                           {"userLevel", static_cast<int64_t>(rawValue(player->level()))},
                                           {"userXP", player->xp()},
                                           {"userScore", player->totalCash()}});
}

void BHDashboardViewController::onBuyVinylsTap() {
  BHSoundManager::shared().play(BHSound::ShopOpenComplex);
  BHShopTarget::shared().section = "vinyl";
  BHShopTarget::shared().item.reset();
  if (auto root = BHAppWindow::shared().rootController()) root->performSegue("ShopSegue", shared_from_this());
  closeVinylSelector();
}

void BHDashboardViewController::beginCloneDrag(plat::ImageView& dragged, plat::Point start) {
  if (!isViewLoaded() || !dragged.image()) return;
  plat::View& root = view();
  const plat::Rect frame = dragged.superview() ? dragged.superview()->convert(dragged.frame(), &root) : dragged.frame();
  auto clone = std::make_shared<plat::ImageView>(frame);
  clone->setImage(dragged.image());
  clone->setAccessibilityId("dashboard.clone");
  clone->setUserInteractionEnabled(false);
  cloneDragView = clone;
  cloneStartPoint = start;
  cloneStartCenter = clone->center();
  dragged.setHidden(true);
  root.addSubview(clone);
}

void BHDashboardViewController::moveCloneDrag(plat::Point point) {
  if (!cloneDragView || !cloneStartCenter || !cloneStartPoint) return;
  cloneDragView->setCenter(
      {cloneStartCenter->x + point.x - cloneStartPoint->x, cloneStartCenter->y + point.y - cloneStartPoint->y});
}

void BHDashboardViewController::endCloneDrag(plat::View* dragged) {
  if (cloneDragView) cloneDragView->removeFromSuperview();
  cloneDragView.reset();
  cloneStartPoint.reset();
  cloneStartCenter.reset();
  if (dragged) dragged->setHidden(false);
}
