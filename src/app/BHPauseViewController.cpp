#include "app/BHPauseViewController.h"

#include <algorithm>
#include <array>

#include "app/BHAppDelegate.h"
#include "app/BHShowRoom.h"
#include "app/ViewHelpers.h"
#include "audio/BHHapticManager.h"
#include "audio/BHSoundManager.h"
#include "backend/BHGameCenter.h"
#include "catalogue/BHConfig.h"
#include "catalogue/BHLevel.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/services/GameCenter.h"
#include "platform/view/Application.h"
#include "platform/view/Gestures.h"
#include "platform/view/Screen.h"
#include "platform/view/Storyboard.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHAppEventsContainer.h"
#include "profile/containers/BHInventoryBadgesContainer.h"
#include "profile/containers/BHSettingsContainer.h"
#include "tutorial/BHTutorialEvents.h"
#include "ui/BHFadeTransitioningDelegate.h"
#include "ui/BHPopupPanel.h"

namespace {

constexpr double kPanelWidth = 300, kPanelHeight = 460;
constexpr plat::Size kSwitchSize{64, 64};
constexpr double kLinksTop = 400, kLinkHeight = 20;

std::shared_ptr<plat::Button> menuButton(plat::View& parent, const char* id, const char* title, plat::Rect frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setAccessibilityId(id);
  if (title) button->setTitle(title);
  parent.addSubview(button);
  return button;
}

std::string setting(std::string_view key, const char* fallback) { return plat::Settings::shared().get(key, fallback); }

// A switch shows its pictures; without their art (none, or a listed picture with no file) it shows how it is set
// in plain words on a plain card, never the pictures' names.
void showSwitch(plat::Button& button, const std::string& picture, const std::string& pressedPicture,
                const std::string& words) {
  auto image = plat::Image::named(picture);
  if (image && !image->isPlaceholder()) {
    button.setTitle(std::nullopt);
    button.setBackgroundColor(plat::Color::clear());
    button.setBackgroundImage(image);
    auto pressed = plat::Image::named(pressedPicture);
    button.setBackgroundImage(pressed && !pressed->isPlaceholder() ? pressed : image, plat::ControlState::Highlighted);
    return;
  }
  button.setBackgroundImage(nullptr);
  button.setBackgroundImage(nullptr, plat::ControlState::Highlighted);
  button.setBackgroundColor(plat::Color::rgb255(70, 86, 70));
  button.setTitle(words);
  button.titleLabel().setNumberOfLines(2);
  button.setTitleColor(plat::Color::white());
  button.titleLabel().setFont(plat::Font::system(12, true));
}

}  // namespace

BHPauseViewController::BHPauseViewController()
    : fadeTransitioningDelegate(std::make_shared<BHFadeTransitioningDelegate>()) {}

std::string BHPauseViewController::versionText() {
  return "v. " + BHConfig::appVersion() + " (" + BHConfig::buildNumber() + ")";
}

std::string BHPauseViewController::privacyPolicyAddress() {
  return setting("links.privacyPolicy", "https://www.budhaven.game/privacy");
}
std::string BHPauseViewController::termsAddress() {
  return setting("links.terms", "https://www.apple.com/legal/internet-services/itunes/dev/stdeula/");
}
std::string BHPauseViewController::faqAddress() { return setting("links.faq", "https://www.budhaven.game/faq"); }
std::string BHPauseViewController::feedbackAddress() {
  return setting("support.feedbackAddress", "support@budhaven.game");
}

