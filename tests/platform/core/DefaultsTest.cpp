#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/DefaultsBatch.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Saving.h"
#include "support/StoreChecks.h"
#include "support/TempDir.h"

using plat::Date;
using plat::Defaults;
using plat::Value;

namespace {

class DefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { Defaults::installBackend(std::make_shared<plat::MemoryDefaultsBackend>()); }
  // Nothing of a test reaches the next one run in the same process: not the saving changes and retries it left on
  // the main queue, nor a disk it left full by failing halfway, nor the refused writes of the store it closed.
  void TearDown() override {
    Defaults::installBackend(nullptr);
    plat::RunLoop::main().reset();
    testing_support::FillingDisk::setFull(false);
    testing_support::FillingDisk::setRoom(std::nullopt);
    plat::detail::pretendRoomOnDisk(std::nullopt);
    plat::detail::forgetRefusedFileReplacements();
    plat::detail::forgetRefusedWrites();
    plat::Clock::install(nullptr);
  }

  std::filesystem::path storeFile() const { return dir / "defaults.sqlite"; }
  // A new backend on the same file: what the next launch of the game sees.
  void openStore() { Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile())); }

  testing_support::TempDir dir;
};

std::string defaultsContents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(DefaultsTest, GettersConvertByTheTable) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* name;
    Value stored;
    bool asBool;
    int64_t asInt;
    double asDouble;
    std::optional<std::string> asString;
  } cases[] = {
      {"true", Value(true), true, 1, 1.0, "1"},
      {"false", Value(false), false, 0, 0.0, "0"},
      {"int 0", Value(0), false, 0, 0.0, "0"},
      {"int -3", Value(-3), true, -3, -3.0, "-3"},
      {"int max", Value(kMax), true, kMax, 9223372036854775807.0, "9223372036854775807"},
      {"real 0", Value(0.0), false, 0, 0.0, "0"},
      {"real 2", Value(2.0), true, 2, 2.0, "2"},
      {"real 2.5", Value(2.5), true, 2, 2.5, "2.5"},
      {"real -1", Value(-1.0), true, -1, -1.0, "-1"},
      {"real -2.7", Value(-2.7), true, -2, -2.7, "-2.7"},
      {"real 0.1", Value(0.1), true, 0, 0.1, "0.1"},
      {"real 1e30", Value(1e30), true, kMax, 1e30, "1e+30"},
      {"real -1e30", Value(-1e30), true, kMin, -1e30, "-1e+30"},
      {"text YES", Value("YES"), true, 0, 0.0, "YES"},
      {"text yes", Value("yes"), true, 0, 0.0, "yes"},
      {"text True", Value("True"), true, 0, 0.0, "True"},
      {"text no", Value("no"), false, 0, 0.0, "no"},
      {"text empty", Value(""), false, 0, 0.0, ""},
      {"text 0", Value("0"), false, 0, 0.0, "0"},
      {"text 0.5", Value("0.5"), true, 0, 0.5, "0.5"},
      {"text 12abc", Value("  12abc"), true, 12, 12.0, "  12abc"},
      {"text abc", Value("abc"), false, 0, 0.0, "abc"},
      {"text -7", Value("-7"), true, -7, -7.0, "-7"},
      {"text +5", Value("+5"), true, 5, 5.0, "+5"},
      {"text 2.5x", Value("2.5x"), true, 2, 2.5, "2.5x"},
      {"text 1e3", Value("1e3"), true, 1, 1000.0, "1e3"},
      {"text huge", Value("99999999999999999999"), true, kMax, 1e20, "99999999999999999999"},
      {"text -huge", Value("-99999999999999999999"), true, kMin, -1e20, "-99999999999999999999"},
      {"date", Value(Date{1'700'000'000}), false, 0, 0.0, std::nullopt},
      {"data", Value(Value::Data{1}), false, 0, 0.0, std::nullopt},
      {"array", Value(Value::Array{Value(1)}), false, 0, 0.0, std::nullopt},
      {"dict", Value(Value::Dict{{"a", Value(1)}}), false, 0, 0.0, std::nullopt},
  };
  auto& d = Defaults::suite("conversions");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    d.set("k", c.stored);
    EXPECT_EQ(d.getBool("k"), c.asBool);
    EXPECT_EQ(d.getInt("k"), c.asInt);
    EXPECT_EQ(d.getDouble("k"), c.asDouble);
    EXPECT_EQ(d.getString("k"), c.asString);
  }
  EXPECT_FALSE(d.getBool("absent"));
  EXPECT_EQ(d.getInt("absent"), 0);
  EXPECT_EQ(d.getDouble("absent"), 0.0);
  EXPECT_EQ(d.getString("absent"), std::nullopt);
  EXPECT_EQ(d.getObject("absent"), std::nullopt);
}

TEST_F(DefaultsTest, TypedGettersAreStrict) {
  auto& d = Defaults::suite("strict");
  d.set("list", Value(Value::Array{Value(1)}));
  d.set("dict", Value(Value::Dict{{"a", Value(1)}}));
  d.set("data", Value(Value::Data{7}));
  d.set("date", Value(Date{12.5}));
  d.set("number", Value(3));
  EXPECT_EQ(d.getArray("list"), (Value::Array{Value(1)}));
  EXPECT_EQ(d.getDict("dict"), (Value::Dict{{"a", Value(1)}}));
  EXPECT_EQ(d.getData("data"), (Value::Data{7}));
  EXPECT_EQ(d.getDate("date"), Date{12.5});
  for (const char* key : {"dict", "number", "absent"}) EXPECT_EQ(d.getArray(key), std::nullopt) << key;
  for (const char* key : {"list", "number", "absent"}) EXPECT_EQ(d.getDict(key), std::nullopt) << key;
  for (const char* key : {"list", "date", "absent"}) EXPECT_EQ(d.getData(key), std::nullopt) << key;
  for (const char* key : {"data", "number", "absent"}) EXPECT_EQ(d.getDate(key), std::nullopt) << key;
}

TEST_F(DefaultsTest, OptionalSettersRemoveOnNullopt) {
  auto& d = Defaults::suite("optional");
  d.setString("name", "Ada");
  d.setObject("level", Value(4));
  EXPECT_EQ(d.getString("name"), "Ada");
  EXPECT_EQ(d.getObject("level"), Value(4));
  d.setString("name", std::nullopt);
  d.setObject("level", std::nullopt);
  EXPECT_EQ(d.getObject("name"), std::nullopt);
  EXPECT_EQ(d.getObject("level"), std::nullopt);
  EXPECT_EQ(d.writeCount(), 4u);
  d.remove("never-set");  // nothing stored, nothing written
  EXPECT_EQ(d.writeCount(), 4u);
  EXPECT_TRUE(d.synchronize());
}

TEST_F(DefaultsTest, RegisteredValuesAnswerUntilShadowedAndReturnAfterRemove) {
  auto& d = Defaults::suite("registered");
  d.registerDefaults({{"volume", Value(0.8)}, {"name", Value("guest")}});
  d.registerDefaults({{"name", Value("player")}});  // a later registration wins
  EXPECT_EQ(d.writeCount(), 0u);
  EXPECT_EQ(d.getDouble("volume"), 0.8);
  EXPECT_EQ(d.getString("name"), "player");
  d.set("volume", Value(0.3));
  EXPECT_EQ(d.getDouble("volume"), 0.3);
  d.remove("volume");
  EXPECT_EQ(d.getDouble("volume"), 0.8);
  EXPECT_EQ(d.writeCount(), 2u);
}

TEST_F(DefaultsTest, RegisteredValuesSurviveDomainRemovalAndAreNeverWritten) {
  openStore();
  auto& d = Defaults::suite("registered");
  d.registerDefaults({{"name", Value("guest")}});
  d.set("coins", Value(5));
  d.set("name", Value("Ada"));
  d.removePersistentDomain("registered");
  EXPECT_EQ(d.getObject("coins"), std::nullopt);
  EXPECT_EQ(d.getString("name"), "guest");

  openStore();  // registered values live in memory only: the file holds nothing of them
  EXPECT_EQ(Defaults::suite("registered").getObject("name"), std::nullopt);
  EXPECT_EQ(Defaults::suite("registered").getObject("coins"), std::nullopt);
}

TEST_F(DefaultsTest, ValuesOutliveTheBackendThatWroteThem) {
  openStore();
  EXPECT_TRUE(Defaults::suite("game").isPersistent());
  Value profile(Value::Dict{{"coins", Value(120)},
                            {"debt", Value(-3)},
                            {"seen", Value(Date{1'800'000'000.25})},
                            {"avatar", Value(Value::Data{0, 255, 7})},
                            {"rooms", Value(Value::Array{Value("weed"), Value("home")})}});
  Defaults::suite("game").set("profile", profile);
  Defaults::suite("game").set("ratio", Value(0.1));
  Defaults::suite("game").set("on", Value(true));
  Defaults::suite("game").remove("on");

  openStore();
  auto& d = Defaults::suite("game");
  EXPECT_EQ(d.getObject("profile"), profile);
  EXPECT_EQ(d.getObject("ratio"), Value(0.1));
  EXPECT_EQ(d.getObject("on"), std::nullopt);
  EXPECT_EQ(d.writeCount(), 0u);  // loading writes nothing
}

// An edit may change the stored value in place only while nothing but the same owner's edits touched the key;
// after any other write the editor builds the value whole, and whatever it leaves is what is stored.
TEST_F(DefaultsTest, AnEditChangesInPlaceOnlyWhatItsOwnLastEditLeft) {
  const int owner = 0, other = 0;
  struct Case {
    const char* between;
    std::function<void(Defaults&)> act;
    const void* editor;
    bool intact;
  };
  const Case cases[] = {
      {"nothing", [](Defaults&) {}, &owner, true},
      {"a write of another key", [](Defaults& d) { d.set("other", Value(1)); }, &owner, true},
      {"an edit of another key",
       [&](Defaults& d) { d.edit("other", &other, [](Value&, bool, Defaults::ElementChanges&) {}); }, &owner, true},
      {"another owner's edit", [](Defaults&) {}, &other, false},
      {"a write of the key", [](Defaults& d) { d.set("list", Value(Value::Array{Value(9)})); }, &owner, false},
      {"a removal of the key", [](Defaults& d) { d.remove("list"); }, &owner, false},
      {"the removal of the domain", [](Defaults& d) { d.removePersistentDomain("game"); }, &owner, false},
      {"a new backend", [this](Defaults&) { openStore(); }, &owner, false},
  };
  openStore();
  for (const Case& c : cases) {
    auto& d = Defaults::suite("game");
    d.edit("list", &owner, [](Value& value, bool, Defaults::ElementChanges&) {
      value = Value::Array{Value(1), Value(2)};
    });
    c.act(Defaults::suite("game"));
    std::optional<bool> intact;
    std::optional<Value> given;
    Defaults::suite("game").edit("list", c.editor, [&](Value& value, bool isIntact, Defaults::ElementChanges&) {
      intact = isIntact;
      given = value;
      if (auto* list = value.getIf<Value::Array>(); list && isIntact) {
        list->push_back(Value(3));
      } else {
        value = Value::Array{Value(7)};
      }
    });
    EXPECT_EQ(intact, c.intact) << c.between;
    if (!c.intact) {
      EXPECT_EQ(given, Value()) << c.between << ": a value not left by the owner is not handed over";
    }
    const Value expected = c.intact ? Value::Array{Value(1), Value(2), Value(3)} : Value::Array{Value(7)};
    EXPECT_EQ(Defaults::suite("game").getObject("list"), expected) << c.between;
    openStore();
    EXPECT_EQ(Defaults::suite("game").getObject("list"), expected) << c.between << ", as stored";
  }
}

// An edit that names the elements of a list it changed has only those encoded again; whatever came between such
// edits, the file holds the whole list as it stands in memory.
TEST_F(DefaultsTest, AnEditNamingItsChangedElementsStoresTheWholeList) {
  const int owner = 0, other = 0;
  struct Case {
    const char* between;
    std::function<void(Defaults&)> act;
  };
  const Case cases[] = {
      {"nothing", [](Defaults&) {}},
      {"a write of another key", [](Defaults& d) { d.set("other", Value(1)); }},
      {"another owner's edit",
       [&](Defaults& d) {
         d.edit("pots", &other, [](Value& value, bool, Defaults::ElementChanges&) { value = Value::Array{}; });
       }},
      {"a write of the key", [](Defaults& d) { d.set("pots", Value(Value::Array{Value(9)})); }},
      {"a removal of the key", [](Defaults& d) { d.remove("pots"); }},
      {"the removal of the domain", [](Defaults& d) { d.removePersistentDomain("game"); }},
      {"a new backend", [this](Defaults&) { openStore(); }},
  };
  int64_t water = 0;
  auto pot = [&water] { return Value(Value::Dict{{"kind", Value("clay")}, {"water", Value(++water)}}); };
  // Changes the pot at `i` and names it; a list not left by the last edit is built anew.
  auto editPot = [&](size_t i) {
    Defaults::suite("game").edit("pots", &owner, [&](Value& value, bool intact, Defaults::ElementChanges& changes) {
      if (!intact) value = Value::Array(4, Value(Value::Dict{{"kind", Value("none")}}));
      value.getIf<Value::Array>()->at(i) = pot();
      changes.onlyThese = intact;
      changes.positions.push_back(i);
    });
  };
  openStore();
  for (const Case& c : cases) {
    editPot(1);
    editPot(2);
    c.act(Defaults::suite("game"));
    editPot(3);
    editPot(1);
    const auto expected = Defaults::suite("game").getObject("pots");
    openStore();
    EXPECT_EQ(Defaults::suite("game").getObject("pots"), expected) << c.between;
  }
}

TEST_F(DefaultsTest, DomainRemovalTouchesOnlyThatDomain) {
  openStore();
  const std::string hostile = "it's \"x\"; DROP TABLE kv; --";
  for (const std::string& domain : {std::string(), std::string("a"), hostile, std::string("b")}) {
    Defaults::suite(domain).set("k", Value(domain + "!"));
  }
  Defaults::suite("a").removePersistentDomain("");
  Defaults::suite("a").removePersistentDomain(hostile);
  Defaults::suite("a").removePersistentDomain("never-used");
  EXPECT_EQ(Defaults::suite("a").writeCount(), 4u);

  openStore();
  EXPECT_EQ(Defaults::suite("").getObject("k"), std::nullopt);
  EXPECT_EQ(Defaults::suite(hostile).getObject("k"), std::nullopt);
  EXPECT_EQ(Defaults::suite("a").getString("k"), "a!");
  EXPECT_EQ(Defaults::suite("b").getString("k"), "b!");
}

TEST_F(DefaultsTest, UndecodableRowReadsAsAbsentAndIsLoggedOnce) {
  openStore();
  Defaults::suite("game").set("good", Value(1));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES('game', 'bad', X'DEADBEEF')", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);

  plat::LogCapture capture;
  openStore();
  auto& d = Defaults::suite("game");
  EXPECT_EQ(d.getObject("bad"), std::nullopt);
  EXPECT_EQ(d.getInt("bad"), 0);
  EXPECT_EQ(d.getInt("good"), 1);
  size_t mentions = 0;
  for (const auto& line : capture.lines()) mentions += line.message.find("\"bad\"") != std::string::npos;
  EXPECT_EQ(mentions, 1u);
}

TEST_F(DefaultsTest, StandardIsTheBundleIdentifiersDomain) {
  EXPECT_EQ(&Defaults::standard(), &Defaults::suite(plat::Bundle::main().identifier()));
  EXPECT_EQ(Defaults::standard().domain(), plat::Bundle::main().identifier());
}

class FailingBackend : public plat::MemoryDefaultsBackend {
 public:
  plat::Result<void> put(std::string_view, std::string_view, const Value&) override {
    return plat::makeError("defaults", "disk full", SQLITE_FULL);
  }
};

TEST_F(DefaultsTest, FailedWriteKeepsTheValueInMemoryAndIsReported) {
  Defaults::installBackend(std::make_shared<FailingBackend>());
  plat::LogCapture capture;
  auto& d = Defaults::suite("full");
  d.set("a", Value(1));
  d.set("b", Value(2));
  EXPECT_EQ(d.getInt("a"), 1);
  EXPECT_EQ(d.writeCount(), 0u);
  EXPECT_FALSE(d.synchronize());
  ASSERT_EQ(capture.lines().size(), 1u);  // once, not per write
  EXPECT_NE(capture.lines()[0].message.find("disk full"), std::string::npos);
}

// A disk that fills in the middle of play and gets room again: the refused values stay in memory, every write is
// still tried, and the first that goes through brings the refused ones with it. The saving state changes once as
// the store starts refusing and once when it holds everything again, however many writes fail in between.
TEST_F(DefaultsTest, WritesARefusingStoreMissedAreWrittenOnceItTakesWritesAgain) {
  using testing_support::FillingDisk;
  const auto inFile = [this](const char* key) { return testing_support::storedValueIn(storeFile(), key); };
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName()));
  std::vector<plat::SavingState> changes;
  auto observer = plat::Saving::changes().sink([&](const plat::SavingState& now) { changes.push_back(now); });
  auto& game = Defaults::suite("game");
  auto& device = Defaults::suite("device");
  game.set("coins", Value(1));
  game.set("gone", Value(2));
  device.set("answer", Value("yes"));

  plat::LogCapture log;
  FillingDisk::setFull(true);
  game.set("coins", Value(10));
  game.remove("gone");
  game.edit("list", &game, [](Value& value, bool, Defaults::ElementChanges&) { value = Value::Array{Value(1)}; });
  {
    plat::DefaultsBatch batch;
    game.set("queue", Value("Bob"));
    device.set("answer", Value("no"));
  }
  EXPECT_EQ(game.getInt("coins"), 10);
  EXPECT_FALSE(game.getObject("gone"));
  EXPECT_FALSE(game.synchronize()) << "still refused";
  EXPECT_FALSE(plat::Saving::state().saving);
  EXPECT_NE(plat::Saving::state().failure.find("full"), std::string::npos) << plat::Saving::state().failure;
  EXPECT_EQ(log.lines().size(), 1u) << "once, not per write";
  EXPECT_TRUE(changes.empty()) << "told on the main queue, never in the middle of a write";
  plat::RunLoop::main().drain();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (plat::SavingState{false, plat::Saving::state().failure, storeFile().string()}));
  EXPECT_EQ(inFile("coins"), Value(1));

  FillingDisk::setFull(false);
  game.set("cash", Value(5));
  EXPECT_FALSE(plat::Saving::state().saving) << "the other domain's refused value goes on a later turn";
  plat::RunLoop::main().drain();
  EXPECT_TRUE(plat::Saving::state().saving);
  for (auto [key, value] : {std::pair{"coins", std::optional(Value(10))},
                            {"gone", std::nullopt},
                            {"list", Value(Value::Array{Value(1)})},
                            {"queue", Value("Bob")},
                            {"answer", Value("no")},
                            {"cash", Value(5)}}) {
    EXPECT_EQ(inFile(key), value) << key;
  }
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], (plat::SavingState{true, "", storeFile().string()}));

  FillingDisk::setFull(true);
  game.set("coins", Value(11));
  game.set("coins", Value(12));
  plat::RunLoop::main().drain();
  ASSERT_EQ(changes.size(), 3u) << "a store that fails again is told again";
  EXPECT_FALSE(changes[2].saving);
  FillingDisk::setFull(false);
  game.set("coins", Value(13));  // the one refused value itself
  EXPECT_TRUE(plat::Saving::state().saving);
  EXPECT_EQ(inFile("coins"), Value(13));
}

