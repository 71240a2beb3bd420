#pragma once
// Whether the game's clocks run: the plant tick and the client timers run only while the player looks at a
// room. Three process-wide flags say what may cover the rooms (the ad's is liveops' own); every change of one
// of them is followed by a call of pauseOrResumeGame, which derives the state again from all of them (plus a
// screen presented on the window's root). Main thread only.
//
// Super-power mode lives here too: a 60-second state of a profile, counted by a one-second timer that stops
// while the application is inactive.
#include "liveops/AdPlaying.h"

class BHProfile;

// A screen was opened over the rooms by a segue. True at launch, so the game stays paused until the root
// screen's first appear flow clears it.
inline bool screenShownOverRooms = true;
// The application is not in the foreground (set by the root screen from the application-state subject).
inline bool appIsInactive = false;

// Pauses when a screen covers the rooms, an ad plays, the window's root presents a screen or the application is
// inactive; resumes otherwise. Idempotent.
void pauseOrResumeGame();
void pauseGameTimers();
void resumeGameTimers();
// On every application-state change: pause or resume, then stop the super-power timer while inactive or
// restart it (with the seconds left) when active.
void updateSuperpowerModeTimer();

// Super-power mode of a profile.
void startSuperPowerMode(BHProfile& profile);
void stopSuperPowerMode(BHProfile& profile);
// Starts the one-second timer while the mode is on and no timer runs.
void startSuperPowerTimer(BHProfile& profile);
// The timer's body: the last second ends the mode; otherwise one second less, unless an ad plays.
void superPowerTick(BHProfile& profile);

// Back to the launch values, for tests.
void resetGamePauseFlags();
