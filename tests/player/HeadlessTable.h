#pragma once
// Game time for a player of a headless game: the host's own advance, which runs the timers and the frames between.
#include "platform/host/Headless.h"
#include "player/Player.h"

namespace player {

class HeadlessTable : public Table {
 public:
  explicit HeadlessTable(plat::HeadlessApp& app) : app_(app) {}
  void wait(double seconds) override { app_.advance(seconds); }

 private:
  plat::HeadlessApp& app_;
};

}  // namespace player
