#pragma once
// Whether the player's files hold everything the game wrote to them: the defaults store and the files replaced
// beside it (replaceFileSoon). A writer whose write is refused (a full disk) keeps what it could not write in memory
// and tries it again; while any writer holds a refused write, the game is not saving. The first refusal while
// everything was kept ends the saving, the last refused write made brings it back; a write that goes through has
// the others try theirs again. A writer that starts over while holding refused writes (a store closed at the end of
// a run) loses them: the game does not save again in this process, and unwritten() still names their files.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
  // A file that holds less than the game wrote to it, and what it holds (describe), empty when not described.
  struct Unwritten {
    std::filesystem::path file;
    std::string holds;
  };
  // The files that hold less than the game wrote to them: those of the refused writes held, and of those lost. Sorted,
  // each once.
  static std::vector<Unwritten> unwritten();

  // ---- for the writers, each named by an address of its own

  // Where the saved game is, in words a player can follow (the store's file); empty when it keeps nothing.
  static void setPlace(std::string place);
  // What a file kept beside the saved game holds, in words a player can follow ("the Game Center scores"), for
  // unwritten().
  static void describe(const std::filesystem::path& file, std::string holds);
  // `writer` holds writes of `files` it could not make, the first refused for `why` (again whenever the files it
  // holds change). `retry` writes again what it holds; it runs on the main queue, without any lock of this
  // registry, after another write went through. True at the writer's first refusal since the game last held
  // everything: a writer that refuses and takes writes by turns (a disk at the edge of full) tells each once while
  // the game is not saving, not at every turn.
  static bool refused(const void* writer, std::vector<std::filesystem::path> files, const std::string& why,
                      std::function<void()> retry);
  // `writer` holds nothing refused (any more). True when it held refused writes and this is its first return since
  // the game last held everything.
  static bool written(const void* writer);
  // `writer` starts over (a new store) holding nothing refused: the saving comes back without a word, unless it held
  // refused writes, which are lost.
  static void forget(const void* writer);
  // A write went through: the writers holding refused writes try them again soon.
  static void tookWrite();
};

namespace detail {
// Tests: no writer holds or lost a refused write, and no retry is on its way (a test's reset drops the main queue's
// tasks): the game is saving.
void forgetRefusedWrites();
}  // namespace detail

}  // namespace plat