// The store and the files replaced beside it save as one: the saving stops at the first refusal of either and comes
// back once neither holds a refused write; a write of the store that goes through has the refused files written.
TEST_F(DefaultsTest, TheStoreAndTheFilesBesideItSaveAsOne) {
  using testing_support::FillingDisk;
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName()));
  plat::RunLoop::main().drain();  // what earlier tests left to tell
  std::vector<bool> changes;
  auto observer = plat::Saving::changes().sink([&](const plat::SavingState& now) { changes.push_back(now.saving); });
  auto& game = Defaults::suite("game");
  const auto scores = dir / "scores.json";
  const std::string text = "{}";
  const plat::BytesView bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());

  plat::LogCapture log;
  FillingDisk::setFull(true);
  game.set("coins", Value(1));
  plat::replaceFileSoon(scores, bytes, "scores");
  plat::RunLoop::main().drain();
  EXPECT_EQ(changes, std::vector<bool>{false}) << "told once for both";

  FillingDisk::setFull(false);
  plat::detail::refuseFileReplacements(true);
  game.set("cash", Value(2));
  plat::RunLoop::main().drain();
  EXPECT_FALSE(plat::Saving::state().saving) << "the file is still refused";
  EXPECT_EQ(testing_support::storedValueIn(storeFile(), "coins"), Value(1));

  plat::detail::refuseFileReplacements(false);
  game.set("cash", Value(3));
  EXPECT_TRUE(plat::RunLoop::main().waitUntil([] { return plat::Saving::state().saving; }, 10));
  plat::RunLoop::main().drain();
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(defaultsContents(scores), text);
}

