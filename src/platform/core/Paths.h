#pragma once
// Where the game keeps its files. One data folder holds everything persistent; the cache sits beside it under
// the XDG folders, or inside it when the data folder is chosen explicitly. The config folder is the account's
// whatever the data folder: it holds the key of the secret store, so a copied data folder carries no usable
// tokens and every run on a folder (window, headless, --data-dir) opens its secrets with the same key.
#include <filesystem>
#include <optional>

#include "platform/core/Result.h"

namespace plat {

struct Paths {
  std::filesystem::path data, cache, config;

  // The folders chosen by the last configure(); configure({}) runs on first use when nobody called it.
  static const Paths& get();

  // data: the --data-dir option, else BUDHAVEN_DATA_DIR, else $XDG_DATA_HOME/budhaven, else
  // $HOME/.local/share/budhaven. With an option or BUDHAVEN_DATA_DIR, cache is data/cache; otherwise
  // $XDG_CACHE_HOME/budhaven (else ~/.cache/budhaven). config is always $XDG_CONFIG_HOME/budhaven (else
  // ~/.config/budhaven). Empty or relative XDG variables are ignored, as XDG asks; a relative option or
  // BUDHAVEN_DATA_DIR is taken from the current folder. Without HOME, the account's home folder is used.
  // Call at start-up (and in tests); a reference from get() sees the change but must not be read meanwhile.
  static void configure(std::optional<std::filesystem::path> dataDirOption);

  // Creates the data folder (owner only, 0700, when it is made here) and checks that it can be written.
  // The error (domain "paths") says which folder and why, for the player-facing "progress can't be saved".
  static Result<void> ensureDataFolder();

  // One process per data folder: an exclusive lock (flock) on "budhaven.lock" in the data folder, held until
  // the process ends or the next call. Take it before anything in the folder is read. A folder held by another
  // process is the error "Budhaven is already running with <folder>" (code EWOULDBLOCK); a lock file that
  // cannot be made means the folder cannot be written (domain "paths" either way).
  static Result<void> lockDataFolder();
};

}  // namespace plat
