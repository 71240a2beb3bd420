#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "platform/services/AnalyticsKeys.h"
#include "platform/services/SecretStore.h"
#include "platform/services/ServicesTesting.h"
#include "profile/BHProfile.h"
#include "profile/BHRemoteProfileStorage.h"
#include "profile/BHUserProfileStorage.h"
#include "support/GameTest.h"
#include "support/StoreChecks.h"
#include "support/TempDir.h"

namespace {

using Dict = ProfileValue::Dict;
using Array = ProfileValue::Array;

class UserStorageTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    plat::Defaults::installBackend(backend);
    plat::SecretStore::install(secrets);
  }
  void TearDown() override {
    plat::SecretStore::install(nullptr);
    GameTest::TearDown();
  }

  // What is really stored, registered values aside.
  Dict stored() const { return backend->load(plat::Defaults::standard().domain()); }
  std::set<std::string> storedKeys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : stored()) keys.insert(key);
    return keys;
  }
  std::optional<ProfileValue> storedValue(std::string_view key) const {
    Dict all = stored();
    auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
  }
  void storeDirectly(std::string_view key, ProfileValue value) {
    plat::Defaults::standard().set(key, std::move(value));
  }

  // The local store holds `local` under `key`, then a server copy holding `server` under it is merged.
  ProfileValue merged(std::string_view key, std::optional<ProfileValue> local, ProfileValue server) {
    if (local) storeDirectly(key, *local);
    BHUserProfileStorage storage(Dict{{std::string(key), std::move(server)}});
    return storage.objectForKey(key).value_or(ProfileValue("<absent>"));
  }

  std::shared_ptr<plat::MemoryDefaultsBackend> backend = std::make_shared<plat::MemoryDefaultsBackend>();
  std::shared_ptr<plat::MemorySecretStore> secrets = std::make_shared<plat::MemorySecretStore>();
};

Dict pot(std::string seed) { return Dict{{"seed", std::move(seed)}}; }
Dict device(int type, std::string tag) { return Dict{{"device_type", type}, {"tag", std::move(tag)}}; }

// ---- fresh store and identity --------------------------------------------------------------------------

TEST_F(UserStorageTest, AFreshStoreReadsTheRegisteredValuesWithoutStoringThem) {
  BHUserProfileStorage storage;
  EXPECT_EQ(storage.integerForKey("kCash"), 350);
  EXPECT_EQ(storage.integerForKey("kHigh"), 50);
  EXPECT_EQ(storage.integerForKey("kWeed"), 7);
  EXPECT_TRUE(storage.boolForKey("kNewGame"));
  EXPECT_TRUE(storage.boolForKey("kSoundsEnabled"));
  EXPECT_TRUE(storage.boolForKey("kMusicEnabled"));
  EXPECT_EQ(storage.stringForKey("kCurrentRoom"), "weed_room");
  EXPECT_EQ(storage.stringForKey("kVibroEnabled"), "off");
  EXPECT_EQ(storage.objectForKey("kStock"), ProfileValue(Dict{{"watering_small", 99}}));
  EXPECT_EQ(storage.objectForKey("kLevel"), std::nullopt);
  EXPECT_EQ(storage.integerForKey("kLevel"), 0);

  for (const auto& [key, value] : BHUserProfileStorage::registeredDefaults()) {
    EXPECT_FALSE(storedValue(key)) << key;
  }
}

TEST_F(UserStorageTest, TheFirstRunMakesAGameIdThatLaterRunsKeepAndResetReplaces) {
  BHUserProfileStorage first;
  auto id = first.stringForKey("kGameId");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->size(), 36u);
  EXPECT_TRUE(plat::Uuid::parse(*id));
  EXPECT_EQ(*id, plat::Uuid::parse(*id)->string()) << "lower case";
  EXPECT_EQ(first.doubleForKey("kCreateDate"), clock().now().sinceEpoch);

  clock().advance(100);
  BHUserProfileStorage second;
  EXPECT_EQ(second.stringForKey("kGameId"), id);
  EXPECT_EQ(second.doubleForKey("kCreateDate"), clock().now().sinceEpoch - 100);

  second.reset();
  EXPECT_NE(second.stringForKey("kGameId"), id);
  EXPECT_EQ(second.stringForKey("kGameId")->size(), 36u);
  EXPECT_EQ(second.doubleForKey("kCreateDate"), clock().now().sinceEpoch);
}

