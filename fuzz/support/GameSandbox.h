#pragma once
// The game's fuzz targets run as its tests do: a manual clock, seeded random numbers, in-memory defaults and a
// data folder of their own (removed when the process ends), with log lines kept off stderr. Every input starts
// from that state again, so one input cannot change how the next one behaves.
#include "platform/core/Log.h"

namespace fuzz_support {

class GameSandbox {
 public:
  GameSandbox();
  ~GameSandbox();
  GameSandbox(const GameSandbox&) = delete;
  GameSandbox& operator=(const GameSandbox&) = delete;

 private:
  plat::LogCapture quiet_;
};

}  // namespace fuzz_support
