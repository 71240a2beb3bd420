#include "support/StoreChecks.h"

#include <sqlite3.h>

#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/core/Plist.h"

namespace testing_support {

std::string integrityOf(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return result;
}

std::optional<plat::Value> storedValueIn(const std::filesystem::path& file, std::string_view key) {
  std::optional<plat::Value> value;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW) {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
      auto parsed = plat::plist::parse(plat::BytesView(data, static_cast<size_t>(sqlite3_column_bytes(select, 0))));
      if (parsed) value = std::move(parsed.value());
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return value;
}

std::map<std::pair<std::string, std::string>, std::string> storedRowsIn(const std::filesystem::path& file) {
  std::map<std::pair<std::string, std::string>, std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT domain, key, value FROM kv", -1, &select, nullptr) == SQLITE_OK) {
    auto text = [&](int column) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, column));
      return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(select, column))) : std::string();
    };
    while (sqlite3_step(select) == SQLITE_ROW) rows[{text(0), text(1)}] = text(2);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

namespace {

std::atomic<bool> diskFull{false};
// FillingDisk::setRoom's room left; negative: none set. Taken and given back under roomMutex.
std::mutex roomMutex;
int64_t roomLeft = -1;
std::atomic<bool> flushesFailing{false};
std::atomic<uint64_t> flushesFailed{0};
std::atomic<uint64_t> flushesAsked{0};
std::atomic<int64_t> operationsUntilKill{-1};

// A process killed at the operation killAtOperation chose, before it reaches the disk.
void countOperation() {
  if (operationsUntilKill.load() >= 0 && operationsUntilKill.fetch_sub(1) == 0) ::raise(SIGKILL);
}

// The system's methods of an open file, and a copy whose writes fail while the disk is full. The system's VFS gives
// a store and its journal files methods of a few kinds (with locks and without).
struct FillingMethods {
  const sqlite3_io_methods* system = nullptr;
  sqlite3_io_methods filling{};
};
std::mutex fillingMutex;
std::array<FillingMethods, 8> fillingKinds;

// The system's methods behind an open file's.
const sqlite3_io_methods* systemMethodsOf(const sqlite3_file* file) {
  for (const FillingMethods& kind : fillingKinds) {
    if (&kind.filling == file->pMethods) return kind.system;
  }
  return nullptr;
}

// The room left changed by `bytes` (taken when negative), told to plat::roomOnDisk; with roomMutex held.
void changeRoom(int64_t bytes) {
  roomLeft += bytes;
  plat::detail::pretendRoomOnDisk(static_cast<uintmax_t>(roomLeft));
}

int fillingWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  countOperation();
  if (diskFull) return SQLITE_FULL;
  const sqlite3_io_methods* system = systemMethodsOf(file);
  if (!system) return SQLITE_IOERR_WRITE;
  std::lock_guard lock(roomMutex);
  if (roomLeft < 0) return system->xWrite(file, data, amount, offset);
  sqlite3_int64 size = 0;
  if (system->xFileSize(file, &size) != SQLITE_OK) return SQLITE_IOERR_WRITE;
  const int64_t grows = std::max<int64_t>(0, offset + amount - size);
  if (grows > roomLeft) return SQLITE_FULL;
  const int rc = system->xWrite(file, data, amount, offset);
  if (rc == SQLITE_OK) changeRoom(-grows);
  return rc;
}

int fillingTruncate(sqlite3_file* file, sqlite3_int64 size) {
  countOperation();
  const sqlite3_io_methods* system = systemMethodsOf(file);
  if (!system) return SQLITE_IOERR_TRUNCATE;
  std::lock_guard lock(roomMutex);
  sqlite3_int64 before = 0;
  if (roomLeft >= 0 && system->xFileSize(file, &before) != SQLITE_OK) return SQLITE_IOERR_TRUNCATE;
  const int rc = system->xTruncate(file, size);
  if (rc == SQLITE_OK && roomLeft >= 0 && size < before) changeRoom(before - size);
  return rc;
}

int fillingSync(sqlite3_file* file, int flags) {
  countOperation();
  ++flushesAsked;
  if (flushesFailing) {
    ++flushesFailed;
    return SQLITE_IOERR_FSYNC;
  }
  const sqlite3_io_methods* system = systemMethodsOf(file);
  return system ? system->xSync(file, flags) : SQLITE_IOERR_FSYNC;
}

int fillingOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  countOperation();
  auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
  const int rc = system->xOpen(system, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !file->pMethods) return rc;
  std::lock_guard lock(fillingMutex);
  for (FillingMethods& kind : fillingKinds) {
    if (!kind.system) {
      kind.system = file->pMethods;
      kind.filling = *file->pMethods;
      kind.filling.xWrite = fillingWrite;
      kind.filling.xTruncate = fillingTruncate;
      kind.filling.xSync = fillingSync;
    }
    if (kind.system == file->pMethods) {
      file->pMethods = &kind.filling;
      return SQLITE_OK;
    }
  }
  file->pMethods->xClose(file);
  file->pMethods = nullptr;
  return SQLITE_CANTOPEN;
}

}  // namespace

const char* FillingDisk::vfsName() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v = *system;
    v.zName = "budhaven-filling-disk";
    v.pNext = nullptr;
    v.pAppData = system;
    v.xOpen = fillingOpen;
    v.xDelete = [](sqlite3_vfs* self, const char* name, int syncFolder) {
      countOperation();
      auto* under = static_cast<sqlite3_vfs*>(self->pAppData);
      std::lock_guard lock(roomMutex);
      std::error_code ec;
      const uintmax_t size = roomLeft >= 0 ? std::filesystem::file_size(name, ec) : 0;
      const int rc = under->xDelete(under, name, syncFolder);
      if (rc == SQLITE_OK && roomLeft >= 0 && !ec) changeRoom(static_cast<int64_t>(size));
      return rc;
    };
    return v;
  }();
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  return registered ? vfs.zName : nullptr;
}

void FillingDisk::setFlushesFailing(bool failing) { flushesFailing = failing; }

void FillingDisk::killAtOperation(int64_t operation) { operationsUntilKill = operation; }

uint64_t FillingDisk::failedFlushes() { return flushesFailed; }

uint64_t FillingDisk::flushes() { return flushesAsked; }

void FillingDisk::setRoom(std::optional<uintmax_t> bytes) {
  std::lock_guard lock(roomMutex);
  roomLeft = bytes ? static_cast<int64_t>(std::min<uintmax_t>(*bytes, INT64_MAX)) : -1;
  plat::detail::pretendRoomOnDisk(bytes);
}

void FillingDisk::setFull(bool full) {
  diskFull = full;
  plat::detail::refuseFileReplacements(full);
}

}  // namespace testing_support
