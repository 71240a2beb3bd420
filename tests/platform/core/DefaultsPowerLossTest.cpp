// Power cuts in the middle of play, simulated under SQLite: a VFS over the system's keeps what was written since
// each file's last sync apart, and at a cut keeps none of it, a random part of it, or tears a page, as a disk
// that lost power might. The store then reopens what the cut left, as the next launch would.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "support/StoreChecks.h"
#include "support/TempDir.h"

using plat::Value;

namespace {

constexpr const char* kCutVfsName = "budhaven-power-cut";
constexpr size_t kCutSector = 512;

enum class CutMode { DropAll, KeepSome, TearOne };

// What one file went through since its last sync. Writes reach the real file at once (reads see them, as they
// would see the operating system's cache); at a cut the file is rewritten from `durable` and what survives.
struct CutPending {
  int64_t offset = 0;
  std::string data;       // a write
  bool truncate = false;  // a truncation to `offset`
};

struct CutFileState {
  std::string durable;
  std::vector<CutPending> pending;
};

// The simulated disk: its files by path, and the countdown to the cut.
struct CutDisk {
  sqlite3_vfs* real = nullptr;
  std::map<std::string, CutFileState> files;
  int64_t opsUntilCut = -1;  // negative: no cut planned
  bool dead = false;         // the power is off: nothing more is written

  // False once the power is off; counts down to the planned cut.
  bool powered() {
    if (dead) return false;
    if (opsUntilCut >= 0 && opsUntilCut-- == 0) dead = true;
    return !dead;
  }
};

CutDisk& cutDisk() {
  static CutDisk disk;
  return disk;
}

struct CutFile {
  sqlite3_file base;
  CutFileState* state;  // null for files without a name
  sqlite3_file* real;   // the system VFS's file, right after this struct
};

sqlite3_file* cutReal(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f)->real; }

std::string cutReadAll(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK || size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  if (real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK) return {};
  return bytes;
}

int cutClose(sqlite3_file* f) { return cutReal(f)->pMethods->xClose(cutReal(f)); }
int cutRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return cutReal(f)->pMethods->xRead(cutReal(f), buffer, amount, offset);
}
int cutWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  CutFileState* state = reinterpret_cast<CutFile*>(f)->state;
  const bool powered = cutDisk().powered();
  // The write the cut interrupts was issued: part of it may have reached the platters.
  if (state) state->pending.push_back({offset, std::string(static_cast<const char*>(buffer), amount), false});
  if (!powered) return SQLITE_IOERR_WRITE;
  return cutReal(f)->pMethods->xWrite(cutReal(f), buffer, amount, offset);
}
int cutTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!cutDisk().powered()) return SQLITE_IOERR_TRUNCATE;
  if (CutFileState* state = reinterpret_cast<CutFile*>(f)->state) state->pending.push_back({size, {}, true});
  return cutReal(f)->pMethods->xTruncate(cutReal(f), size);
}
// What was written is now on the disk. The real file is not synced: the simulated cut is the only one to survive.
int cutSync(sqlite3_file* f, int) {
  if (!cutDisk().powered()) return SQLITE_IOERR_FSYNC;
  if (CutFileState* state = reinterpret_cast<CutFile*>(f)->state) {
    state->durable = cutReadAll(cutReal(f));
    state->pending.clear();
  }
  return SQLITE_OK;
}
int cutFileSize(sqlite3_file* f, sqlite3_int64* size) { return cutReal(f)->pMethods->xFileSize(cutReal(f), size); }
int cutLock(sqlite3_file* f, int level) { return cutReal(f)->pMethods->xLock(cutReal(f), level); }
int cutUnlock(sqlite3_file* f, int level) { return cutReal(f)->pMethods->xUnlock(cutReal(f), level); }
int cutCheckReserved(sqlite3_file* f, int* out) { return cutReal(f)->pMethods->xCheckReservedLock(cutReal(f), out); }
int cutFileControl(sqlite3_file* f, int op, void* arg) {
  return cutReal(f)->pMethods->xFileControl(cutReal(f), op, arg);
}
int cutSectorSize(sqlite3_file* f) { return cutReal(f)->pMethods->xSectorSize(cutReal(f)); }
int cutDeviceCharacteristics(sqlite3_file* f) { return cutReal(f)->pMethods->xDeviceCharacteristics(cutReal(f)); }
int cutShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return cutReal(f)->pMethods->xShmMap(cutReal(f), region, size, extend, out);
}
int cutShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return cutReal(f)->pMethods->xShmLock(cutReal(f), offset, n, flags);
}
void cutShmBarrier(sqlite3_file* f) { cutReal(f)->pMethods->xShmBarrier(cutReal(f)); }
int cutShmUnmap(sqlite3_file* f, int deleteFlag) { return cutReal(f)->pMethods->xShmUnmap(cutReal(f), deleteFlag); }

