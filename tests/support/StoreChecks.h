#pragma once
// Looks at a store's SQLite file from outside the game, as a crash or power-loss test does after the fact.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace testing_support {

// SQLite's own verdict on the file ("ok", or its first complaint; "cannot open" when it will not open). The file is
// opened read-only, so the check replays no log into it and leaves every file as the game's next start finds it.
std::string integrityOf(const std::filesystem::path& file);

// The value the file holds under `key` (in any domain), decoded; none when there is none or it does not decode.
std::optional<plat::Value> storedValueIn(const std::filesystem::path& file, std::string_view key);

}  // namespace testing_support
