#include "platform/core/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Saving.h"

namespace plat {

namespace {

Error fileError(const std::filesystem::path& file, std::string_view what, int err) {
  std::string message = std::string(what) + " " + file.string();
  // O_NOFOLLOW answers a link with ELOOP, whose text ("too many levels of symbolic links") misleads.
  if (err == ELOOP) {
    message += ": it is a symbolic link";
  } else if (err != 0) {
    message += ": " + std::string(std::strerror(err));
  }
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
  // The descriptor, no longer closed here.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  int close() {
    int result = 0;
    if (fd_ >= 0) result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The name of a replacement's temporary file beside the file: this and mkstemp's six letters.
std::string stagedPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + ".tmp-"; }
constexpr std::string_view kStagedLetters = "XXXXXX";

// A temporary file beside the target holding the new bytes, not yet flushed: the first half of an atomic
// replacement. Owns the temporary until commit() renames it over the target; dropped, it is removed.
class StagedFile {
 public:
  static Result<std::unique_ptr<StagedFile>> stage(const std::filesystem::path& file, BytesView bytes,
                                                   std::filesystem::perms permissions) {
    if (file.filename().empty()) return fileError(file, "cannot write a file without a name:", 0);
    const std::filesystem::path folder = folderOf(file);
    std::string temporary = (folder / (stagedPrefix(file) + std::string(kStagedLetters))).string();
    auto staged = std::unique_ptr<StagedFile>(new StagedFile(file, folder, temporary));
    if (!staged->out_.valid()) return staged->fail("cannot create a temporary file for");
    if (::fchmod(staged->out_.get(), static_cast<mode_t>(permissions) & 07777) != 0) {
      return staged->fail("cannot set permissions of");
    }
    if (!writeAll(staged->out_.get(), bytes)) return staged->fail("cannot write");
    return staged;
  }

  ~StagedFile() {
    if (!committed_) ::unlink(temporary_.c_str());
  }

  const std::filesystem::path& file() const { return file_; }

  // Flushes the bytes, renames them over the target and flushes the folder so the rename survives a power cut
  // (in the scratch folder: only renames).
  Result<void> commit() {
    const bool flush = !inScratchFolder(file_);
    if (flush && ::fsync(out_.get()) != 0) return fail("cannot flush");
    if (out_.close() != 0) return fail("cannot close");
    if (::rename(temporary_.c_str(), file_.c_str()) != 0) return fail("cannot replace");
    committed_ = true;
    if (!flush) return {};
    // A folder that cannot be opened or flushed (some file systems refuse) does not undo a write that has
    // already happened.
    Descriptor dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
    return {};
  }

 private:
  StagedFile(std::filesystem::path file, std::filesystem::path folder, std::string temporary)
      : file_(std::move(file)),
        folder_(std::move(folder)),
        temporary_(std::move(temporary)),
        out_(::mkstemp(temporary_.data())) {
    if (!out_.valid()) committed_ = true;  // nothing was created, nothing to remove
  }

  Error fail(std::string_view what) {
    int err = errno;
    out_.close();
    return fileError(file_, what, err);
  }

  std::filesystem::path file_;
  std::filesystem::path folder_;
  std::string temporary_;
  Descriptor out_;
  bool committed_ = false;
};

// One replacement asked of replaceFileSoon, kept whole until it has reached the disk.
struct Replacement {
  std::filesystem::path file;
  Bytes bytes;
  std::string label;
  std::filesystem::perms permissions;
  std::filesystem::path after;  // a file that reaches the disk first (replaceFileSoon); empty: none
  uint64_t ask = 0;             // the order asked, over every file
};

std::atomic<bool> refusingReplacements = false;  // detail::refuseFileReplacements

// True inside finishFileWrites on this thread: what it queues, it commits itself, and the background pool may
// already be gone (at exit).
thread_local bool finishingWrites = false;

// The replacements of replaceFileSoon waiting for their disk flush, oldest first, and those the disk refused. One
// commit runs at a time, whoever runs it (a background worker, or a caller that must see the files), in the order
// asked. A refused replacement (a full disk) is kept, the newest of each file, until a later one of the file reaches
// the disk: it is staged again when another write goes through (plat::Saving), and by finishFileWrites; meanwhile
// the file layer is a writer of plat::Saving holding refused writes. The order asked alone would let a file pass
// the refused one it depends on (a sealed file its key, refused at once or at its flush): a replacement whose
// `after` is refused and not on its way again waits, kept as the refused ones are, and goes with it when it is
// staged again, so the key is durable before the file sealed with it.
class PendingWrites {
 public:
  static PendingWrites& shared() {
    static auto* pending = [] {
      std::atexit([] { PendingWrites::shared().finish(); });  // queued background work is dropped at exit
      return new PendingWrites();
    }();
    return *pending;
  }