const sqlite3_io_methods kCutMethods = {
    2,
    cutClose,
    cutRead,
    cutWrite,
    cutTruncate,
    cutSync,
    cutFileSize,
    cutLock,
    cutUnlock,
    cutCheckReserved,
    cutFileControl,
    cutSectorSize,
    cutDeviceCharacteristics,
    cutShmMap,
    cutShmLock,
    cutShmBarrier,
    cutShmUnmap,
    nullptr,
    nullptr,
};

int cutOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<CutFile*>(file);
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->state = nullptr;
  sqlite3_vfs* real = cutDisk().real;
  int rc = real->xOpen(real, name, f->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    f->base.pMethods = nullptr;
    return rc;
  }
  f->base.pMethods = &kCutMethods;
  if (name) {
    auto [it, added] = cutDisk().files.try_emplace(name);
    if (added) it->second.durable = cutReadAll(f->real);  // what a past cut left is on the disk
    f->state = &it->second;
  }
  return SQLITE_OK;
}

int cutDelete(sqlite3_vfs*, const char* name, int) {
  if (!cutDisk().powered()) return SQLITE_IOERR_DELETE;
  cutDisk().files.erase(name);
  return cutDisk().real->xDelete(cutDisk().real, name, 0);
}

sqlite3_vfs* cutVfs() {
  static sqlite3_vfs vfs = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    cutDisk().real = real;
    sqlite3_vfs v = *real;
    v.iVersion = 1;  // no system-call overrides: every call of the file goes through the methods above
    v.szOsFile = static_cast<int>(sizeof(CutFile)) + real->szOsFile;
    v.zName = kCutVfsName;
    v.pNext = nullptr;
    v.xOpen = cutOpen;
    v.xDelete = cutDelete;
    v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
      return cutDisk().real->xAccess(cutDisk().real, name, flags, out);
    };
    v.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
      return cutDisk().real->xFullPathname(cutDisk().real, name, size, out);
    };
    return v;
  }();
  static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  EXPECT_TRUE(registered);
  return &vfs;
}