TEST_F(UserStorageTest, AGameIdThatIsNoTextIsReplaced) {
  for (ProfileValue bad : {ProfileValue(42), ProfileValue("")}) {
    storeDirectly("kGameId", bad);
    BHUserProfileStorage storage;
    EXPECT_EQ(storage.stringForKey("kGameId").value_or("").size(), 36u) << bad.debugDescription();
  }
}

// ---- setters and getters -------------------------------------------------------------------------------

TEST_F(UserStorageTest, TheLevelIsNeverLoweredBelowTheOwnProfilesLevel) {
  // The player's profile reaches the service stand-ins, which write into a data folder.
  testing_support::TempDir dataDir;
  plat::Paths::configure(dataDir.path());
  plat::services::resetForTesting();
  BHUserProfileStorage storage;
  storeDirectly("kLevel", 12);
  ASSERT_EQ(rawValue(BHProfile::user()->level()), 12);
  struct Case {
    const char* key;
    int64_t value;
    bool written;
  };
  for (const auto& c : std::vector<Case>{{"kLevel", 11, false},
                                         {"kLevel", 0, false},
                                         {"kLevel", 12, true},
                                         {"kLevel", 13, true},
                                         {"kLevel", 100, true},
                                         {"kCash", 5, true}}) {
    storeDirectly(c.key, -7);
    storage.setInteger(c.value, c.key);
    EXPECT_EQ(storage.integerForKey(c.key), c.written ? c.value : -7) << c.key << " " << c.value;
  }

  storage.setObject(ProfileValue(3), "kLevel");  // the object path is not guarded
  EXPECT_EQ(storage.integerForKey("kLevel"), 3);

  BHProfile::resetShared();  // no own profile yet
  storage.setInteger(1, "kLevel");
  EXPECT_EQ(storage.integerForKey("kLevel"), 1);
}

TEST_F(UserStorageTest, RemovingAValueLetsTheRegisteredOneShowThrough) {
  BHUserProfileStorage storage;
  storage.setString("basement", "kCurrentRoom");
  EXPECT_EQ(storage.stringForKey("kCurrentRoom"), "basement");
  storage.setString(std::nullopt, "kCurrentRoom");
  EXPECT_EQ(storage.stringForKey("kCurrentRoom"), "weed_room");
  EXPECT_FALSE(storedValue("kCurrentRoom"));

  storage.setObject(ProfileValue(1), "kCash");
  storage.setObject(std::nullopt, "kCash");
  EXPECT_EQ(storage.integerForKey("kCash"), 350);
}

TEST_F(UserStorageTest, GettersConvertAsTheDefaultsStoreDoes) {
  BHUserProfileStorage storage;
  storage.setInteger(-1, "a");
  storage.setString("12", "b");
  storage.setString("twelve", "c");
  storage.setDouble(2.5, "d");
  storage.setBool(true, "e");
  EXPECT_EQ(storage.doubleForKey("a"), -1.0);
  EXPECT_EQ(storage.stringForKey("a"), "-1");
  EXPECT_EQ(storage.integerForKey("b"), 12);
  EXPECT_EQ(storage.integerForKey("c"), 0);
  EXPECT_EQ(storage.stringForKey("d"), "2.5");
  EXPECT_EQ(storage.integerForKey("e"), 1);
  storage.setObject(ProfileValue(Array{}), "f");
  EXPECT_EQ(storage.stringForKey("f"), std::nullopt);
  EXPECT_EQ(storage.stringForKey("missing"), std::nullopt);
  EXPECT_FALSE(storage.boolForKey("missing"));
}

