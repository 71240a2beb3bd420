#include "platform/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Text.h"

namespace plat {

struct LogCapture::State {
  std::vector<Line> lines;
  State* outer = nullptr;  // the capture this one hides while it lives
};

namespace {

struct Logger {
  std::mutex mutex;
  int file = -1;  // appended to, opened without following a link
  LogLevel stderrMinimum = LogLevel::Info;
  bool verbose = false;
  LogCapture::State* capture = nullptr;
};

Logger& logger() {
  static Logger* instance = new Logger();  // outlives static destructors that still log
  return *instance;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void log(LogLevel level, std::string_view raw) {
  // Messages quote outside input (file names, parser errors about damaged files): never print its raw bytes.
  const std::string line = text::printable(raw);
  const std::string_view message = line;
  Logger& l = logger();
  {
    std::lock_guard lock(l.mutex);
    const bool shown = level > LogLevel::Debug || l.verbose;
    if (l.capture) {
      l.capture->lines.push_back({level, std::string(message)});
    } else if (shown && (level >= l.stderrMinimum || l.verbose)) {
      std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level).data(), static_cast<int>(message.size()), message.data());
    }
    if (shown && l.file >= 0) {
      const std::string entry = "[" + std::string(logLevelName(level)) + "] " + line + "\n";
      (void)appendWhole(l.file, {reinterpret_cast<const uint8_t*>(entry.data()), entry.size()});
    }
  }
  if (level >= LogLevel::Info) {
    Journal::shared().record("log", std::string(logLevelName(level)), {{"message", Value(std::string(message))}});
  }
}

void openLogFile(const std::filesystem::path& file, uintmax_t maxBytes) {
  // What is not a regular file in the log's place (a link would append the game's lines to a file outside the
  // data folder) is kept aside, and said once the log is open.
  std::vector<std::string> notes;
  {
    Logger& l = logger();
    std::lock_guard lock(l.mutex);
    if (l.file >= 0) ::close(l.file);
    auto opened = openGrowingFile(file, maxBytes, notes);
    l.file = opened ? *opened : -1;
    if (!opened) notes.push_back(opened.error().message + "; nothing is logged to a file");
  }
  for (const auto& note : notes) logError("log: " + note);
}

void setStderrLogLevel(LogLevel minimum) {
  Logger& l = logger();
  std::lock_guard lock(l.mutex);
  l.stderrMinimum = minimum;
}

void setVerboseLog(bool verbose) {
  Logger& l = logger();
  std::lock_guard lock(l.mutex);
  l.verbose = verbose;
}

LogCapture::LogCapture() : state_(new State) {
  Logger& l = logger();
  std::lock_guard lock(l.mutex);
  state_->outer = l.capture;
  l.capture = state_;
}

LogCapture::~LogCapture() {
  Logger& l = logger();
  {
    std::lock_guard lock(l.mutex);
    if (l.capture == state_) {
      l.capture = state_->outer;
    } else {
      for (State* inner = l.capture; inner; inner = inner->outer) {
        if (inner->outer == state_) inner->outer = state_->outer;
      }
    }
  }
  delete state_;
}

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(logger().mutex);
  return state_->lines;
}

bool LogCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(logger().mutex);
  for (const auto& line : state_->lines) {
    if (line.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace plat
