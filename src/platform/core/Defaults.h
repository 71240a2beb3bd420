#pragma once
// The user-defaults store: small values by key, grouped in domains (the app's bundle identifier, app-group
// suites). Every write is committed before the setter returns (or its DefaultsBatch ends, or, held, waits a little
// for one; see DefaultsBatch.h); reads come from memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat {

// Where the values of every domain live. Implementations are thread-safe.
class DefaultsBackend {
 public:
  virtual ~DefaultsBackend() = default;
  // Everything stored for the domain; entries that cannot be decoded are left out (and logged).
  virtual Value::Dict load(std::string_view domain) = 0;
  // Each call is committed before it returns.
  virtual Result<void> put(std::string_view domain, std::string_view key, const Value& value) = 0;
  // A put of the list `list` that differs from the value last put under the key only at the positions `changed`
  // (an edit's account); a backend that encodes may encode only those again.
  virtual Result<void> putElements(std::string_view domain, std::string_view key, const Value& list,
                                   std::span<const size_t> /*changed*/) {
    return put(domain, key, list);
  }
  virtual Result<void> erase(std::string_view domain, std::string_view key) = 0;
  virtual Result<void> eraseDomain(std::string_view domain) = 0;
  // False when values do not outlive the process.
  virtual bool isPersistent() const = 0;
  // Makes every committed write durable against a power cut; a store that keeps nothing has nothing to do.
  virtual void sync() {}
  // Where the values live, in words a player can follow (a file's path); empty for a store that keeps nothing.
  virtual std::string place() const { return {}; }
};

// Values in memory only: tests, and the fallback when nothing can be written.
class MemoryDefaultsBackend : public DefaultsBackend {
 public:
  Value::Dict load(std::string_view domain) override;
  Result<void> put(std::string_view domain, std::string_view key, const Value& value) override;
  Result<void> erase(std::string_view domain, std::string_view key) override;
  Result<void> eraseDomain(std::string_view domain) override;
  bool isPersistent() const override { return false; }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Value::Dict, std::less<>> domains_;
};

// One SQLite file: table kv(domain, key, value BLOB = binary property list), WAL journal, synchronous=NORMAL, one
// upsert per write in autocommit. A commit reaches the log before the setter returns, so a killed process loses nothing
// acknowledged; the log is made durable (a checkpoint) by sync() and by a run-loop timer at most a second after the
// first write that is not yet durable, by a commit that leaves the log holding 256 KB, or 4 MB while the disk has 64 MB
// free (looked at again at every 256 KB the log grows by, so a disk another program fills meanwhile has the log copied
// in at the next of them; its file cut back to 256 KB when the log starts over, so that on a small disk the log never
// takes the room the store grows into when it is copied in, and a disk with room flushes once for megabytes of writes;
// a copy refused for room is tried again by the next such commit, while a disk that refuses to flush is tried again by
// the timer alone), and by a write the disk refuses for room (a full disk), which is then tried again in the log
// started over. A file that cannot be opened or is damaged is moved aside with its "-wal" and "-shm" files as
// "<name>.corrupt-YYYYMMDD-HHMMSS" (plat::moveAside) and a fresh store starts, as does a file of no bytes with no
// "-wal" (a save that holds nothing); only when nothing can be written in the folder, or the store reads but takes no
// write, does it keep values in memory (isPersistent() is false). A new store is made under another name beside it and
// takes its own only once it holds its table, flushed to the disk, so a process killed or a power cut while it is made
// never leaves a file under the name that holds nothing; one the opening could not make or open (a full disk) never
// held a value: it is removed again, with its journal files, and the next opening makes a new one without a word.
// A "-wal" file that was not written over the store as it stands (another save's, or this one's from before an
// older copy of the store was put back) is moved aside unread as "<name>-wal.corrupt-YYYYMMDD-HHMMSS". The files
// are created readable and writable by their owner only.
class SqliteDefaultsBackend : public DefaultsBackend {
 public:
  // `vfs` names a registered SQLite VFS that opens the file instead of the system's (a test's simulated disk).
  explicit SqliteDefaultsBackend(std::filesystem::path file, std::string vfs = {});
  ~SqliteDefaultsBackend() override;
  SqliteDefaultsBackend(const SqliteDefaultsBackend&) = delete;
  SqliteDefaultsBackend& operator=(const SqliteDefaultsBackend&) = delete;