TEST_F(UserStorageTest, EveryWriteIsCommittedBeforeTheSetterReturns) {
  BHUserProfileStorage storage;
  storage.setInteger(5, "kCash");
  EXPECT_EQ(storedValue("kCash"), ProfileValue(5));
  storage.setObject(ProfileValue(Array{"x"}), "kItems");
  EXPECT_EQ(storedValue("kItems"), ProfileValue(Array{"x"}));
}

// ---- server merge --------------------------------------------------------------------------------------

TEST_F(UserStorageTest, PotsTakeTheServersLengthAndFillEmptyServerPotsFromTheLocalList) {
  Array local;
  for (int i = 0; i < 12; ++i) local.push_back(pot("local" + std::to_string(i)));
  EXPECT_EQ(merged("kWeedPots", local, Array{pot("s0"), Dict{}, pot("s2")}),
            ProfileValue(Array{pot("s0"), pot("local1"), pot("s2")}));

  // A position the local list does not reach keeps the server's (empty) pot rather than failing.
  EXPECT_EQ(merged("kBasementWeedPots", Array{pot("l0")}, Array{Dict{}, Dict{}}),
            ProfileValue(Array{pot("l0"), Dict{}}));
}

TEST_F(UserStorageTest, RacksKeepTheLocalMinersWhenThereAreAtLeastAsMany) {
  Dict serverRack{{"rack_state", 2},       {"is_producing", true},           {"rack_type", 1},
                  {"ad_was_shown", false}, {"production_start_date", 1.5e9}, {"miners_count", 2},
                  {"extra", "dropped"}};
  Dict keptFields = serverRack;
  keptFields.erase("extra");
  auto withMiners = [](Dict rack, std::optional<int> miners) {
    if (miners)
      rack["miners_count"] = *miners;
    else
      rack.erase("miners_count");
    return rack;
  };
  struct Case {
    const char* what;
    std::optional<ProfileValue> local;
    Dict server;
    ProfileValue expected;
  };
  const std::vector<Case> cases{
      {"more local miners", Array{Dict{{"miners_count", 3}}}, serverRack, Array{withMiners(keptFields, 3)}},
      {"as many", Array{Dict{{"miners_count", 2}}}, serverRack, Array{withMiners(keptFields, 2)}},
      {"fewer local miners", Array{Dict{{"miners_count", 1}}}, serverRack, Array{serverRack}},
      {"no local rack there", Array{}, serverRack, Array{serverRack}},
      {"no local list", std::nullopt, serverRack, Array{serverRack}},
      {"local count missing", Array{Dict{}}, serverRack, Array{serverRack}},
      {"server count missing", Array{Dict{{"miners_count", 1}}}, withMiners(serverRack, std::nullopt),
       Array{withMiners(keptFields, 1)}},
      {"both missing", Array{Dict{}}, Dict{{"rack_type", 4}}, Array{Dict{{"rack_type", 4}, {"miners_count", 0}}}},
  };
  for (const auto& c : cases) {
    plat::Defaults::standard().remove("kRacks");
    EXPECT_EQ(merged("kRacks", c.local, Array{c.server}), c.expected) << c.what;
  }
}

TEST_F(UserStorageTest, DevicesKeepOneDevicePerTypeLocalFirst) {
  ProfileValue result = merged("kDevices", Array{device(1, "local"), device(2, "local")},
                               Array{device(2, "server"), device(3, "server")});
  EXPECT_EQ(result, ProfileValue(Array{device(2, "local"), device(3, "server")}));

  // Merging the same copy again changes nothing: the list no longer grows.
  BHUserProfileStorage again(Dict{{"kDevices", Array{device(2, "server"), device(3, "server")}}});
  EXPECT_EQ(again.objectForKey("kDevices"), result);
}

TEST_F(UserStorageTest, ServerDevicesWithoutAnIntegerTypeAreDropped) {
  Dict untyped{{"tag", "x"}};
  Dict textType{{"device_type", "2"}};
  EXPECT_EQ(merged("kDevices", Array{device(2, "local")}, Array{untyped, device(3, "server"), textType}),
            ProfileValue(Array{device(3, "server")}));

  // With no usable device at all, the server copy says nothing about devices: the local list stays.
  EXPECT_EQ(merged("kDevices", Array{device(2, "local")}, Array{untyped}), ProfileValue(Array{device(2, "local")}));
}

