#include "platform/core/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace plat {

namespace fs = std::filesystem;

namespace {

struct PathsState {
  std::mutex mutex;
  Paths paths;
  bool configured = false;
  int lock = -1;  // the descriptor holding the data folder's lock
};

PathsState& pathsState() {
  static PathsState* s = new PathsState();
  return *s;
}

std::optional<fs::path> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> xdgFolder(const char* name) {
  auto value = environment(name);
  if (!value || value->is_relative()) return std::nullopt;
  return value;
}

fs::path homeFolder() {
  if (auto home = environment("HOME")) return *home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return fs::path(found->pw_dir);
  }
  // No home at all (a bare service account): a private folder under the temp folder still works.
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  return temp / ("budhaven-" + std::to_string(::getuid()));
}

fs::path absoluteFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  return (ec ? folder : absolute).lexically_normal();
}

Paths pathsResolve(const std::optional<fs::path>& dataDirOption) {
  Paths p;
  std::optional<fs::path> chosen = dataDirOption;
  if (chosen && chosen->empty()) chosen.reset();
  if (!chosen) chosen = environment("BUDHAVEN_DATA_DIR");
  fs::path home;
  auto underHome = [&](const char* variable, const char* fallback) {
    if (auto xdg = xdgFolder(variable)) return *xdg / "budhaven";
    if (home.empty()) home = homeFolder();
    return absoluteFolder(home / fallback / "budhaven");
  };
  p.config = underHome("XDG_CONFIG_HOME", ".config");
  if (chosen) {
    p.data = absoluteFolder(*chosen);
    p.cache = p.data / "cache";
    return p;
  }
  p.data = underHome("XDG_DATA_HOME", ".local/share");
  p.cache = underHome("XDG_CACHE_HOME", ".cache");
  return p;
}

}  // namespace

const Paths& Paths::get() {
  PathsState& s = pathsState();
  std::lock_guard lock(s.mutex);
  if (!s.configured) {
    s.paths = pathsResolve(std::nullopt);
    s.configured = true;
  }
  return s.paths;
}

void Paths::configure(std::optional<fs::path> dataDirOption) {
  Paths resolved = pathsResolve(dataDirOption);
  PathsState& s = pathsState();
  std::lock_guard lock(s.mutex);
  s.paths = std::move(resolved);
  s.configured = true;
}

Result<void> Paths::ensureDataFolder() {
  const fs::path folder = get().data;
  auto failure = [&](std::string why) {
    return makeError("paths", "the data folder " + folder.string() + " cannot be used: " + why);
  };
  std::error_code ec;
  fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found) {
    if (folder.has_parent_path()) {
      fs::create_directories(folder.parent_path(), ec);
      if (ec) return failure("cannot create " + folder.parent_path().string() + ": " + ec.message());
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failure(std::strerror(errno));
    status = fs::status(folder, ec);
  }
  if (ec) return failure(ec.message());
  if (status.type() != fs::file_type::directory) return failure("it is not a folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return failure(std::strerror(errno));
  return {};
}

Result<void> Paths::lockDataFolder() {
  const fs::path folder = get().data;
  const fs::path file = folder / "budhaven.lock";
  PathsState& s = pathsState();
  std::lock_guard lock(s.mutex);
  if (s.lock >= 0) ::close(s.lock);  // a lock of this process on the same folder would block the new one
  s.lock = -1;
  // O_NONBLOCK: a named pipe in the lock's place must not hang the start (it is refused below).
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return makeError("paths", "the data folder " + folder.string() + " cannot be used: " + file.filename().string() +
                                  " is not a regular file");
  }
  if (fd < 0) {
    return makeError("paths",
                     "the data folder " + folder.string() + " cannot be used: cannot create " +
                         file.filename().string() + ": " + std::strerror(errno),
                     errno);
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return makeError("paths", "Budhaven is already running with " + folder.string(), err);
    return makeError("paths", "the data folder " + folder.string() + " cannot be locked: " + std::strerror(err), err);
  }
  s.lock = fd;
  return {};
}

}  // namespace plat