void BHPauseViewController::loadView() {
  const plat::Rect bounds = plat::Screen::main().bounds;
  auto root = std::make_shared<plat::View>(bounds);
  root->setBackgroundColor(plat::Color::black(0.5));
  root->setAccessibilityId("pause.root");
  contentView = std::make_shared<plat::View>(plat::Rect({0, 0}, {kPanelWidth, kPanelHeight}));
  contentView->setAccessibilityId("pause.panel");
  popupBackground = std::make_shared<plat::ImageView>(contentView->bounds());
  contentView->addSubview(popupBackground);
  auto& panel = *contentView;

  mainTitleLabel = std::make_shared<plat::Label>("Pause");
  mainTitleLabel->setFrame(plat::Rect({0, 12}, {kPanelWidth, 28}));
  mainTitleLabel->setAlignment(plat::TextAlignment::Center);
  mainTitleLabel->setTextColor(plat::Color::white());
  panel.addSubview(mainTitleLabel);
  versionLabel = std::make_shared<plat::Label>();
  versionLabel->setAccessibilityId("pause.version");
  versionLabel->setFrame(plat::Rect({0, 40}, {kPanelWidth, 18}));
  versionLabel->setAlignment(plat::TextAlignment::Center);
  versionLabel->setTextColor(plat::Color::white());
  panel.addSubview(versionLabel);

  soundsButton = menuButton(panel, "pause.sounds", nullptr, plat::Rect({30, 70}, kSwitchSize));
  musicButton = menuButton(panel, "pause.music", nullptr, plat::Rect({118, 70}, kSwitchSize));
  vibroButton = menuButton(panel, "pause.vibro", nullptr, plat::Rect({206, 70}, kSwitchSize));
  leaderboardsBtn = std::make_shared<BHButton>(plat::Rect({30, 150}, {44, 40}));
  leaderboardsBtn->setAccessibilityId("pause.leaderboards");
  panel.addSubview(leaderboardsBtn);
  // The wide caption beside the icon: its own icon and outlined title come from the image and title set here.
  leaderboardsStretchableBtn = std::make_shared<BHStrechableButton>(plat::Rect({82, 150}, {188, 40}));
  leaderboardsStretchableBtn->setAccessibilityId("pause.leaderboardsTitle");
  leaderboardsStretchableBtn->setImage(plat::Image::named("icon_leaders_no_gamecenter"));
  leaderboardsStretchableBtn->setTitle("Leaderboards");
  leaderboardsStretchableBtn->updateAppearance();
  panel.addSubview(leaderboardsStretchableBtn);
  auto comics = menuButton(panel, "pause.introComics", "Comics", plat::Rect({30, 200}, {115, 40}));
  auto inventory = menuButton(panel, "pause.inventory", "Inventory", plat::Rect({155, 200}, {115, 40}));
  inventoryBadge = std::make_shared<BHBadgeInventoryView>(plat::Rect({256, 190}, {20, 20}));
  inventoryBadge->setAccessibilityId("pause.inventoryBadge");
  inventoryBadge->setHidden(true);
  panel.addSubview(inventoryBadge);

  appEventView = std::make_shared<plat::View>(plat::Rect({30, 250}, {240, 44}));
  appEventView->setAccessibilityId("pause.appEvent");
  eventButton = menuButton(*appEventView, "pause.event", nullptr, plat::Rect({0, 0}, {44, 44}));
  eventGoalLabel = std::make_shared<plat::Label>(plat::Rect({52, 0}, {188, 22}));
  eventTimeLabel = std::make_shared<plat::Label>(plat::Rect({52, 22}, {188, 22}));
  appEventView->addSubview(eventGoalLabel);
  appEventView->addSubview(eventTimeLabel);
  panel.addSubview(appEventView);

  vipIconBtn = menuButton(panel, "pause.hat", nullptr, plat::Rect({30, 300}, {44, 44}));
  vipIconBtn->setAccessibilityLabel("Hat");
  vipCustomizeTitle = std::make_shared<plat::Label>("Customise");
  vipCustomizeTitle->setFrame(plat::Rect({82, 300}, {188, 44}));
  vipCustomizeTitle->setTextColor(plat::Color::white());
  // The caption reads as the hat button's label, so a tap on it does what the button does.
  vipCustomizeTitle->setAccessibilityId("pause.hatTitle");
  vipCustomizeTitle->setUserInteractionEnabled(true);
  auto customiseTap = std::make_shared<plat::TapGesture>();
  customiseTap->addAction([this](plat::GestureRecognizer& tap) {
    if (tap.state() == plat::GestureState::Ended) onVipIconTap();
  });
  vipCustomizeTitle->addGestureRecognizer(customiseTap);
  panel.addSubview(vipCustomizeTitle);
  auto newGame = menuButton(panel, "pause.newGame", "New game", plat::Rect({30, 352}, {115, 36}));
  auto feedback = menuButton(panel, "pause.feedback", "Feedback", plat::Rect({155, 352}, {115, 36}));
  // The links get their frames from their texts (viewDidLoad).
  privacyPolicyButton = menuButton(panel, "pause.privacy", nullptr, plat::Rect());
  termsOfServiceButton = menuButton(panel, "pause.terms", nullptr, plat::Rect());
  faqButton = menuButton(panel, "pause.faq", nullptr, plat::Rect());
  deleteAccountButton = menuButton(panel, "pause.deleteAccount", nullptr, plat::Rect({100, 428}, {100, 20}));
  auto close = menuButton(panel, "pause.close", "X", plat::Rect({kPanelWidth - 44, 4}, {40, 40}));

  auto wire = [this](plat::Button& button, std::string id, void (BHPauseViewController::*action)()) {
    button.addAction(this, std::move(id), plat::ControlEvent::TouchUpInside,
                     [this, action](plat::Control&) { (this->*action)(); });
  };
  wire(*close, "close", &BHPauseViewController::closeAction);
  wire(*soundsButton, "sound", &BHPauseViewController::soundAction);
  wire(*musicButton, "music", &BHPauseViewController::musicAction);
  wire(*vibroButton, "vibro", &BHPauseViewController::vibroAction);
  wire(*leaderboardsBtn, "leaderboards", &BHPauseViewController::leaderboardsAction);
  wire(*leaderboardsStretchableBtn, "leaderboards", &BHPauseViewController::leaderboardsAction);
  wire(*comics, "comics", &BHPauseViewController::introComicsAction);
  wire(*inventory, "inventory", &BHPauseViewController::inventoryAction);
  wire(*eventButton, "event", &BHPauseViewController::onAppEventTap);
  wire(*vipIconBtn, "hat", &BHPauseViewController::onVipIconTap);
  wire(*privacyPolicyButton, "privacy", &BHPauseViewController::privacyPolicyAction);
  wire(*termsOfServiceButton, "terms", &BHPauseViewController::termsAction);
  wire(*faqButton, "faq", &BHPauseViewController::faqAction);
  wire(*deleteAccountButton, "deleteAccount", &BHPauseViewController::onDeleteAccountTap);
  wire(*newGame, "newGame", &BHPauseViewController::newGameAction);
  wire(*feedback, "feedback", &BHPauseViewController::feedbackAction);
  root->addSubview(contentView);
  setView(root);
}