TEST_F(UserStorageTest, ListMergesLeaveTheLocalValueForEmptyOrMistypedServerValues) {
  for (const char* key : {"kDevices", "kWeedPots", "kRacks"}) {
    for (const ProfileValue& server : {ProfileValue(Array{}), ProfileValue("junk"), ProfileValue(Array{Dict{}, 3})}) {
      plat::Defaults::standard().set(key, Array{pot("local")});
      EXPECT_EQ(merged(key, std::nullopt, server), ProfileValue(Array{pot("local")}))
          << key << " " << server.debugDescription();
    }
  }
  EXPECT_EQ(merged("kTrophys", Dict{{"a", 1}}, Dict{}), ProfileValue(Dict{{"a", 1}}));
  EXPECT_EQ(merged("kTrophys", Dict{{"a", 1}}, 5), ProfileValue(Dict{{"a", 1}}));
}

TEST_F(UserStorageTest, TrophiesTakeTheServersTrophiesAtTheHigherLevel) {
  EXPECT_EQ(merged("kTrophys", Dict{{"A", 3}, {"C", 2}, {"D", 9}}, Dict{{"A", 1}, {"B", 4}, {"D", "high"}, {"E", 0}}),
            ProfileValue(Dict{{"A", 3}, {"B", 4}, {"E", 0}}));
}

TEST_F(UserStorageTest, OtherDictionariesAndStringListsAreUnitedAndAnythingElseIsTaken) {
  EXPECT_EQ(merged("kStock", Dict{{"a", 1}, {"b", 2}}, Dict{{"b", 5}, {"c", 6}}),
            ProfileValue(Dict{{"a", 1}, {"b", 5}, {"c", 6}}));
  EXPECT_EQ(merged("kScrollPosition", ProfileValue("not a dictionary"), Dict{{"weed_room", 0.5}}),
            ProfileValue(Dict{{"weed_room", 0.5}}));

  ProfileValue items = merged("kItems", Array{"Y", "Z"}, Array{"X", "Y"});
  std::multiset<std::string> names;
  for (const auto& v : *items.getIf<Array>()) names.insert(v.getIf<std::string>() ? *v.getIf<std::string>() : "?");
  EXPECT_EQ(names, (std::multiset<std::string>{"X", "Y", "Z"}));

  EXPECT_EQ(merged("kCash", 10, 900), ProfileValue(900));
  EXPECT_EQ(merged("kLevel", 30, 4), ProfileValue(4));  // a server copy is not guarded
  EXPECT_EQ(merged("kMixed", Array{"a"}, Array{"b", 1}), ProfileValue(Array{"b", 1}));
}

TEST_F(UserStorageTest, AServerCopyNeverReplacesTheDevicesOwnKeys) {
  storeDirectly("kReferralSource", "organic");
  storeDirectly("kPushNotificationToken", "device-push");
  storeDirectly("kFirstSessionDate", 1000.0);
  storeDirectly("kAppsFlyerData", "{\"af\":1}");
  storeDirectly(plat::analytics::kUserIdKey, "analytics-user");
  storeDirectly("kAdoptionAgreementDate", 5.0);
  storeDirectly("kInOptinShowed", false);

  BHUserProfileStorage storage(Dict{{"kReferralSource", "server"},
                                    {"kPushNotificationToken", "server-push"},
                                    {"kFirstSessionDate", 1.0},
                                    {"kAppsFlyerData", "{}"},
                                    {std::string(plat::analytics::kUserIdKey), "other-user"},
                                    {std::string(plat::analytics::kPushTokenKey), "other-push"},
                                    {"kAdoptionAgreementDate", 77.0},
                                    {"kInOptinShowed", true}});
  EXPECT_EQ(storage.stringForKey("kReferralSource"), "organic");
  EXPECT_EQ(storage.stringForKey("kPushNotificationToken"), "device-push");
  EXPECT_EQ(storage.doubleForKey("kFirstSessionDate"), 1000.0);
  EXPECT_EQ(storage.stringForKey("kAppsFlyerData"), "{\"af\":1}");
  EXPECT_EQ(storage.stringForKey(plat::analytics::kUserIdKey), "analytics-user");
  EXPECT_EQ(storage.objectForKey(plat::analytics::kPushTokenKey), std::nullopt) << "absent before: absent after";
  EXPECT_EQ(storage.doubleForKey("kAdoptionAgreementDate"), 77.0);
  EXPECT_TRUE(storage.boolForKey("kInOptinShowed"));
}

