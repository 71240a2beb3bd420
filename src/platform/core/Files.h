#pragma once
// File helpers for what must never be half-written (saves, settings) and for bounded reads of outside files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace plat {

// Writes the whole file or leaves the old one untouched: a temporary file in the same folder, flushed to disk,
// then renamed over the target, then the folder flushed so the rename itself survives a power cut. The folder
// must exist. Errors (domain "files") name the file and the reason.
Result<void> writeFileAtomically(const std::filesystem::path& file, BytesView bytes,
                                 std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write);

// A process killed between making a replacement's temporary file (".<name>.tmp-" and six letters) and renaming it
// over the file leaves it beside the file for good. Removes those of the file: the owner of a file calls it as it
// first reads the file, once no write of it by this process is on its way (after finishFileWrites()) and while no
// other process writes it (the data folder is locked by one process at a time).
void removeStagedCopies(const std::filesystem::path& file);

// Replaces the file as writeFileAtomically does, without waiting for the disk: the bytes go to a temporary file
// beside it at once, and a background worker flushes it, renames it over the file and flushes the folder, in the
// order the writes were asked. A newer write of a file whose flush has not started replaces it. A write the disk
// refuses (a full disk, at once or at the flush) is logged under `label` the first time and kept in memory, the
// newest of each file: a later write of the file replaces it, and it is written again when any other write goes
// through and by finishFileWrites(). Until then the file layer holds a refused write (plat::Saving). A file that
// is of no use without another one (a file sealed with a key) names it as `after`: it never reaches the disk before
// the last write asked of `after`, and while that one is refused it waits, kept as a refused write and written with
// it. finishFileWrites() finishes them all: call it before reading back a file written so (the application calls it
// when it leaves the foreground or terminates, and the process at exit).
void replaceFileSoon(const std::filesystem::path& file, BytesView bytes, std::string label,
                     std::filesystem::perms permissions = std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write,
                     const std::filesystem::path& after = {});
void finishFileWrites();
// A store that holds its changes back for a moment, to write a burst of them once, hands them in through a flush
// added here: finishFileWrites() runs every flush first, then tries the refused writes again and finishes every
// write asked, so what a flush hands over (through replaceFileSoon) reaches the disk too. A flush may run on any
// thread, and at exit; it must return at once when it holds nothing back.
void addFileWriteFlush(std::function<void()> flush);

namespace detail {
// Tests: while set, replaceFileSoon's writes are refused as on a full disk (ENOSPC), both at once and at the flush.
void refuseFileReplacements(bool refuse);
// Tests: the refused writes of replaceFileSoon are forgotten and writes are taken again (a test's folders are gone).
void forgetRefusedFileReplacements();
}  // namespace detail

// A folder whose files need not survive a power cut (a headless run's own data folder, removed when the run
// ends): replacements below it stay atomic (a temporary file renamed over the old one) but wait for no disk
// flush. An empty path names none, as at start.
void setScratchFolder(const std::filesystem::path& folder);
// Whether the file lies below the scratch folder, by its name: the replacements there are not flushed.
bool inScratchFolder(const std::filesystem::path& file);

// A new empty folder "<prefix>-XXXXXX" under the system's temporary folder (/tmp when it has none), readable
// only by this user; the caller removes it. Refused (domain "files") when it cannot be made.
Result<std::filesystem::path> makeTempFolder(std::string_view prefix);

// Writes every byte to the descriptor, again after an interrupted write; false on the first failure.
bool writeAll(int fd, BytesView bytes);
// Appends the bytes to a file opened to append to, as writeAll does; when a write fails part way (a full disk),
// what it wrote is cut off again, so a file of lines never keeps a torn one for the next line to be glued to.
bool appendWhole(int fd, BytesView bytes);

// Whether a file's last name may be a symbolic link. The files of the data folder are opened with Refuse: a
// link there (planted, or in a folder received from someone else) would make the game read or write a file
// outside the folder.
enum class Links { Follow, Refuse };

// The whole file, refused (domain "files") when missing, not a regular file, unreadable or over maxBytes. With
// Links::Refuse a symbolic link is refused too, with the code ELOOP and a message that says so.
Result<Bytes> readFile(const std::filesystem::path& file, size_t maxBytes, Links links = Links::Follow);

// Opens a file to read from, refused (domain "files") when it is not a regular file: the opening never waits, as
// it would on a named pipe until someone writes to it. The descriptor, for the caller to close.
Result<int> openRegularFile(const std::filesystem::path& file, Links links = Links::Follow);

// What stands in the file's place when that is not a regular file, in words ("it is a symbolic link", "it is a
// folder", "it is a named pipe", "it is a device"...), never a mere "not a regular file"; nothing when it is a regular
// file or nothing is there. A link is never followed.
std::optional<std::string> notARegularFile(const std::filesystem::path& file);

// Opens a file of the data folder to append to, never through a symbolic link (the error code ELOOP) and never
// anything but a regular file, made readable by the owner only when it is created. The descriptor, or the error
// (domain "files").
Result<int> openForAppending(const std::filesystem::path& file);

// Opens a file of the data folder that grows by lines (a log) to append to, as openForAppending does. Whatever
// stands in its place and is not a regular file (notARegularFile) is first moved aside as "<name>.damaged-<date>",
// so a fresh file starts; a file above maxBytes is renamed "<name>.1", replacing the older one only when that is
// a regular file: anything else there is moved aside the same way first, or the file is left to grow when it
// cannot be. `notes` gets a sentence for each thing moved aside or left, for the caller to log.
Result<int> openGrowingFile(const std::filesystem::path& file, uintmax_t maxBytes, std::vector<std::string>& notes);

// Whether anything, a dangling symbolic link included, has this name.
bool nameTaken(const std::filesystem::path& file);

// The folder a file's name puts it in: the current one for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& file);

// The bytes the disk holding the folder has free for this user; none when it cannot tell.
std::optional<uintmax_t> roomOnDisk(const std::filesystem::path& folder);

namespace detail {
// Tests: roomOnDisk answers `bytes` for every folder, as a disk with that room left would (none: the disk's own).
void pretendRoomOnDisk(std::optional<uintmax_t> bytes);
}  // namespace detail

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