void BHPauseViewController::viewDidLoad() {
  updateInventoryBadge();
  auto self = std::static_pointer_cast<BHPauseViewController>(shared_from_this());
  BHProfile::badgesSubject()
      .publisher()
      .receiveOnMain()
      .sink(plat::weakly(self, [](BHPauseViewController& vc, const bool&) { vc.updateInventoryBadge(); }))
      .storeIn(cancellables_);
  BHGameCenter::shared()
      .gameCenterSignInSubject.publisher()
      .receiveOnMain()
      .sink(plat::weakly(self,
                         [](BHPauseViewController& vc, const bool&) {
                           plat::logDebug("RECIEVED");
                           vc.updateLeaderboardsIcon();
                         }))
      .storeIn(cancellables_);
  contentView->setCenter({view().bounds().size.width / 2, view().bounds().size.height / 2});
  versionLabel->setText(versionText());
  auto user = BHProfile::user();
  if (user->modeTimer) user->modeTimer->invalidate();
  user->modeTimer.reset();
  updateSwitchImages();

  plat::TextAttributes link;
  link.font = font(BHFont::DinProLight, 11);
  link.foreground = plat::Color::white();
  link.underline = true;
  privacyPolicyButton->setAttributedTitle(plat::AttributedString("Privacy Policy", link));
  deleteAccountButton->setAttributedTitle(plat::AttributedString("Delete account", link));
  termsOfServiceButton->setAttributedTitle(plat::AttributedString("Terms of Service", link));
  faqButton->setAttributedTitle(plat::AttributedString("FAQ", link));
  layOutLinks();

  if (plat::Device::current().idiom != plat::Idiom::Phone) {
    mainTitleLabel->setFont(plat::Font::named("DINPro-Black", 22));
    versionLabel->setFont(plat::Font::named("DINPro-Black", 15));
  } else {
    mainTitleLabel->setFont(BHConfig::blackFont18());
    versionLabel->setFont(BHConfig::blackFont12());
  }
  updateAppEventView();
  plat::dispatch::main(plat::weakly(self, [](BHPauseViewController& vc) {
    BHPopupPanel::show(*vc.contentView, *vc.popupBackground, plat::Image::named("pop-up-vip"));
    vc.vipIconBtn->setHidden(false);
    vc.vipCustomizeTitle->setHidden(false);
  }));
  updateLeaderboardsIcon();
}

