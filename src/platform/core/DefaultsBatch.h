#pragma once
// Writes to the defaults store made on this thread while a DefaultsBatch lives, in any domain, are committed
// together when the outermost batch ends, one transaction of the store per domain, instead of one commit each: for
// the values one event of the game changes at once. Each value reads as written at once; from the end of the batch
// on, what a write promises (it is committed: a killed process keeps it) holds for all of them. A failed commit is
// noted as a failed write of each value (Defaults::synchronize).
//
// A batch made with a Hold (on the main thread) is held instead of committed when it ends: for what the game changes
// by itself again and again, which a killed process may lose for a short while. Held writes are committed at the
// latest when the first of them has waited the hold (a run-loop timer), and before that together with the next write
// or batch that is not held, and by Defaults::syncToDisk (the game leaving the foreground or ending), installBackend
// and removePersistentDomain.
// The store thus always holds every value as it stood at one instant, its last commit: a killed process loses at
// most the held writes, and comes back as it stood then.
namespace plat {

class DefaultsBatch {
 public:
  struct Hold {
    double seconds = 0;
  };

  DefaultsBatch();
  explicit DefaultsBatch(Hold hold);
  ~DefaultsBatch();
  DefaultsBatch(const DefaultsBatch&) = delete;
  DefaultsBatch& operator=(const DefaultsBatch&) = delete;
};

}  // namespace plat
