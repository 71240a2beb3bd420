#include "platform/services/SecretStore.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/core/Saving.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/net/Crypto.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

using Status = SecretStore::Status;
using Item = SecretStore::Item;
using ItemMap = SecretStore::ItemMap;

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// A file this large was not written by us: refuse to decrypt it into memory.
constexpr size_t kSecretStoreMaxFileBytes = 16u << 20;
constexpr size_t kMaxKeyFileBytes = 4096;
// File layout: magic, format version, nonce, ciphertext, tag. Magic and version are authenticated too.
constexpr char kMagic[] = {'B', 'H', 'S', 'E', 'C', 'R', 'E', 'T', 1};
constexpr size_t kHeaderBytes = sizeof kMagic;

// ---- items ----------------------------------------------------------------------------------------------

ItemMap::key_type keyOf(std::string_view service, std::string_view account, std::string_view group) {
  return {std::string(service), std::string(account), std::string(group)};
}

Result<Item, Status> findItem(const ItemMap& items, std::string_view service, std::string_view account,
                              std::optional<std::string_view> group) {
  if (group) {
    auto it = items.find(keyOf(service, account, *group));
    if (it == items.end()) return Status::NotFound;
    return it->second;
  }
  // The map is sorted, so the item without a group ("" sorts first) wins over the grouped ones.
  auto it = items.lower_bound(keyOf(service, account, ""));
  if (it == items.end() || std::get<0>(it->first) != service || std::get<1>(it->first) != account) {
    return Status::NotFound;
  }
  return it->second;
}

// True when something changed.
bool saveItem(ItemMap& items, const Item& item) {
  auto key = keyOf(item.service, item.account, item.group.value_or(""));
  auto it = items.find(key);
  if (it != items.end() && it->second == item) return false;
  items[key] = item;
  return true;
}

bool removeItems(ItemMap& items, std::string_view service, std::string_view account) {
  bool removed = false;
  for (auto it = items.lower_bound(keyOf(service, account, "")); it != items.end();) {
    if (std::get<0>(it->first) != service || std::get<1>(it->first) != account) break;
    it = items.erase(it);
    removed = true;
  }
  return removed;
}

// ---- encoding -------------------------------------------------------------------------------------------

Bytes encodeItems(const ItemMap& items) {
  Value::Array list;
  for (const auto& [key, item] : items) {
    Value::Dict entry{{"service", item.service},
                      {"account", item.account},
                      {"data", Value::Data(item.data.begin(), item.data.end())}};
    if (item.group) entry["group"] = *item.group;
    list.emplace_back(std::move(entry));
  }
  return plist::toBinary(Value(std::move(list)));
}

// Only a list of well-formed entries is accepted: anything else means the file is not ours.
std::optional<ItemMap> decodeItems(BytesView bytes) {
  auto parsed = plist::parse(bytes);
  if (!parsed) return std::nullopt;
  const auto* list = parsed->getIf<Value::Array>();
  if (!list) return std::nullopt;
  ItemMap items;
  for (const Value& entry : *list) {
    const auto* service = entry.find("service");
    const auto* account = entry.find("account");
    const auto* data = entry.find("data");
    const auto* group = entry.find("group");
    if (!service || !service->is<std::string>() || !account || !account->is<std::string>() || !data ||
        !data->is<Value::Data>() || (group && !group->is<std::string>())) {
      return std::nullopt;
    }
    const auto& secret = *data->getIf<Value::Data>();
    Item item{*service->getIf<std::string>(), *account->getIf<std::string>(),
              group ? std::optional<std::string>(*group->getIf<std::string>()) : std::nullopt,
              std::string(secret.begin(), secret.end())};
    saveItem(items, item);
  }
  return items;
}

// ---- AES-256-GCM ----------------------------------------------------------------------------------------

struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  CipherContext() = default;
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
};

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::optional<Bytes> seal(const std::string& key, BytesView plain) {
  if (key.size() != kKeyBytes || plain.size() > kSecretStoreMaxFileBytes) return std::nullopt;
  Bytes out(kHeaderBytes + kNonceBytes + plain.size() + kTagBytes);
  std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
  unsigned char* nonce = out.data() + kHeaderBytes;
  unsigned char* cipher = nonce + kNonceBytes;
  auto fresh = crypto::randomBytes(kNonceBytes);
  if (!fresh) return std::nullopt;
  std::copy(fresh->begin(), fresh->end(), nonce);

  CipherContext c;
  int len = 0;
  if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
      EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, bytesOf(key), nonce) != 1 ||
      EVP_EncryptUpdate(c.ctx, nullptr, &len, out.data(), static_cast<int>(kHeaderBytes)) != 1 ||
      EVP_EncryptUpdate(c.ctx, cipher, &len, plain.data(), static_cast<int>(plain.size())) != 1 ||
      static_cast<size_t>(len) != plain.size() || EVP_EncryptFinal_ex(c.ctx, cipher + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), cipher + plain.size()) != 1) {
    return std::nullopt;
  }
  return out;
}

