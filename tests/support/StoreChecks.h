#pragma once
// Looks at a store's SQLite file from outside the game, as a crash or power-loss test does after the fact.
#include <filesystem>
#include <string>

namespace testing_support {

// SQLite's own verdict on the file ("ok", or its first complaint; "cannot open" when it will not open). The file is
// opened read-only, so the check replays no log into it and leaves every file as the game's next start finds it.
std::string integrityOf(const std::filesystem::path& file);

}  // namespace testing_support