// A disk at the edge of full: the store refuses and takes writes by turns while a file beside it stays refused, so the
// game is not saving all along. The store tells of its refusal and of its return once each, not at every turn; once
// the game has saved everything, the next refusal is told again.
TEST_F(DefaultsTest, AStoreThatRefusesByTurnsWhileAFileStaysRefusedTellsOnce) {
  using testing_support::FillingDisk;
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName()));
  auto& game = Defaults::suite("game");
  const std::string text = "{}";
  const auto count = [](const plat::LogCapture& log, std::string_view fragment) {
    const auto lines = log.lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const auto& line) { return line.message.find(fragment) != std::string::npos; });
  };
  plat::LogCapture log;
  plat::detail::refuseFileReplacements(true);
  plat::replaceFileSoon(dir / "scores.json", plat::BytesView(reinterpret_cast<const uint8_t*>(text.data()), 2),
                        "scores");
  for (int turn = 0; turn < 5; ++turn) {
    FillingDisk::setFull(true);
    game.set("coins", Value(turn));
    FillingDisk::setFull(false);
    plat::detail::refuseFileReplacements(true);
    game.set("cash", Value(turn));
    plat::RunLoop::main().drain();
  }
  EXPECT_FALSE(plat::Saving::state().saving);
  EXPECT_EQ(count(log, "defaults: writing \"coins\""), 1);
  EXPECT_EQ(count(log, "takes writes again"), 1);

  plat::detail::refuseFileReplacements(false);
  game.set("cash", Value(5));
  ASSERT_TRUE(plat::RunLoop::main().waitUntil([] { return plat::Saving::state().saving; }, 10));
  FillingDisk::setFull(true);
  game.set("coins", Value(6));
  FillingDisk::setFull(false);
  game.set("cash", Value(6));
  EXPECT_EQ(count(log, "defaults: writing \"coins\""), 2);
  EXPECT_EQ(count(log, "takes writes again"), 2);
}