// nullopt unless the file is ours, sealed with this key and untouched.
std::optional<Bytes> unseal(const std::string& key, BytesView sealed) {
  if (key.size() != kKeyBytes || sealed.size() < kHeaderBytes + kNonceBytes + kTagBytes) return std::nullopt;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), sealed.begin())) return std::nullopt;
  const unsigned char* nonce = sealed.data() + kHeaderBytes;
  const unsigned char* cipher = nonce + kNonceBytes;
  size_t cipherBytes = sealed.size() - kHeaderBytes - kNonceBytes - kTagBytes;
  Bytes tag(cipher + cipherBytes, cipher + cipherBytes + kTagBytes);
  Bytes plain(cipherBytes);

  CipherContext c;
  int len = 0;
  if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceBytes), nullptr) != 1 ||
      EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, bytesOf(key), nonce) != 1 ||
      EVP_DecryptUpdate(c.ctx, nullptr, &len, sealed.data(), static_cast<int>(kHeaderBytes)) != 1 ||
      EVP_DecryptUpdate(c.ctx, plain.data(), &len, cipher, static_cast<int>(cipherBytes)) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1) {
    return std::nullopt;
  }
  int tail = 0;
  if (EVP_DecryptFinal_ex(c.ctx, plain.data() + len, &tail) != 1) return std::nullopt;  // tag mismatch
  return plain;
}

// ---- files ----------------------------------------------------------------------------------------------

// The new place, or nullopt when the file could not be moved.
std::optional<fs::path> moveDamagedAside(const fs::path& file) {
  auto aside = moveAside(file, "damaged");
  if (!aside) return std::nullopt;
  return *aside;
}

// Folders we create for secrets are the owner's alone.
bool ensureFolder(const fs::path& file) {
  fs::path folder = file.parent_path();
  if (folder.empty()) return true;
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  if (!fs::create_directories(folder, ec) && ec) return false;
  fs::permissions(folder, fs::perms::owner_all, ec);
  return true;
}

// A file that others can read is narrowed to the owner, loudly.
void narrowPermissions(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (ec) return;
  auto others = fs::perms::group_all | fs::perms::others_all;
  if ((status.permissions() & others) == fs::perms::none) return;
  fs::permissions(file, kOwnerOnly, ec);
  logWarning("secrets: " + file.string() + " was readable by others; it is now the owner's only" +
             (ec ? " (failed: " + ec.message() + ")" : std::string()));
}

std::mutex sharedMutex;
std::shared_ptr<SecretStore>& sharedSlot() {
  static std::shared_ptr<SecretStore> store = std::make_shared<MemorySecretStore>();
  return store;
}

}  // namespace

// ---- SecretStore ----------------------------------------------------------------------------------------

SecretStore& SecretStore::shared() {
  std::lock_guard lock(sharedMutex);
  return *sharedSlot();
}

void SecretStore::install(std::shared_ptr<SecretStore> store) {
  std::lock_guard lock(sharedMutex);
  sharedSlot() = store ? std::move(store) : std::make_shared<MemorySecretStore>();
}

// ---- MemorySecretStore ----------------------------------------------------------------------------------

Result<Item, Status> MemorySecretStore::read(std::string_view service, std::string_view account,
                                             std::optional<std::string_view> group) {
  std::lock_guard lock(mutex_);
  return findItem(items_, service, account, group);
}

Status MemorySecretStore::save(const Item& item) {
  std::lock_guard lock(mutex_);
  saveItem(items_, item);
  return Status::Ok;
}

Status MemorySecretStore::remove(std::string_view service, std::string_view account) {
  std::lock_guard lock(mutex_);
  return removeItems(items_, service, account) ? Status::Ok : Status::NotFound;
}

// ---- EncryptedFileSecretStore ---------------------------------------------------------------------------

EncryptedFileSecretStore::EncryptedFileSecretStore(fs::path file, fs::path keyFile)
    : file_(std::move(file)), keyFile_(std::move(keyFile)) {
  Saving::describe(file_, "the sign-in secrets");
  Saving::describe(keyFile_, "the key that opens the sign-in secrets");
  loadKey();
  if (writable_) loadItems();
}

std::shared_ptr<EncryptedFileSecretStore> EncryptedFileSecretStore::openDefault() {
  const auto& paths = Paths::get();
  return std::make_shared<EncryptedFileSecretStore>(paths.data / "secrets.bin", paths.config / "secrets.key");
}

