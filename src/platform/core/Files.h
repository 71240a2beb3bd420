#pragma once
// File helpers for what must never be half-written (saves, settings) and for bounded reads of outside files.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace plat {

// Writes the whole file or leaves the old one untouched: a temporary file in the same folder, flushed to disk,
// then renamed over the target, then the folder flushed so the rename itself survives a power cut. The folder
// must exist. Errors (domain "files") name the file and the reason.
Result<void> writeFileAtomically(const std::filesystem::path& file, BytesView bytes,
                                 std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write);

// Replaces the file as writeFileAtomically does, without waiting for the disk: the bytes go to a temporary file
// beside it at once (so a refused folder or a full disk is reported here), and a background worker flushes it,
// renames it over the file and flushes the folder, in the order the writes were asked. A newer write of a file
// whose flush has not started replaces it. A failure of the flush is logged under `label`. finishFileWrites()
// finishes them all: call it before reading back a file written so (the application calls it when it leaves
// the foreground or terminates, and the process at exit).
Result<void> replaceFileSoon(const std::filesystem::path& file, BytesView bytes, std::string label,
                             std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_write);
void finishFileWrites();

// A new empty folder "<prefix>-XXXXXX" under the system's temporary folder (/tmp when it has none), readable
// only by this user; the caller removes it. Refused (domain "files") when it cannot be made.
Result<std::filesystem::path> makeTempFolder(std::string_view prefix);

// The whole file, refused (domain "files") when missing, not a regular file, unreadable or over maxBytes.
Result<Bytes> readFile(const std::filesystem::path& file, size_t maxBytes);

// The wall clock's now in UTC as "YYYYMMDD-HHMMSS", for names of files that record when something happened.
// Never the game's clock: a headless run at a chosen start must not date the player's files.
std::string fileTimestamp();

// folder / (stem + suffix), or with "-2", "-3"... after the stem while `taken` says that name is in use
// (by default: while something exists there).
std::filesystem::path unusedName(const std::filesystem::path& folder, std::string_view stem,
                                 std::string_view suffix = {},
                                 const std::function<bool(const std::filesystem::path&)>& taken = {});

// Keeps a damaged file for the player instead of overwriting it: renames it to "<name>.<label>-<fileTimestamp()>"
// ("-2", "-3"... while any of those names, with or without a companion suffix, is taken) and moves its
// companions ("<name><suffix>", e.g. SQLite's "-wal" and "-shm") along so they sit beside the kept copy and
// are never replayed into a fresh file. A companion that cannot be moved is removed. The new place, or the
// error (domain "files") when the file itself could not be moved.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view label,
                                        std::span<const std::string_view> companions = {});

}  // namespace plat
