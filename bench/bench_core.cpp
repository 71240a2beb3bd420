// The store's hot paths: a committed setter write against the floor of a bare SQLite upsert with the same
// settings (alternating), a getter, and loading a large property list.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include "BenchSupport.h"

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

// What a plant tick writes, a small number under a short key, committed by the store's setter; alternating
// with the bare upsert of the same size in the same journal and sync modes.
void BM_DefaultsWriteVsBareUpsert(benchmark::State& state) {
  auto backend = std::make_shared<plat::SqliteDefaultsBackend>(scratch() / "defaults.sqlite");
  plat::Defaults::installBackend(backend);
  auto& defaults = plat::Defaults::suite("bench");
  bench_support::BareUpsert bare(scratch() / "bare.sqlite");
  plat::Bytes blob = plat::plist::toBinary(plat::Value(int64_t{12345}));
  int64_t i = 0;
  bench_support::alternate(
      state, [&] { defaults.set("pot.3.water", plat::Value(++i)); },
      [&] {
        if (!bare.write("pot.3.water", blob, static_cast<uint64_t>(i))) state.SkipWithError("the bare upsert failed");
      });
  plat::Defaults::installBackend(nullptr);
}
BENCHMARK(BM_DefaultsWriteVsBareUpsert)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
  int status = bench_support::runWithRatios(argc, argv,
                                            {{"defaults write / bare sqlite upsert, same sync mode",
                                              "BM_DefaultsWriteVsBareUpsert", " (target: at most 1.5)"}});
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return status;
}
