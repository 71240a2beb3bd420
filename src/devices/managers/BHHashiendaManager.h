#pragma once
// The hashienda's remaining time until its next get-high reward (every 200 s), as the basement shows it.
#include <string>

class BHHashiendaManager {
 public:
  static constexpr double kRechargeSeconds = 200;

  static BHHashiendaManager& shared();
  // The seconds left, rounded up to whole tens, as a duration text. A get-high date in the future counts from
  // now, so the text never shows more than the full recharge.
  std::string remainingTimeText() const;
};
