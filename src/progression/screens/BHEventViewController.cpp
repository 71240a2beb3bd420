#include "progression/BHEventViewController.h"

#include <algorithm>

#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHNetwork.h"
#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "liveops/BHAdsParameters.h"
#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Strings.h"
#include "platform/draw/Painter.h"
#include "platform/view/Screen.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "social/BHFriendsOffline.h"
#include "ui/BHOutlineLabel.h"
#include "ui/BHPopupPanel.h"
#include "ui/PlacedSubview.h"

namespace {

constexpr double kPanelMaxWidth = 360;
constexpr double kPanelHeight = 560;
constexpr double kBoxTop = 212;
constexpr double kBoxHeight = 200;
constexpr double kBoxGap = 8;
constexpr double kEventCloseSide = 36;

std::shared_ptr<plat::Label> eventBoxLabel(plat::View& box, plat::Rect frame, const char* id, double size,
                                           int lines = 1) {
  auto label = placedSubview<plat::Label>(box, frame, id);
  label->setFont(font(BHFont::DinProBlack, size));
  label->setTextColor(plat::Color::white());
  label->setAlignment(plat::TextAlignment::Center);
  label->setNumberOfLines(lines);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumScaleFactor(0.5);
  return label;
}

// No art ships for the reached tick: a green disc with a white tick, drawn once.
plat::ImagePtr eventTickPicture() {
  static const plat::ImagePtr picture = plat::ImageRenderer::render({30, 30}, 2, false, [](plat::Painter& painter) {
    painter.fill(plat::Path::ellipse({{1, 1}, {28, 28}}), plat::Color::rgb255(60, 170, 60));
    plat::Path tick;
    tick.moveTo({8, 15});
    tick.lineTo({13, 21});
    tick.lineTo({22, 9});
    painter.stroke(tick, plat::Color::white(),
                   {.width = 3, .join = plat::LineJoin::Round, .cap = plat::LineCap::Round});
  });
  return picture;
}

std::string_view mainImageName(BHAppEventType type) {
  switch (type) {
    case BHAppEventType::skateEvent: return "event_skaters_big_icon";
    case BHAppEventType::basketballEvent: return "event_basketball_big_icon";
    case BHAppEventType::friendsChallenge: return "event_friends_big_icon";
  }
  return {};
}

bool friendsChallengeRuns() {
  return BHProfile::user()->appEventsContainer->currentEventType == BHAppEventType::friendsChallenge;
}

}  // namespace

// ---- medal box -------------------------------------------------------------------------------------------------

BHEventRewardView::BHEventRewardView(const plat::Rect& frame) : plat::View(frame) {
  const double w = frame.size.width;
  strokeImageView = placedSubview<plat::ImageView>(*this, {{0, 0}, frame.size}, "event.reward.stroke");
  // No art ships for the reached frame: a gold border.
  strokeImageView->layer().setBorderWidth(3);
  strokeImageView->layer().setBorderColor(plat::Color::rgb255(246, 196, 48));
  strokeImageView->layer().setCornerRadius(6);
  collectLabel = eventBoxLabel(*this, {{4, 6}, {w - 8, 18}}, "event.reward.collect", 13);
  scoreLabel = eventBoxLabel(*this, {{4, 24}, {w - 8, 28}}, "event.reward.score", 24);
  staticSoreLabel = eventBoxLabel(*this, {{4, 52}, {w - 8, 16}}, "event.reward.points", 12);
  prizeImageView = placedSubview<plat::ImageView>(*this, {{10, 72}, {w - 20, 70}}, "event.reward.prize");
  prizeImageView->setContentMode(plat::ContentMode::AspectFit);
  getLabel = eventBoxLabel(*this, {{4, 148}, {w - 8, 44}}, "event.reward.get", 12, 2);
  gotLabel = eventBoxLabel(*this, {{4, 150}, {w - 8, 22}}, "event.reward.got", 15);
  gotLabel->setText("You got it!");
  gotLabel->setTextColor(plat::Color::rgb255(246, 196, 48));
  completeImageView =
      placedSubview<plat::ImageView>(*this, {{w - 34, frame.size.height - 34}, {30, 30}}, "event.reward.complete");
  completeImageView->setImage(eventTickPicture());
}