  void replace(Replacement next) {
    bool queued = false;
    {
      std::lock_guard lock(m_);
      queued = stageLocked(std::move(next));
    }
    if (queued) finishSoon();
  }

  // The refused replacements not already on their way, staged again in the order they were asked.
  void retry() {
    bool queued = false;
    {
      std::lock_guard lock(m_);
      std::vector<Replacement> again;
      for (const auto& [file, refused] : unwritten_) {
        if (!onItsWayLocked(file)) again.push_back(refused);
      }
      std::sort(again.begin(), again.end(), [](const auto& a, const auto& b) { return a.ask < b.ask; });
      for (auto& replacement : again) queued = stageLocked(std::move(replacement)) || queued;
    }
    if (queued) finishSoon();
  }

  void finish() {
    std::unique_lock lock(m_);
    for (;;) {
      done_.wait(lock, [&] { return !committing_; });
      if (queue_.empty()) return;
      Entry entry = std::move(queue_.front());
      queue_.pop_front();
      if (waitsLocked(entry.what)) {  // what it depends on was refused at its flush meanwhile
        waitLocked(std::move(entry.what));
        done_.notify_all();
        continue;
      }
      committing_ = entry.what.file;
      lock.unlock();
      auto committed = refusingReplacements ? Result<void>(fileError(entry.what.file, "cannot flush", ENOSPC))
                                            : entry.staged->commit();
      entry.staged.reset();
      lock.lock();
      committing_.reset();
      // A newer replacement of the file, waiting, makes this one's outcome moot.
      if (!committed && !onItsWayLocked(entry.what.file)) {
        refusedLocked(std::move(entry.what), committed.error().message);
      }
      if (committed) writtenLocked(entry.what);
      done_.notify_all();
      if (committed) {
        lock.unlock();
        Saving::tookWrite();
        lock.lock();
      }
    }
  }

  // Tests: the refused replacements forgotten, the file layer holding everything (plat::Saving is told apart).
  void forget() {
    std::lock_guard lock(m_);
    unwritten_.clear();
  }

 private:
  struct Entry {
    std::unique_ptr<StagedFile> staged;
    Replacement what;
  };

  // Writes the bytes to a temporary file and queues its commit; false (and kept) when the disk refuses them.
  bool stageLocked(Replacement next) {
    next.ask = ++asks_;
    if (waitsLocked(next)) {
      waitLocked(std::move(next));
      return false;
    }
    auto staged = refusingReplacements
                      ? Result<std::unique_ptr<StagedFile>>(fileError(next.file, "cannot write", ENOSPC))
                      : StagedFile::stage(next.file, next.bytes, next.permissions);
    if (!staged) {
      refusedLocked(std::move(next), staged.error().message);
      return false;
    }
    // A newer write of a file still waiting makes the waiting one moot: one disk wait for a burst of saves.
    for (auto& waiting : queue_) {
      if (waiting.what.file == next.file) {
        waiting = Entry{std::move(*staged), std::move(next)};
        return true;
      }
    }
    queue_.push_back(Entry{std::move(*staged), std::move(next)});
    return true;
  }

  bool onItsWayLocked(const std::filesystem::path& file) const {
    return committing_ == file ||
           std::any_of(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.what.file == file; });
  }

  // Whether the file it depends on is refused, with no write of it on its way to go first.
  bool waitsLocked(const Replacement& replacement) const {
    return !replacement.after.empty() && unwritten_.count(replacement.after) && !onItsWayLocked(replacement.after);
  }

  void waitLocked(Replacement waiting) {
    const std::string why = waiting.file.string() + " waits for " + waiting.after.string() + ", which the disk refused";
    refusedLocked(std::move(waiting), why);
  }

  void refusedLocked(Replacement refused, const std::string& why) {
    auto kept = unwritten_.find(refused.file);
    if (kept != unwritten_.end() && kept->second.ask > refused.ask) return;  // a newer one is kept already
    if (kept == unwritten_.end()) {
      logError(refused.label + ": " + why + "; kept in memory, and written again once the disk takes it");
    }
    unwritten_.insert_or_assign(refused.file, std::move(refused));
    reportLocked(why);
  }

