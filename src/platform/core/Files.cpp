#include "platform/core/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace plat {

namespace {

Error fileError(const std::filesystem::path& file, std::string_view what, int err) {
  std::string message = std::string(what) + " " + file.string();
  if (err != 0) message += ": " + std::string(std::strerror(err));
  return makeError("files", std::move(message), err);
}

// Closes on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int close() {
    int result = 0;
    if (fd_ >= 0) result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

bool writeAll(int fd, BytesView bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Result<void> writeFileAtomically(const std::filesystem::path& file, BytesView bytes,
                                 std::filesystem::perms permissions) {
  if (file.filename().empty()) return fileError(file, "cannot write a file without a name:", 0);
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::string temporary = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();

  Descriptor out(::mkstemp(temporary.data()));
  if (!out.valid()) return fileError(file, "cannot create a temporary file for", errno);
  auto fail = [&](std::string_view what) {
    int err = errno;
    out.close();
    ::unlink(temporary.c_str());
    return fileError(file, what, err);
  };
  if (::fchmod(out.get(), static_cast<mode_t>(permissions) & 07777) != 0) return fail("cannot set permissions of");
  if (!writeAll(out.get(), bytes)) return fail("cannot write");
  if (::fsync(out.get()) != 0) return fail("cannot flush");
  if (out.close() != 0) return fail("cannot close");
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace");

  // The new name lives in the folder: flush it too. A folder that cannot be opened or flushed (some file
  // systems refuse) does not undo a write that has already happened.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
  return {};
}

Result<Bytes> readFile(const std::filesystem::path& file, size_t maxBytes) {
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!in.valid()) return fileError(file, "cannot open", errno);
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return fileError(file, "cannot read", errno);
  if (!S_ISREG(info.st_mode)) return fileError(file, "not a regular file:", 0);
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    return fileError(file, "too large (limit " + std::to_string(maxBytes) + " bytes):", 0);
  }
  Bytes bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  // The file may grow while it is read: read one byte past the limit at most, to notice.
  const size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : SIZE_MAX;
  while (true) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes) return fileError(file, "too large (limit " + std::to_string(maxBytes) + " bytes):", 0);
      bytes.resize(std::min(limit, bytes.size() + 4096));
      if (done == bytes.size()) break;
    }
    ssize_t n = ::read(in.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fileError(file, "cannot read", errno);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::string fileTimestamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
  return buffer;
}

std::filesystem::path unusedName(const std::filesystem::path& folder, std::string_view stem, std::string_view suffix,
                                 const std::function<bool(const std::filesystem::path&)>& taken) {
  auto inUse = [&](const std::filesystem::path& candidate) {
    if (taken) return taken(candidate);
    std::error_code ec;
    return std::filesystem::exists(candidate, ec);
  };
  std::filesystem::path candidate = folder / (std::string(stem) + std::string(suffix));
  for (int n = 2; inUse(candidate); ++n) {
    candidate = folder / (std::string(stem) + "-" + std::to_string(n) + std::string(suffix));
  }
  return candidate;
}

Result<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string_view label,
                                        std::span<const std::string_view> companions) {
  namespace fs = std::filesystem;
  auto withSuffix = [](const fs::path& p, std::string_view suffix) { return fs::path(p.string() + std::string(suffix)); };
  fs::path aside = unusedName(file.parent_path(), file.filename().string() + "." + std::string(label) + "-" + fileTimestamp(),
                              {}, [&](const fs::path& candidate) {
                                std::error_code ec;
                                if (fs::exists(fs::symlink_status(candidate, ec))) return true;
                                for (std::string_view suffix : companions) {
                                  if (fs::exists(fs::symlink_status(withSuffix(candidate, suffix), ec))) return true;
                                }
                                return false;
                              });
  if (::rename(file.c_str(), aside.c_str()) != 0) return fileError(file, "cannot move aside", errno);
  for (std::string_view suffix : companions) {
    std::error_code ec;
    fs::path companion = withSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    if (::rename(companion.c_str(), withSuffix(aside, suffix).c_str()) != 0) fs::remove(companion, ec);
  }
  return aside;
}

}  // namespace plat
