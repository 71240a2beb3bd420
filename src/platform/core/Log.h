#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LogLevel { Debug, Info, Warning, Error };

// One line to stderr and to the log file once one is opened (Info and above, and Debug too while verbose), and to
// the journal channel "log" (Info and above). Thread-safe.
void log(LogLevel level, std::string_view message);
inline void logDebug(std::string_view m) { log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { log(LogLevel::Warning, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }

std::string_view logLevelName(LogLevel);

// Appends to this file from now on, opened as openGrowingFile opens it: rotated to "<name>.1" when it passes
// maxBytes at opening, a new log the owner's only (0600), and a symbolic link, a folder or anything else that is
// not a regular file in its place (or in the older log's) moved aside as "<name>.damaged-<date>", so the lines
// never land in a file outside the folder nor are lost. What was moved aside, or that no file could be opened, is
// logged.
void openLogFile(const std::filesystem::path& file, uintmax_t maxBytes = 1 << 20);
void setStderrLogLevel(LogLevel minimum);
// Debug lines (each missing picture, refused names and the like) reach stderr and the log file only while on.
// Off at start; the game turns it on with the setting log.verbose.
void setVerboseLog(bool verbose);

// Tests capture the lines; while a capture lives, nothing goes to stderr. Captures nest: the newest one takes the
// lines until it ends, then the one it hid takes them again.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<Line> lines() const;
  bool contains(std::string_view fragment) const;

  struct State;

 private:
  State* state_;
};

}  // namespace plat
