#pragma once
// Whether a full-screen ad is on, set by the ads manager. It lives here, under the sound manager and the game
// pause that read it, so both learn of an ad without reaching up to the screens that show it. Main thread only.

// Sounds don't start and the super-power count stands still while it is set; an ad also pauses the game.
extern bool adIsPlaying;
