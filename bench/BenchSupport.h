#pragma once
// Runs the registered benchmarks, prints Google Benchmark's table, then one line per ratio of a benchmark's work
// to its floor, both measured in the same run, one after the other at every iteration (alternate()).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sqlite3.h>

#include "platform/core/Files.h"
#include "platform/core/Plist.h"
#include "platform/draw/Painter.h"
#include "platform/view/Render.h"
#include "platform/view/View.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench_support {

// A brief run (`./x bench --brief`, as CI runs them, BUDHAVEN_BENCH_BRIEF set): every benchmark runs once, shortly,
// to show that it can run; what it measures then means little.
inline bool brief() {
  static const bool on = std::getenv("BUDHAVEN_BENCH_BRIEF") != nullptr;
  return on;
}
// The iterations of a benchmark that sets its own count: one in a brief run.
inline int64_t iterations(int64_t count) { return brief() ? 1 : count; }
// How long a benchmark waits or watches: `full`, or `shortened` in a brief run.
inline double briefly(double full, double shortened) { return brief() ? shortened : full; }

// The floor of the screens' benchmarks: the whole tree marked and laid out again.
inline void layoutPass(plat::View& root) {
  root.setNeedsLayout();
  root.layoutIfNeeded();
}

// The floor of the screens' benchmarks that render: the layout pass, then the kept frame brought up to date with
// nothing changed.
inline void unchangedFramePass(plat::View& root, plat::RetainedFrame& frame, double scale) {
  layoutPass(root);
  frame.update(root, scale);
}

// The phone's screen that the screens' benchmarks draw: points, and pixels per point.
inline constexpr plat::Size kScreen{375, 667};
inline constexpr double kScale = 2;

// A frame of the phone's screen in pixels (2x), painted in points and reused by every frame, as the front end does.
struct Canvas {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kScreen.width* kScale), int(kScreen.height* kScale));
  cairo_t* cr = cairo_create(surface);
  Canvas() { cairo_scale(cr, kScale, kScale); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void render(plat::View& root) {
    plat::Painter p(cr);
    plat::Renderer::render(root, p);
  }
};

// One scratch folder for the whole run; the program removes it before it exits.
inline const std::filesystem::path& scratch() {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    auto made = plat::makeTempFolder("budhaven-bench");
    return made ? made.value() : fs::temp_directory_path();
  }();
  return folder;
}

// The floor of a committed write to the store: its statement and settings (a WAL journal, NORMAL sync) straight on
// SQLite, in a file of its own.
class BareUpsert {
 public:
  explicit BareUpsert(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS kv(domain TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
                 " PRIMARY KEY(domain, key)) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_,
                       "INSERT INTO kv(domain, key, value) VALUES(?1, ?2, ?3)"
                       " ON CONFLICT(domain, key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  ~BareUpsert() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  BareUpsert(const BareUpsert&) = delete;
  BareUpsert& operator=(const BareUpsert&) = delete;

  // Stores `blob` under `key` with `stamp` over its first bytes, so that each write stores new bytes as the
  // store's setter does (SQLite skips writing a row that did not change).
  bool write(std::string_view key, plat::Bytes& blob, uint64_t stamp) {
    std::memcpy(blob.data(), &stamp, std::min(sizeof stamp, blob.size()));
    sqlite3_bind_text(upsert_, 1, "bench", 5, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_blob(upsert_, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    return done;
  }

  // The bytes a store's file holds under `key` (in any domain); empty when there are none.
  static plat::Bytes stored(const std::filesystem::path& store, std::string_view key) {
    plat::Bytes bytes;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select, 0));
        bytes.assign(data, data + sqlite3_column_bytes(select, 0));
      }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return bytes;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

// Runs `work` and then `floor` at every iteration, timing each, so that drift of the machine (the disk, the
// caches, other load) falls on both alike. Register the benchmark with UseManualTime(): its time is the work's.
// A `work` or `floor` that answers a number of seconds times itself (a process timed up to a line it prints, though
// it goes on after it; what leads up to the part timed); the floor starts once `work` has returned.
// Counters: "work" and "floor", seconds per iteration, and "ratio", the median of each iteration's work over its
// own floor (pairs taken side by side, so a slow moment of the machine falls on both halves of a pair); with
// `samples`, also the minimum and the median of each ("work_min", "work_median", ...), for slow work such as
// starting a process.
template <class Work, class Floor>
void alternate(benchmark::State& state, Work&& work, Floor&& floor, bool samples = false) {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  double workTotal = 0, floorTotal = 0;
  std::vector<double> works, floors, ratios;
  // The seconds one half takes, or those it answers.
  const auto timed = [&](auto& half) -> double {
    if constexpr (std::is_same_v<decltype(half()), double>) {
      return half();
    } else {
      const auto started = Clock::now();
      half();
      return seconds(Clock::now() - started);
    }
  };
  for (auto _ : state) {
    const double worked = timed(work);
    const double floored = timed(floor);
    workTotal += worked;
    floorTotal += floored;
    if (floored > 0) ratios.push_back(worked / floored);
    if (samples) {
      works.push_back(worked);
      floors.push_back(floored);
    }
    state.SetIterationTime(worked);
  }
  const auto median = [](std::vector<double>& list) {
    std::sort(list.begin(), list.end());
    return list[list.size() / 2];
  };
  state.counters["work"] = benchmark::Counter(workTotal, benchmark::Counter::kAvgIterations);
  state.counters["floor"] = benchmark::Counter(floorTotal, benchmark::Counter::kAvgIterations);
  if (!ratios.empty()) state.counters["ratio"] = median(ratios);
  if (!samples || works.empty()) return;
  state.counters["work_min"] = *std::min_element(works.begin(), works.end());
  state.counters["work_median"] = median(works);
  state.counters["floor_min"] = *std::min_element(floors.begin(), floors.end());
  state.counters["floor_median"] = median(floors);
}

// One printed line: the pairwise ratio of an alternating benchmark (its "ratio" counter), or its inverse (floors
// per work, for work much shorter than its floor), or another of its counters.
struct Ratio {
  std::string label;      // printed as "<label>: <ratio>"
  std::string benchmark;  // the benchmark function's name
  std::string note = {};  // appended after the number; of a counted figure, why its target is what it is
  bool inverse = false;
  std::string counter = "ratio";
  // A figure that is counted, not timed (frames, pixels, instructions, syncs), and the most it may be: printed as its
  // target, and over it the benchmark fails, in a brief run too, since a count does not drift with the machine's load.
  // Its counter holds a count (none a benchmark that measured nothing), so 0 is a figure.
  std::optional<double> atMost = std::nullopt;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) failed_.push_back(run.benchmark_name() + " could not run: " + run.error_message);
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      ran_.insert(run.run_name.function_name);
      for (const auto& [name, counter] : run.counters) counters_[{run.run_name.function_name, name}] = counter.value;
    }
  }

