#pragma once
// The comics of the game. The comics list replays the ones the player has reached (BHProfile::isComicAvailable).
#include <cstdint>

enum class BHComicsName : uint8_t {
  None,
  Bandits,
  BanditsWeed,
  Police,
  Dae,
  Portal,
  OpenRoom,
  Intro,
  OpenBackyard,
  rvPolice,
  openRV,
  AlienBanditsAlienWeed,
  aliencop,
  spaceship,
  basement,
};