// Rewrites every file as the cut leaves it: what was synced, then none, some or a torn part of what came after.
void applyCut(CutMode how, std::mt19937& rng) {
  CutDisk& disk = cutDisk();
  std::vector<std::pair<CutFileState*, size_t>> writes;  // the candidates for a torn page
  for (auto& [path, state] : disk.files) {
    for (size_t i = 0; i < state.pending.size(); ++i) {
      if (!state.pending[i].truncate) writes.emplace_back(&state, i);
    }
  }
  const std::pair<CutFileState*, size_t> torn =
      how == CutMode::TearOne && !writes.empty() ? writes[rng() % writes.size()] : std::pair<CutFileState*, size_t>{};
  for (auto& [path, state] : disk.files) {
    // A file renamed away from its name, the folder flushed after (a new store taking its name), stays gone.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    std::string bytes = state.durable;
    for (size_t i = 0; i < state.pending.size(); ++i) {
      const CutPending& p = state.pending[i];
      const bool tearThis = torn.first == &state && torn.second == i;
      if (!tearThis && (how == CutMode::DropAll || rng() % 2 == 0)) continue;
      if (p.truncate) {
        bytes.resize(static_cast<size_t>(p.offset));
        continue;
      }
      const auto offset = static_cast<size_t>(p.offset);
      if (bytes.size() < offset + p.data.size()) bytes.resize(offset + p.data.size(), '\0');
      for (size_t sector = 0; sector < p.data.size(); sector += kCutSector) {
        if (tearThis && rng() % 2 == 0) continue;
        const size_t n = std::min(kCutSector, p.data.size() - sector);
        std::memcpy(bytes.data() + offset + sector, p.data.data() + sector, n);
      }
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    state.durable = bytes;
    state.pending.clear();
  }
  // Shared memory does not outlive the machine.
  for (auto& [path, state] : disk.files) {
    std::error_code ec;
    std::filesystem::remove(path + "-shm", ec);
  }
  disk.dead = false;
  disk.opsUntilCut = -1;
}

constexpr uint32_t kCutSlots = 8;

// Values of a few pages, so that a write spans pages and a torn one can be half new, half old.
Value cutValue(uint64_t n) {
  return Value(Value::Dict{{"n", Value(static_cast<int64_t>(n))},
                           {"text", Value(std::string(1500 + n % 3000, static_cast<char>('a' + n % 26)))}});
}

// The number of cuts: a few dozen by default, more for the long form (BUDHAVEN_POWER_CUTS).
int cutCount() {
  const char* text = std::getenv("BUDHAVEN_POWER_CUTS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 40;
}

class DefaultsPowerLossTest : public ::testing::Test {
 protected:
  void SetUp() override { cutVfs(); }
  void TearDown() override { cutDisk().files.clear(); }
  testing_support::TempDir dir;
};

// Each round reopens what the last cut left, checks it, then plays a burst of writes with syncs now and then (as
// the durability timer makes them) and cuts the power at a random write or sync of it. What the next opening
// finds must be the store as it stood after some prefix of the writes: never before the last finished sync, and
// never a mixture.
TEST_F(DefaultsPowerLossTest, ACutNeverCostsWhatWasSyncedNorLeavesAMixture) {
  const std::filesystem::path file = dir / "defaults.sqlite";
  const int cuts = cutCount();
  using State = std::map<std::string, uint64_t>;  // slot -> the value number it holds
  State settled;                                  // what the last round left, as read back
  uint64_t next = 1;
  int tornOrPartial = 0;
  for (int round = 0; round < cuts; ++round) {
    SCOPED_TRACE("cut " + std::to_string(round) + " of " + std::to_string(cuts));
    std::mt19937 rng(static_cast<uint32_t>(round) * 7919u + 17u);
    const CutMode how = static_cast<CutMode>(round % 3);
    std::vector<State> states{settled};  // the store after each acknowledged write of the burst
    size_t synced = 0;                   // the index of the state the last finished sync made durable
    {
      plat::LogCapture capture;  // a cut makes the store log failures; they are expected
      auto store = std::make_unique<plat::SqliteDefaultsBackend>(file, kCutVfsName);
      ASSERT_TRUE(store->isPersistent());
      const int burst = 10 + static_cast<int>(rng() % 40);
      cutDisk().opsUntilCut = static_cast<int64_t>(rng() % static_cast<uint32_t>(4 * burst));
      for (int i = 0; i < burst && !cutDisk().dead; ++i) {
        const std::string key = "slot-" + std::to_string(rng() % kCutSlots);
        State after = states.back();
        const bool erase = rng() % 10 == 0;
        plat::Result<void> written;
        if (erase) {
          written = store->erase("game", key);
          after.erase(key);
        } else {
          written = store->put("game", key, cutValue(next));
          after[key] = next;
        }
        ++next;
        if (!written) {
          // In flight when the power went: it may or may not have landed.
          states.push_back(after);
          break;
        }
        states.push_back(after);
        if (rng() % 6 == 0) {
          store->sync();
          if (!cutDisk().dead && !store->hasUnsyncedWrites()) synced = states.size() - 1;
        }
      }
      cutDisk().dead = true;  // the power goes at the latest when the burst ends
      store.reset();
    }
    applyCut(how, rng);

    // Find what the next opening reads among the states the burst went through.
    plat::LogCapture capture;
    plat::SqliteDefaultsBackend reopened(file);
    ASSERT_FALSE(reopened.movedAside()) << "a cut made the store unreadable";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
          << "the cut left a file that was kept aside: " << entry.path().filename();
    }
    State found;
    for (const auto& [key, value] : reopened.load("game")) {
      const auto* dict = value.getIf<Value::Dict>();
      ASSERT_NE(dict, nullptr) << key;
      const auto n = static_cast<uint64_t>(*dict->at("n").getIf<int64_t>());
      ASSERT_EQ(value, cutValue(n)) << key << " holds a value that is not whole";
      found[key] = n;
    }
    size_t at = states.size();
    for (size_t k = states.size(); k-- > synced;) {
      if (states[k] == found) {
        at = k;
        break;
      }
    }
    ASSERT_LT(at, states.size()) << "after the cut the store holds neither a state of the burst since its last sync ("
                                 << synced << " of " << states.size() - 1 << " writes) nor anything later";
    EXPECT_EQ(testing_support::integrityOf(file), "ok");
    tornOrPartial += at > synced;
    settled = found;
    cutDisk().files.clear();  // the reopened store closed cleanly: the next round starts from what is on disk
  }
  RecordProperty("cuts", cuts);
  RecordProperty("cutsThatKeptUnsyncedWrites", tornOrPartial);
}

// A list written with only its changed elements encoded again (as a room's pots are) is as whole after a cut: the
// store holds the list of some write since the last sync.
TEST_F(DefaultsPowerLossTest, ACutAmidListWritesOfChangedElementsLeavesAWholeList) {
  const std::filesystem::path file = dir / "defaults.sqlite";
  const int cuts = cutCount();
  Value settled(Value::Array(kCutSlots, cutValue(0)));
  uint64_t next = 1;
  for (int round = 0; round < cuts; ++round) {
    SCOPED_TRACE("cut " + std::to_string(round) + " of " + std::to_string(cuts));
    std::mt19937 rng(static_cast<uint32_t>(round) * 104729u + 3u);
    std::vector<Value> states{settled};
    size_t synced = 0;
    {
      plat::LogCapture capture;
      auto store = std::make_unique<plat::SqliteDefaultsBackend>(file, kCutVfsName);
      if (round == 0) {
        ASSERT_TRUE(store->put("game", "list", settled));
        store->sync();  // the list the bursts start from
      }
      const int burst = 10 + static_cast<int>(rng() % 30);
      cutDisk().opsUntilCut = static_cast<int64_t>(rng() % static_cast<uint32_t>(4 * burst));
      Value list = settled;
      for (int i = 0; i < burst && !cutDisk().dead; ++i) {
        const size_t slot = rng() % kCutSlots;
        list.getIf<Value::Array>()->at(slot) = cutValue(next++);
        const size_t changed[] = {slot};
        const bool written = store->putElements("game", "list", list, changed).ok();
        states.push_back(list);
        if (!written) break;
        if (rng() % 6 == 0) {
          store->sync();
          if (!cutDisk().dead && !store->hasUnsyncedWrites()) synced = states.size() - 1;
        }
      }
      cutDisk().dead = true;
      store.reset();
    }
    applyCut(static_cast<CutMode>(round % 3), rng);

    plat::LogCapture capture;
    plat::SqliteDefaultsBackend reopened(file);
    ASSERT_FALSE(reopened.movedAside()) << "a cut made the store unreadable";
    const Value::Dict found = reopened.load("game");
    ASSERT_EQ(found.count("list"), 1u);
    const Value& list = found.at("list");
    bool known = false;
    for (size_t k = synced; k < states.size() && !known; ++k) known = states[k] == list;
    ASSERT_TRUE(known) << "after the cut the list is none of the burst's since its last sync";
    settled = list;
    cutDisk().files.clear();
  }
}

}  // namespace
