#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Bundle.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/Strings.h"
#include "platform/core/Text.h"
#include "support/TempDir.h"

namespace {

plat::BytesView stringsBytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

plat::Result<plat::StringsTable> parse(std::string_view text) {
  return plat::StringsTable::parse(stringsBytesOf(text), "t.strings");
}

std::string lookup(const plat::StringsTable& table, std::string_view key) {
  auto found = table.lookup(key);
  return found ? std::string(*found) : "<missing>";
}

plat::Bytes utf16(std::u16string_view text, bool bigEndian, bool bom) {
  plat::Bytes out;
  auto put = [&](char16_t u) {
    if (bigEndian) {
      out.push_back(static_cast<uint8_t>(u >> 8));
      out.push_back(static_cast<uint8_t>(u & 0xFF));
    } else {
      out.push_back(static_cast<uint8_t>(u & 0xFF));
      out.push_back(static_cast<uint8_t>(u >> 8));
    }
  };
  if (bom) put(0xFEFF);
  for (char16_t u : text) put(u);
  return out;
}

std::filesystem::path sourceResources() { return std::filesystem::path(__FILE__).parent_path() / "../../../resources"; }

}  // namespace

TEST(StringsTable, ReadsEscapes) {
  struct Case {
    const char* quoted;
    std::string expected;
  };
  for (const auto& c : std::vector<Case>{
           {R"("say \"hi\"")", "say \"hi\""},
           {R"("back\\slash")", "back\\slash"},
           {R"("a\nb\tc\rd")", "a\nb\tc\rd"},
           {R"("it\'s")", "it's"},
           {R"("\U00e9t\u00E9")", "\xC3\xA9t\xC3\xA9"},
           {R"("\UD83D\UDE00")", "\xF0\x9F\x98\x80"},  // a surrogate pair joins into one emoji
           {R"("\101")", "A"},
           {"\"caf\xC3\xA9 as is\"", "caf\xC3\xA9 as is"},
       }) {
    auto table = parse(std::string("\"k\" = ") + c.quoted + ";");
    ASSERT_TRUE(table.ok()) << c.quoted << ": " << table.error().message;
    EXPECT_EQ(lookup(*table, "k"), c.expected) << c.quoted;
  }
}

TEST(StringsTable, SkipsCommentsAndToleratesUnquotedAndSelfMappedKeys) {
  auto table = parse(
      "\xEF\xBB\xBF/* header\n   \"not\" = \"an entry\"; */\n"
      "// line comment \"x\" = \"y\";\n"
      "\"a\" = \"1\"; // trailing\n"
      "plain_key = value_2;\n"
      "\"same\";\n"
      "\"multi\"\n  =\n  \"line\" ;\n"
      "\"a\" = \"last wins\";\n");
  ASSERT_TRUE(table.ok()) << table.error().message;
  EXPECT_EQ(table->size(), 4u);
  EXPECT_EQ(lookup(*table, "a"), "last wins");
  EXPECT_EQ(lookup(*table, "plain_key"), "value_2");
  EXPECT_EQ(lookup(*table, "same"), "same");
  EXPECT_EQ(lookup(*table, "multi"), "line");
  EXPECT_EQ(lookup(*table, "not"), "<missing>");
  EXPECT_FALSE(table->lookup("x"));
}

TEST(StringsTable, EmptyOrCommentOnlyIsAnEmptyTable) {
  for (const char* text : {"", "  \n", "/* nothing */ // here"}) {
    auto table = parse(text);
    ASSERT_TRUE(table.ok()) << text;
    EXPECT_EQ(table->size(), 0u);
  }
}

TEST(StringsTable, LoadsUtf16FilesEitherWay) {
  testing_support::TempDir dir;
  const std::u16string text = u"/* c */\n\"greeting\" = \"h\u00e9llo \U0001F600\";\n";
  struct Case {
    bool bigEndian, bom;
  };
  for (auto c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    auto bytes = utf16(text, c.bigEndian, c.bom);
    auto file = dir / "t.strings";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto table = plat::StringsTable::load(file);
    ASSERT_TRUE(table.ok()) << table.error().message;
    EXPECT_EQ(lookup(*table, "greeting"), "h\xC3\xA9llo \xF0\x9F\x98\x80");
  }
}

