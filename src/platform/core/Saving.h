#pragma once
// Whether the player's files hold everything the game wrote to them: the defaults store and the files replaced
// beside it (replaceFileSoon). A writer whose write is refused (a full disk) keeps what it could not write in memory
// and tries it again; while any writer holds a refused write, the game is not saving. The first refusal while
// everything was kept ends the saving, the last refused write made brings it back; a write that goes through has
// the others try theirs again.
#include <functional>
#include <string>

#include "platform/core/Subjects.h"

namespace plat {

struct SavingState {
  bool saving = true;
  std::string failure;  // while not saving: why the write that began it was refused
  std::string place;    // where the saved game is (setPlace), in a change sent
  bool operator==(const SavingState&) const = default;
};

class Saving {
 public:
  static SavingState state();
  // The changes of state(), on a later turn of the main queue and in the order they happened: one when the first
  // writer starts refusing, one when the last of them holds nothing refused any more.
  static Publisher<SavingState> changes();

  // ---- for the writers, each named by an address of its own

  // Where the saved game is, in words a player can follow (the store's file); empty when it keeps nothing.
  static void setPlace(std::string place);
  // `writer` holds a write it could not make, refused for `why`. `retry` writes again what it holds; it runs on the
  // main queue, without any lock of this registry, after another write went through.
  static void refused(const void* writer, const std::string& why, std::function<void()> retry);
  // `writer` holds nothing refused (any more).
  static void written(const void* writer);
  // `writer` starts over (a new store) holding nothing refused: the saving comes back without a word.
  static void forget(const void* writer);
  // A write went through: the writers holding refused writes try them again soon.
  static void tookWrite();
};

}  // namespace plat
