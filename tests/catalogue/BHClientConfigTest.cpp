// Clients.plist: the item texts, what a damaged file gives, and the shipped file against the item catalogue.
#include "catalogue/BHClientConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CatalogueTableTest.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace {

using Dict = plat::Value::Dict;
using ItemTexts = std::map<BHItem, BHClientItemTexts>;

Dict withItems(Dict items) { return Dict{{"items", std::move(items)}}; }

// The items of a file holding that root dictionary.
ItemTexts itemsOf(const Dict& plist) {
  return BHClientConfig::itemsFrom(*plat::plist::XmlEntries::open(plat::plist::toXml(plat::Value(plist))));
}

TEST(BHClientConfig, ItemTextsWithTheirDefaults) {
  plat::LogCapture quiet;
  const ItemTexts items = itemsOf(withItems({
      {"ball", Dict{{"type", "Toy"}, {"title", "Ball"}, {"short_title", "B"}, {"description", "Round."}}},
      {"bong", Dict{{"title", "Bong"}}},
      {"safe", Dict{}},
  }));
  EXPECT_EQ(items, (ItemTexts{
                       {BHItem::Ball, {"Toy", "Ball", "B", "Round."}},
                       {BHItem::Bong, {"Item", "Bong", "", ""}},
                       {BHItem::Safe, {"Item", "", "", ""}},
                   }));
}

TEST(BHClientConfig, AKeyThatNamesNoItemLandsOnTheEmptyItemOnce) {
  plat::LogCapture log;
  const ItemTexts items = itemsOf(withItems({
      {"Ball", Dict{{"title", "first"}}},
      {"zeppelin", Dict{{"title", "second"}}},
      {"lamp", Dict{{"title", "Lamp"}}},
  }));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items.at(BHItem::Lamp).title, "Lamp");
  EXPECT_TRUE(items.contains(BHItem::None));
  EXPECT_TRUE(log.contains("zeppelin"));
}

TEST(BHClientConfig, WrongTypesReadAsAbsentAndAreLogged) {
  struct Case {
    const char* what;
    Dict plist;
    ItemTexts expected;
  };
  const std::vector<Case> cases{
      {"no items", Dict{{"phrases", Dict{}}}, {}},
      {"items not a dictionary", Dict{{"items", plat::Value::Array{"ball"}}}, {}},
      {"an entry not a dictionary", withItems({{"ball", "Ball"}, {"lamp", Dict{{"title", "Lamp"}}}}),
       ItemTexts{{BHItem::Lamp, {"Item", "Lamp", "", ""}}}},
      {"texts not strings", withItems({{"ball", Dict{{"type", 3}, {"title", Dict{}}, {"description", "ok"}}}}),
       ItemTexts{{BHItem::Ball, {"Item", "", "", "ok"}}}},
  };
  for (const Case& c : cases) {
    plat::LogCapture log;
    EXPECT_EQ(itemsOf(c.plist), c.expected) << c.what;
    EXPECT_TRUE(log.contains("clients:")) << c.what;
  }
}

// A bundle of our own making; the real one comes back afterwards.
class BHClientConfigFiles : public testing_support::GameTest {
 protected:
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot_);
    GameTest::TearDown();
  }
  void useFile(const std::optional<std::string>& contents) {
    std::filesystem::remove(dir_ / "Clients.plist");
    if (contents) std::ofstream(dir_ / "Clients.plist", std::ios::binary) << *contents;
    plat::Bundle::setRoot(dir_.path());
  }

 private:
  std::filesystem::path savedRoot_ = plat::Bundle::main().root();
  testing_support::TempDir dir_;
};

TEST_F(BHClientConfigFiles, ADamagedFileGivesNoTextsAndALogLine) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
  };
  const std::vector<Case> cases{
      {"missing", std::nullopt},
      {"broken", "<plist><dict><key>items</key><dict><key>ball"},
      {"not a dictionary", plat::plist::toXml(plat::Value(plat::Value::Array{"items"}))},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    useFile(c.file);
    plat::LogCapture log;
    const auto opened = BHClientConfig::openFile();
    EXPECT_EQ(opened.keys(), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(BHClientConfig::itemsFrom(opened), ItemTexts{}) << c.what;
    EXPECT_TRUE(log.contains("clients:")) << c.what;
  }
}

TEST_F(BHClientConfigFiles, AGoodFileReadsAsWritten) {
  Dict root = withItems({{"ball", Dict{{"title", "Ball"}}}});
  root["phrases"] = Dict{{"bob", Dict{}}};
  useFile(plat::plist::toXml(plat::Value(root)));
  plat::LogCapture log;
  const auto opened = BHClientConfig::openFile();
  EXPECT_EQ(opened.keys(), (std::vector<std::string>{"items", "phrases"}));
  for (const auto& [key, value] : root) EXPECT_EQ(opened.value(key)->value(), value) << key;
  EXPECT_FALSE(log.contains("clients:"));
}

// The shipped file names every item the catalogue knows, with every text filled in, and nothing else.
TEST(BHClientConfig, TheShippedFileHasEveryItem) {
  plat::LogCapture log;
  const ItemTexts items = BHClientConfig::itemsFrom(BHClientConfig::openFile());
  EXPECT_FALSE(log.contains("clients:"));
  EXPECT_FALSE(items.contains(BHItem::None)) << "an entry whose key names no item";
  for (BHItem item : allCases<BHItem>()) {
    if (item == BHItem::None) continue;
    SCOPED_TRACE(rawValue(item));
    auto it = items.find(item);
    ASSERT_NE(it, items.end()) << "missing from resources/Clients.plist";
    EXPECT_FALSE(it->second.type.empty());
    EXPECT_FALSE(it->second.title.empty());
    EXPECT_FALSE(it->second.shortTitle.empty());
    EXPECT_FALSE(it->second.description.empty());
  }
}

TEST(BHClientConfig, LookupOfOneItem) {
  ASSERT_NE(BHClientConfig::item(BHItem::Key), nullptr);
  EXPECT_FALSE(BHClientConfig::item(BHItem::Key)->title.empty());
  EXPECT_EQ(BHClientConfig::item(BHItem::None), nullptr);
}

}  // namespace