void BHPauseViewController::layOutLinks() {
  const std::array<plat::Button*, 3> links{privacyPolicyButton.get(), termsOfServiceButton.get(), faqButton.get()};
  double widths = 0;
  for (auto* link : links) widths += link->intrinsicContentSize().width;
  // Side by side, each as wide as its text, the space left shared out evenly around them.
  const double gap = std::max(0.0, (kPanelWidth - widths) / double(links.size() + 1));
  double x = gap;
  for (auto* link : links) {
    const double width = link->intrinsicContentSize().width;
    link->setFrame(plat::Rect({x, kLinksTop}, {width, kLinkHeight}));
    x += width + gap;
  }
}

void BHPauseViewController::updateInventoryBadge() {
  auto user = BHProfile::user();
  const auto& badges = *user->inventroyBadgesContainer;
  inventoryBadge->setCount(user->level() == BHLevel::Tutorial ? 0 : badges.shownCount());
}

void BHPauseViewController::updateSwitchImages() {
  const auto& settings = *BHProfile::user()->settingsContainer;
  showSwitch(*soundsButton, settings.soundsEnabled ? "sound_on_new" : "sound_off_new", "sound_active_new",
             settings.soundsEnabled ? "Sound\non" : "Sound\noff");
  showSwitch(*musicButton, settings.musicEnabled ? "music_on_new" : "music_off_new", "music_active_new",
             settings.musicEnabled ? "Music\non" : "Music\noff");
  const auto vibration = settings.vibroInteractionType;
  showSwitch(*vibroButton, "vibro_" + std::string(rawValue(vibration)), imageName(vibration),
             vibration == BHHapticInteractionType::off      ? "Vibrate\noff"
             : vibration == BHHapticInteractionType::NoDoor ? "Vibrate\nno doors"
                                                            : "Vibrate\non");
}

void BHPauseViewController::updateAppEventView() {
  appEventView->setHidden(true);
  auto user = BHProfile::user();
  const auto type = user->appEventsContainer->currentEventType;
  if (!type || rawValue(user->level()) < rawValue(BHLevel::High)) return;
  const bool skate = *type == BHAppEventType::skateEvent, basketball = *type == BHAppEventType::basketballEvent;
  const plat::ImagePtr image = plat::Image::named(skate        ? "event_skaters_pause_icon"
                                                  : basketball ? "event_basketball_pause_icon"
                                                               : "event_friends_pause_icon");
  eventButton->setImage(image);
  eventButton->setBackgroundImage(image);
  eventGoalLabel->setText(skate ? "High Skating" : basketball ? "High Hoops" : "High Friends");
  eventTimeLabel->setText(user->eventTimeLeftText().value_or(""));
  appEventView->setHidden(false);
}

void BHPauseViewController::updateLeaderboardsIcon() {
  const bool signedIn = BHGameCenter::isLocalPlayerAuthenticated();
  plat::ImagePtr icon = plat::Image::named(signedIn ? "icon_leaders" : "icon_leaders_no_gamecenter");
  leaderboardsBtn->setButtonImage(icon);
  if (leaderboardsStretchableBtn->buttonImageView) leaderboardsStretchableBtn->buttonImageView->setImage(icon);
}

void BHPauseViewController::prepareForSegue(plat::Segue& segue, const std::any&) {
  const std::string& id = segue.identifier();
  if (id == "OpenInventorySegue") BHSoundManager::shared().play(BHSound::Zipbag);
  if (auto* deletion = dynamic_cast<BHDeleteAccountViewController*>(segue.destination().get())) {
    deletion->deleteAccountDelegate = std::static_pointer_cast<BHPauseViewController>(shared_from_this());
  }
  if (id == "ComicsListSegue" || id == "OpenInventorySegue") {
    segue.destination()->transitioningDelegate = fadeTransitioningDelegate;
    segue.destination()->setModalStyle(plat::ModalStyle::Custom);
  }
}

