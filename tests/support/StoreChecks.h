#pragma once
// Looks at a store's SQLite file from outside the game, as a crash or power-loss test does after the fact.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"

namespace testing_support {

// SQLite's own verdict on the file ("ok", or its first complaint; "cannot open" when it will not open). The file is
// opened read-only, so the check replays no log into it and leaves every file as the game's next start finds it.
std::string integrityOf(const std::filesystem::path& file);

// The value the file holds under `key` (in any domain), decoded; none when there is none or it does not decode.
std::optional<plat::Value> storedValueIn(const std::filesystem::path& file, std::string_view key);

// Every row the file holds: the value's bytes by domain and key.
std::map<std::pair<std::string, std::string>, std::string> storedRowsIn(const std::filesystem::path& file);

// A disk that fills up and gets room again: an SQLite VFS over the system's whose writes fail as a full disk's do
// (SQLITE_FULL) while it is full, when the files' replacements (replaceFileSoon) are refused as well. Its name is
// for SqliteDefaultsBackend's `vfs`; it starts with room.
struct FillingDisk {
  static const char* vfsName();  // registers the VFS on first use
  static void setFull(bool full);
  // The room the disk has left to give (none: the real disk's): a write within what a file already holds goes through,
  // one that makes the file larger takes what it adds from that room, and fails as a full disk's does when the room is
  // less; a file cut shorter or removed gives its bytes back. plat::roomOnDisk answers the room left, as statvfs would.
  // Setting it again stands for another program that took room or gave it back.
  static void setRoom(std::optional<uintmax_t> bytes);
  // While failing, the disk takes writes but refuses to flush them (an I/O error at fsync): the store commits, and
  // cannot make its commits durable. Counts the flushes refused, and every flush asked.
  static void setFlushesFailing(bool failing);
  static uint64_t failedFlushes();
  static uint64_t flushes();
  // A crash at a chosen moment: from now on, the process is killed (SIGKILL) at its `operation`-th opening, write,
  // truncation, flush or removal of a file on the disk (0 the next), before it reaches the disk. Negative: never.
  static void killAtOperation(int64_t operation);
};

}  // namespace testing_support
