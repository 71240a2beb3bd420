#pragma once
// Where the game keeps its files. One data folder holds everything persistent; cache and config sit beside it
// under the XDG folders, or inside it when the data folder is chosen explicitly.
#include <filesystem>
#include <optional>

#include "platform/core/Result.h"

namespace plat {

struct Paths {
  std::filesystem::path data, cache, config;

  // The folders chosen by the last configure(); configure({}) runs on first use when nobody called it.
  static const Paths& get();

  // data: the --data-dir option, else BUDHAVEN_DATA_DIR, else $XDG_DATA_HOME/budhaven, else
  // $HOME/.local/share/budhaven. With an option or BUDHAVEN_DATA_DIR, cache and config are data/cache and
  // data/config; otherwise $XDG_CACHE_HOME/budhaven (else ~/.cache/budhaven) and $XDG_CONFIG_HOME/budhaven
  // (else ~/.config/budhaven). Empty or relative XDG variables are ignored, as XDG asks; a relative option
  // or BUDHAVEN_DATA_DIR is taken from the current folder. Without HOME, the account's home folder is used.
  // Call at start-up (and in tests); a reference from get() sees the change but must not be read meanwhile.
  static void configure(std::optional<std::filesystem::path> dataDirOption);

  // Creates the data folder (owner only, 0700, when it is made here) and checks that it can be written.
  // The error (domain "paths") says which folder and why, for the player-facing "progress can't be saved".
  static Result<void> ensureDataFolder();
};

}  // namespace plat
