#pragma once
// One prize of the fortune wheel: what it adds to the player's stock and cash, and how it looks. The bonus
// manager pays and shows it; the ads manager carries it for the ad that pays it a second time.
#include <cstdint>
#include <map>
#include <string>

struct BHBonusItem {
  // Shop item key -> count added to the player's stock; empty for a cash prize.
  std::map<std::string, int64_t> stockItems;
  // Added to the player's cash; 0 for a stock prize.
  int64_t cash = 0;
  // Already localised.
  std::string title;
  // The picture of the bonus pop-up.
  std::string imageName;
  // The picture on the prize's wedge of the wheel.
  std::string wedgeImageName;

  bool operator==(const BHBonusItem&) const = default;
};
