#include "platform/core/Defaults.h"
#include "platform/core/DefaultsBatch.h"

#include "platform/core/Files.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saving.h"
#include "platform/core/WallClockDelay.h"

namespace plat {

// ---------------------------------------------------------------------------------------------------------
// Memory

Value::Dict MemoryDefaultsBackend::load(std::string_view domain) {
  std::lock_guard lock(mutex_);
  auto it = domains_.find(domain);
  return it == domains_.end() ? Value::Dict{} : it->second;
}

Result<void> MemoryDefaultsBackend::put(std::string_view domain, std::string_view key, const Value& value) {
  std::lock_guard lock(mutex_);
  auto it = domains_.find(domain);
  if (it == domains_.end()) it = domains_.emplace(std::string(domain), Value::Dict{}).first;
  it->second.insert_or_assign(std::string(key), value);
  return {};
}

Result<void> MemoryDefaultsBackend::erase(std::string_view domain, std::string_view key) {
  std::lock_guard lock(mutex_);
  if (auto it = domains_.find(domain); it != domains_.end()) {
    if (auto member = it->second.find(key); member != it->second.end()) it->second.erase(member);
  }
  return {};
}

Result<void> MemoryDefaultsBackend::eraseDomain(std::string_view domain) {
  std::lock_guard lock(mutex_);
  if (auto it = domains_.find(domain); it != domains_.end()) domains_.erase(it);
  return {};
}

// ---------------------------------------------------------------------------------------------------------
// SQLite

namespace {

const char* textOf(std::string_view s) { return s.data() ? s.data() : ""; }  // never bind NULL for ""

// Errors that say the file itself is unusable. Busy, locked, full or failing disks and permissions are not the
// file's fault:
// moving a healthy store aside for them would look to the player like lost progress.
bool fileIsUnusable(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // e.g. a kv table of another shape
    case SQLITE_CANTOPEN:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA: return true;
    default: return false;
  }
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// ---- Whether a log belongs to its store
// SQLite replays any "-wal" file it finds beside a store, whatever store wrote it: another save's log, or this
// save's log left by a crash over a store since restored from a copy, would mix two games. Every log this store
// starts begins with a transaction that changes the header's mark (application id) and keeps the mark before
// it (user version) (see Db::write). A log belongs when its first frame was written over the store as it stands
// (the store's mark is that frame's mark before), or when a checkpoint has copied one of its header pages into
// the store (the store's mark is that of a header page of the log; a checkpoint copies the header page first).
// Only the mark is compared: four bytes in one sector, whole even when a power cut tore the page around them.
// The log's own format is SQLite's, documented as its WAL file format.

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The log's running checksum over `n` bytes (a multiple of 8), in the byte order its header names.
void walChecksum(bool bigEndianWords, const uint8_t* data, size_t n, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    uint32_t x0 = bigEndian32(data + i), x1 = bigEndian32(data + i + 4);
    if (!bigEndianWords) {
      x0 = __builtin_bswap32(x0);
      x1 = __builtin_bswap32(x1);
    }
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

struct LogMarks {
  uint32_t before = 0, mark = 0;  // user version, application id
};

LogMarks marksOf(const uint8_t* headerPage) { return {bigEndian32(headerPage + 60), bigEndian32(headerPage + 68)}; }

// A file of the store read from its start, opened only when it is a regular file (never waiting on a named pipe).
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : fd_(openRegularFile(file, Links::Refuse).valueOr(-1)) {}
  ~Reader() {
    if (fd_ >= 0) ::close(fd_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The next `size` bytes, all of them, or false.
  bool read(void* into, size_t size) {
    auto* bytes = static_cast<uint8_t*>(into);
    for (size_t done = 0; done < size;) {
      if (fd_ < 0) return false;
      const ssize_t n = ::read(fd_, bytes + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
};

// Empty when the log may be replayed; else why not.
std::string logMismatch(const std::filesystem::path& file) {
  Reader log(file.string() + "-wal");
  uint8_t header[32];
  if (!log.read(header, sizeof header)) return {};  // no log, or too short to replay
  const uint32_t magic = bigEndian32(header);
  const uint32_t pageSize = bigEndian32(header + 8);
  if ((magic & ~1u) != 0x377f0682 || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return {};
  const bool bigEndianWords = magic & 1;
  uint32_t s0 = 0, s1 = 0;
  walChecksum(bigEndianWords, header, 24, s0, s1);
  if (s0 != bigEndian32(header + 24) || s1 != bigEndian32(header + 28)) return {};  // SQLite ignores such a log

  // The frames SQLite would replay: those with the header's salts and a checksum chain unbroken from the header,
  // up to the last that ends a transaction; and the marks of their header pages.
  std::vector<LogMarks> headerPages, committed;
  std::optional<LogMarks> first;
  bool anyCommitted = false;
  std::vector<uint8_t> frame(24 + pageSize);
  for (bool isFirst = true; log.read(frame.data(), frame.size()); isFirst = false) {
    if (std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
    walChecksum(bigEndianWords, frame.data(), 8, s0, s1);
    walChecksum(bigEndianWords, frame.data() + 24, pageSize, s0, s1);
    if (s0 != bigEndian32(frame.data() + 16) || s1 != bigEndian32(frame.data() + 20)) break;
    const bool headerPage = bigEndian32(frame.data()) == 1;
    if (isFirst) first = headerPage ? std::optional(marksOf(frame.data() + 24)) : std::optional(LogMarks{});
    if (headerPage) headerPages.push_back(marksOf(frame.data() + 24));
    if (bigEndian32(frame.data() + 4) != 0) {  // a commit
      anyCommitted = true;
      committed.insert(committed.end(), headerPages.begin(), headerPages.end());
      headerPages.clear();
    }
  }
  if (!anyCommitted) return {};  // nothing would be replayed

  if (!nameTaken(file)) return "there is no store beside it";
  Reader store(file);
  uint8_t storeHeader[100];
  // A store the first checkpoint has not reached yet: its log is its only content.
  if (!store.read(storeHeader, sizeof storeHeader)) return {};
  const LogMarks marks = marksOf(storeHeader);
  if (marks.mark == 0) return {};  // a store from before logs were marked: nothing to compare
  if (first->mark != 0 && first->before == marks.mark) return {};
  for (const LogMarks& m : committed) {
    if (m.mark == marks.mark) return {};
  }
  return "it was written over another store, or over this one before it was replaced";
}

}  // namespace

namespace {

// One write of a batch: the value put under the key (with the positions `changed` as putElements has them, when
// given), or none to erase it.
struct BatchWrite {
  std::string_view key;
  const Value* value = nullptr;
  std::optional<std::span<const size_t>> changed;
};

// The writes of a batch each on its own: a store that keeps its values in memory.
Result<void> commitEach(DefaultsBackend& backend, std::string_view domain, std::span<const BatchWrite> writes) {
  Result<void> result;
  for (const BatchWrite& w : writes) {
    Result<void> one = !w.value    ? backend.erase(domain, w.key)
                       : w.changed ? backend.putElements(domain, w.key, *w.value, *w.changed)
                                   : backend.put(domain, w.key, *w.value);
    if (result && !one) result = std::move(one);
  }
  return result;
}

// The most the log holds before it is copied into the store, however fast the writes come (a headless run plays days
// in seconds, between the durability timer's copies): on a small disk a log left to grow would take the room the
// store needs to grow by when the log is copied in, and every later write would be refused. When the log starts
// over its file is cut back to this size, so the room a larger transaction took is given back too.
constexpr int64_t kLogBytes = 256 * 1024;
// On a disk with room the log holds this much before it is copied in: each copy has the disk flush three times (the
// log before it, the store after it, and the log's first page as it starts over), and a headless run writes megabytes
// of log a second. A disk has room while it has sixteen times this free: the log, and as much again for the store to
// grow by when it is copied in, then take a small part of it. Another program may fill the disk while the log grows:
// the room is looked at again at every kLogBytes the log grows by, so that the log is copied in while the store still
// has room to take it in.
constexpr int64_t kRoomyLogBytes = 4 * 1024 * 1024;
constexpr uintmax_t kRoomyDiskBytes = 16 * kRoomyLogBytes;

// Whether the disk holding the folder has room for a log of kRoomyLogBytes.
bool diskHasRoom(const std::filesystem::path& folder) { return roomOnDisk(folder).value_or(0) >= kRoomyDiskBytes; }

}  // namespace

struct SqliteDefaultsBackend::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseDomain = nullptr;
  sqlite3_stmt* select = nullptr;
  // A batch's transaction, prepared once: a batch commits at every client event of a game day.
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commitAll = nullptr;

  ~Db() {
    for (sqlite3_stmt* s : {upsert, erase, eraseDomain, select, begin, commitAll}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }

  Error error(int rc) const { return makeError("defaults", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc); }

  Result<void> exec(const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return error(rc);
    return {};
  }

  // The first column of the first row of a statement, as text.
  Result<std::string> single(const char* sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return error(rc);
    rc = sqlite3_step(s);
    std::string text;
    if (rc == SQLITE_ROW) {
      if (auto p = sqlite3_column_text(s, 0)) text = reinterpret_cast<const char*>(p);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return error(rc);
    return text;
  }

  Result<void> prepare(const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc != SQLITE_OK) return error(rc);
    return {};
  }

  // The next write may start a new log: it first records, in the store's header, which log follows which.
  bool newLog = false;
  // A commit that leaves the log holding copyAtFrames frames copies it into the store, on a disk with room
  // roomyCopyAtFrames (see kLogBytes and kRoomyLogBytes).
  int64_t copyAtFrames = 1;
  int64_t roomyCopyAtFrames = 1;
  // Whether the disk had room when last looked at, and the frames the log held then (0: not yet in this log): looked
  // at as the log reaches copyAtFrames frames, then each time it has grown by copyAtFrames more, so once in hundreds
  // of commits, never at each.
  bool roomy = false;
  int64_t roomLookedAtFrames = 0;
  std::filesystem::path folder;  // the store's, whose disk's room is looked at
  // The last checkpoint failed to flush (a disk that takes writes but refuses to make them durable): commits leave
  // the log as it is until one by the clock or by a refused write goes through, so such a disk is tried again once a
  // second of wall time, never at every commit. A copy refused for room is not left to the clock: the next commit
  // past the size tries again, for a commit that found room in the log may find it for the store too, and a headless
  // run would otherwise fill the disk with log in that second, leaving the store no room to take the log in.
  bool flushFailing = false;

  // Notes a checkpoint, and one that copied the whole log into the store: SQLite starts the log over at the next
  // write.
  void checkpointed(int rc, int logFrames, int copiedFrames) {
    flushFailing = rc == SQLITE_IOERR_FSYNC || rc == SQLITE_IOERR_DIR_FSYNC;
    if (rc == SQLITE_OK && logFrames >= 0 && logFrames == copiedFrames) {
      newLog = true;
      roomLookedAtFrames = 0;
    }
  }

  // Whether a commit that left the log holding `frames` copies it into the store.
  bool copyDue(int frames) {
    if (frames < copyAtFrames || flushFailing) return false;
    if (roomLookedAtFrames == 0 || frames >= roomLookedAtFrames + copyAtFrames) {
      roomy = diskHasRoom(folder);
      roomLookedAtFrames = frames;
    }
    return !roomy || frames >= roomyCopyAtFrames;
  }

  // A prepared write, committed.
  Result<void> write(sqlite3_stmt* s) {
    if (!newLog) return run(s);
    return transaction([&] { return run(s); });
  }

  // Writes committed together, all or none. The first write of a new log takes the store's log mark with it, in
  // the same transaction: the header's application id becomes a fresh random mark and its user version the mark
  // before, so the first frame of every log names the store state it was written over (see logMismatch).
  template <class Steps>
  Result<void> transaction(Steps&& steps) {
    const bool marking = newLog;
    Result<void> begun;
    if (marking) {
      auto mark = single("PRAGMA application_id");
      if (!mark) return mark.error();
      uint32_t next = 0;
      while (next == 0) sqlite3_randomness(4, &next);
      const std::string record = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(std::atoll(mark->c_str())) +
                                 "; PRAGMA application_id = " + std::to_string(static_cast<int32_t>(next)) + ";";
      begun = exec(record.c_str());
    } else {
      begun = run(begin);
    }
    if (!begun) {
      rollback();
      return begun;
    }
    newLog = false;  // a checkpoint within the commit may set it again
    Result<void> result = steps();
    if (result) result = run(commitAll);
    if (!result) {
      rollback();
      if (marking) newLog = true;
    }
    return result;
  }

  void rollback() {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  // A batch's writes to the backend's store, in one transaction.
  static Result<void> commit(SqliteDefaultsBackend& backend, std::string_view domain,
                             std::span<const BatchWrite> writes);

  // A write statement with the domain and key bound (and the value's bytes, for the upsert).
  sqlite3_stmt* bound(sqlite3_stmt* s, std::string_view domain, std::string_view key) {
    sqlite3_bind_text(s, 1, textOf(domain), static_cast<int>(domain.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    return s;
  }
  sqlite3_stmt* boundUpsert(std::string_view domain, std::string_view key, const Bytes& blob) {
    sqlite3_bind_blob64(upsert, 3, blob.data(), blob.size(), SQLITE_STATIC);
    return bound(upsert, domain, key);
  }

  // The bytes of a list a putElements writes: only its changed elements encoded again, over those kept from the
  // last such write of the key.
  static const Bytes& listBytes(SqliteDefaultsBackend& backend, std::string_view domain, std::string_view key,
                                const Value& list, std::span<const size_t> changed);

  // Runs a prepared write to its end and leaves it ready for the next one.
  Result<void> run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    Result<void> result;
    if (rc != SQLITE_DONE) result = error(rc);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
  }
};

namespace {

using DbPtr = std::unique_ptr<SqliteDefaultsBackend::Db>;

Result<DbPtr> openFile(const std::filesystem::path& file, const std::string& vfs) {
  auto db = std::make_unique<SqliteDefaultsBackend::Db>();
  int rc = sqlite3_open_v2(file.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           vfs.empty() ? nullptr : vfs.c_str());
  if (rc != SQLITE_OK) return db->error(rc);
  sqlite3_extended_result_codes(db->db, 1);
  sqlite3_busy_timeout(db->db, 2000);
  // WAL: a commit appends to the log and needs no rewrite of the main file. synchronous=NORMAL: the commit is
  // in the log (the operating system's cache) when the setter returns, so a killed process loses nothing
  // acknowledged; the wait for the device comes later, once for many writes (see Durability).
  auto mode = db->single("PRAGMA journal_mode=WAL");
  if (!mode) return mode.error();
  if (*mode != "wal") logWarning("defaults: " + file.string() + " is not in WAL mode (" + *mode + ")");
  if (auto r = db->exec("PRAGMA synchronous=NORMAL"); !r) return r.error();
  if (auto r = db->exec("CREATE TABLE IF NOT EXISTS kv(domain TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
                        " PRIMARY KEY(domain, key)) WITHOUT ROWID");
      !r) {
    return r.error();
  }
  const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kLogBytes);
  if (auto r = db->exec(limit.c_str()); !r) return r.error();
  auto pageSize = db->single("PRAGMA page_size");
  if (!pageSize) return pageSize.error();
  const int64_t page = std::max<int64_t>(1, std::atoll(pageSize->c_str()));
  db->copyAtFrames = std::max<int64_t>(1, kLogBytes / page);
  db->roomyCopyAtFrames = std::max<int64_t>(1, kRoomyLogBytes / page);
  db->folder = folderOf(file);
  // SQLite's own checkpoint after a large commit becomes ours, at our size, so that a log started after it is marked
  // too.
  sqlite3_wal_hook(
      db->db,
      [](void* self, sqlite3* handle, const char* name, int frames) {
        auto& store = *static_cast<SqliteDefaultsBackend::Db*>(self);
        if (store.copyDue(frames)) {
          int log = -1, copied = -1;
          int done = sqlite3_wal_checkpoint_v2(handle, name, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
          store.checkpointed(done, log, copied);
        }
        return SQLITE_OK;
      },
      db.get());
  auto check = db->single("PRAGMA quick_check");
  if (!check) return check.error();
  if (*check != "ok") return makeError("defaults", "damaged: " + *check, SQLITE_CORRUPT);
  // A store that reads but takes no write (its "-shm" unusable: SQLite then reads through an index of its own and
  // refuses every change) would let a whole session go unsaved: it is refused now, with the reason.
  if (auto r = db->exec("BEGIN IMMEDIATE"); !r) {
    return makeError("defaults", "it takes no writes: " + r.error().message, r.error().code);
  }
  db->rollback();
  for (auto [sql, slot] : {std::pair{"INSERT INTO kv(domain, key, value) VALUES(?1, ?2, ?3)"
                                     " ON CONFLICT(domain, key) DO UPDATE SET value = excluded.value",
                                     &db->upsert},
                           std::pair{"DELETE FROM kv WHERE domain = ?1 AND key = ?2", &db->erase},
                           std::pair{"DELETE FROM kv WHERE domain = ?1", &db->eraseDomain},
                           std::pair{"SELECT key, value FROM kv WHERE domain = ?1", &db->select},
                           std::pair{"BEGIN IMMEDIATE", &db->begin}, std::pair{"COMMIT", &db->commitAll}}) {
    if (auto r = db->prepare(sql, slot); !r) return r.error();
  }
  // What a log left by a crash holds goes into the store now, so the game's first write starts a new, marked log.
  int log = -1, copied = -1;
  rc = sqlite3_wal_checkpoint_v2(db->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
  db->checkpointed(rc, log, copied);
  return db;
}

// Removes the journal files of a store, and the store too when `withStore`.
void removeCompanions(const std::filesystem::path& file, bool withStore) {
  std::error_code ec;
  if (withStore) std::filesystem::remove(file, ec);
  for (std::string_view suffix : kCompanions) std::filesystem::remove(file.string() + std::string(suffix), ec);
}

// Flushes what was written to a file, or to a folder's names, to the disk; else why not (errno).
int flushToDisk(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// A new store, made where there is none: under another name, beside it, and given its own only once it holds its
// table, flushed to the disk, with the folder flushed after the rename. A start killed or a power cut at any moment
// of the making leaves no store or a whole one under the name, so a store that reads as holding nothing is a
// damaged one (holdsNothing). The saved game is the player's alone, whatever the folder's default: the file is made
// owner-only before SQLite opens it, and SQLite gives its "-wal" and "-shm" files the store's own permissions.
Result<void> makeStore(const std::filesystem::path& file, const std::string& vfs) {
  const std::filesystem::path folder = folderOf(file);
  const std::filesystem::path making = folder / ("." + file.filename().string() + ".new");
  removeCompanions(making, true);  // left by a start killed while making one
  const int made = ::open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (made < 0) {
    return makeError("defaults", "cannot create " + making.string() + ": " + std::strerror(errno), SQLITE_CANTOPEN);
  }
  ::close(made);
  Result<void> result;
  if (auto opened = openFile(making, vfs); !opened) {
    result = opened.error();
  } else {
    // Its table goes from the log into the file, which then holds it alone.
    SqliteDefaultsBackend::Db& db = *opened.value();
    const int rc = sqlite3_wal_checkpoint_v2(db.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) result = db.error(rc);
  }  // closed
  removeCompanions(making, !result);
  if (!result) return result;
  std::error_code ec;
  if (const int error = flushToDisk(making, O_NOFOLLOW)) {
    std::filesystem::remove(making, ec);
    return makeError("defaults", "cannot flush " + making.string() + ": " + std::strerror(error), SQLITE_IOERR);
  }
  if (::rename(making.c_str(), file.c_str()) != 0) {
    const int error = errno;
    std::filesystem::remove(making, ec);
    return makeError("defaults", "cannot name " + file.string() + ": " + std::strerror(error), SQLITE_CANTOPEN);
  }
  // A folder that cannot be flushed (some file systems refuse) leaves the store made all the same.
  flushToDisk(folder, O_DIRECTORY);
  return {};
}

// The store, made when there is none. A store made here that does not open (a full disk refused its log) never held
// a value: it is removed with its journal files, so that the next start makes a new one without a word.
Result<DbPtr> openDb(const std::filesystem::path& file, const std::string& vfs) {
  const bool making = !nameTaken(file);
  if (making) {
    if (auto made = makeStore(file, vfs); !made) return made.error();
  }
  auto opened = openFile(file, vfs);  // closed again when it failed
  if (!opened && making) removeCompanions(file, true);
  return opened;
}

// A store of no bytes with no log beside it: SQLite would take it for a new store, without a word, though a
// save was there.
bool holdsNothing(const std::filesystem::path& file) {
  std::error_code ec;
  auto empty = [&](const std::filesystem::path& name) {
    const auto status = std::filesystem::symlink_status(name, ec);
    return !std::filesystem::exists(status) ||
           (std::filesystem::is_regular_file(status) && std::filesystem::file_size(name, ec) == 0);
  };
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)) && empty(file) &&
         empty(file.string() + "-wal");
}

// Copies every row of a damaged store that can still be read and decoded into the fresh one.
size_t salvage(const std::filesystem::path& damaged, SqliteDefaultsBackend::Db& fresh) {
  // Reading the kept copy may make journal files of its own; those are removed after, so only what the
  // damaged store really had stays beside it.
  std::vector<std::filesystem::path> made;
  for (std::string_view suffix : kCompanions) {
    std::filesystem::path companion(damaged.string() + std::string(suffix));
    std::error_code ec;
    if (!std::filesystem::exists(companion, ec)) made.push_back(std::move(companion));
  }
  sqlite3* old = nullptr;
  size_t saved = 0;
  if (sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(old, "SELECT domain, key, value FROM kv", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        auto domain = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        auto blob = static_cast<const uint8_t*>(sqlite3_column_blob(s, 2));
        int size = sqlite3_column_bytes(s, 2);
        if (!domain || !key || !blob) continue;
        if (!plist::parse(BytesView(blob, static_cast<size_t>(size)))) continue;
        sqlite3_bind_text(fresh.upsert, 1, domain, sqlite3_column_bytes(s, 0), SQLITE_TRANSIENT);
        sqlite3_bind_text(fresh.upsert, 2, key, sqlite3_column_bytes(s, 1), SQLITE_TRANSIENT);
        sqlite3_bind_blob(fresh.upsert, 3, blob, size, SQLITE_TRANSIENT);
        if (fresh.write(fresh.upsert)) ++saved;
      }
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(old);
  for (const auto& companion : made) {
    std::error_code ec;
    std::filesystem::remove(companion, ec);
  }
  return saved;
}

// SQLite deletes a store's "-wal" and "-shm" when it closes a connection that could not open the store, and the
// log may hold the player's last writes. Copies made before the first opening go aside with a damaged store
// in their place; a store that opens drops them.
class CompanionCopies {
 public:
  explicit CompanionCopies(const std::filesystem::path& file) : file_(file) {
    for (std::string_view suffix : kCompanions) {
      std::error_code ec;
      const std::filesystem::path companion(file.string() + std::string(suffix));
      if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(companion, ec))) continue;
      const std::filesystem::path copy = copyOf(suffix);
      if (std::filesystem::copy_file(companion, copy, std::filesystem::copy_options::overwrite_existing, ec)) {
        copies_.emplace_back(suffix, copy);
      } else {
        std::filesystem::remove(copy, ec);  // the part a full disk took
      }
    }
  }
  ~CompanionCopies() {
    for (const auto& [suffix, copy] : copies_) {
      std::error_code ec;
      std::filesystem::remove(copy, ec);
    }
  }
  CompanionCopies(const CompanionCopies&) = delete;
  CompanionCopies& operator=(const CompanionCopies&) = delete;

  // The companions as they were, beside the store moved aside.
  void restoreBeside(const std::filesystem::path& aside) {
    for (const auto& [suffix, copy] : copies_) {
      std::error_code ec;
      std::filesystem::rename(copy, aside.string() + std::string(suffix), ec);
    }
  }

 private:
  std::filesystem::path copyOf(std::string_view suffix) const {
    return file_.parent_path() / ("." + file_.filename().string() + std::string(suffix) + ".kept");
  }

  std::filesystem::path file_;
  std::vector<std::pair<std::string_view, std::filesystem::path>> copies_;
};

}  // namespace

SqliteDefaultsBackend::SqliteDefaultsBackend(std::filesystem::path file, std::string vfs)
    : file_(std::move(file)), vfs_(std::move(vfs)) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  bool existed = std::filesystem::exists(file_, ec) || std::filesystem::is_symlink(file_, ec);
  // A store this process may not read and write is not damaged (another owner, a read-only disk): moving it
  // aside would look to the player like lost progress.
  if (existed && ::access(file_.c_str(), R_OK | W_OK) != 0) {
    memory_ = std::make_unique<MemoryDefaultsBackend>();
    logError("defaults: the store " + file_.string() + " cannot be read and written (" + std::strerror(errno) +
             "); the store holds values in memory only");
    return;
  }

  if (existed && holdsNothing(file_)) {
    if (auto moved = moveAside(file_, "corrupt", kCompanions)) {
      movedAside_ = *moved;
      existed = false;
      logError("defaults: the store " + file_.string() + " was empty; it was moved to " + moved->filename().string() +
               " and a fresh store is started");
    }
  }

  // A log that belongs to another store is kept aside unread, as a damaged store is.
  if (std::string why = logMismatch(file_); !why.empty()) {
    const std::filesystem::path log = file_.string() + "-wal";
    if (auto moved = moveAside(log, "corrupt")) {
      std::filesystem::remove(file_.string() + "-shm", ec);  // an index of that log
      logError("defaults: the log " + log.string() + " does not belong to the store (" + why + "); it was moved to " +
               moved->filename().string() + " and the store opens without it");
    } else {
      memory_ = std::make_unique<MemoryDefaultsBackend>();
      logError("defaults: the log " + log.string() + " does not belong to the store (" + why +
               ") and cannot be moved aside; the store holds values in memory only");
      return;
    }
  }

  CompanionCopies companions(file_);
  auto opened = openDb(file_, vfs_);
  if (opened) {
    db_ = std::move(opened.value());
    return;
  }
  const Error& first = opened.error();
  if (!existed || !fileIsUnusable(first.code)) {
    memory_ = std::make_unique<MemoryDefaultsBackend>();
    logError("defaults: cannot open the store " + file_.string() + " (" + first.message +
             "); the store holds values in memory only");
    return;
  }

  // Its journal files go with it: they must not be replayed into a fresh store.
  auto moved = moveAside(file_, "corrupt", kCompanions);
  if (!moved) {
    memory_ = std::make_unique<MemoryDefaultsBackend>();
    logError("defaults: the store " + file_.string() + " is unusable (" + first.message +
             ") and cannot be moved aside; the store holds values in memory only");
    return;
  }
  const std::filesystem::path aside = *moved;
  movedAside_ = aside;
  companions.restoreBeside(aside);

  auto fresh = openDb(file_, vfs_);
  if (!fresh) {
    memory_ = std::make_unique<MemoryDefaultsBackend>();
    logError("defaults: the store " + file_.string() + " was unusable (" + first.message + ") and moved to " +
             aside.filename().string() + ", but a fresh one cannot be created (" + fresh.error().message +
             "); the store holds values in memory only");
    return;
  }
  db_ = std::move(fresh.value());
  size_t saved = salvage(aside, *db_);
  logError("defaults: the store " + file_.string() + " was unusable (" + first.message + "); it was moved to " +
           aside.filename().string() + " and a fresh store was started" +
           (saved ? " with the " + std::to_string(saved) + " values that could still be read" : std::string()));
}

SqliteDefaultsBackend::~SqliteDefaultsBackend() { stopDurabilityTimer(); }

bool SqliteDefaultsBackend::isPersistent() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

Value::Dict SqliteDefaultsBackend::load(std::string_view domain) {
  std::lock_guard lock(mutex_);
  if (!db_) return memory_->load(domain);
  Value::Dict values;
  sqlite3_stmt* s = db_->select;
  sqlite3_bind_text(s, 1, textOf(domain), static_cast<int>(domain.size()), SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key = keyText ? std::string(keyText, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string();
    auto blob = static_cast<const uint8_t*>(sqlite3_column_blob(s, 1));
    auto size = static_cast<size_t>(sqlite3_column_bytes(s, 1));
    auto decoded = plist::parse(BytesView(blob, blob ? size : 0));
    if (!decoded) {
      logWarning("defaults: the stored value of \"" + key + "\" in \"" + std::string(domain) +
                 "\" cannot be decoded (" + decoded.error().message + "); it reads as absent");
      continue;
    }
    values.insert_or_assign(std::move(key), std::move(decoded.value()));
  }
  if (rc != SQLITE_DONE) {
    logError("defaults: reading \"" + std::string(domain) + "\" from " + file_.string() +
             " stopped early: " + sqlite3_errmsg(db_->db));
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return values;
}

struct SqliteDefaultsBackend::KeptList {
  std::string domain;
  std::string key;
  plist::ListEncoding encoding;
};

SqliteDefaultsBackend::KeptList* SqliteDefaultsBackend::keptList(std::string_view domain, std::string_view key) {
  for (auto& list : lists_) {
    if (list->key == key && list->domain == domain) return list.get();
  }
  return nullptr;
}

void SqliteDefaultsBackend::forgetLists(std::string_view domain, std::optional<std::string_view> key) {
  std::erase_if(lists_, [&](const auto& list) { return list->domain == domain && (!key || list->key == *key); });
}

const Bytes& SqliteDefaultsBackend::Db::listBytes(SqliteDefaultsBackend& backend, std::string_view domain,
                                                  std::string_view key, const Value& list,
                                                  std::span<const size_t> changed) {
  KeptList* kept = backend.keptList(domain, key);
  if (!kept) {
    backend.lists_.push_back(std::make_unique<KeptList>(KeptList{std::string(domain), std::string(key), {}}));
    kept = backend.lists_.back().get();
  }
  return kept->encoding.encode(list, changed);
}

Result<void> SqliteDefaultsBackend::put(std::string_view domain, std::string_view key, const Value& value) {
  Bytes blob = plist::toBinary(value);
  std::lock_guard lock(mutex_);
  if (!db_) return memory_->put(domain, key, value);
  forgetLists(domain, key);
  return committed([&] { return db_->write(db_->boundUpsert(domain, key, blob)); });
}

Result<void> SqliteDefaultsBackend::putElements(std::string_view domain, std::string_view key, const Value& list,
                                                std::span<const size_t> changed) {
  std::lock_guard lock(mutex_);
  if (!db_) return memory_->put(domain, key, list);
  return committed([&] {
    Result<void> written = db_->write(db_->boundUpsert(domain, key, Db::listBytes(*this, domain, key, list, changed)));
    // Whatever the store holds now, the next write starts from the list itself.
    if (!written) forgetLists(domain, key);
    return written;
  });
}

Result<void> SqliteDefaultsBackend::erase(std::string_view domain, std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!db_) return memory_->erase(domain, key);
  forgetLists(domain, key);
  return committed([&] { return db_->write(db_->bound(db_->erase, domain, key)); });
}

Result<void> SqliteDefaultsBackend::Db::commit(SqliteDefaultsBackend& backend, std::string_view domain,
                                               std::span<const BatchWrite> writes) {
  std::lock_guard lock(backend.mutex_);
  if (!backend.db_) return commitEach(*backend.memory_, domain, writes);
  return backend.committed([&] {
    Db& store = *backend.db_;
    Result<void> written = store.transaction([&]() -> Result<void> {
      for (const BatchWrite& w : writes) {
        Result<void> step;
        if (!w.value) {
          backend.forgetLists(domain, w.key);
          step = store.run(store.bound(store.erase, domain, w.key));
        } else if (w.changed) {
          step = store.run(store.boundUpsert(domain, w.key, listBytes(backend, domain, w.key, *w.value, *w.changed)));
        } else {
          backend.forgetLists(domain, w.key);
          step = store.run(store.boundUpsert(domain, w.key, plist::toBinary(*w.value)));
        }
        if (!step) return step;
      }
      return {};
    });
    // Whatever the store holds now, the next writes start from the values themselves.
    if (!written) {
      for (const BatchWrite& w : writes) backend.forgetLists(domain, w.key);
    }
    return written;
  });
}

Result<void> SqliteDefaultsBackend::eraseDomain(std::string_view domain) {
  std::lock_guard lock(mutex_);
  if (!db_) return memory_->eraseDomain(domain);
  forgetLists(domain, std::nullopt);
  return committed([&] {
    sqlite3_stmt* s = db_->eraseDomain;
    sqlite3_bind_text(s, 1, textOf(domain), static_cast<int>(domain.size()), SQLITE_STATIC);
    return db_->write(s);
  });
}

// ---------------------------------------------------------------------------------------------------------
// Durability: what a power cut may cost

namespace {

// A power cut loses at most the writes of this last stretch of wall-clock time.
constexpr double kDurabilityDelay = 1.0;

}  // namespace

struct SqliteDefaultsBackend::Durability {
  explicit Durability(SqliteDefaultsBackend& backend)
      : delay(kDurabilityDelay, [&backend] { backend.durabilityDue(); }) {}
  WallClockDelay delay;
  uint64_t syncs = 0;
  bool failing = false;  // the last sync failed: said once, and once more when one works again
};

namespace {

// SQLite's codes for a write the disk did not take: no space (a full disk) and a failed write (past the size a file
// may grow to, among others).
bool refusedForRoom(const Error& error) {
  const int primary = error.code & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

}  // namespace

template <class Write>
Result<void> SqliteDefaultsBackend::committed(Write&& write) {
  Result<void> result = write();
  // A log copied whole into the store starts over at the next write, in the room it already takes.
  if (!result && refusedForRoom(result.error()) && !db_->newLog && checkpointLocked() && db_->newLog) {
    result = write();
  }
  if (result) noteUnsynced();
  return result;
}

void SqliteDefaultsBackend::noteUnsynced() {
  if (!durability_) durability_ = std::make_unique<Durability>(*this);
  durability_->delay.note();
}

void SqliteDefaultsBackend::stopDurabilityTimer() {
  if (durability_) durability_->delay.stop();
}

void SqliteDefaultsBackend::durabilityDue() {
  std::lock_guard lock(mutex_);
  if (durability_ && durability_->delay.passed()) syncLocked();
}

bool SqliteDefaultsBackend::checkpointLocked() {
  // A checkpoint syncs the log before it copies it into the main file, then syncs that file.
  int log = -1, copied = -1;
  const int rc = sqlite3_wal_checkpoint_v2(db_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
  db_->checkpointed(rc, log, copied);
  if (rc != SQLITE_OK) return false;
  if (durability_) {
    Durability& d = *durability_;
    if (d.failing) logWarning("defaults: " + file_.string() + " is durable again");
    d.failing = false;
    d.delay.clear();
    d.delay.stop();
    ++d.syncs;
  }
  return true;
}

void SqliteDefaultsBackend::syncLocked() {
  if (!db_ || !durability_ || !durability_->delay.pending()) return;
  if (checkpointLocked()) return;
  Durability& d = *durability_;
  if (!d.failing) {
    logWarning("defaults: making " + file_.string() + " durable failed (" + sqlite3_errmsg(db_->db) +
               "); trying again every second");
  }
  d.failing = true;
  d.delay.retry();
}

void SqliteDefaultsBackend::sync() {
  std::lock_guard lock(mutex_);
  syncLocked();
}

bool SqliteDefaultsBackend::hasUnsyncedWrites() const {
  std::lock_guard lock(mutex_);
  return durability_ && durability_->delay.pending();
}

uint64_t SqliteDefaultsBackend::syncCount() const {
  std::lock_guard lock(mutex_);
  return durability_ ? durability_->syncs : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Defaults

struct DefaultsRegistry {
  std::mutex mutex;
  std::shared_ptr<DefaultsBackend> backend = std::make_shared<MemoryDefaultsBackend>();
  std::map<std::string, std::unique_ptr<Defaults>, std::less<>> suites;

  static DefaultsRegistry& get() {
    static auto* instance = new DefaultsRegistry();  // suites stay valid through static destruction
    return *instance;
  }

  Defaults& suite(std::string_view name) {
    std::lock_guard lock(mutex);
    auto it = suites.find(name);
    if (it == suites.end()) {
      it = suites.emplace(std::string(name), std::unique_ptr<Defaults>(new Defaults(std::string(name), backend))).first;
    }
    return *it->second;
  }

  // ---- batches (DefaultsBatch)

  struct Pending {
    std::string key;
    std::optional<std::vector<size_t>> changed;  // none: the whole value
  };
  struct Domain {
    Defaults* owner;
    std::weak_ptr<DefaultsBackend> backend;  // the store the writes were made on: none reach one installed after
    std::vector<Pending> writes;
  };
  struct OpenBatch {
    int depth = 0;
    double holdSeconds = 0;       // the outermost batch's hold; 0: it commits when it ends
    std::vector<Domain> domains;  // in the order they were first written
  };
  static OpenBatch& openBatch() {
    thread_local OpenBatch batch;
    return batch;
  }

  // The entry of the owner's domain on that store in `domains`, added at the end when there is none.
  static Domain& domainOf(std::vector<Domain>& domains, Defaults& owner,
                          const std::shared_ptr<DefaultsBackend>& backend) {
    auto domain = std::find_if(domains.begin(), domains.end(),
                               [&](const Domain& d) { return d.owner == &owner && d.backend.lock() == backend; });
    if (domain == domains.end()) domain = domains.insert(domain, {&owner, backend, {}});
    return *domain;
  }

  // Adds the write of `key` (`changed`: the elements an edit changed; none when the whole value is written).
  static void addWrite(Domain& domain, std::string_view key, const std::optional<std::vector<size_t>>& changed) {
    auto& writes = domain.writes;
    auto write = std::find_if(writes.begin(), writes.end(), [&](const Pending& p) { return p.key == key; });
    if (write == writes.end()) {
      writes.push_back({std::string(key), changed});
    } else if (changed && write->changed) {
      write->changed->insert(write->changed->end(), changed->begin(), changed->end());
    } else {
      write->changed.reset();
    }
  }

  // Adds the writes of `from` to `into`, as if they had been made after those of `into`.
  static void merge(std::vector<Domain>& into, std::vector<Domain>&& from) {
    for (Domain& d : from) {
      const auto backend = d.backend.lock();
      if (!backend) continue;  // its store is gone, and its values with it
      Domain& target = domainOf(into, *d.owner, backend);
      for (const Pending& p : d.writes) addWrite(target, p.key, p.changed);
    }
  }

  // With the owner's mutex held: false when no batch of this thread takes the write of `key` (`changed`: the
  // elements an edit changed; none when the whole value is written).
  static bool batched(Defaults& owner, std::string_view key, const std::vector<size_t>* changed = nullptr) {
    OpenBatch& batch = openBatch();
    if (batch.depth == 0) return false;
    addWrite(domainOf(batch.domains, owner, owner.backend_), key, changed ? std::optional(*changed) : std::nullopt);
    return true;
  }

  static void commit(const Domain& domain) {
    Defaults& owner = *domain.owner;
    std::lock_guard lock(owner.mutex_);
    if (domain.backend.lock() != owner.backend_) return;  // the store was replaced since: its values are gone
    owner.ensureLoaded();
    std::vector<std::vector<size_t>> positions;
    positions.reserve(domain.writes.size());  // the writes' spans point into it
    std::vector<BatchWrite> writes;
    for (const Pending& p : domain.writes) {
      BatchWrite& w = writes.emplace_back(BatchWrite{p.key});
      if (auto stored = owner.stored_.find(p.key); stored != owner.stored_.end()) w.value = &stored->second;
      if (w.value && p.changed) {
        auto& changed = positions.emplace_back(*p.changed);
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        w.changed = std::span<const size_t>(changed);
      }
    }
    auto* sqlite = dynamic_cast<SqliteDefaultsBackend*>(owner.backend_.get());
    const Result<void> result = sqlite && writes.size() > 1
                                    ? SqliteDefaultsBackend::Db::commit(*sqlite, owner.domain_, writes)
                                    : commitEach(*owner.backend_, owner.domain_, writes);
    for (const auto& w : writes) owner.noteWrite(result, w.key);
  }

  // ---- held writes (DefaultsBatch::Hold): the batches that may wait, on the main thread

  std::mutex heldMutex;
  std::vector<Domain> held;
  std::shared_ptr<Timer> heldTimer;  // commits them when the first of them has waited its hold
  std::atomic<bool> holding = false;

  static void hold(std::vector<Domain>&& domains, double seconds) {
    if (domains.empty()) return;
    auto& registry = get();
    std::lock_guard lock(registry.heldMutex);
    merge(registry.held, std::move(domains));
    registry.holding = !registry.held.empty();
    if (registry.holding && !(registry.heldTimer && registry.heldTimer->isValid())) {
      registry.heldTimer = Timer::schedule(
          seconds, false, [](Timer&) { commitHeld(); }, Mode::Common);
    }
  }

  // The held writes, now no longer held.
  static std::vector<Domain> takeHeld() {
    auto& registry = get();
    std::shared_ptr<Timer> timer;
    std::vector<Domain> taken;
    {
      std::lock_guard lock(registry.heldMutex);
      if (!registry.holding) return taken;
      taken = std::move(registry.held);
      registry.held.clear();
      registry.holding = false;
      timer = std::move(registry.heldTimer);
    }
    if (timer) timer->invalidate();
    return taken;
  }

  static void commitHeld() {
    for (const Domain& domain : takeHeld()) commit(domain);
  }

  // A write made while others are held commits them with it: it gets a batch of its own, which they join at its
  // end. None when nothing is held.
  static std::optional<DefaultsBatch> joinHeld() {
    if (!get().holding) return std::nullopt;
    return std::optional<DefaultsBatch>(std::in_place);
  }

  // ---- refused writes (with a domain's mutex held; taken after it): the store is one writer of Saving

  std::mutex savingMutex;
  std::set<Defaults*> refusing;           // the domains holding values the store refused
  std::atomic<bool> anyRefusing = false;  // read without the lock at every write

  // The domain holds a value the store refused: the first such domain has the store refusing.
  static void refused(Defaults& domain, const std::string& why, std::string_view key) {
    auto& registry = get();
    std::lock_guard lock(registry.savingMutex);
    registry.anyRefusing = true;
    if (!registry.refusing.insert(&domain).second || registry.refusing.size() > 1) return;
    const std::string place = domain.backend_->place();
    std::vector<std::filesystem::path> files;
    if (!place.empty()) files.emplace_back(place);
    const bool first = Saving::refused(&registry, std::move(files), why, [&registry] {
      std::vector<Defaults*> domains;
      {
        std::lock_guard retrying(registry.savingMutex);
        domains.assign(registry.refusing.begin(), registry.refusing.end());
      }
      for (Defaults* refused : domains) refused->synchronize();
    });
    if (!first) return;  // told since the game last held everything
    logError("defaults: writing \"" + std::string(key) + "\" in \"" + domain.domain_ + "\"" +
             (place.empty() ? std::string() : " to " + place) + " failed (" + why +
             "); what the store refuses is kept in memory only, and written again once the store takes writes");
  }

  // The domain holds nothing the store refused: the last such domain has the store holding everything again.
  static void kept(Defaults& domain) {
    auto& registry = get();
    if (!registry.anyRefusing) return;
    std::lock_guard lock(registry.savingMutex);
    if (!registry.refusing.erase(&domain) || !registry.refusing.empty()) return;
    registry.anyRefusing = false;
    if (!Saving::written(&registry)) return;  // told since the game last held everything
    const std::string place = domain.backend_->place();
    logWarning("defaults: the store" + (place.empty() ? std::string() : " " + place) +
               " takes writes again; every value it refused has been written");
  }

  // A new store: nothing refused yet.
  void startSaving() {
    std::lock_guard lock(savingMutex);
    refusing.clear();
    anyRefusing = false;
    Saving::forget(this);
    Saving::setPlace(backend->place());
  }
};

DefaultsBatch::DefaultsBatch() {
  auto& batch = DefaultsRegistry::openBatch();
  if (batch.depth++ == 0) batch.holdSeconds = 0;
}

DefaultsBatch::DefaultsBatch(Hold hold) {
  auto& batch = DefaultsRegistry::openBatch();
  if (batch.depth++ == 0) batch.holdSeconds = hold.seconds > 0 ? hold.seconds : 0;
}

DefaultsBatch::~DefaultsBatch() {
  auto& batch = DefaultsRegistry::openBatch();
  if (--batch.depth > 0) return;
  auto domains = std::move(batch.domains);
  batch.domains.clear();
  if (batch.holdSeconds > 0 && dispatch::isMainThread()) {
    DefaultsRegistry::hold(std::move(domains), batch.holdSeconds);
    return;
  }
  auto writes = DefaultsRegistry::takeHeld();
  DefaultsRegistry::merge(writes, std::move(domains));
  for (const auto& domain : writes) DefaultsRegistry::commit(domain);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int64_t saturatingInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);  // truncates toward zero
}

// Blanks, an optional sign, then as many digits as there are.
int64_t leadingInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(s[i] - '0');
    if (value > (limit - digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 + digit;
  }
  if (negative)
    return value == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
  return static_cast<int64_t>(value);
}

// The leading number as strtod reads it, whatever locale the process has set.
double leadingDouble(const std::string& s) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (!cLocale) return std::strtod(s.c_str(), nullptr);
  return strtod_l(s.c_str(), nullptr, cLocale);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

std::string_view defaultsTrimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

Defaults::Defaults(std::string domain, std::shared_ptr<DefaultsBackend> backend)
    : domain_(std::move(domain)), backend_(std::move(backend)) {}

Defaults& Defaults::standard() { return suite(Bundle::main().identifier()); }

Defaults& Defaults::suite(std::string_view name) { return DefaultsRegistry::get().suite(name); }

void Defaults::installBackend(std::shared_ptr<DefaultsBackend> backend) {
  DefaultsRegistry::commitHeld();  // into the store they were made on
  if (!backend) backend = std::make_shared<MemoryDefaultsBackend>();
  auto& registry = DefaultsRegistry::get();
  std::lock_guard lock(registry.mutex);
  registry.backend = backend;
  for (auto& [name, defaults] : registry.suites) defaults->reset(backend);
  registry.startSaving();
}

void Defaults::syncToDisk() {
  DefaultsRegistry::commitHeld();
  std::shared_ptr<DefaultsBackend> backend;
  std::vector<Defaults*> domains;
  {
    auto& registry = DefaultsRegistry::get();
    std::lock_guard lock(registry.mutex);
    backend = registry.backend;
    for (auto& [name, defaults] : registry.suites) domains.push_back(defaults.get());
  }
  for (Defaults* domain : domains) domain->synchronize();
  backend->sync();
}

void Defaults::reset(std::shared_ptr<DefaultsBackend> backend) {
  std::lock_guard lock(mutex_);
  backend_ = std::move(backend);
  loaded_ = false;
  stored_.clear();
  editedBy_.clear();
  registered_.clear();
  writes_ = 0;
  refused_.clear();
  removalRefused_ = false;
}

void Defaults::ensureLoaded() const {
  if (loaded_) return;
  stored_ = backend_->load(domain_);
  loaded_ = true;
}

const Value* Defaults::lookup(std::string_view key) const {
  ensureLoaded();
  if (auto it = stored_.find(key); it != stored_.end()) return &it->second;
  if (auto it = registered_.find(key); it != registered_.end()) return &it->second;
  return nullptr;
}

void Defaults::noteWrite(const Result<void>& result, std::string_view key) {
  if (!result) {
    refused_.emplace(key);
    DefaultsRegistry::refused(*this, result.error().message, key);
    return;
  }
  ++writes_;
  if (auto it = refused_.find(key); it != refused_.end()) refused_.erase(it);
  // The store takes writes again: what it refused goes in now, and soon what it and the others refused elsewhere.
  if (writeRefused()) Saving::tookWrite();
}

bool Defaults::writeRefused() {
  const bool refusing = removalRefused_ || !refused_.empty();
  if (removalRefused_) {
    if (!backend_->eraseDomain(domain_)) return false;
    removalRefused_ = false;
    for (const auto& [key, value] : stored_) refused_.insert(key);
  }
  // One refusal ends the attempt: the store is still refusing, and the next write or synchronize tries again.
  while (!refused_.empty()) {
    const auto key = refused_.begin();
    const auto stored = stored_.find(*key);
    if (!(stored != stored_.end() ? backend_->put(domain_, *key, stored->second) : backend_->erase(domain_, *key))) {
      return false;
    }
    ++writes_;
    refused_.erase(key);
  }
  DefaultsRegistry::kept(*this);
  if (refusing) Saving::tookWrite();  // so the others try theirs again
  return true;
}

void Defaults::registerDefaults(const Value::Dict& values) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : values) registered_.insert_or_assign(key, value);
}

std::optional<Value> Defaults::getObject(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (const Value* v = lookup(key)) return *v;
  return std::nullopt;
}

bool Defaults::getBool(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (!v) return false;
  switch (v->kind()) {
    case Value::Kind::Bool: return *v->getIf<bool>();
    case Value::Kind::Int: return *v->getIf<int64_t>() != 0;
    case Value::Kind::Real: return *v->getIf<double>() != 0;
    case Value::Kind::String: {
      const std::string& s = *v->getIf<std::string>();
      std::string_view word = defaultsTrimmed(s);
      if (equalsIgnoringCase(word, "yes") || equalsIgnoringCase(word, "true")) return true;
      return leadingDouble(s) != 0;
    }
    default: return false;
  }
}

int64_t Defaults::getInt(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (!v) return 0;
  switch (v->kind()) {
    case Value::Kind::Bool: return *v->getIf<bool>() ? 1 : 0;
    case Value::Kind::Int: return *v->getIf<int64_t>();
    case Value::Kind::Real: return saturatingInt(*v->getIf<double>());
    case Value::Kind::String: return leadingInt(*v->getIf<std::string>());
    default: return 0;
  }
}

double Defaults::getDouble(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (!v) return 0;
  switch (v->kind()) {
    case Value::Kind::Bool: return *v->getIf<bool>() ? 1 : 0;
    case Value::Kind::Int: return static_cast<double>(*v->getIf<int64_t>());
    case Value::Kind::Real: return *v->getIf<double>();
    case Value::Kind::String: return leadingDouble(*v->getIf<std::string>());
    default: return 0;
  }
}

std::optional<std::string> Defaults::getString(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (!v) return std::nullopt;
  switch (v->kind()) {
    case Value::Kind::Bool: return std::string(*v->getIf<bool>() ? "1" : "0");
    case Value::Kind::Int: return std::to_string(*v->getIf<int64_t>());
    case Value::Kind::Real: {
      char buffer[64];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *v->getIf<double>());
      if (ec != std::errc()) return std::nullopt;
      return std::string(buffer, end);
    }
    case Value::Kind::String: return *v->getIf<std::string>();
    default: return std::nullopt;
  }
}

std::optional<Value::Array> Defaults::getArray(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (auto p = v ? v->getIf<Value::Array>() : nullptr) return *p;
  return std::nullopt;
}

std::optional<Value::Dict> Defaults::getDict(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (auto p = v ? v->getIf<Value::Dict>() : nullptr) return *p;
  return std::nullopt;
}

std::optional<Value::Data> Defaults::getData(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (auto p = v ? v->getIf<Value::Data>() : nullptr) return *p;
  return std::nullopt;
}

std::optional<Date> Defaults::getDate(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const Value* v = lookup(key);
  if (auto p = v ? v->getIf<Date>() : nullptr) return *p;
  return std::nullopt;
}

void Defaults::set(std::string_view key, Value value) {
  const auto joined = DefaultsRegistry::joinHeld();
  std::lock_guard lock(mutex_);
  ensureLoaded();
  forgetEdit(key);
  const Value& kept = stored_.insert_or_assign(std::string(key), std::move(value)).first->second;
  if (!DefaultsRegistry::batched(*this, key)) noteWrite(backend_->put(domain_, key, kept), key);
}

void Defaults::setObject(std::string_view key, std::optional<Value> value) {
  if (value) {
    set(key, std::move(*value));
  } else {
    remove(key);
  }
}

void Defaults::edit(std::string_view key, const void* owner, const Change& change) {
  const auto joined = DefaultsRegistry::joinHeld();
  std::lock_guard lock(mutex_);
  ensureLoaded();
  auto editor = editedBy_.find(key);
  auto stored = stored_.find(key);
  const bool intact = editor != editedBy_.end() && editor->second == owner && stored != stored_.end();
  if (stored == stored_.end()) {
    stored = stored_.emplace(std::string(key), Value()).first;
  } else if (!intact) {
    stored->second = Value();
  }
  changes_.onlyThese = false;
  changes_.positions.clear();
  change(stored->second, intact, changes_);
  if (editor == editedBy_.end()) {
    editedBy_.emplace(std::string(key), owner);
  } else {
    editor->second = owner;
  }
  if (DefaultsRegistry::batched(*this, key, intact && changes_.onlyThese ? &changes_.positions : nullptr)) return;
  if (intact && changes_.onlyThese) {
    noteWrite(backend_->putElements(domain_, key, stored->second, changes_.positions), key);
  } else {
    noteWrite(backend_->put(domain_, key, stored->second), key);
  }
}

void Defaults::forgetEdit(std::string_view key) {
  if (editedBy_.empty()) return;
  if (auto it = editedBy_.find(key); it != editedBy_.end()) editedBy_.erase(it);
}

void Defaults::setString(std::string_view key, std::optional<std::string> value) {
  if (value) {
    set(key, Value(std::move(*value)));
  } else {
    remove(key);
  }
}

void Defaults::remove(std::string_view key) {
  const auto joined = DefaultsRegistry::joinHeld();
  std::lock_guard lock(mutex_);
  ensureLoaded();
  auto it = stored_.find(key);
  if (it == stored_.end()) return;
  forgetEdit(key);
  stored_.erase(it);
  if (!DefaultsRegistry::batched(*this, key)) noteWrite(backend_->erase(domain_, key), key);
}

bool Defaults::synchronize() {
  std::lock_guard lock(mutex_);
  return writeRefused();  // a domain holding refused values has loaded them
}

uint64_t Defaults::writeCount() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

bool Defaults::isPersistent() const {
  std::lock_guard lock(mutex_);
  return backend_->isPersistent();
}

void Defaults::forgetStored() {
  stored_.clear();
  editedBy_.clear();
  loaded_ = true;  // the store holds nothing for this domain now
}

void Defaults::removePersistentDomain(std::string_view name) {
  DefaultsRegistry::commitHeld();
  // The domain's own object, made when there is none, keeps what a refused removal still has to do.
  Defaults& target = suite(name);
  bool removed = false;
  {
    std::lock_guard lock(target.mutex_);
    const Result<void> result = target.backend_->eraseDomain(name);
    target.forgetStored();
    target.refused_.clear();  // nothing of the domain is left to write; an emptied one is what it must come to
    target.removalRefused_ = !result;
    removed = result.ok();
    if (removed) {
      DefaultsRegistry::kept(target);
    } else {
      DefaultsRegistry::refused(target, result.error().message, "the whole domain");
    }
  }
  if (!removed) return;
  Saving::tookWrite();
  std::lock_guard lock(mutex_);
  ++writes_;  // a write this object was asked for
}

}  // namespace plat