void BHEventRewardView::configure(int64_t goal, const std::string& iconName, const std::string& backgroundHex) {
  scoreLabel->setText(shortStringValue(goal));
  prizeImageView->setImage(plat::Image::named(iconName));
  setBackgroundColor(colorFromHexString(backgroundHex));
  layer().setBorderWidth(1);
  layer().setBorderColor(plat::Color::black());
  strokeImageView->setHidden(true);
  gotLabel->setHidden(true);
  completeImageView->setHidden(true);
  getLabel->setHidden(false);
  for (const auto& label : {collectLabel, staticSoreLabel, scoreLabel}) label->setTextColor(plat::Color::white());
  const bool friends = friendsChallengeRuns();
  collectLabel->setText(friends ? "Invite" : "Score");
  staticSoreLabel->setText(friends ? "friends" : "points");
  getLabel->setText(friends ? "you win:\nexclusive avatar" : "you win:\nexclusive prize");
}

void BHEventRewardView::markReached() {
  setBackgroundColor(plat::Color::clear());
  layer().setBorderWidth(0);
  layer().setBorderColor(plat::Color::clear());
  strokeImageView->setHidden(false);
  gotLabel->setHidden(false);
  completeImageView->setHidden(false);
  getLabel->setHidden(true);
  const plat::Color grey = colorFromHexString(BHEventViewController::kReachedTextColour);
  for (const auto& label : {collectLabel, staticSoreLabel, scoreLabel}) label->setTextColor(grey);
}

// ---- screen ----------------------------------------------------------------------------------------------------

std::optional<std::string> BHEventViewController::goalText(std::optional<BHAppEventType> type) {
  if (!type) return std::nullopt;
  return *type == BHAppEventType::friendsChallenge ? "Invite Friends to Win Exclusive Prizes"
                                                   : "Score points to win exclusive prizes";
}

std::optional<std::string> BHEventViewController::buttonText(std::optional<BHAppEventType> type) {
  if (!type) return std::nullopt;
  const auto& texts = plat::Localizer::shared();
  switch (*type) {
    case BHAppEventType::skateEvent: return texts.text("play_button") + "\nHigh Skating";
    case BHAppEventType::basketballEvent: return texts.text("play_button") + "\nHigh Hoops";
    case BHAppEventType::friendsChallenge: return texts.text("invite_button") + "\nHigh Friends";
  }
  return std::nullopt;
}

void BHEventViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setAccessibilityId("event.screen");
  root->setBackgroundColor(plat::Color::black(0.6));
  const double width = std::min(kPanelMaxWidth, bounds.size.width - 16);
  const double height = std::min(kPanelHeight, bounds.size.height - 16);
  auto panel = placedSubview<plat::View>(
      *root, {{(bounds.size.width - width) / 2, (bounds.size.height - height) / 2}, {width, height}}, "event.panel");
  BHPopupPanel::drawAsCard(*panel);

  auto title = placedSubview<BHOutlineLabel>(
      *panel, {{kEventCloseSide + 8, 12}, {width - 2 * (kEventCloseSide + 8), 32}}, "event.title");
  title->setFont(font(BHFont::DinProBlack, 24));
  title->setTextColor(plat::Color::rgb255(246, 196, 48));
  title->setAlignment(plat::TextAlignment::Center);
  title->setAdjustsFontSizeToFitWidth(true);
  title->setMinimumScaleFactor(0.5);
  title->setText("Challenge");

  auto close = BHPopupPanel::addCloseButton(
      *panel, {{width - kEventCloseSide - 8, 8}, {kEventCloseSide, kEventCloseSide}}, "event.close");

  auto picture = placedSubview<plat::ImageView>(*panel, {{(width - 110) / 2, 50}, {110, 110}}, "event.image");
  picture->setContentMode(plat::ContentMode::AspectFit);
  auto goal = placedSubview<BHOutlineLabel>(*panel, {{16, 164}, {width - 32, 44}}, "event.goal");
  goal->setFont(font(BHFont::DinProBlack, 16));
  goal->setTextColor(plat::Color::white());
  goal->setAlignment(plat::TextAlignment::Center);
  goal->setNumberOfLines(2);
  goal->setAdjustsFontSizeToFitWidth(true);
  goal->setMinimumScaleFactor(0.6);

  const double boxWidth = (width - 2 * 12 - 2 * kBoxGap) / 3;
  std::vector<std::shared_ptr<BHEventRewardView>> boxes;
  for (int i = 0; i < 3; ++i) {
    auto box = std::make_shared<BHEventRewardView>(
        plat::Rect{{12 + i * (boxWidth + kBoxGap), kBoxTop}, {boxWidth, kBoxHeight}});
    box->setAccessibilityId("event.reward." + std::to_string(i + 1));
    panel->addSubview(box);
    boxes.push_back(box);
  }

  const double timeTop = kBoxTop + kBoxHeight + 14;
  auto clock = placedSubview<plat::ImageView>(*panel, {{width / 2 - 100, timeTop}, {26, 26}}, "event.time.icon");
  clock->setImage(plat::Image::named("bh_clock"));
  clock->setContentMode(plat::ContentMode::AspectFit);
  auto timeTitle = placedSubview<plat::Label>(*panel, {{width / 2 - 70, timeTop}, {80, 26}}, "event.time.title");
  auto time = placedSubview<plat::Label>(*panel, {{width / 2 + 12, timeTop}, {100, 26}}, "event.time");
  auto finished = placedSubview<plat::Label>(*panel, {{16, timeTop}, {width - 32, 26}}, "event.finished");
  timeTitle->setText("Time left:");
  finished->setText("The event has finished");
  for (const auto& label : {timeTitle, time, finished}) {
    label->setFont(font(BHFont::DinProBlack, 15));
    label->setTextColor(plat::Color::white());
  }
  finished->setAlignment(plat::TextAlignment::Center);
  time->setTextColor(plat::Color::rgb255(255, 245, 128));

  auto play = std::make_shared<BHButton>(plat::Rect{{(width - 200) / 2, timeTop + 44}, {200, 64}});
  play->setAccessibilityId("event.play");
  play->setType("green");
  play->setFontSize(18);
  play->baseWidth = 200;
  panel->addSubview(play);

  auto act = [this](void (BHEventViewController::*action)()) {
    std::weak_ptr<plat::ViewController> weak = weak_from_this();
    return [weak, action](plat::Control&) {
      if (auto self = weak.lock()) (static_cast<BHEventViewController&>(*self).*action)();
    };
  };
  close->addAction(this, "onCloseTap", plat::ControlEvent::TouchUpInside, act(&BHEventViewController::onCloseTap));
  play->addAction(this, "onPlayButtonTap", plat::ControlEvent::TouchUpInside,
                  act(&BHEventViewController::onPlayButtonTap));

  mainTitleLabel = title;
  mainGoalLabel = goal;
  mainImageView = picture;
  reward1View = boxes[0];
  reward2View = boxes[1];
  reward3View = boxes[2];
  playBtn = play;
  timeLabel = time;
  timeTitleLabel = timeTitle;
  eventFinishedLabel = finished;
  timeIconView = clock;
  setView(root);
}

std::vector<std::shared_ptr<BHEventRewardView>> BHEventViewController::rewardViews() const {
  return {reward1View.lock(), reward2View.lock(), reward3View.lock()};
}

bool BHEventViewController::showsRunningEvent() const {
  return currentEventType == BHProfile::user()->appEventsContainer->currentEventType;
}

void BHEventViewController::viewDidLoad() {
  if (!currentEventType) currentEventType = BHProfile::user()->appEventsContainer->currentEventType;
  // The boxes, picture and texts follow at every appearance.
  if (auto finished = eventFinishedLabel.lock()) finished->setHidden(true);
  if (auto time = timeLabel.lock()) time->setText("");
  auto self = std::static_pointer_cast<BHEventViewController>(shared_from_this());
  BHProfile::appEventSubject()
      .publisher()
      .receiveOnMain()
      .sink([weak = std::weak_ptr<BHEventViewController>(self)](const bool&) {
        plat::dispatch::main([weak] {
          auto screen = weak.lock();
          if (!screen) return;
          if (auto running = BHProfile::user()->appEventsContainer->currentEventType)
            screen->currentEventType = running;
          screen->refreshAppearance();
        });
      })
      .storeIn(cancellables);
}