void BHPauseViewController::closeAction() {
  BHSoundManager::shared().play(BHSound::TapWhenBack);
  dismiss(true, [] { showRoom(); });
}

void BHPauseViewController::soundAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  auto user = BHProfile::user();
  auto& settings = *user->settingsContainer;
  settings.soundsEnabled = !settings.soundsEnabled;
  user->storage().setBool(settings.soundsEnabled, "kSoundsEnabled");
  if (settings.soundsEnabled) {
    BHSoundManager::shared().play(BHSound::Tap);
  } else {
    BHSoundManager::shared().stopEffects();
  }
  updateSwitchImages();
}

void BHPauseViewController::musicAction() {
  BHSoundManager::shared().play(BHSound::Tap);
  auto user = BHProfile::user();
  auto& settings = *user->settingsContainer;
  settings.musicEnabled = !settings.musicEnabled;
  user->storage().setBool(settings.musicEnabled, "kMusicEnabled");
  updateSwitchImages();
  BHSoundManager::shared().applyMusicSetting();
}

void BHPauseViewController::vibroAction() {
  auto user = BHProfile::user();
  user->cycleVibroInteractionType();
  const auto next = user->settingsContainer->vibroInteractionType;
  BHSoundManager::shared().play(BHSound::Tap);
  if (next == BHHapticInteractionType::all) BHHapticManager::shared().playHaptic("double_tap_pattern");
  updateSwitchImages();
  sendTutorialEvent(next == BHHapticInteractionType::off      ? BHTutorialEvent::Kind::VibroNoneTip
                    : next == BHHapticInteractionType::NoDoor ? BHTutorialEvent::Kind::VibroNoDoorTip
                                                              : BHTutorialEvent::Kind::VibroAllTip);
}

void BHPauseViewController::leaderboardsAction() {
  BHHapticManager::shared().playHaptic("tap_pattern");
  if (BHGameCenter::isLocalPlayerAuthenticated()) {
    BHSoundManager::shared().play(BHSound::OpenAchievementsLeaderboards);
    present(std::make_shared<plat::GameCenterScreen>(plat::GameCenterScreen::Page::Leaderboards), true);
    return;
  }
  ::performSegue(*this, BHSegue::NoGamecenterSegue);
}

void BHPauseViewController::onAppEventTap() {
  if (BHProfile::user()->appEventsContainer->currentEventType) {
    BHSoundManager::shared().play(BHSound::EventPopupOpen);
    ::performSegue(*this, BHSegue::MinigameEventSegue);
  }
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHPauseViewController::onVipIconTap() {
  performSegue("HatChangeSegue");
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHPauseViewController::introComicsAction() {
  BHSoundManager::shared().play(BHSound::Tap);
  BHHapticManager::shared().playHaptic("tap_pattern");
  performSegue("ComicsListSegue");
}

void BHPauseViewController::inventoryAction() {
  BHSoundManager::shared().play(BHSound::Tap);
  BHHapticManager::shared().playHaptic("tap_pattern");
  performSegue("OpenInventorySegue");
}

void BHPauseViewController::openLink(const std::string& link, const std::string& address) {
  BHHapticManager::shared().playHaptic("tap_pattern");
  auto showAddress = [address](bool opened) {
    if (opened) return;
    plat::logWarning("links: no program opened " + address + "; it is shown to the player");
    showWindowAlert({.message = "No program on this computer could open the link. Its address is:", .text = address});
  };
  if (auto url = plat::Url::parse(link)) {
    plat::Application::shared().open(*url, showAddress);
  } else {
    showAddress(false);
  }
}

void BHPauseViewController::privacyPolicyAction() { openLink(privacyPolicyAddress(), privacyPolicyAddress()); }
void BHPauseViewController::termsAction() { openLink(termsAddress(), termsAddress()); }
void BHPauseViewController::faqAction() { openLink(faqAddress(), faqAddress()); }

void BHPauseViewController::onDeleteAccountTap() {
  performSegue("DeleteAccountSegue");
  BHHapticManager::shared().playHaptic("tap_pattern");
}

void BHPauseViewController::accountDeleted() {
  dismiss(false, [] { BHAppDelegate::shared().showStartScreen(); });
}
