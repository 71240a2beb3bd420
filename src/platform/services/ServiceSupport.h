#pragma once
// What the service stand-ins share: their files in the data folder, JSON-lines logs, settings that hold JSON
// text, and the rule that nothing secret reaches the journal. Internal to services/.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat::services {

// <data>/<name> of the folder chosen now (tests point it at a temporary folder).
std::filesystem::path dataFile(std::string_view name);

// Appends one line and a newline. The data folder must exist: a missing one is not made here (it is the
// game's to create at start-up), so a late write after a test never resurrects a deleted folder.
// The file is opened as openGrowingFile opens it (a file over maxBytes is first moved to "<name>.1"; a link or
// anything else that is not a regular file in the file's place or the older one's is kept aside as a damaged
// file), and what was moved aside is logged; a new file is the owner's only (0600).
Result<void> appendLine(const std::filesystem::path& file, std::string_view line, uintmax_t maxBytes = 4u << 20);

// A file of a stand-in that cannot be used (unreadable, malformed, too large) is kept for the player, moved
// aside as "<name>.damaged-<date>", before a fresh one replaces it; the log says why and where it went.
void keepDamagedFile(std::string_view service, const std::filesystem::path& file, std::string_view why);

// A token's first four characters and its length, never the whole of it: "ab12…(64)".
std::string masked(std::string_view secret);

// The keys of a dictionary, sorted: what the journal keeps of outside payloads.
Value::Array keysOf(const Value::Dict& dict);

// A setting that holds a JSON object as text ("{\"af_status\":\"Organic\"}"), as --set and settings.json
// both can carry it. Absent: nullopt. Present but not an object: nullopt and a warning naming the key.
std::optional<Value::Dict> jsonObjectSetting(std::string_view dottedKey);

// The defaults suite for what belongs to this device rather than to a game: a new game wipes the standard
// domain, and a vendor id or a permission answer must outlive that.
inline constexpr std::string_view kDeviceSuite = "budhaven.device";

// The hex text of bytes, two lower-case digits each; and back (nullopt unless even-length hex).
std::string hex(BytesView bytes);
std::optional<Bytes> unhex(std::string_view text);

namespace detail {
// Each forgets its memory state; the next use reads its files again. Called by resetForTesting().
void resetLocalNotifications();
void resetPush();
void resetAnalytics();
void resetAttribution();
void resetCrashReporter();
void resetLogin();
void resetConsentForm();
void resetGameCenter();
void resetSystemServices();
}  // namespace detail

}  // namespace plat::services
