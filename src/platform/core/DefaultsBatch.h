#pragma once
// Writes to the defaults store made on this thread while a DefaultsBatch lives, in any domain, are committed
// together when the outermost batch ends, one transaction of the store per domain, instead of one commit each: for
// the values one event of the game changes at once. Each value reads as written at once; from the end of the batch
// on, what a write promises (it is committed: a killed process keeps it) holds for all of them. A failed commit is
// noted as a failed write of each value (Defaults::synchronize).
namespace plat {

class DefaultsBatch {
 public:
  DefaultsBatch();
  ~DefaultsBatch();
  DefaultsBatch(const DefaultsBatch&) = delete;
  DefaultsBatch& operator=(const DefaultsBatch&) = delete;
};

}  // namespace plat
