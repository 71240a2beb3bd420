#include "platform/services/SecretStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saving.h"
#include "support/PlatformTest.h"
#include "support/StoreChecks.h"
#include "support/TempDir.h"

using plat::EncryptedFileSecretStore;
using plat::MemorySecretStore;
using plat::SecretStore;
using Status = SecretStore::Status;

namespace {

std::string secretStoreContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void overwrite(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

unsigned modeOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

class SecretFilesTest : public testing_support::PlatformTest {
 public:
  std::filesystem::path file() const { return dir / "data" / "secrets.bin"; }
  std::filesystem::path keyFile() const { return dir / "config" / "secrets.key"; }
  // What the next launch of the game sees.
  std::shared_ptr<EncryptedFileSecretStore> open() {
    return std::make_shared<EncryptedFileSecretStore>(file(), keyFile());
  }

 protected:
  testing_support::TempDir dir;
};

// ---- the contract both stores keep ---------------------------------------------------------------------

struct StoreKind {
  const char* name;
  std::function<std::shared_ptr<SecretStore>(const std::filesystem::path& folder)> make;
};

class SecretStoreContract : public testing_support::PlatformTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    store = GetParam().make(dir.path());
  }
  testing_support::TempDir dir;
  std::shared_ptr<SecretStore> store;
};

TEST_P(SecretStoreContract, SavesUpdatesReadsAndRemoves) {
  EXPECT_EQ(store->read("svc", "user").error(), Status::NotFound);

  std::string binary("\0\xff token", 8);
  ASSERT_EQ(store->save({"svc", "user", std::nullopt, binary}), Status::Ok);
  auto read = store->read("svc", "user");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->data, binary);

  ASSERT_EQ(store->save({"svc", "user", std::nullopt, "second"}), Status::Ok);  // update, not a second item
  EXPECT_EQ(store->read("svc", "user")->data, "second");
  EXPECT_EQ(store->read("other", "user").error(), Status::NotFound);
  EXPECT_EQ(store->read("svc", "someone").error(), Status::NotFound);

  EXPECT_EQ(store->remove("svc", "user"), Status::Ok);
  EXPECT_EQ(store->read("svc", "user").error(), Status::NotFound);
  EXPECT_EQ(store->remove("svc", "user"), Status::NotFound);
}

TEST_P(SecretStoreContract, GroupsNarrowAReadOnlyWhenAsked) {
  ASSERT_EQ(store->save({"svc", "user", "team", "grouped"}), Status::Ok);
  EXPECT_EQ(store->read("svc", "user")->data, "grouped");  // no group asked: any group matches
  EXPECT_EQ(store->read("svc", "user", "team")->data, "grouped");
  EXPECT_EQ(store->read("svc", "user", "elsewhere").error(), Status::NotFound);

  ASSERT_EQ(store->save({"svc", "user", std::nullopt, "plain"}), Status::Ok);
  EXPECT_EQ(store->read("svc", "user")->data, "plain");  // the item without a group comes first

  EXPECT_EQ(store->remove("svc", "user"), Status::Ok);  // every group goes
  EXPECT_EQ(store->read("svc", "user", "team").error(), Status::NotFound);
}

INSTANTIATE_TEST_SUITE_P(Stores, SecretStoreContract,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](const auto&) { return std::make_shared<MemorySecretStore>(); }},
                                           StoreKind{"EncryptedFile",
                                                     [](const std::filesystem::path& folder) {
                                                       return std::make_shared<EncryptedFileSecretStore>(
                                                           folder / "secrets.bin", folder / "secrets.key");
                                                     }}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- the encrypted file --------------------------------------------------------------------------------

TEST_F(SecretFilesTest, ItemsOutliveTheProcessSealedAndOwnerOnly) {
  ASSERT_EQ(open()->save({"com.budhaven.game", "kFBToken", std::nullopt, "EAAB-very-secret"}), Status::Ok);
  ASSERT_EQ(open()->save({"com.budhaven.game", "userEmail", "team", "me@example.org"}), Status::Ok);

  auto reopened = open();
  EXPECT_EQ(reopened->read("com.budhaven.game", "kFBToken")->data, "EAAB-very-secret");
  EXPECT_EQ(reopened->read("com.budhaven.game", "userEmail", "team")->data, "me@example.org");
  EXPECT_FALSE(reopened->movedAside());

  EXPECT_EQ(secretStoreContents(file()).find("very-secret"), std::string::npos);
  EXPECT_EQ(secretStoreContents(file()).find("kFBToken"), std::string::npos);
  EXPECT_EQ(modeOf(file()), 0600u);
  EXPECT_EQ(modeOf(keyFile()), 0600u);
}

TEST_F(SecretFilesTest, AKeyFileOthersCanReadIsNarrowed) {
  open()->save({"s", "a", std::nullopt, "x"});
  drain();  // the files reach the disk on the next turn
  std::filesystem::permissions(keyFile(), std::filesystem::perms::others_read, std::filesystem::perm_options::add);
  plat::LogCapture log;
  EXPECT_EQ(open()->read("s", "a")->data, "x");
  EXPECT_EQ(modeOf(keyFile()), 0600u);
  EXPECT_TRUE(log.contains("owner's only"));
}