// ---- reset ---------------------------------------------------------------------------------------------

TEST_F(UserStorageTest, ResetKeepsExactlyTheKeptKeys) {
  BHUserProfileStorage storage;
  storage.setBool(true, "kInOptinShowed");
  storage.setDouble(42.0, "kAdoptionAgreementDate");
  storage.setString("campaign", "kReferralSource");
  storage.setObject(ProfileValue(Dict{{"a", 1}}), "kAppsFlyerData");
  storage.setInteger(99999, "kCash");
  storage.setInteger(30, "kLevel");
  storage.setObject(ProfileValue(Array{"x"}), "kItems");
  storage.setString("spacebar", "kCurrentRoom");

  storage.reset();

  EXPECT_TRUE(storage.boolForKey("kInOptinShowed"));
  EXPECT_FALSE(storage.boolForKey("privacyPopUp"));
  EXPECT_EQ(storage.doubleForKey("kAdoptionAgreementDate"), 42.0);
  EXPECT_EQ(storage.stringForKey("kReferralSource"), "campaign");
  EXPECT_EQ(storage.objectForKey("kAppsFlyerData"), ProfileValue(Dict{{"a", 1}}));
  EXPECT_EQ(storage.integerForKey("kCash"), 350);
  EXPECT_EQ(storage.stringForKey("kCurrentRoom"), "weed_room");
  EXPECT_EQ(storage.objectForKey("kLevel"), std::nullopt);
  EXPECT_EQ(storage.objectForKey("kItems"), std::nullopt);

  // Absent optional keys stay absent; the Bool and Double keys are written even when they were absent.
  EXPECT_EQ(storedKeys(),
            (std::set<std::string>{"kGameId", "kCreateDate", "kInOptinShowed", "privacyPopUp", "kAdoptionAgreementDate",
                                   "kFirstSessionDate", "kReferralSource", "kAppsFlyerData", "wasLoginWithFB",
                                   "wasLoginWithApple", "wasPrivacyShowed"}));
}

// ---- credentials ---------------------------------------------------------------------------------------

TEST_F(UserStorageTest, LoginTokensLiveInTheSecretStoreOnly) {
  plat::LogCapture log;
  BHUserProfileStorage storage;
  storage.setString("fb-secret-token", "kFBToken");
  storage.setObject(ProfileValue("apple-secret-token"), "kAppleToken");

  EXPECT_EQ(storage.stringForKey("kFBToken"), "fb-secret-token");
  EXPECT_EQ(storage.objectForKey("kAppleToken"), ProfileValue("apple-secret-token"));
  EXPECT_FALSE(storedValue("kFBToken"));
  EXPECT_FALSE(storedValue("kAppleToken"));
  EXPECT_EQ(secrets->read(plat::Bundle::main().identifier(), "kFBToken")->data, "fb-secret-token");

  storage.setInteger(5, "kFBToken");  // not text: refused, the token stays
  EXPECT_EQ(storage.stringForKey("kFBToken"), "fb-secret-token");

  storage.setString(std::nullopt, "kFBToken");
  EXPECT_EQ(storage.stringForKey("kFBToken"), std::nullopt);

  storage.reset();  // a new game forgets the login
  EXPECT_EQ(storage.stringForKey("kAppleToken"), std::nullopt);
  for (const auto& line : log.lines()) EXPECT_EQ(line.message.find("secret-token"), std::string::npos) << line.message;
}

