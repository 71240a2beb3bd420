#pragma once
// Which elements of the head-up display a new player sees. The dashboard, the room screens and the client
// screens read the flags when they lay out and hide an element whose flag is false. The flags follow the
// player's level and completed tutorial steps, recomputed only when the room changes or the level-complete
// screen closes; in between, tutorial steps may set single flags as they open the display bit by bit.
#include <set>

#include "catalogue/BHLevel.h"
#include "tutorial/BHTutorialEvent.h"
#include "tutorial/BHTutorialTaskType.h"

struct VisbilityModel {
  bool water = true;
  bool weed = true;
  bool cash = true;
  bool rightScrollArrow = true;
  bool leftScrollArrow = true;
  bool shop = true;
  bool buySome = true;
  bool tasks = true;
  bool leaf = true;
  bool pissOffButton = true;
  bool sellItemButton = true;
  bool rollJointButton = true;
  bool respect = true;
  bool alienWeed = true;
  bool map = true;
  bool threeWheeler = true;
  bool freeStuff = true;
  bool rate = true;
  bool lamp = true;
  // Never recomputed: only tutorial steps change it.
  bool extraCash = true;
  bool weedOfFortune = true;
  // Never recomputed.
  bool plasma = false;
  bool firstRack = false;

  // On RoomChanged and NewLevelControllerDismissed, every flag but extraCash and plasma from the player's level
  // and completed tutorial steps; any other event changes nothing.
  void update(const BHTutorialEvent& event, BHLevel level, const std::set<BHTutorialTaskType>& completedSteps);

  bool operator==(const VisbilityModel&) const = default;
};