void BHEventViewController::viewWillAppear(bool) { refreshAppearance(); }

void BHEventViewController::configureRewardViews() {
  const auto boxes = rewardViews();
  for (BHEventMedal medal : allCases<BHEventMedal>()) {
    const auto& box = boxes[static_cast<size_t>(medal)];
    if (!box) continue;
    if (currentEventType) {
      box->configure(goal(medal, *currentEventType), goalIconName(medal, *currentEventType),
                     kBoxColours[static_cast<size_t>(medal)]);
    } else {
      box->configure(0, "event_basketball_goal_icon_3", kBoxColours[static_cast<size_t>(medal)]);
    }
  }
}

void BHEventViewController::refreshAppearance() {
  if (auto picture = mainImageView.lock())
    picture->setImage(currentEventType ? plat::Image::named(mainImageName(*currentEventType)) : nullptr);
  if (auto goalLabel = mainGoalLabel.lock()) goalLabel->setText(goalText(currentEventType).value_or(""));

  auto player = BHProfile::user();
  const bool running = showsRunningEvent();
  std::string left = running ? player->eventTimeLeftText().value_or("") : "";
  if (auto time = timeLabel.lock()) time->setText(left);

  // The boxes start unreached: a refresh after a change of event must not keep another event's marks.
  configureRewardViews();
  if (running) {
    const bool won[] = {player->bronzePriseAchieved(), player->silverPriseAchieved(), player->goldPriseAchieved()};
    const auto boxes = rewardViews();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (won[i] && boxes[i]) boxes[i]->markReached();
  }

  if (auto play = playBtn.lock()) {
    play->setHidden(true);
    bool offered = false;
    if (currentEventType == BHAppEventType::skateEvent) offered = player->items().count(BHItem::SkatersGame) > 0;
    if (currentEventType == BHAppEventType::basketballEvent)
      offered = player->items().count(BHItem::BasketballGame) > 0;
    if (currentEventType == BHAppEventType::friendsChallenge) offered = true;
    if (offered) {
      play->setHidden(false);
      play->fontMustBeScaled = false;
      play->setText(buttonText(currentEventType));
      play->setNeedsDisplay();
    }
  }

  // With time left the clock shows; without, once live operations have delivered an event, the notice does.
  const bool finished = left.empty() && BHAdsParameters::shared().eventsWasLoaded;
  if (!left.empty() || finished) {
    for (const auto& part :
         std::vector<std::shared_ptr<plat::View>>{timeLabel.lock(), timeTitleLabel.lock(), timeIconView.lock()})
      if (part) part->setHidden(finished);
    if (auto notice = eventFinishedLabel.lock()) notice->setHidden(!finished);
  }
}

void BHEventViewController::onPlayButtonTap() {
  if (!currentEventType) return;
  BHHapticManager::shared().playHaptic("tap_pattern");
  plat::Value::Dict parameters = playerEventParameters(*BHProfile::user());
  parameters["appEventName"] = std::string(rawValue(*currentEventType));
  BHDDNAEventSender::shared().recordEvent("eventPopUpCTA", false, std::move(parameters));
  switch (*currentEventType) {
    case BHAppEventType::skateEvent: ::performSegue(*this, BHSegue::OpenSkatersGame); break;
    case BHAppEventType::basketballEvent: ::performSegue(*this, BHSegue::OpenBasketballGame); break;
    case BHAppEventType::friendsChallenge:
      // Friends are invited through the game's server; offline the challenge cannot be played, and says so.
      if (!BHNetwork::hasBackend()) return showFriendsOfflineAlert();
      ::performSegue(*this, BHSegue::NewFriendsSegue);
      break;
  }
}

void BHEventViewController::onCloseTap() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true, [notify = needToNotify] {
    if (notify) showRoom();
  });
}
