#include "app/GamePause.h"

#include "app/BHAppWindow.h"
#include "audio/BHSoundManager.h"
#include "clients/BHClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "common/Shared.h"
#include "plants/BHWeedTimerManager.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/view/ViewController.h"
#include "platform/view/Window.h"
#include "profile/BHProfile.h"
#include "tutorial/BHTutorialEvents.h"
#include "tutorial/BHTutorialManager.h"

namespace {

constexpr double kSuperPowerSeconds = 60;

bool rootPresentsScreen() {
  const auto window = BHAppWindow::shared().window();
  if (!window || !window->rootViewController()) return false;
  return window->rootViewController()->presented() != nullptr;
}

void stopModeTimer(BHProfile& profile) {
  if (profile.modeTimer) profile.modeTimer->invalidate();
  profile.modeTimer = nullptr;
}

}  // namespace

void pauseOrResumeGame() {
  if (screenShownOverRooms || adIsPlaying || rootPresentsScreen() || appIsInactive) {
    pauseGameTimers();
  } else {
    resumeGameTimers();
  }
}

void pauseGameTimers() {
  auto& tick = BHWeedTimerManager::shared();
  if (tick.timer) tick.timer->invalidate();
  tick.timer = nullptr;
  BHClientsManager::invalidateClientTimers();
  BHProfile::user()->pause = true;
  BHProfile::refreshAll();
}

void resumeGameTimers() {
  BHWeedTimerManager::shared().start();
  // The tutorial brings the first clients itself, and the level-1 lesson its own three.
  const bool lessonCallsClients = BHTutorialManager::shared().isActiveTaskStep(
      BHTutorialTaskType::Level1, BHTutorialText::RollAJoint, BHTutorialText::LowRespectLowWeed);
  if (BHProfile::user()->level() != BHLevel::Tutorial && !lessonCallsClients) {
    BHClientsManager::updateForRoom(BHProfile::current()->currentRoom(), false);
  }
  if (auto key = plat::Defaults::standard().getString("CurrentTutorialClient")) {
    if (auto client = fromRaw<BHClient>(*key)) {
      plat::logInfo("evoke " + *key + " from resume");
      BHWeedClientsManager::shared().evoke(*client);
    }
  }
  startSuperPowerTimer(*BHProfile::current());
  BHSoundManager::shared().resumeVinyl();
  BHSoundManager::shared().resumeLoopedEffects();
  BHProfile::user()->pause = false;
  BHProfile::refreshAll();
}

void updateSuperpowerModeTimer() {
  pauseOrResumeGame();
  auto user = BHProfile::user();
  if (appIsInactive) {
    stopModeTimer(*user);
  } else {
    startSuperPowerTimer(*user);
  }
}

void startSuperPowerMode(BHProfile& profile) {
  BHSoundManager::shared().savedBackgroundTrackTime = 0;
  profile.isSuperPowerModeOn = true;
  BHProfile::refreshAll();
  profile.superPowerSeconds = static_cast<int64_t>(kSuperPowerSeconds);
  startSuperPowerTimer(profile);
  BHProfile::announceSuperPowerModeChanged();
  BHSoundManager::shared().playBackgroundMusic(BHSound::BackgroundSuperpower, -1);
  sendTutorialEvent(BHTutorialEvent::Kind::SuperpowerStarted);
}

void stopSuperPowerMode(BHProfile& profile) {
  profile.isSuperPowerModeOn = false;
  BHProfile::refreshAll();
  stopModeTimer(profile);
  // The room music table leaves the locker room silent until its portal opens; the shown profile's portal
  // decides, as a visit shows the friend's locker room.
  const BHRoom room = BHProfile::user()->currentRoom();
  if (room == BHRoom::Locker && BHProfile::current()->portalState() != BHPortalState::Opened) return;
  BHSoundManager::shared().playBackgroundMusic(BHSoundManager::roomMusic(room), -1);
}

void startSuperPowerTimer(BHProfile& profile) {
  if (!profile.isSuperPowerModeOn) return;
  if (profile.modeTimer && profile.modeTimer->isValid()) return;
  // Common modes: the count goes on while the player scrolls.
  profile.modeTimer = plat::Timer::schedule(
      1.0, true, plat::weakly(profile.shared_from_this(), [](BHProfile& self, plat::Timer&) { superPowerTick(self); }),
      plat::Mode::Common);
}

void superPowerTick(BHProfile& profile) {
  if (profile.superPowerSeconds == 1) {
    stopSuperPowerMode(profile);
  } else if (!adIsPlaying) {
    profile.superPowerSeconds -= 1;
  }
  BHProfile::announceSuperPowerModeChanged();
}

void resetGamePauseFlags() {
  screenShownOverRooms = true;
  appIsInactive = false;
}

namespace {
[[maybe_unused]] const bool flagsResetWithTheGame = game::testing::addReset(&resetGamePauseFlags);
}  // namespace
