#pragma once
// Generic-password secrets (login tokens, sign-in details) kept apart from the defaults store, the way a phone
// keeps them in its keychain. An item is found by service and account, optionally within a group. Nothing
// here ever writes a secret's data to the log or the journal.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/core/Result.h"

namespace plat {

class SecretStore {
 public:
  enum class Status { Ok, NotFound, Failure };
  struct Item {
    std::string service, account;
    std::optional<std::string> group;
    std::string data;  // any bytes
    bool operator==(const Item&) const = default;
  };

  virtual ~SecretStore() = default;

  // Without a group, an item of any group matches (the one without a group first); with one, only that group.
  virtual Result<Item, Status> read(std::string_view service, std::string_view account,
                                    std::optional<std::string_view> group = {}) = 0;
  // Replaces the data of the item with the same service, account and group, else adds the item.
  virtual Status save(const Item& item) = 0;
  // Removes the items of this service and account in every group; NotFound when there were none.
  virtual Status remove(std::string_view service, std::string_view account) = 0;
  // Waits until what was saved and removed so far is kept as lastingly as this store keeps anything. False when it
  // is not (a full disk: it waits in memory to be written later), and a caller that must not lose it keeps its own
  // copy meanwhile.
  virtual bool finishWrites() { return true; }

  // The store the game uses. Until one is installed it is a MemorySecretStore, so tests never touch a file;
  // the executable installs an EncryptedFileSecretStore at start-up. A reference stays valid until the next
  // install().
  static SecretStore& shared();
  // nullptr puts back a fresh MemorySecretStore.
  static void install(std::shared_ptr<SecretStore> store);

  // Items by (service, account, group or "").
  using ItemMap = std::map<std::tuple<std::string, std::string, std::string>, Item>;
};

// In memory only: tests, and the default before the game installs its file store.
class MemorySecretStore : public SecretStore {
 public:
  Result<Item, Status> read(std::string_view service, std::string_view account,
                            std::optional<std::string_view> group = {}) override;
  Status save(const Item& item) override;
  Status remove(std::string_view service, std::string_view account) override;

 private:
  std::mutex mutex_;
  ItemMap items_;
};

// Every item in one file, sealed with AES-256-GCM under a random key kept in a separate file. Both files are
// owner-only (0600) and replaced atomically, so a crash mid-write leaves the old file whole. A secrets file
// that cannot be opened with the key (damaged, truncated, from another key) is moved aside as
// "<name>.damaged-YYYYMMDD-HHMMSS" and the store starts empty; a damaged key file is moved aside the same way
// and a new key made. A write the disk refuses (a full disk) is kept in memory and written again later
// (replaceFileSoon): the item counts as saved, and a run that ends with it unwritten says so. Needs no desktop
// keyring. Thread-safe.
class EncryptedFileSecretStore : public SecretStore {
 public:
  EncryptedFileSecretStore(std::filesystem::path file, std::filesystem::path keyFile);
  // <data>/secrets.bin with its key in <config>/secrets.key (plat::Paths).
  static std::shared_ptr<EncryptedFileSecretStore> openDefault();

  Result<Item, Status> read(std::string_view service, std::string_view account,
                            std::optional<std::string_view> group = {}) override;
  Status save(const Item& item) override;
  Status remove(std::string_view service, std::string_view account) override;
  // True once the sealed file and its key are on the disk.
  bool finishWrites() override;

  const std::filesystem::path& file() const { return file_; }
  // Where a damaged secrets file was moved at opening, if it was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
  // False when the files cannot be read, their folder cannot be made or no key can be had: items then stay as
  // they were loaded and save/remove report Failure, so a secret is never believed kept when it is not.
  bool isPersistent() const { return writable_; }

 private:
  void loadKey();
  void loadItems();
  Status persist(const ItemMap& items);  // with mutex_ held; the items become the file's content

  std::filesystem::path file_, keyFile_;
  std::optional<std::filesystem::path> movedAside_;
  std::mutex mutex_;
  ItemMap items_;
  std::string key_;  // 32 bytes; empty when no key could be made
  bool writable_ = true;
};

}  // namespace plat