// A disk with no room left to give: a write the log has no room for has the log copied into the store first, and goes
// into the log started over, in the room it already takes. However many writes come, none is refused, without any
// wait for the durability timer (which a test's clock never runs): a refusal hangs on the write and the disk alone,
// never on how the writes fall against that timer. A value the store must grow for is refused, and written once
// there is room.
TEST_F(DefaultsTest, ADiskWithNoRoomLeftTakesWritesInTheRoomTheLogAlreadyHas) {
  using testing_support::FillingDisk;
  const auto inFile = [this](const char* key) { return testing_support::storedValueIn(storeFile(), key); };
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName()));
  auto& game = Defaults::suite("game");
  for (int coins = 0; coins < 8; ++coins) game.set("coins", Value(coins));  // the log's room: a few writes
  Defaults::syncToDisk();                                                   // and the store's: its pages
  plat::LogCapture log;
  FillingDisk::setRoom(0);
  for (int coins = 100; coins < 200; ++coins) game.set("coins", Value(coins));
  EXPECT_TRUE(plat::Saving::state().saving);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
  EXPECT_EQ(inFile("coins"), Value(199));

  game.set("letter", Value(std::string(64 * 1024, 'x')));
  EXPECT_FALSE(plat::Saving::state().saving);
  EXPECT_EQ(inFile("letter"), std::nullopt);
  FillingDisk::setRoom(std::nullopt);
  game.set("coins", Value(200));
  EXPECT_TRUE(plat::Saving::state().saving);
  EXPECT_EQ(inFile("letter"), Value(std::string(64 * 1024, 'x')));
}

// The writes of a headless run as the store's log sees them: forty slots written in turn, a page of the log each.
std::string slotKey(int n) { return "slot-" + std::to_string(n % 40); }
Value slotValue(int n) { return Value(std::string(2000, static_cast<char>('a' + n % 26))); }

constexpr uintmax_t kSmallDisk = 2 * 1024 * 1024;         // the room such a disk has left
constexpr uintmax_t kMostTheLogTakes = 300 * 1024;        // there: 256 KB and the last commit's pages
constexpr uintmax_t kRoomyDisk = uintmax_t{1} << 30;      // a disk with room
constexpr uintmax_t kMostTheRoomyLogTakes = 4608 * 1024;  // there: 4 MB, its frames' headers and the last commit's

// Writes as fast as a headless run makes them on a small disk, with no durability timer between them (a test's clock
// never runs it): the log is copied into the store by its size, so it never grows past about 256 KB, and after a value
// larger than that its file gives the room back as soon as the log starts over.
TEST_F(DefaultsTest, TheLogStaysSmallHoweverFastTheWritesCome) {
  plat::detail::pretendRoomOnDisk(kSmallDisk);
  const std::filesystem::path log = storeFile().string() + "-wal";
  plat::SqliteDefaultsBackend store(storeFile());
  uintmax_t largest = 0;
  for (int n = 0; n < 600; ++n) {
    ASSERT_TRUE(store.put("game", slotKey(n), slotValue(n)));
    largest = std::max(largest, std::filesystem::file_size(log));
  }
  EXPECT_LE(largest, kMostTheLogTakes);

  ASSERT_TRUE(store.put("game", "letter", Value(std::string(1024 * 1024, 'x'))));
  EXPECT_GT(std::filesystem::file_size(log), kMostTheLogTakes);
  for (int n = 0; n < 4; ++n) ASSERT_TRUE(store.put("game", "coins", Value(n)));
  EXPECT_LE(std::filesystem::file_size(log), kMostTheLogTakes);
  EXPECT_EQ(store.load("game").at("letter"), Value(std::string(1024 * 1024, 'x')));
}

// The same writes on a small disk and on a disk with room (64 MB free or more). On the small disk the log is copied in
// at every 256 KB it holds, and each copy has the disk flush three times; on the disk with room it holds 4 MB first,
// so a headless run on a free disk does not wait for the disk at every 256 KB of writes.
TEST_F(DefaultsTest, ADiskWithRoomFlushesOnceForMegabytesOfWrites) {
  using testing_support::FillingDisk;
  struct Disk {
    const char* name;
    uintmax_t room;
    uintmax_t mostTheLogTakes;
    uint64_t flushes = 0;
  };
  Disk small{"small", kSmallDisk, kMostTheLogTakes}, roomy{"with room", kRoomyDisk, kMostTheRoomyLogTakes};
  for (Disk* disk : {&small, &roomy}) {
    SCOPED_TRACE(disk->name);
    plat::detail::pretendRoomOnDisk(disk->room);
    const auto file = dir / disk->name / "defaults.sqlite";
    std::filesystem::create_directories(file.parent_path());
    plat::SqliteDefaultsBackend store(file, FillingDisk::vfsName());
    const uint64_t before = FillingDisk::flushes();
    uintmax_t largest = 0;
    for (int n = 0; n < 2000; ++n) {
      ASSERT_TRUE(store.put("game", slotKey(n), slotValue(n)));
      largest = std::max(largest, std::filesystem::file_size(file.string() + "-wal"));
    }
    disk->flushes = FillingDisk::flushes() - before;
    EXPECT_LE(largest, disk->mostTheLogTakes);
    EXPECT_GE(largest, disk->mostTheLogTakes * 3 / 4) << "the log is copied in before it holds its size";
  }
  EXPECT_LE(roomy.flushes * 10, small.flushes)
      << small.flushes << " flushes on the small disk, " << roomy.flushes << " on the disk with room";
}

// A disk with room as the log reaches 256 KB, so the log may grow towards 4 MB before the store's first copy, which
// another program then fills, leaving 1.5 MB: once as the log holds 300 KB, once as it holds 3 MB. Two thousand more
// writes, 8 MB of log, come as fast as a headless run makes them. The log grows no more than 256 KB and a commit's
// pages further and is copied into the store while the store still has room to take it in, then holds 256 KB again:
// every write goes through, and the next opening on the disk still full finds them all and writes on.
TEST_F(DefaultsTest, ADiskThatLosesItsRoomWhileTheLogGrowsHasTheLogCopiedInAtOnce) {
  using testing_support::FillingDisk;
  constexpr uintmax_t kRoomLeft = 1536 * 1024;
  for (uintmax_t logAtFilling : {uintmax_t{300} * 1024, uintmax_t{3} * 1024 * 1024}) {
    SCOPED_TRACE("the disk fills as the log holds " + std::to_string(logAtFilling / 1024) + " KB");
    const auto file = dir / std::to_string(logAtFilling) / "defaults.sqlite";
    const std::filesystem::path log = file.string() + "-wal";
    std::filesystem::create_directories(file.parent_path());
    FillingDisk::setRoom(kRoomyDisk);
    auto store = std::make_unique<plat::SqliteDefaultsBackend>(file, FillingDisk::vfsName());
    int n = 0;
    for (; !std::filesystem::exists(log) || std::filesystem::file_size(log) < logAtFilling; ++n) {
      ASSERT_TRUE(store->put("game", slotKey(n), slotValue(n)));
    }
    ASSERT_LT(std::filesystem::file_size(file), 16u * 1024) << "the store's first copy is still to come";

    FillingDisk::setRoom(kRoomLeft);
    const uintmax_t atFilling = std::filesystem::file_size(log);
    uintmax_t largest = 0;
    for (const int end = n + 2000; n < end; ++n) {
      ASSERT_TRUE(store->put("game", slotKey(n), slotValue(n)))
          << "refused as the log held " << std::filesystem::file_size(log) << " bytes";
      largest = std::max(largest, std::filesystem::file_size(log));
    }
    EXPECT_LE(largest, atFilling + kMostTheLogTakes) << "the log grew into the disk's last room";
    EXPECT_LE(std::filesystem::file_size(log), kMostTheLogTakes);

    store.reset();
    store = std::make_unique<plat::SqliteDefaultsBackend>(file, FillingDisk::vfsName());
    const Value::Dict saved = store->load("game");
    for (int last = n - 40; last < n; ++last) EXPECT_EQ(saved.at(slotKey(last)), slotValue(last)) << slotKey(last);
    EXPECT_TRUE(store->put("game", slotKey(n), slotValue(n)));
  }
}