TEST_F(UserStorageTest, AServerCopyNeverWritesATokenAnywhere) {
  BHUserProfileStorage storage(Dict{{"kFBToken", "server-token"}, {"kAppleToken", "server-apple"}, {"kCash", 1}});
  EXPECT_FALSE(storedValue("kFBToken"));
  EXPECT_FALSE(storedValue("kAppleToken"));
  EXPECT_EQ(storage.stringForKey("kFBToken"), std::nullopt);
  EXPECT_EQ(storage.stringForKey("kAppleToken"), std::nullopt);
  EXPECT_EQ(storage.integerForKey("kCash"), 1);
}

TEST_F(UserStorageTest, ATokenFoundInTheDefaultsStoreMovesToTheSecretStore) {
  storeDirectly("kFBToken", "old-token");
  plat::LogCapture log;
  BHUserProfileStorage storage;
  EXPECT_TRUE(log.contains("moved kFBToken out of the defaults store"));
  EXPECT_FALSE(log.contains("old-token"));
  EXPECT_FALSE(storedValue("kFBToken"));
  EXPECT_EQ(storage.stringForKey("kFBToken"), "old-token");
}

// A token an older build left in the saved game moves to the sealed secrets, and leaves the saved game only once they
// and the key they are sealed with are on the disk: a kill at any moment (the folders copied as they stand) finds it
// in one or the other. While the disk refuses the key, the token stays in the saved game as well; the next start
// after the disk has room moves it.
TEST_F(UserStorageTest, ATokenLeavesTheSavedGameOnlyOnceItsSealedCopyIsOnTheDisk) {
  using testing_support::FillingDisk;
  namespace fs = std::filesystem;
  testing_support::TempDir dir;
  for (const bool keyRefused : {false, true}) {
    SCOPED_TRACE(keyRefused ? "the key's disk full" : "room on the disk");
    const fs::path run = dir / (keyRefused ? "full" : "room");
    fs::create_directories(run / "data");
    plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(run / "data" / "defaults.sqlite"));
    storeDirectly("kFBToken", "old-token");
    // A start of the game on the folders: the saved game, and the secrets with their key.
    const auto start = [&] {
      plat::Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(run / "data" / "defaults.sqlite"));
      plat::SecretStore::install(std::make_shared<plat::EncryptedFileSecretStore>(run / "data" / "secrets.bin",
                                                                                  run / "config" / "secrets.key"));
      BHUserProfileStorage storage;
    };
    std::vector<fs::path> kills;
    const auto kill = [&] {
      const fs::path copy = dir / (run.filename().string() + " killed " + std::to_string(kills.size()));
      for (const char* folder : {"data", "config"}) {
        fs::create_directories(copy / folder);
        if (fs::exists(run / folder)) fs::copy(run / folder, copy / folder, fs::copy_options::recursive);
      }
      kills.push_back(copy);
    };
    const auto sealed = [](const fs::path& folders) {
      plat::EncryptedFileSecretStore store(folders / "data" / "secrets.bin", folders / "config" / "secrets.key");
      auto item = store.read(BHUserProfileStorage::credentialService(), "kFBToken");
      return item ? std::optional(item->data) : std::nullopt;
    };

    plat::LogCapture log;  // the refused key is logged, as it should be
    FillingDisk::setFull(keyRefused);
    start();
    kill();
    for (int turn = 0; turn < 3; ++turn) {
      plat::RunLoop::main().runTurn();
      kill();
    }
    FillingDisk::setFull(false);
    start();
    kill();
    for (const fs::path& copy : kills) {
      SCOPED_TRACE(copy.filename());
      const auto saved = testing_support::storedValueIn(copy / "data" / "defaults.sqlite", "kFBToken");
      EXPECT_TRUE(saved == ProfileValue("old-token") || sealed(copy) == "old-token");
    }
    EXPECT_FALSE(testing_support::storedValueIn(kills.back() / "data" / "defaults.sqlite", "kFBToken"));
    EXPECT_EQ(sealed(kills.back()), "old-token");
    EXPECT_EQ(testing_support::storedValueIn(kills.front() / "data" / "defaults.sqlite", "kFBToken").has_value(),
              keyRefused);
  }
}