void EncryptedFileSecretStore::loadKey() {
  finishFileWrites();  // another store of these files may have written them moments ago
  // What a run killed while it wrote them left beside them, a copy of a key among it. Another run, on another data
  // folder, writes the key only when there is none, making one as this run would.
  removeStagedCopies(keyFile_);
  removeStagedCopies(file_);
  std::error_code ec;
  if (fs::exists(keyFile_, ec)) {
    auto bytes = readFile(keyFile_, kMaxKeyFileBytes);
    if (!bytes) {
      // Unreadable is not damaged: leave both files alone rather than lose the secrets behind them.
      writable_ = false;
      logError("secrets: cannot read the key " + keyFile_.string() + " (" + bytes.error().message +
               "); secrets are unavailable this session");
      return;
    }
    std::string text(bytes->begin(), bytes->end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (auto key = text::unbase64(text); key && key->size() == kKeyBytes) {
      key_.assign(key->begin(), key->end());
      narrowPermissions(keyFile_);
      return;
    }
    auto aside = moveDamagedAside(keyFile_);
    if (!aside) {
      writable_ = false;
      logError("secrets: the key " + keyFile_.string() + " is damaged and cannot be moved aside");
      return;
    }
    logError("secrets: the key " + keyFile_.string() + " was damaged; it was moved to " + aside->filename().string() +
             " and a new key is made");
  }

  auto fresh = crypto::randomBytes(kKeyBytes);
  if (!fresh) {
    writable_ = false;
    logError("secrets: no random bytes for a key; secrets are unavailable this session");
    return;
  }
  if (!ensureFolder(keyFile_)) {
    writable_ = false;
    logError("secrets: cannot create the folder of " + keyFile_.string() + "; secrets are unavailable this session");
    return;
  }
  // A key the disk refuses stays in use, kept to be written again as refused secrets are (replaceFileSoon).
  std::string encoded = text::base64(*fresh) + "\n";
  replaceFileSoon(keyFile_, BytesView(bytesOf(encoded), encoded.size()), "secrets", kOwnerOnly);
  key_.assign(fresh->begin(), fresh->end());
}

void EncryptedFileSecretStore::loadItems() {
  std::error_code ec;
  if (!nameTaken(file_)) return;
  std::optional<Bytes> plain;
  std::string why;
  if (auto irregular = notARegularFile(file_)) {
    // Secrets read through a link would be someone else's file; written through one, they would leave the folder.
    why = *irregular;
  } else if (auto size = fs::file_size(file_, ec); !ec && size > kSecretStoreMaxFileBytes) {
    why = "it is too large";
  } else {
    auto bytes = readFile(file_, kSecretStoreMaxFileBytes, Links::Refuse);
    if (!bytes) {
      writable_ = false;
      logError("secrets: cannot read " + file_.string() + " (" + bytes.error().message +
               "); secrets are unavailable this session");
      return;
    }
    plain = unseal(key_, *bytes);
    if (!plain) why = "it does not open with the key";
  }
  if (plain) {
    if (auto items = decodeItems(*plain)) {
      items_ = std::move(*items);
      narrowPermissions(file_);
      return;
    }
    why = "its content is malformed";
  }
  movedAside_ = moveDamagedAside(file_);
  if (!movedAside_) {
    writable_ = false;
    logError("secrets: " + file_.string() + " is unusable (" + why + ") and cannot be moved aside");
    return;
  }
  logError("secrets: " + file_.string() + " was unusable (" + why + "); it was moved to " +
           movedAside_->filename().string() + " and an empty store was started");
}

Status EncryptedFileSecretStore::persist(const ItemMap& items) {
  if (!writable_) return Status::Failure;
  auto sealed = seal(key_, encodeItems(items));
  if (!sealed) {
    logError("secrets: cannot encrypt the store");
    return Status::Failure;
  }
  if (!ensureFolder(file_)) {
    logError("secrets: cannot create the folder of " + file_.string());
    return Status::Failure;
  }
  // A disk that refuses it gets it again later; never before the key it is sealed with, without which it is lost.
  replaceFileSoon(file_, *sealed, "secrets", kOwnerOnly, keyFile_);
  return Status::Ok;
}

Result<Item, Status> EncryptedFileSecretStore::read(std::string_view service, std::string_view account,
                                                    std::optional<std::string_view> group) {
  std::lock_guard lock(mutex_);
  return findItem(items_, service, account, group);
}

Status EncryptedFileSecretStore::save(const Item& item) {
  std::lock_guard lock(mutex_);
  ItemMap next = items_;
  if (!saveItem(next, item)) return writable_ ? Status::Ok : Status::Failure;
  Status status = persist(next);
  if (status == Status::Ok) items_ = std::move(next);
  return status;
}

Status EncryptedFileSecretStore::remove(std::string_view service, std::string_view account) {
  std::lock_guard lock(mutex_);
  ItemMap next = items_;
  if (!removeItems(next, service, account)) return Status::NotFound;
  Status status = persist(next);
  if (status == Status::Ok) items_ = std::move(next);
  return status;
}

bool EncryptedFileSecretStore::finishWrites() {
  if (!writable_) return false;
  finishFileWrites();
  const auto unwritten = Saving::unwritten();
  return std::none_of(unwritten.begin(), unwritten.end(),
                      [&](const Saving::Unwritten& each) { return each.file == file_ || each.file == keyFile_; });
}

}  // namespace plat