// A small disk that fills while a headless run plays, and gets its room back once the store says it cannot make its
// writes durable: the copies of the log the full disk refused do not leave the log to grow until the durability timer
// tries again (a test's clock never runs it; a headless run fills a small disk with log in that second, and the store
// then has no room to take the log in). The log stays about 256 KB, and every write the disk refused is saved.
TEST_F(DefaultsTest, TheLogStaysSmallAfterTheCopiesAFullDiskRefused) {
  using testing_support::FillingDisk;
  plat::detail::pretendRoomOnDisk(kSmallDisk);
  const std::filesystem::path log = storeFile().string() + "-wal";
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName()));
  auto& game = Defaults::suite("game");
  const auto write = [&game](int n) { game.set(slotKey(n), slotValue(n)); };
  int n = 0;
  while (n < 100) write(n++);
  uintmax_t largest = 0;
  {
    plat::LogCapture refusals;
    FillingDisk::setFull(true);
    while (n < 200) write(n++);
    Defaults::syncToDisk();
    ASSERT_TRUE(refusals.contains("durable failed"));
    FillingDisk::setFull(false);
    while (n < 800) {
      write(n++);
      largest = std::max(largest, std::filesystem::file_size(log));
    }
  }
  EXPECT_LE(largest, kMostTheLogTakes);
  plat::RunLoop::main().drain();
  EXPECT_TRUE(plat::Saving::state().saving);
  for (int slot = 0; slot < 40; ++slot) {
    EXPECT_EQ(testing_support::storedValueIn(storeFile(), slotKey(slot)), game.getObject(slotKey(slot))) << slot;
  }
}

// A game started over while the disk is full: the old game's values must not come back when it has room again.
TEST_F(DefaultsTest, ARefusedDomainRemovalIsDoneBeforeTheNextWriteThatGoesThrough) {
  using testing_support::FillingDisk;
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName()));
  auto& game = Defaults::suite("game");
  game.set("coins", Value(100));
  game.set("level", Value(9));
  FillingDisk::setFull(true);
  {
    plat::LogCapture quiet;
    game.removePersistentDomain("game");
    game.set("level", Value(1));
  }
  EXPECT_FALSE(game.getObject("coins"));
  FillingDisk::setFull(false);
  game.set("tutorial", Value(true));
  EXPECT_TRUE(plat::Saving::state().saving);
  openStore();
  auto& next = Defaults::suite("game");
  EXPECT_FALSE(next.getObject("coins")) << "the old game came back";
  EXPECT_EQ(next.getInt("level"), 1);
  EXPECT_TRUE(next.getBool("tutorial"));
  plat::RunLoop::main().drain();
}

TEST_F(DefaultsTest, ConcurrentWritersLoseNothing) {
  openStore();
  auto& d = Defaults::suite("threads");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&d, t] {
      for (int i = 0; i < 25; ++i) {
        d.set("t" + std::to_string(t) + "-" + std::to_string(i), Value(t * 100 + i));
        (void)d.getInt("t0-0");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(d.writeCount(), 100u);
  openStore();
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 25; ++i) {
      EXPECT_EQ(Defaults::suite("threads").getInt("t" + std::to_string(t) + "-" + std::to_string(i)), t * 100 + i);
    }
  }
}

// ----------------------------------------------------------------------------------------------------------
// Damaged and unwritable stores

enum class Damage { Garbage, OverwrittenHeader, Truncated };

class DamagedStoreTest : public DefaultsTest, public ::testing::WithParamInterface<Damage> {};

// Enough rows to fill a few dozen pages, so that a cut file misses some.
void fillStore(const std::filesystem::path& file) {
  plat::SqliteDefaultsBackend backend(file);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(
        backend.put("game", "k" + std::to_string(i), Value(std::string(1000, static_cast<char>('a' + i % 26)))));
  }
}