  Value::Dict load(std::string_view domain) override;
  Result<void> put(std::string_view domain, std::string_view key, const Value& value) override;
  // Keeps the list's bytes for the next putElements of the key, which encodes only the changed elements again.
  Result<void> putElements(std::string_view domain, std::string_view key, const Value& list,
                           std::span<const size_t> changed) override;
  Result<void> erase(std::string_view domain, std::string_view key) override;
  Result<void> eraseDomain(std::string_view domain) override;
  bool isPersistent() const override;
  void sync() override;
  std::string place() const override { return file_.string(); }

  // Writes committed but not yet durable against a power cut.
  bool hasUnsyncedWrites() const;
  // Times the log was made durable since the store opened.
  uint64_t syncCount() const;

  const std::filesystem::path& file() const { return file_; }
  // Where a damaged store was moved at opening, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  struct Db;

 private:
  // With mutex_ held: runs the write, and notes it when it succeeded. A write refused for room (a full disk) is
  // tried once more after a checkpoint has copied the log into the store, so that the log starts over in the room it
  // already takes: whether a write is refused depends on the write and the disk, never on when the log was last
  // copied (the durability timer's wall-clock second, against writes that come back from other threads).
  template <class Write>
  Result<void> committed(Write&& write);
  // The durability timer: armed by the first write after a sync, it syncs once a second has passed.
  void noteUnsynced();  // with mutex_ held
  void stopDurabilityTimer();
  void durabilityDue();
  void syncLocked();  // with mutex_ held
  // With mutex_ held: copies the log into the store, which makes the writes so far durable; false when the disk
  // refused it.
  bool checkpointLocked();
  // With mutex_ held: the bytes of a list last written by putElements, kept until anything else writes its key.
  struct KeptList;
  KeptList* keptList(std::string_view domain, std::string_view key);
  void forgetLists(std::string_view domain, std::optional<std::string_view> key);

  std::filesystem::path file_;
  std::string vfs_;
  std::optional<std::filesystem::path> movedAside_;
  mutable std::mutex mutex_;
  std::unique_ptr<Db> db_;                         // null when the store fell back to memory
  std::unique_ptr<MemoryDefaultsBackend> memory_;  // the fallback
  struct Durability;
  std::unique_ptr<Durability> durability_;
  std::vector<std::unique_ptr<KeptList>> lists_;
};

// A write the store refuses (a full disk) keeps its value in memory, and the store counts as a writer of
// plat::Saving holding refused writes; every later write is tried all the same, and the first that succeeds writes
// the refused values again first (so do synchronize() and syncToDisk()). The store's start of refusing and its
// return to holding everything are logged once each while the game is not saving (a file beside it may keep it
// so while the store refuses and takes writes by turns). A store installed by installBackend holds everything;
// the refused values of the one it replaces are lost, and plat::Saving counts them so.
class Defaults {
 public:
  // The domain named by the bundle identifier.
  static Defaults& standard();
  // A named domain (e.g. the app group "group.<id>.NotificationService"); the same object for a name.
  static Defaults& suite(std::string_view name);
  // Every suite starts over on the new backend: cached values, registered defaults and write counts are
  // forgotten. Until one is installed, values live in a MemoryDefaultsBackend.
  static void installBackend(std::shared_ptr<DefaultsBackend> backend);

  const std::string& domain() const { return domain_; }

  // Memory only, never written: answers keys that hold nothing; survives removePersistentDomain. Later
  // registrations of a key replace earlier ones.
  void registerDefaults(const Value::Dict& values);