  void writtenLocked(const Replacement& written) {
    auto kept = unwritten_.find(written.file);
    if (kept == unwritten_.end() || kept->second.ask > written.ask) return;
    logWarning(written.label + ": " + written.file.string() + " is written again");
    unwritten_.erase(kept);
    reportLocked({});
  }

  // Tells plat::Saving which files the layer holds refused writes of (`why`: the refusal that began it).
  void reportLocked(const std::string& why) {
    if (unwritten_.empty()) {
      Saving::written(this);
      return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& [file, refused] : unwritten_) files.push_back(file);
    Saving::refused(this, std::move(files), why, [] { PendingWrites::shared().retry(); });
  }

  // One task per write rather than a flag: a test's run-loop reset may drop a queued task.
  static void finishSoon() {
    if (!finishingWrites) dispatch::background([] { PendingWrites::shared().finish(); }, dispatch::Qos::Utility);
  }

  std::mutex m_;
  std::condition_variable done_;
  std::deque<Entry> queue_;
  std::optional<std::filesystem::path> committing_;  // the file whose commit runs
  std::map<std::filesystem::path, Replacement> unwritten_;
  uint64_t asks_ = 0;
};

// Read by the workers that commit replacements.
struct ScratchFolder {
  std::mutex mutex;
  std::filesystem::path folder;
};

ScratchFolder& scratchFolder() {
  static auto* scratch = new ScratchFolder();
  return *scratch;
}

}  // namespace

void setScratchFolder(const std::filesystem::path& folder) {
  auto& scratch = scratchFolder();
  std::lock_guard lock(scratch.mutex);
  scratch.folder = folder.lexically_normal();
}

bool inScratchFolder(const std::filesystem::path& file) {
  auto& scratch = scratchFolder();
  std::lock_guard lock(scratch.mutex);
  if (scratch.folder.empty()) return false;
  const auto normal = file.lexically_normal();
  auto inside = normal.begin();
  for (const auto& part : scratch.folder) {
    if (part.empty()) continue;  // a trailing separator
    if (inside == normal.end() || *inside != part) return false;
    ++inside;
  }
  return inside != normal.end() && !inside->empty();
}

namespace {

// How many of the bytes were written before a write failed (all of them when none did).
size_t writeSome(int fd, BytesView bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

bool writeAll(int fd, BytesView bytes) { return writeSome(fd, bytes) == bytes.size(); }

bool appendWhole(int fd, BytesView bytes) {
  const size_t done = writeSome(fd, bytes);
  if (done == bytes.size()) return true;
  const int err = errno;
  struct stat info {};
  if (done > 0 && ::fstat(fd, &info) == 0 && static_cast<uintmax_t>(info.st_size) >= done) {
    (void)::ftruncate(fd, info.st_size - static_cast<off_t>(done));
  }
  errno = err;
  return false;
}

Result<void> writeFileAtomically(const std::filesystem::path& file, BytesView bytes,
                                 std::filesystem::perms permissions) {
  auto staged = StagedFile::stage(file, bytes, permissions);
  if (!staged) return staged.error();
  return (*staged)->commit();
}

void removeStagedCopies(const std::filesystem::path& file) {
  const std::string prefix = stagedPrefix(file);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kStagedLetters.size() || !name.starts_with(prefix)) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);  // a link itself, never what it points at
  }
}

void replaceFileSoon(const std::filesystem::path& file, BytesView bytes, std::string label,
                     std::filesystem::perms permissions, const std::filesystem::path& after) {
  PendingWrites::shared().replace(Replacement{.file = file,
                                              .bytes = Bytes(bytes.begin(), bytes.end()),
                                              .label = std::move(label),
                                              .permissions = permissions,
                                              .after = after});
}

namespace {

struct WriteFlushes {
  std::mutex mutex;
  std::vector<std::function<void()>> flushes;

  static WriteFlushes& shared() {
    static auto* flushes = [] {
      std::atexit([] { finishFileWrites(); });  // what a store still holds back at exit
      return new WriteFlushes();
    }();
    return *flushes;
  }
};

}  // namespace

void addFileWriteFlush(std::function<void()> flush) {
  auto& all = WriteFlushes::shared();
  std::lock_guard lock(all.mutex);
  all.flushes.push_back(std::move(flush));
}

void finishFileWrites() {
  std::vector<std::function<void()>> flushes;
  {
    auto& all = WriteFlushes::shared();
    std::lock_guard lock(all.mutex);
    flushes = all.flushes;
  }
  const bool outer = !finishingWrites;
  finishingWrites = true;
  for (const auto& flush : flushes) flush();
  PendingWrites::shared().retry();
  PendingWrites::shared().finish();
  if (outer) finishingWrites = false;
}