// A token left in the saved game while the disk refuses the secrets is no way back for a login the player has ended.
TEST_F(UserStorageTest, ATokenSignedOutOfWhileTheSecretsWaitNeverComesBack) {
  using testing_support::FillingDisk;
  testing_support::TempDir dir;
  storeDirectly("kFBToken", "old-token");
  const auto secretStore = [&] {
    return std::make_shared<plat::EncryptedFileSecretStore>(dir / "secrets.bin", dir / "secrets.key");
  };
  plat::LogCapture log;  // the refused key is logged, as it should be
  FillingDisk::setFull(true);
  plat::SecretStore::install(secretStore());
  BHUserProfileStorage storage;
  ASSERT_EQ(storedValue("kFBToken"), ProfileValue("old-token"));
  storage.setString(std::nullopt, "kFBToken");
  EXPECT_FALSE(storedValue("kFBToken"));
  FillingDisk::setFull(false);
  plat::SecretStore::install(secretStore());
  EXPECT_EQ(BHUserProfileStorage().stringForKey("kFBToken"), std::nullopt);
}

// ---- a friend's storage --------------------------------------------------------------------------------

TEST(RemoteStorage, GettersAnswerOnlyTheirOwnType) {
  BHRemoteProfileStorage storage(Dict{{"int", 500}, {"real", 2.5}, {"bool", true}, {"text", "12"}});
  struct Case {
    const char* key;
    bool asBool;
    int64_t asInt;
    double asDouble;
    std::optional<std::string> asString;
  };
  for (const auto& c : std::vector<Case>{{"int", false, 500, 0.0, std::nullopt},
                                         {"real", false, 0, 2.5, std::nullopt},
                                         {"bool", true, 0, 0.0, std::nullopt},
                                         {"text", false, 0, 0.0, "12"},
                                         {"missing", false, 0, 0.0, std::nullopt}}) {
    EXPECT_EQ(storage.boolForKey(c.key), c.asBool) << c.key;
    EXPECT_EQ(storage.integerForKey(c.key), c.asInt) << c.key;
    EXPECT_EQ(storage.doubleForKey(c.key), c.asDouble) << c.key;
    EXPECT_EQ(storage.stringForKey(c.key), c.asString) << c.key;
  }
  EXPECT_EQ(storage.objectForKey("int"), ProfileValue(500));
  EXPECT_EQ(storage.objectForKey("missing"), std::nullopt);
}

TEST(RemoteStorage, WritesStayInMemoryAndResetEmptiesIt) {
  BHRemoteProfileStorage storage(Dict{{"kCash", 1}});
  storage.setInteger(7, "kCash");
  storage.setString("x", "kName");
  storage.setString(std::nullopt, "kName");
  storage.setObject(ProfileValue(Array{"a"}), "kItems");
  EXPECT_EQ(storage.dictionary(), (Dict{{"kCash", 7}, {"kItems", Array{"a"}}}));
  storage.reset();
  EXPECT_TRUE(storage.dictionary().empty());
}

TEST(RemoteStorage, AFriendsServerDataNeverBringsTheirTokens) {
  BHRemoteProfileStorage storage(Dict{{"kFBToken", "friend-token"}, {"kAppleToken", "friend-apple"}, {"kName", "Bo"}});
  EXPECT_EQ(storage.dictionary(), (Dict{{"kName", "Bo"}}));
  EXPECT_EQ(storage.stringForKey("kFBToken"), std::nullopt);
}

TEST(MapWithIndex, PassesEachElementWithItsPosition) {
  std::vector<std::string> letters{"a", "b", "c"};
  auto out = mapWithIndex(letters, [](const std::string& s, size_t i) { return s + std::to_string(i); });
  EXPECT_EQ(out, (std::vector<std::string>{"a0", "b1", "c2"}));
  EXPECT_TRUE(mapWithIndex(std::vector<int>{}, [](int v, size_t) { return v; }).empty());
}

}  // namespace