TEST(StringsTable, SyntaxErrorsNameTheFileAndLine) {
  struct Case {
    std::string text;
    int line;
    std::string fragment;
  };
  for (const auto& c : std::vector<Case>{
           {"\"a\" = \"1\";\n\"b\" \"2\";", 2, "expected \"=\""},
           {"\"a\" = \"1\"\n\n\"b\" = \"2\";", 3, "expected \";\""},
           {"\"a\" = \"1\";\n\"b\" = \"open\n\nstill open", 2, "unterminated quoted text"},
           {"/* never closed\n\"a\" = \"1\";", 1, "unterminated comment"},
           {"\n\"a\" = ;", 2, "expected a value"},
           {"\"a\" = \"\\UD83D alone\";", 1, "surrogate"},
           {"\"a\" = \"1\";\n\"b\" = \"\xC3\x28\";", 2, "UTF-8"},
           {"\"a\" = \"1\"", 1, "ends early"},
       }) {
    auto table = parse(c.text);
    ASSERT_FALSE(table.ok()) << c.text;
    const std::string& message = table.error().message;
    EXPECT_NE(message.find("t.strings:" + std::to_string(c.line) + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
  }
}

TEST(StringsTable, EveryTruncationGivesATableOrAnError) {
  const std::string sample =
      "/* c */ \"a\" = \"x\\\"y\\UD83D\\UDE00\\101\";\n// l\nb = c;\n\"d\";\n\"e\" = \"\xC3\xA9\";";
  ASSERT_TRUE(parse(sample).ok()) << parse(sample).error().message;
  for (size_t n = 0; n < sample.size(); ++n) {
    auto table = parse(std::string_view(sample).substr(0, n));
    if (!table.ok()) {
      EXPECT_NE(table.error().message.find("t.strings:"), std::string::npos);
    }
  }
}

TEST(StringsTable, AcceptsAPropertyListDictionary) {
  auto table = parse(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      "<key>hello</key><string>world</string></dict></plist>");
  ASSERT_TRUE(table.ok()) << table.error().message;
  EXPECT_EQ(lookup(*table, "hello"), "world");

  auto binary = plat::plist::toBinary(plat::Value::Dict{{"k", plat::Value("v\xC3\xA9")}});
  auto fromBinary = plat::StringsTable::parse(binary, "b.plist");
  ASSERT_TRUE(fromBinary.ok()) << fromBinary.error().message;
  EXPECT_EQ(lookup(*fromBinary, "k"), "v\xC3\xA9");

  auto notTexts =
      parse("<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>n</key><integer>1</integer></dict></plist>");
  ASSERT_FALSE(notTexts.ok());
  EXPECT_NE(notTexts.error().message.find("\"n\""), std::string::npos);
}

TEST(StringsTable, MissingFileIsAnError) {
  testing_support::TempDir dir;
  auto table = plat::StringsTable::load(dir / "none.strings");
  ASSERT_FALSE(table.ok());
  EXPECT_NE(table.error().message.find("none.strings"), std::string::npos);
}

TEST(StringsTable, ShippedConfigTableParses) {
  auto table = plat::StringsTable::load(sourceResources() / "strings/config.strings");
  ASSERT_TRUE(table.ok()) << table.error().message;
  EXPECT_EQ(lookup(*table, "duration_min"), "min");
}

class LocalizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = plat::Bundle::main().root();
    std::filesystem::create_directories(dir_ / "strings");
    std::ofstream(dir_ / "strings/config.strings") << "\"hello\" = \"Hello!\";\n";
    std::ofstream(dir_ / "strings/broken.strings") << "\"hello\" = ";
    plat::Bundle::setRoot(dir_.path());
    plat::Localizer::shared().reset();
    plat::Journal::shared().clear();
  }
  void TearDown() override {
    plat::Bundle::setRoot(savedRoot_);
    plat::Localizer::shared().reset();
  }

  testing_support::TempDir dir_;
  std::filesystem::path savedRoot_;
};

TEST_F(LocalizerTest, FindsTextsAndFallsBackOnMissingKeys) {
  auto& localizer = plat::Localizer::shared();
  EXPECT_EQ(localizer.text("hello"), "Hello!");
  EXPECT_EQ(localizer.text("absent", "config", "Fallback"), "Fallback");
  EXPECT_EQ(localizer.text("absent"), "absent");
  EXPECT_EQ(plat::Journal::shared().count("string", "missing"), 1u);  // once per key
  auto missing = plat::Journal::shared().entries("string");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(*missing[0].args.at("key").getIf<std::string>(), "absent");
  EXPECT_EQ(*missing[0].args.at("fallback").getIf<std::string>(), "Fallback");
}