  // A benchmark that ran but has no figure for a line (no floor above 0, a share of nothing, no count) measured
  // nothing: it fails, and so does one whose counted figure is over its target. One that did not run (left out by a
  // filter) is only named.
  void print(const std::vector<Ratio>& ratios) {
    for (const Ratio& r : ratios) {
      auto found = counters_.find({r.benchmark, r.counter});
      if (found != counters_.end() && r.atMost) {
        const std::string count = counted(found->second), most = counted(*r.atMost);
        std::printf("%s: %s (target: at most %s%s%s)\n", r.label.c_str(), count.c_str(), most.c_str(),
                    r.note.empty() ? "" : ", ", r.note.c_str());
        if (found->second > *r.atMost)
          failed_.push_back(r.benchmark + " counted " + count + ", over its target of at most " + most + ": \"" +
                            r.label + "\"");
      } else if (found != counters_.end() && found->second > 0) {
        std::printf("%s: %.2f%s\n", r.label.c_str(), r.inverse ? 1 / found->second : found->second, r.note.c_str());
      } else if (!ran_.contains(r.benchmark)) {
        std::printf("%s: n/a (run %s)\n", r.label.c_str(), r.benchmark.c_str());
      } else {
        std::printf("%s: n/a (%s measured nothing)\n", r.label.c_str(), r.benchmark.c_str());
        failed_.push_back(r.benchmark + " measured nothing: \"" + r.label + "\" has no figure");
      }
    }
  }

  // The benchmarks that could not run, measured nothing or counted over a target, each with why.
  const std::vector<std::string>& failed() const { return failed_; }

 private:
  // A count as it reads: whole, or an average to two places.
  static std::string counted(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.2f", value);
    return text;
  }

  std::vector<std::string> failed_;
  std::set<std::string> ran_;                                       // without an error
  std::map<std::pair<std::string, std::string>, double> counters_;  // by benchmark and counter
};

// The median of a run's frame times, in milliseconds, as the counter "frame_ms_median" (none without frames).
inline void setMedianFrameMs(benchmark::State& state, std::vector<double>& frameSeconds) {
  if (frameSeconds.empty()) return;
  std::sort(frameSeconds.begin(), frameSeconds.end());
  state.counters["frame_ms_median"] = 1000 * frameSeconds[frameSeconds.size() / 2];
}

// Runs the benchmarks and prints the ratios; 1 when one could not run, measured nothing or counted over a target, with
// why.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print(ratios);
  benchmark::Shutdown();
  for (const std::string& failed : reporter.failed()) std::fprintf(stderr, "%s\n", failed.c_str());
  return reporter.failed().empty() ? 0 : 1;
}

}  // namespace bench_support