namespace detail {

void refuseFileReplacements(bool refuse) { refusingReplacements = refuse; }

void forgetRefusedFileReplacements() {
  refusingReplacements = false;
  PendingWrites::shared().forget();
}

}  // namespace detail

namespace {

// A descriptor of the file only when it is a regular file. O_NONBLOCK keeps the opening of a named pipe from
// waiting for its other end; on a regular file it changes nothing.
Result<int> openRegular(const std::filesystem::path& file, int flags, std::string_view what) {
  Descriptor fd(::open(file.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600));
  if (!fd.valid()) return fileError(file, what, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fileError(file, what, errno);
  if (!S_ISREG(info.st_mode)) return fileError(file, "not a regular file:", 0);
  return fd.release();
}

}  // namespace

Result<int> openRegularFile(const std::filesystem::path& file, Links links) {
  return openRegular(file, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0), "cannot open");
}

std::optional<std::string> notARegularFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  switch (fs::symlink_status(file, ec).type()) {
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::regular: return std::nullopt;
    case fs::file_type::symlink: return "it is a symbolic link";
    case fs::file_type::directory: return "it is a folder";
    case fs::file_type::fifo: return "it is a named pipe";
    case fs::file_type::character:
    case fs::file_type::block: return "it is a device";
    case fs::file_type::socket: return "it is a socket";
    default: return "it is of an unknown kind";
  }
}

Result<Bytes> readFile(const std::filesystem::path& file, size_t maxBytes, Links links) {
  auto opened = openRegularFile(file, links);
  if (!opened) return opened.error();
  Descriptor in(*opened);
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) return fileError(file, "cannot read", errno);
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    return fileError(file, "too large (limit " + std::to_string(maxBytes) + " bytes):", 0);
  }
  Bytes bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  // The file may grow while it is read: read one byte past the limit at most, to notice.
  const size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : SIZE_MAX;
  while (true) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes)
        return fileError(file, "too large (limit " + std::to_string(maxBytes) + " bytes):", 0);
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

Result<int> openForAppending(const std::filesystem::path& file) {
  return openRegular(file, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, "cannot open");
}

Result<int> openGrowingFile(const std::filesystem::path& file, uintmax_t maxBytes, std::vector<std::string>& notes) {
  namespace fs = std::filesystem;
  // True when nothing but a regular file is left in the name's place.
  auto keepAside = [&](const fs::path& name) {
    const std::optional<std::string> why = notARegularFile(name);
    if (!why) return true;
    auto aside = moveAside(name, "damaged");
    notes.push_back(name.string() + " is unusable (" + *why + ")" +
                    (aside ? "; it was kept as " + aside->filename().string()
                           : " and cannot be moved aside (" + aside.error().message + ")"));
    return aside.ok();
  };
  keepAside(file);
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(file, ec)) && fs::file_size(file, ec) > maxBytes && !ec) {
    const fs::path older(file.string() + ".1");
    if (keepAside(older)) {
      fs::rename(file, older, ec);
    } else {
      notes.push_back(file.string() + " is not rotated and grows past " + std::to_string(maxBytes) + " bytes");
    }
  }
  return openForAppending(file);
}

bool nameTaken(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

namespace {

std::atomic<int64_t> pretendedRoom = -1;  // detail::pretendRoomOnDisk; negative: none

}  // namespace

std::optional<uintmax_t> roomOnDisk(const std::filesystem::path& folder) {
  if (const int64_t pretended = pretendedRoom; pretended >= 0) return static_cast<uintmax_t>(pretended);
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return std::nullopt;
  return static_cast<uintmax_t>(disk.f_bavail) * disk.f_frsize;
}

namespace detail {

void pretendRoomOnDisk(std::optional<uintmax_t> bytes) {
  pretendedRoom = bytes ? static_cast<int64_t>(std::min<uintmax_t>(*bytes, INT64_MAX)) : -1;
}

}  // namespace detail

Result<std::filesystem::path> makeTempFolder(std::string_view prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data())) return std::filesystem::path(pattern);
  return makeError("files", "cannot make a temporary folder under " + base.string() + ": " + std::strerror(errno));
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
  auto withSuffix = [](const fs::path& p, std::string_view suffix) {
    return fs::path(p.string() + std::string(suffix));
  };
  fs::path aside =
      unusedName(file.parent_path(), file.filename().string() + "." + std::string(label) + "-" + fileTimestamp(), {},
                 [&](const fs::path& candidate) {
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