TEST_F(SecretFilesTest, AnUnusableFileIsMovedAsideAndAnEmptyStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(SecretFilesTest&)> spoil;
    const char* reason = nullptr;  // what the log says of it, when it says more than that it does not open
  };
  const std::vector<Case> cases{
      {"garbage", [](SecretFilesTest& t) { overwrite(t.file(), "not a secrets file at all"); }},
      {"truncated", [](SecretFilesTest& t) { overwrite(t.file(), secretStoreContents(t.file()).substr(0, 20)); }},
      {"one byte flipped",
       [](SecretFilesTest& t) {
         std::string bytes = secretStoreContents(t.file());
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
         overwrite(t.file(), bytes);
       }},
      {"key lost", [](SecretFilesTest& t) { std::filesystem::remove(t.keyFile()); }},
      {"key damaged", [](SecretFilesTest& t) { overwrite(t.keyFile(), "short"); }},
      // Read through a link, the secrets would be a file outside the data folder.
      {"a link to a copy elsewhere",
       [](SecretFilesTest& t) {
         const auto elsewhere = t.file().parent_path().parent_path() / "elsewhere.bin";
         std::filesystem::rename(t.file(), elsewhere);
         std::filesystem::create_symlink(elsewhere, t.file());
       },
       "(it is a symbolic link)"},
      {"a folder",
       [](SecretFilesTest& t) {
         std::filesystem::remove(t.file());
         std::filesystem::create_directory(t.file());
       },
       "(it is a folder)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir / "data");
    std::filesystem::remove_all(dir / "config");
    ASSERT_EQ(open()->save({"s", "token", std::nullopt, "secret-value"}), Status::Ok);
    drain();
    c.spoil(*this);

    plat::LogCapture log;
    auto store = open();
    ASSERT_TRUE(store->movedAside());
    EXPECT_TRUE(std::filesystem::exists(*store->movedAside()));
    EXPECT_NE(store->movedAside()->filename().string().find("secrets.bin.damaged-"), std::string::npos);
    EXPECT_TRUE(log.contains("moved to"));
    if (c.reason) {
      EXPECT_TRUE(log.contains(c.reason));
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.message.find("secret-value"), std::string::npos);

    EXPECT_EQ(store->read("s", "token").error(), Status::NotFound);
    ASSERT_EQ(store->save({"s", "token", std::nullopt, "fresh"}), Status::Ok);
    EXPECT_EQ(open()->read("s", "token")->data, "fresh");
  }
}

TEST_F(SecretFilesTest, AStoreThatCannotWriteRefusesInsteadOfPretending) {
  // The key's folder is a file, so no key can be kept: saving must say so.
  std::filesystem::create_directories(dir.path());
  overwrite(dir / "config", "in the way");
  plat::LogCapture log;
  auto store = open();
  EXPECT_FALSE(store->isPersistent());
  EXPECT_EQ(store->save({"s", "a", std::nullopt, "x"}), Status::Failure);
  EXPECT_EQ(store->read("s", "a").error(), Status::NotFound);
}

// The file sealed with the key never reaches the disk before the key. A disk refuses a new key, at once or at its
// flush, then takes writes again: a crash at any moment (a copy of the folders as they stand after each turn) leaves
// secrets the next start opens, never a sealed file without its key, set aside as damaged with every sign-in item.
TEST_F(SecretFilesTest, TheSealedFileNeverReachesTheDiskBeforeItsKey) {
  using testing_support::FillingDisk;
  namespace fs = std::filesystem;
  for (const bool atFlush : {false, true}) {
    SCOPED_TRACE(atFlush ? "the key refused at its flush" : "the key refused at once");
    const auto run = dir / (atFlush ? "at flush" : "at once");
    std::vector<fs::path> crashes;
    const auto turns = [&] {
      for (int turn = 0; turn < 4; ++turn) {
        plat::RunLoop::main().runTurn();
        const fs::path copy = run / ("crash " + std::to_string(crashes.size()));
        for (const char* folder : {"data", "config"}) {
          fs::create_directories(copy / folder);
          if (fs::exists(run / folder)) fs::copy(run / folder, copy / folder, fs::copy_options::recursive);
        }
        crashes.push_back(copy);
      }
    };
    plat::LogCapture log;  // the refusal is logged, as it should be
    FillingDisk::setFull(!atFlush);
    auto store =
        std::make_shared<EncryptedFileSecretStore>(run / "data" / "secrets.bin", run / "config" / "secrets.key");
    FillingDisk::setFull(true);
    turns();
    FillingDisk::setFull(false);
    ASSERT_EQ(store->save({"com.budhaven.game", "kFBToken", std::nullopt, "signed in"}), Status::Ok);
    turns();
    const std::string scores = "{}";
    plat::replaceFileSoon(run / "scores.json", plat::BytesView(reinterpret_cast<const uint8_t*>(scores.data()), 2),
                          "scores");  // a write that goes through
    turns();
    EXPECT_TRUE(plat::Saving::state().saving);
    for (const fs::path& copy : crashes) {
      SCOPED_TRACE(copy.filename());
      EncryptedFileSecretStore reopened(copy / "data" / "secrets.bin", copy / "config" / "secrets.key");
      EXPECT_FALSE(reopened.movedAside());
    }
    EncryptedFileSecretStore last(crashes.back() / "data" / "secrets.bin", crashes.back() / "config" / "secrets.key");
    const auto item = last.read("com.budhaven.game", "kFBToken");
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(item->data, "signed in");
  }
}

TEST_F(SecretFilesTest, SharedIsMemoryUntilAStoreIsInstalled) {
  SecretStore::install(nullptr);
  ASSERT_EQ(SecretStore::shared().save({"s", "a", std::nullopt, "x"}), Status::Ok);
  EXPECT_FALSE(std::filesystem::exists(file()));

  SecretStore::install(open());
  EXPECT_EQ(SecretStore::shared().read("s", "a").error(), Status::NotFound);
  ASSERT_EQ(SecretStore::shared().save({"s", "a", std::nullopt, "y"}), Status::Ok);
  drain();
  EXPECT_TRUE(std::filesystem::exists(file()));
  SecretStore::install(nullptr);
  EXPECT_EQ(SecretStore::shared().read("s", "a").error(), Status::NotFound);
}

}  // namespace