  // Stored value, else registered value.
  std::optional<Value> getObject(std::string_view key) const;
  // Conversions of what getObject gives. Bool: itself; Int/Real != 0; text "YES"/"true" (any case), else a
  // leading number != 0. Absent or any other kind: false.
  bool getBool(std::string_view key) const;
  // Bool 0/1; Int; Real truncated toward zero, saturating; text: blanks, sign, leading digits, saturating
  // ("12abc" is 12, "abc" 0). Absent or any other kind: 0.
  int64_t getInt(std::string_view key) const;
  // Bool 0/1; Int; Real; text: its leading number in the C locale ("2.5x" is 2.5), none 0. Otherwise 0.
  double getDouble(std::string_view key) const;
  // Bool "1"/"0"; Int in decimal; Real in its shortest exact form ("2", "2.5"); text itself. Otherwise nullopt.
  std::optional<std::string> getString(std::string_view key) const;
  // Strict: only a value of that kind.
  std::optional<Value::Array> getArray(std::string_view key) const;
  std::optional<Value::Dict> getDict(std::string_view key) const;
  std::optional<Value::Data> getData(std::string_view key) const;
  std::optional<Date> getDate(std::string_view key) const;

  // Committed before it returns, or with its DefaultsBatch (every call writes, even an unchanged value).
  void set(std::string_view key, Value value);
  // nullopt removes the key.
  void setObject(std::string_view key, std::optional<Value> value);
  // What an edit changed of a list: the positions of the elements it replaced or changed in place and, in
  // `onlyThese`, that it changed nothing else (the list's length and its other elements are as the last edit left
  // them), so that the store encodes only those elements again.
  struct ElementChanges {
    bool onlyThese = false;
    std::vector<size_t> positions;
  };
  // Changes the key's value where it is kept instead of replacing it, and commits the result as set() does, so a
  // large value of which little changed is not built again. `change` gets the value and `intact`: whether it is
  // still the value the last edit with the same `owner` left, nothing else having written, removed or reloaded the
  // key since. When it is not, the value given is empty (a Bool false) and `change` builds it whole. An edit of an
  // intact list may say which of its elements it changed (`changes`, empty and not onlyThese when given).
  using Change = std::function<void(Value& value, bool intact, ElementChanges& changes)>;
  void edit(std::string_view key, const void* owner, const Change& change);
  void setString(std::string_view key, std::optional<std::string> value);
  // Removing a key that holds nothing writes nothing.
  void remove(std::string_view key);
  // Writes are already committed (durable within a second), or held by a DefaultsBatch for a while. Writes again
  // the values of this domain the store refused; false while any of them is still refused.
  bool synchronize();
  // Committed writes of this domain object since it started on its backend.
  uint64_t writeCount() const;
  // Deletes every stored value of the named domain (registered values stay).
  void removePersistentDomain(std::string_view name);
  // Commits the held writes, writes again the values the store refused, and makes every write so far durable
  // against a power cut (the application calls it when it leaves the foreground or terminates).
  static void syncToDisk();
  // False when values will not outlive the process: the game should tell the player.
  bool isPersistent() const;

 private:
  explicit Defaults(std::string domain, std::shared_ptr<DefaultsBackend> backend);
  friend struct DefaultsRegistry;

  const Value* lookup(std::string_view key) const;  // with mutex_ held
  void ensureLoaded() const;                        // with mutex_ held
  void reset(std::shared_ptr<DefaultsBackend> backend);
  void forgetStored();
  void forgetEdit(std::string_view key);                             // with mutex_ held
  void noteWrite(const Result<void>& result, std::string_view key);  // with mutex_ held
  // With mutex_ held: writes again what the store refused before; true once nothing refused is left.
  bool writeRefused();

  const std::string domain_;
  mutable std::mutex mutex_;
  std::shared_ptr<DefaultsBackend> backend_;
  mutable bool loaded_ = false;
  mutable Value::Dict stored_;
  // The keys whose stored value an edit left, and the owner of that edit.
  std::map<std::string, const void*, std::less<>> editedBy_;
  Value::Dict registered_;
  uint64_t writes_ = 0;
  // The keys whose last write the store refused (their values, or their absence, live in memory only), and whether
  // the domain's removal was refused (everything it holds is then to be written again over an emptied domain).
  std::set<std::string, std::less<>> refused_;
  bool removalRefused_ = false;
  ElementChanges changes_;  // kept between edits for its list's memory
};

}  // namespace plat