void damage(const std::filesystem::path& file, Damage how) {
  switch (how) {
    case Damage::Garbage: {
      std::ofstream out(file, std::ios::binary);
      for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 7919) % 251));
      break;
    }
    case Damage::OverwrittenHeader: {
      fillStore(file);
      std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
      out.write(std::string(100, 'x').data(), 100);
      break;
    }
    case Damage::Truncated: {
      fillStore(file);
      std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3 + 100);
      break;
    }
  }
}

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  plat::Clock::install(std::make_shared<plat::ManualClock>(Date{1'800'000'000}));  // 2027-01-15 08:00:00 UTC
  damage(storeFile(), GetParam());
  std::string damagedBytes = defaultsContents(storeFile());

  plat::LogCapture capture;
  auto backend = std::make_shared<plat::SqliteDefaultsBackend>(storeFile());
  ASSERT_TRUE(backend->movedAside());
  const auto aside = *backend->movedAside();
  const std::string name = aside.filename().string();
  EXPECT_EQ(aside.parent_path(), dir.path());
  EXPECT_EQ(name.rfind("defaults.sqlite.corrupt-", 0), 0u) << name;
  EXPECT_EQ(name.find("20270115"), std::string::npos) << "dated by the game's clock, not the wall clock: " << name;
  EXPECT_EQ(defaultsContents(aside), damagedBytes);  // kept as it was, never overwritten
  EXPECT_TRUE(capture.contains("moved to " + name));
  bool loud = false;
  for (const auto& line : capture.lines()) loud = loud || line.level == plat::LogLevel::Error;
  EXPECT_TRUE(loud);

  EXPECT_TRUE(backend->isPersistent());
  Defaults::installBackend(backend);
  Defaults::suite("game").set("fresh", Value(1));
  backend.reset();
  openStore();
  EXPECT_EQ(Defaults::suite("game").getInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Defaults, DamagedStoreTest,
                         ::testing::Values(Damage::Garbage, Damage::OverwrittenHeader, Damage::Truncated),
                         [](const auto& testCase) {
                           switch (testCase.param) {
                             case Damage::Garbage: return "Garbage";
                             case Damage::OverwrittenHeader: return "OverwrittenHeader";
                             case Damage::Truncated: return "Truncated";
                           }
                           return "";
                         });

TEST_F(DefaultsTest, EachDamagedStoreIsKeptWithItsOwnLogAndNoStrayFiles) {
  plat::LogCapture capture;
  std::vector<std::filesystem::path> kept;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    damage(storeFile(), Damage::Garbage);
    const std::string log = "log of round " + std::to_string(round);
    std::ofstream(storeFile().string() + "-wal") << log;
    std::ofstream(storeFile().string() + "-shm") << "shared memory";
    {
      plat::SqliteDefaultsBackend backend(storeFile());
      ASSERT_TRUE(backend.movedAside());
      kept.push_back(*backend.movedAside());
    }
    EXPECT_EQ(defaultsContents(kept.back().string() + "-wal"), log);  // the log went with its store
    EXPECT_TRUE(std::filesystem::exists(kept.back().string() + "-shm"));
  }
  EXPECT_NE(kept[0], kept[1]);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  std::set<std::string> expected{"defaults.sqlite"};
  for (const auto& file : kept) {
    for (const char* suffix : {"", "-wal", "-shm"}) expected.insert(file.filename().string() + suffix);
  }
  EXPECT_EQ(names, expected);  // the fresh store closed cleanly, and nothing else was left behind
}

TEST_F(DefaultsTest, AStoreThatMayNotBeWrittenIsLeftWhereItIs) {
  if (geteuid() == 0) GTEST_SKIP() << "the owner of everything may write any file";
  fillStore(storeFile());
  std::filesystem::permissions(storeFile(), std::filesystem::perms::owner_read);
  plat::LogCapture capture;
  plat::SqliteDefaultsBackend backend(storeFile());
  EXPECT_FALSE(backend.isPersistent());
  EXPECT_FALSE(backend.movedAside());
  EXPECT_TRUE(capture.contains("cannot be read and written"));
  std::filesystem::permissions(storeFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A "-shm" SQLite cannot use (a folder in its place) leaves a store that reads and refuses every write: it is
// refused at opening with that reason and left as it is, rather than losing every write of a session.
TEST_F(DefaultsTest, AStoreThatTakesNoWritesIsRefusedAtOpeningAndLeftAsItIs) {
  fillStore(storeFile());
  const std::string bytes = defaultsContents(storeFile());
  std::filesystem::create_directory(storeFile().string() + "-shm");
  plat::LogCapture capture;
  plat::SqliteDefaultsBackend backend(storeFile());
  EXPECT_FALSE(backend.isPersistent());
  EXPECT_FALSE(backend.movedAside());
  EXPECT_TRUE(capture.contains("takes no writes"));
  EXPECT_EQ(defaultsContents(storeFile()), bytes);
}

// SQLite takes a file of no bytes for a new store: a save that holds nothing is kept aside as one that cannot be
// read, so the game can say so.
TEST_F(DefaultsTest, AnEmptyStoreIsKeptAsideAsOneThatCannotBeRead) {
  { std::ofstream{storeFile()}; }
  plat::LogCapture capture;
  plat::SqliteDefaultsBackend backend(storeFile());
  ASSERT_TRUE(backend.movedAside());
  EXPECT_EQ(backend.movedAside()->filename().string().rfind("defaults.sqlite.corrupt-", 0), 0u);
  EXPECT_EQ(std::filesystem::file_size(*backend.movedAside()), 0u);
  EXPECT_TRUE(backend.isPersistent());
  EXPECT_TRUE(capture.contains("was empty"));
}

TEST_F(DefaultsTest, UnwritableFolderFallsBackToMemoryAndSaysSo) {
  { std::ofstream(dir / "blocker") << "a file where the folder should be"; }
  plat::LogCapture capture;
  Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(dir / "blocker" / "defaults.sqlite"));
  auto& d = Defaults::suite("game");
  EXPECT_FALSE(d.isPersistent());
  EXPECT_TRUE(capture.contains("memory only"));
  d.set("coins", Value(3));
  EXPECT_EQ(d.getInt("coins"), 3);
  EXPECT_EQ(defaultsContents(dir / "blocker"), "a file where the folder should be");
}

// In a folder others may read, the saved game and its log are still the owner's alone.
TEST_F(DefaultsTest, TheStoreAndItsJournalFilesAreOwnerOnly) {
  const mode_t previous = umask(022);
  {
    plat::SqliteDefaultsBackend store(storeFile());
    ASSERT_TRUE(store.put("game", "coins", Value(5)));
    for (const char* suffix : {"", "-wal", "-shm"}) {
      const std::filesystem::path file = storeFile().string() + suffix;
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      EXPECT_EQ(std::filesystem::status(file).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
          << file;
    }
  }
  umask(previous);
}

// ----------------------------------------------------------------------------------------------------------
// A write acknowledged by a setter survives the process being killed at any moment, and a power cut costs at
// most the last second.

constexpr uint32_t kCrashSlots = 8;

std::string crashKey(uint64_t n) { return "slot-" + std::to_string(n % kCrashSlots); }

// About 4.5 KB: a write spans pages, so a kill can land in the middle of one.
Value crashValue(uint64_t n) {
  Value::Data blob(512);
  for (size_t k = 0; k < blob.size(); ++k) blob[k] = static_cast<uint8_t>(n * 31 + k);
  return Value(Value::Dict{{"n", Value(static_cast<int64_t>(n))},
                           {"text", Value(std::string(4096, static_cast<char>('a' + n % 26)) + std::to_string(n))},
                           {"blob", Value(std::move(blob))}});
}

// Each round a writer process opens the store the last kill left, writes a burst of values over a few slots and
// acknowledges each one through a pipe. After a random number of writes it arms a timer on its own CPU clock that
// kills it a random moment of its own work later, so the kill lands anywhere: in the opening, between writes, in
// the middle of one. Both the writes and the delay count the writer's own work, never the wall clock: a round does
// the same work however loaded the machine is, and a writer that has done its last write waits for the parent's
// kill.
constexpr uint32_t kWritesAfterArming = 96;

// In the writer: SIGKILL once this process has spent `delay` of CPU time from now.
void armKillAfterCpuTime(std::chrono::microseconds delay) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGKILL;
  timer_t timer{};
  if (timer_create(CLOCK_PROCESS_CPUTIME_ID, &event, &timer) != 0) _exit(4);
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(delay.count() / 1'000'000);
  when.it_value.tv_nsec = static_cast<long>(delay.count() % 1'000'000 * 1000 + 1);  // 0 would disarm it
  if (timer_settime(timer, 0, &when, nullptr) != 0) _exit(4);
}

TEST_F(DefaultsTest, AcknowledgedWritesSurviveKillsAtRandomPoints) {
  constexpr int kKills = 300;
  std::mt19937 rng(7);
  std::map<std::string, uint64_t> acknowledged;  // the newest acknowledged write of each slot
  uint64_t next = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const auto writesBeforeArming = static_cast<uint32_t>(rng() % 24);
    const auto delay = std::chrono::microseconds(rng() % 1500);
    const uint32_t lastWrite = writesBeforeArming + kWritesAfterArming;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const uint64_t first = next;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      if (writesBeforeArming == 0) armKillAfterCpuTime(delay);
      plat::SqliteDefaultsBackend store(storeFile());
      for (uint32_t written = 0; written < lastWrite; ++written) {
        const uint64_t n = first + written;
        if (!store.put("crash", crashKey(n), crashValue(n))) _exit(3);
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(2);
        if (written + 1 == writesBeforeArming) armKillAfterCpuTime(delay);
      }
      for (;;) pause();  // the timer's clock stands still here: the parent kills
    }
    close(fds[1]);
    uint32_t acks = 0;
    uint64_t last = first;
    for (uint64_t n; read(fds[0], &n, sizeof n) == sizeof n;) {
      ASSERT_EQ(n, first + acks);
      acknowledged[crashKey(n)] = n;
      last = n;
      if (++acks == lastWrite) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with status " << WEXITSTATUS(status) << " after " << acks
                                     << " writes";

    ASSERT_EQ(testing_support::integrityOf(storeFile()), "ok");
    plat::LogCapture capture;
    plat::SqliteDefaultsBackend store(storeFile());
    ASSERT_FALSE(store.movedAside());
    Value::Dict stored = store.load("crash");
    for (const auto& [key, n] : acknowledged) {
      auto it = stored.find(key);
      ASSERT_NE(it, stored.end()) << "acknowledged write " << n << " lost";
      // The acknowledged value, or the write that was in flight at the kill, whole.
      auto held = it->second.getIf<Value::Dict>();
      ASSERT_NE(held, nullptr);
      uint64_t found = static_cast<uint64_t>(*held->at("n").getIf<int64_t>());
      ASSERT_TRUE(found == n || (found == last + 1 && acks > 0) || (found == first && acks == 0))
          << found << " in " << key;
      ASSERT_EQ(it->second, crashValue(found));
      acknowledged[key] = found;  // what the next launch reads is what the slot holds from now on
    }
    EXPECT_FALSE(capture.contains("cannot be decoded"));
    next = std::max(first, last) + 2;  // never the number of the write that may have been in flight
  }
}

// A first start killed at each moment of making its store that reaches the disk, as a player closing the game at once
// may: the next start finds no store or a whole one, never a file it must take for a damaged save and tell the player
// of, and nothing of the making is left beside it.
TEST_F(DefaultsTest, AStartKilledWhileMakingItsStoreLeavesNoSaveToBeToldOf) {
  using testing_support::FillingDisk;
  bool made = false;
  for (int64_t operation = 0; !made; ++operation) {
    SCOPED_TRACE("killed at the operation " + std::to_string(operation));
    ASSERT_LT(operation, 1000) << "the making never ends";
    const auto folder = dir / std::to_string(operation);
    std::filesystem::create_directories(folder);
    const auto file = folder / "defaults.sqlite";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      FillingDisk::killAtOperation(operation);
      { plat::SqliteDefaultsBackend store(file, FillingDisk::vfsName()); }
      _exit(write(fds[1], "", 1) == 1 ? 0 : 2);
    }
    close(fds[1]);
    char byte = 0;
    made = read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(made ? WIFEXITED(status) : WIFSIGNALED(status)) << "status " << status;

    {
      plat::SqliteDefaultsBackend store(file);
      EXPECT_FALSE(store.movedAside());
      EXPECT_TRUE(store.put("game", "coins", Value(operation)));
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{"defaults.sqlite"});
    EXPECT_EQ(testing_support::storedValueIn(file, "coins"), Value(operation));
  }
}

// A batch's writes read as made at once, reach the file together when the outermost batch ends, and never reach a
// store installed after them.
TEST_F(DefaultsTest, ABatchCommitsItsWritesTogetherWhenItEnds) {
  openStore();
  auto& d = Defaults::suite("game");
  d.set("gone", Value(1));
  const auto inFile = [this](const char* key) { return testing_support::storedValueIn(storeFile(), key); };
  {
    plat::DefaultsBatch outer;
    {
      plat::DefaultsBatch inner;
      d.set("queue", Value("Bob"));
      d.edit("visits", &d, [](Value& value, bool, Defaults::ElementChanges&) { value = Value::Array{Value(1)}; });
    }
    d.set("queue", Value("Jane"));
    d.remove("gone");
    EXPECT_EQ(d.getObject("queue"), Value("Jane"));
    EXPECT_EQ(inFile("queue"), std::nullopt) << "committed before the outer batch ended";
    EXPECT_EQ(inFile("gone"), Value(1));
    EXPECT_EQ(d.writeCount(), 1u);
  }
  EXPECT_EQ(inFile("queue"), Value("Jane"));
  EXPECT_EQ(inFile("visits"), Value(Value::Array{Value(1)}));
  EXPECT_EQ(inFile("gone"), std::nullopt);
  EXPECT_EQ(d.writeCount(), 4u);

  {
    plat::DefaultsBatch batch;
    Defaults::suite("game").set("queue", Value("Lee"));
    openStore();
    Defaults::suite("game").set("fresh", Value(2));
  }
  EXPECT_EQ(inFile("queue"), Value("Jane")) << "a write made before the store was replaced reached the new one";
  EXPECT_EQ(inFile("fresh"), Value(2));
}

// A held batch reads at once but reaches the store only when its hold has passed on the run loop, or before that
// with the first write or batch that is not held, or by syncToDisk: what a killed game finds is always the store of
// one instant, never a later write without the held ones before it. synchronize() does not commit them: the
// profile asks it after every write.
TEST_F(DefaultsTest, HeldWritesWaitTheirHoldOrTheNextWriteThatIsNotHeld) {
  plat::Clock::install(std::make_shared<plat::ManualClock>(Date{1'700'000'000}));
  openStore();
  auto& d = Defaults::suite("game");
  const auto inFile = [this](const char* key) { return testing_support::storedValueIn(storeFile(), key); };
  struct Case {
    const char* name;
    std::function<void()> then;
  };
  const Case cases[] = {
      {"the hold passes", [] { plat::RunLoop::main().advance(1); }},
      {"a write that is not held", [&] { d.set("cash", Value(5)); }},
      {"a removal", [&] { d.remove("cash"); }},
      {"a batch that is not held",
       [&] {
         plat::DefaultsBatch batch;
         d.set("cash", Value(6));
       }},
      {"syncToDisk", [] { Defaults::syncToDisk(); }},
  };
  int64_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    for (const char* key : {"queue", "visits"}) {
      plat::DefaultsBatch held(plat::DefaultsBatch::Hold{60});
      d.set(key, Value(n));
    }
    plat::RunLoop::main().advance(59);
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(d.getObject("queue"), Value(n));
    EXPECT_NE(inFile("queue"), Value(n)) << "committed before its hold passed";
    c.then();
    EXPECT_EQ(inFile("queue"), Value(n));
    EXPECT_EQ(inFile("visits"), Value(n));
    EXPECT_EQ(inFile("cash"), d.getObject("cash"));
  }

  // The held writes of a store being replaced go to that store, not to the next.
  {
    plat::DefaultsBatch held(plat::DefaultsBatch::Hold{60});
    d.set("queue", Value(100));
  }
  Defaults::installBackend(std::make_shared<plat::MemoryDefaultsBackend>());
  EXPECT_EQ(inFile("queue"), Value(100));
  plat::RunLoop::main().reset();
}

// A writer killed at any moment leaves all or none of a batch's writes, and every batch it saw end.
TEST_F(DefaultsTest, AKilledBatchLeavesAllOrNoneOfItsWrites) {
  constexpr int kKills = 60;
  std::mt19937 rng(11);
  // The last value of "a" the store is known to hold: 0 while it holds none, as the writer reads it.
  int64_t acknowledged = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const auto delay = std::chrono::microseconds(rng() % 3000);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      armKillAfterCpuTime(delay);
      Defaults::installBackend(std::make_shared<plat::SqliteDefaultsBackend>(storeFile()));
      auto& d = Defaults::suite("crash");
      for (int64_t n = d.getInt("a") + 1;; ++n) {
        {
          plat::DefaultsBatch batch;
          for (const char* key : {"a", "b", "c"}) d.set(key, crashValue(static_cast<uint64_t>(n)));
          d.set("a", Value(n));
        }
        if (!d.synchronize()) _exit(3);
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(2);
      }
    }
    close(fds[1]);
    for (int64_t n; read(fds[0], &n, sizeof n) == sizeof n;) acknowledged = n;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with status " << WEXITSTATUS(status);

    plat::SqliteDefaultsBackend store(storeFile());
    Value::Dict stored = store.load("crash");
    if (acknowledged == 0 && !stored.count("a")) continue;
    ASSERT_TRUE(stored.count("a") && stored.count("b") && stored.count("c"));
    const int64_t n = *stored.at("a").getIf<int64_t>();
    ASSERT_TRUE(n == acknowledged || n == acknowledged + 1) << n << " after " << acknowledged;
    EXPECT_EQ(stored.at("b"), crashValue(static_cast<uint64_t>(n)));
    EXPECT_EQ(stored.at("c"), crashValue(static_cast<uint64_t>(n)));
    acknowledged = n;
  }
}

// What is committed but not yet durable becomes durable a second later by the run loop's timer, and at once
// when the application leaves the foreground.
TEST_F(DefaultsTest, CommittedWritesBecomeDurableWithinASecond) {
  auto backend = std::make_shared<plat::SqliteDefaultsBackend>(storeFile());
  Defaults::installBackend(backend);
  auto& d = Defaults::suite("game");
  d.set("coins", Value(1));
  EXPECT_TRUE(backend->hasUnsyncedWrites());
  EXPECT_EQ(backend->syncCount(), 0u);  // the setter itself never waits for the device
  EXPECT_TRUE(plat::RunLoop::main().waitUntil([&] { return !backend->hasUnsyncedWrites(); }, 10));
  EXPECT_EQ(backend->syncCount(), 1u);

  d.set("coins", Value(2));
  d.set("gems", Value(3));
  Defaults::syncToDisk();
  EXPECT_FALSE(backend->hasUnsyncedWrites());
  EXPECT_EQ(backend->syncCount(), 2u);
  Defaults::syncToDisk();  // nothing new: no wait
  EXPECT_EQ(backend->syncCount(), 2u);
}

// A day of game time played at once, the game writing a counter every `every` game seconds: the wall-clock
// seconds it took.
double fastForwardADay(Defaults& d, double every) {
  auto save = plat::Timer::schedule(every, true, [&](plat::Timer&) { d.set("nonce", Value(d.getInt("nonce") + 1)); });
  const auto started = std::chrono::steady_clock::now();
  plat::RunLoop::main().advance(86'400);
  save->invalidate();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// A fast-forwarded game (the manual clock racing ahead of the wall clock) writes every 30 game seconds for a
// day: the timer looks at the wall clock, so the store syncs a handful of times, not once per write.
TEST_F(DefaultsTest, FastForwardedDaySyncsByTheWallClock) {
  auto clock = std::make_shared<plat::ManualClock>(Date{1'700'000'000});
  plat::Clock::install(clock);
  auto backend = std::make_shared<plat::SqliteDefaultsBackend>(storeFile());
  Defaults::installBackend(backend);
  auto& d = Defaults::suite("game");
  const double wall = fastForwardADay(d, 30);
  EXPECT_EQ(d.getInt("nonce"), 2880);
  EXPECT_LE(backend->syncCount(), static_cast<uint64_t>(2 + 2 * wall)) << "over " << wall << " s of wall time";
  plat::RunLoop::main().reset();
}

// A disk that takes writes but fails every flush, through a fast-forwarded day: the store keeps committing, tries
// to make its writes durable again by the wall clock (a handful of times, not once a game second), and says once
// that it fails and once that it works again.
TEST_F(DefaultsTest, AFailingSyncIsTriedAgainByTheWallClockAndToldOnce) {
  using testing_support::FillingDisk;
  auto clock = std::make_shared<plat::ManualClock>(Date{1'700'000'000});
  plat::Clock::install(clock);
  plat::detail::pretendRoomOnDisk(kSmallDisk);  // where the log is copied in by its size soonest
  auto backend = std::make_shared<plat::SqliteDefaultsBackend>(storeFile(), FillingDisk::vfsName());
  Defaults::installBackend(backend);
  auto& d = Defaults::suite("game");
  d.set("nonce", Value(0));
  Defaults::syncToDisk();
  d.set("nonce", Value(0));  // the log starts over, its header flushed
  plat::LogCapture log;
  FillingDisk::setFlushesFailing(true);
  struct Healed {
    ~Healed() { FillingDisk::setFlushesFailing(false); }
  } healed;
  Defaults::syncToDisk();  // fails, and is tried again a second of wall time later
  EXPECT_EQ(log.lines().size(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // that second has passed
  const uint64_t failedBefore = FillingDisk::failedFlushes();
  // Every five minutes: the log grows past the size at which a commit copies it in, and that copy too waits for the
  // wall clock while the flushes fail.
  const double wall = fastForwardADay(d, 300);
  EXPECT_EQ(d.getInt("nonce"), 288);
  EXPECT_TRUE(backend->hasUnsyncedWrites());
  const uint64_t failed = FillingDisk::failedFlushes() - failedBefore;
  EXPECT_GE(failed, 1u);
  EXPECT_LE(failed, static_cast<uint64_t>(2 + 2 * wall)) << "over " << wall << " s of wall time";

  FillingDisk::setFlushesFailing(false);
  Defaults::syncToDisk();
  EXPECT_FALSE(backend->hasUnsyncedWrites());
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].message.find("durable failed"), std::string::npos) << log.lines()[0].message;
  EXPECT_NE(log.lines()[1].message.find("is durable again"), std::string::npos) << log.lines()[1].message;
  plat::RunLoop::main().reset();
}

// ----------------------------------------------------------------------------------------------------------
// A log beside the store

void defaultsWrite(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The store's file and its log as a crash right after `play` leaves them: copied while the store is open.
std::pair<std::string, std::string> leftByACrash(const std::filesystem::path& file,
                                                 const std::function<void(plat::SqliteDefaultsBackend&)>& play) {
  plat::SqliteDefaultsBackend store(file);
  play(store);
  return {defaultsContents(file), defaultsContents(file.string() + "-wal")};
}

// SQLite replays whatever "-wal" file lies beside a store. The store's own log, left by a crash, is replayed; a
// log written over another store, or over this one before an older copy of it was put back, is kept aside unread.
TEST_F(DefaultsTest, ALogIsReplayedOnlyOverTheStoreItWasWrittenOver) {
  auto coins = [](int n) {
    return [n](plat::SqliteDefaultsBackend& s) { ASSERT_TRUE(s.put("game", "coins", Value(n))); };
  };
  struct Case {
    const char* name;
    // The store's file (none: removed) and the log put beside it.
    std::function<std::pair<std::optional<std::string>, std::string>()> leave;
    std::optional<int64_t> coins;
    bool keptAside;
  };
  const Case cases[] = {
      {"its own log, left by a crash",
       [&] {
         auto left = leftByACrash(storeFile(), coins(2));
         return std::pair{std::optional(left.first), left.second};
       },
       2, false},
      {"another save's log",
       [&] {
         auto theirs = leftByACrash(dir / "other.sqlite", [](plat::SqliteDefaultsBackend& s) {
           ASSERT_TRUE(s.put("game", "coins", Value(999)));
           ASSERT_TRUE(s.put("game", "theirs", Value(1)));
         });
         return std::pair{std::optional(defaultsContents(storeFile())), theirs.second};
       },
       1, true},
      {"its own later log, over a copy of the store put back",
       [&] {
         const std::string copy = defaultsContents(storeFile());
         auto later = leftByACrash(storeFile(), [](plat::SqliteDefaultsBackend& s) {
           ASSERT_TRUE(s.put("game", "coins", Value(2)));
           s.sync();
           ASSERT_TRUE(s.put("game", "coins", Value(3)));
         });
         return std::pair{std::optional(copy), later.second};
       },
       1, true},
      {"its own log, with the store gone",
       [&] {
         return std::pair{std::optional<std::string>(), leftByACrash(storeFile(), coins(2)).second};
       },
       std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    leftByACrash(storeFile(), coins(1));  // closed cleanly after: the store holds 1 and has no log
    const auto [store, log] = c.leave();
    ASSERT_FALSE(log.empty());
    if (store) {
      defaultsWrite(storeFile(), *store);
    } else {
      std::filesystem::remove(storeFile());
    }
    defaultsWrite(storeFile().string() + "-wal", log);

    plat::LogCapture capture;
    {
      plat::SqliteDefaultsBackend reopened(storeFile());
      EXPECT_FALSE(reopened.movedAside());
      Value::Dict values = reopened.load("game");
      EXPECT_EQ(values.count("theirs"), 0u);
      const auto held = values.find("coins");
      EXPECT_EQ(held == values.end() ? std::nullopt : std::optional(held->second),
                c.coins ? std::optional(Value(*c.coins)) : std::nullopt);
    }
    EXPECT_EQ(testing_support::integrityOf(storeFile()), "ok");
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      if (entry.path().filename().string().rfind("defaults.sqlite-wal.corrupt-", 0) == 0) aside.push_back(entry.path());
    }
    if (!c.keptAside) {
      EXPECT_TRUE(aside.empty());
      continue;
    }
    if (aside.size() != 1) {
      ADD_FAILURE() << aside.size() << " logs kept aside";
      continue;
    }
    EXPECT_EQ(defaultsContents(aside[0]), log);  // kept as it was
    EXPECT_TRUE(capture.contains("does not belong to the store"));
    EXPECT_TRUE(capture.contains("moved to " + aside[0].filename().string()));
  }
}

}  // namespace