TEST_F(LocalizerTest, MissingOrBrokenTablesBehaveAsEmptyAndAreLogged) {
  plat::LogCapture capture;
  auto& localizer = plat::Localizer::shared();
  EXPECT_EQ(localizer.text("hello", "broken"), "hello");
  EXPECT_EQ(localizer.text("hello", "nowhere", "x"), "x");
  EXPECT_EQ(localizer.text("hello", "../strings/config"), "hello");
  EXPECT_TRUE(capture.contains("broken.strings:1"));
  EXPECT_TRUE(capture.contains("nowhere"));
  EXPECT_EQ(plat::Journal::shared().count("string", "missing"), 3u);
}

TEST(Text, ParseIntIsStrict) {
  struct Case {
    const char* text;
    std::optional<int64_t> expected;
  };
  for (const auto& c : std::vector<Case>{{"0", 0},
                                         {"42", 42},
                                         {"-17", -17},
                                         {"+5", 5},
                                         {"007", 7},
                                         {"9223372036854775807", INT64_MAX},
                                         {"-9223372036854775808", INT64_MIN},
                                         {"9223372036854775808", std::nullopt},
                                         {"", std::nullopt},
                                         {"-", std::nullopt},
                                         {"+-1", std::nullopt},
                                         {" 1", std::nullopt},
                                         {"1 ", std::nullopt},
                                         {"1.0", std::nullopt},
                                         {"12abc", std::nullopt},
                                         {"0x10", std::nullopt}}) {
    EXPECT_EQ(plat::text::parseInt(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Text, ParseDoubleTakesTheWholeTextOnly) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  for (const auto& c : std::vector<Case>{{"1.5", 1.5},
                                         {"-2e3", -2000.0},
                                         {"+.5", 0.5},
                                         {"3", 3.0},
                                         {"1e308", 1e308},
                                         {"1e999", std::nullopt},
                                         {"", std::nullopt},
                                         {" 1.5", std::nullopt},
                                         {"1.5 ", std::nullopt},
                                         {"1,5", std::nullopt},
                                         {"inf", std::nullopt},
                                         {"nan", std::nullopt},
                                         {"0x1p3", std::nullopt},
                                         {"+-1", std::nullopt},
                                         {"1e", std::nullopt}}) {
    EXPECT_EQ(plat::text::parseDouble(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Text, Base64RoundTripsAndRefusesSloppyInput) {
  struct Case {
    std::string raw, encoded;
  };
  for (const auto& c : std::vector<Case>{{"", ""},
                                         {"f", "Zg=="},
                                         {"fo", "Zm8="},
                                         {"foo", "Zm9v"},
                                         {"foobar", "Zm9vYmFy"},
                                         {std::string("\0\xff\xfe", 3), "AP/+"}}) {
    EXPECT_EQ(plat::text::base64(stringsBytesOf(c.raw)), c.encoded);
    auto decoded = plat::text::unbase64(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), c.raw);
  }
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm9-", "Zh==", "=Zm9"}) {
    EXPECT_FALSE(plat::text::unbase64(bad)) << bad;
  }
}

TEST(Text, Utf8MeasuresAndSplit) {
  EXPECT_EQ(plat::text::utf16Length("abc"), 3u);
  EXPECT_EQ(plat::text::utf16Length("\xC3\xA9\xF0\x9F\x98\x80"), 3u);  // é is one unit, an emoji two
  EXPECT_EQ(plat::text::utf16Length("a\xFF"), 2u);
  EXPECT_TRUE(plat::text::isValidUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
    EXPECT_FALSE(plat::text::isValidUtf8(bad)) << bad;
  }
  EXPECT_EQ(plat::text::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(plat::text::split("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(plat::text::split("a=>b=>", "=>"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(plat::text::split("ab", ""), (std::vector<std::string>{"ab"}));
}

TEST(Text, CaseChangesFollowUnicodeAndLeaveBrokenTextAlone) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  for (const Case& c :
       {Case{"Straße", "STRASSE", "straße"}, Case{"ÄDMIN ärger", "ÄDMIN ÄRGER", "ädmin ärger"}, Case{"", "", ""},
        Case{"a\xFF"
             "B",
             "a\xFF"
             "B",
             "a\xFF"
             "B"}}) {
    EXPECT_EQ(plat::text::upper(c.text), c.upper) << c.text;
    EXPECT_EQ(plat::text::lower(c.text), c.lower) << c.text;
  }
}

namespace {
struct HiddenScreen {
  virtual ~HiddenScreen() = default;
};
}  // namespace

TEST(Text, TypeNamesReadAsWrittenInCode) {
  const HiddenScreen screen;
  EXPECT_EQ(plat::text::typeName(typeid(screen)), "(anonymous namespace)::HiddenScreen");
  EXPECT_EQ(plat::text::typeName(typeid(std::string_view)), "std::basic_string_view<char, std::char_traits<char> >");
}
