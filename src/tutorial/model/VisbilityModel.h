#pragma once
// Which parts of the head-up display and the rooms the tutorial lets a new player see so far: one show/hide flag
// per element. The tutorial manager owns the one instance; the dashboard and the screens read it when they lay
// out. Never saved.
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
  bool extraCash = true;
  bool weedOfFortune = true;
  bool plasma = false;
  bool firstRack = false;
};
