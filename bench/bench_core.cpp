// The store's hot paths: a committed setter write against the floor of a bare SQLite upsert with the same
// settings, a getter, and loading a large property list.
#include "BenchSupport.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Defaults.h"
#include "platform/core/Plist.h"

namespace {

namespace fs = std::filesystem;

using bench_support::scratch;

// What a plant tick writes: a small number under a short key.
void BM_DefaultsCommittedWrite(benchmark::State& state) {
  auto backend = std::make_shared<plat::SqliteDefaultsBackend>(scratch() / "defaults.sqlite");
  plat::Defaults::installBackend(backend);
  auto& defaults = plat::Defaults::suite("bench");
  int64_t i = 0;
  for (auto _ : state) defaults.set("pot.3.water", plat::Value(++i));
  plat::Defaults::installBackend(nullptr);
}
BENCHMARK(BM_DefaultsCommittedWrite)->Unit(benchmark::kMicrosecond);

// The floor: the same statement and settings straight on SQLite, with a blob of the same size ready.
void BM_BareSqliteCommittedUpsert(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open((scratch() / "bare.sqlite").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS kv(domain TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
               " PRIMARY KEY(domain, key)) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO kv(domain, key, value) VALUES(?1, ?2, ?3)"
                     " ON CONFLICT(domain, key) DO UPDATE SET value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  // A new value each time, as in the setter benchmark: SQLite skips writing a row that did not change.
  plat::Bytes blob = plat::plist::toBinary(plat::Value(int64_t{12345}));
  uint64_t i = 0;
  for (auto _ : state) {
    ++i;
    std::memcpy(blob.data(), &i, sizeof i);
    sqlite3_bind_text(upsert, 1, "bench", 5, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "pot.3.water", 11, SQLITE_STATIC);
    sqlite3_bind_blob(upsert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteCommittedUpsert)->Unit(benchmark::kMicrosecond);

void BM_DefaultsGetInt(benchmark::State& state) {
  plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(scratch() / "getter.sqlite"));
  auto& defaults = plat::Defaults::suite("bench");
  for (int i = 0; i < 200; ++i) defaults.set("key." + std::to_string(i), plat::Value(i));
  for (auto _ : state) benchmark::DoNotOptimize(defaults.getInt("key.150"));
  plat::Defaults::installBackend(nullptr);
}
BENCHMARK(BM_DefaultsGetInt)->Unit(benchmark::kNanosecond);

// About 1 MB of XML shaped like the game's configuration: a dictionary of records with mixed fields.
const fs::path& largePlist() {
  static const fs::path file = [] {
    plat::Value::Dict items;
    for (int i = 0; items.size() < 1800; ++i) {
      items.emplace("item_" + std::to_string(i),
                    plat::Value(plat::Value::Dict{
                        {"name", plat::Value("Item number " + std::to_string(i))},
                        {"price", plat::Value(i * 25)},
                        {"weight", plat::Value(i * 0.125)},
                        {"unlocked", plat::Value(i % 3 == 0)},
                        {"since", plat::Value(plat::Date{1'700'000'000.0 + i})},
                        {"tags", plat::Value(plat::Value::Array{plat::Value("green"), plat::Value("shop"),
                                                                plat::Value(std::to_string(i % 7))})},
                        {"description", plat::Value(std::string(160, static_cast<char>('a' + i % 26)))},
                    }));
    }
    fs::path path = scratch() / "Large.plist";
    std::ofstream(path, std::ios::binary) << plat::plist::toXml(plat::Value(std::move(items)));
    return path;
  }();
  return file;
}

void BM_LoadLargePlist(benchmark::State& state) {
  const fs::path& file = largePlist();
  for (auto _ : state) {
    auto parsed = plat::plist::readFile(file);
    if (!parsed) state.SkipWithError(parsed.error().message.c_str());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_LoadLargePlist)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int status = bench_support::runWithRatios(
      argc, argv, {{"defaults write / bare sqlite write ratio", "BM_DefaultsCommittedWrite", "BM_BareSqliteCommittedUpsert"}});
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return status;
}
