#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Plist.h"
#include "support/TempDir.h"

using plat::Date;
using plat::Value;

namespace {

plat::BytesView plistJsonBytesOf(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Everything a property list can carry, with the awkward corners: negative and extreme integers, dates
// before 1970 and past 2038, text beyond the BMP, counts that need an extra length field.
Value richValue(bool wholeSecondDates) {
  Value::Array many;
  for (int i = 0; i < 40; ++i) many.emplace_back(i * 1000);
  // Fractions that survive the shift between the 1970 and 2001 epochs in a double.
  double fraction = wholeSecondDates ? 0 : 0.123456;
  double half = wholeSecondDates ? 0 : 0.5;
  return Value(Value::Dict{
      {"bool", Value(true)},
      {"no", Value(false)},
      {"minusOne", Value(-1)},
      {"big", Value(std::numeric_limits<int64_t>::max())},
      {"small", Value(std::numeric_limits<int64_t>::min())},
      {"byte", Value(200)},
      {"real", Value(0.1)},
      {"negativeReal", Value(-2.5e-300)},
      {"text", Value("h\xC3\xA9llo \xF0\x9F\x8C\xBF & <tags>")},
      {"longText", Value(std::string(300, 'z'))},
      {"empty", Value("")},
      {"now", Value(Date{1'700'000'000 + fraction})},
      {"1969", Value(Date{-14'182'940 - half})},
      {"2101", Value(Date{4'133'980'800 + fraction})},
      {"data", Value(Value::Data{0, 1, 2, 255})},
      {"many", Value(many)},
      {"nested", Value(Value::Dict{{"inner", Value(Value::Array{Value(Value::Dict{}), Value(Value::Array{})})}})},
  });
}

}  // namespace

TEST(Plist, BinaryRoundTripIsExact) {
  Value v = richValue(false);
  auto bytes = plat::plist::toBinary(v);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "bplist00");
  auto back = plat::plist::parse(bytes);
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(*back, v) << back->debugDescription();
  // A bare scalar is a property list too.
  EXPECT_EQ(*plat::plist::parse(plat::plist::toBinary(Value(-1))), Value(-1));
}

TEST(Plist, BinaryLayoutIsPinned) {
  // Saved games hold these bytes: one object per value, breadth first, smallest widths.
  Value v(Value::Dict{{"a", Value(1)}, {"b", Value(Value::Array{Value(true), Value("x")})}});
  const std::vector<uint8_t> expected{'b',  'p', 'l', 'i',  's',  't',  '0', '0',                 // header
                                      0xD2, 1,   2,   3,    4,    0x51, 'a', 0x51, 'b', 0x10, 1,  // root, its keys, 1
                                      0xA2, 5,   6,   0x09, 0x51, 'x',       // the array, true, "x"
                                      8,    13,  15,  17,   19,   22,   23,  // offsets
                                      0,    0,   0,   0,    0,    0,    1,   1,    0,   0,    0, 0, 0, 0, 0, 7,
                                      0,    0,   0,   0,    0,    0,    0,   0,    0,   0,    0, 0, 0, 0, 0, 25};
  EXPECT_EQ(plat::plist::toBinary(v), expected);
}

// A list of records writes their common keys once, each later record referring to the first one's; a save
// written before that, with every record's keys of its own, reads as the same value.
TEST(Plist, RecordsShareTheirKeysAndSavesWithKeysRepeatedStillRead) {
  const Value records(Value::Array{Value(Value::Dict{{"a", Value(1)}}), Value(Value::Dict{{"a", Value(2)}})});
  auto trailer = [](uint8_t objects, uint8_t table) {
    return std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, objects,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, table};
  };
  std::vector<uint8_t> shared{'b',  'p', 'l',  'i',  's',  't', '0', '0',  // header
                              0xA2, 1,   2,                                // the list
                              0xD1, 3,   4,    0xD1, 3,    5,              // the records, both with key 3
                              0x51, 'a', 0x10, 1,    0x10, 2,              // "a", 1, 2
                              8,    11,  14,   17,   19,   21};            // offsets
  const auto sharedTrailer = trailer(6, 23);
  shared.insert(shared.end(), sharedTrailer.begin(), sharedTrailer.end());
  EXPECT_EQ(plat::plist::toBinary(records), shared);

  std::vector<uint8_t> repeated{'b', 'p',  'l', 'i',  's', 't',  '0', '0',  0xA2, 1, 2,  0xD1, 3,  4,  0xD1, 5,
                                6,   0x51, 'a', 0x10, 1,   0x51, 'a', 0x10, 2,    8, 11, 14,   17, 19, 21,   23};
  const auto repeatedTrailer = trailer(7, 25);
  repeated.insert(repeated.end(), repeatedTrailer.begin(), repeatedTrailer.end());
  for (const auto& bytes : {shared, repeated}) {
    auto back = plat::plist::parse(bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, records);
  }
}

// A kept list encoding writes again only the records named as changed, and its bytes are always those of a whole
// encoding of the list as it stands: each step changes the list left by the step before, so offsets that moved, a
// wider offset table and records that share keys or have their own carry over from one step to the next.
TEST(Plist, AKeptListEncodingWritesWhatAWholeEncodingWrites) {
  auto record = [](int64_t water, std::string kind) {
    return Value(Value::Dict{{"kind", Value(std::move(kind))}, {"water", Value(water)}, {"bought", Value(true)}});
  };
  Value::Array list;
  for (int i = 0; i < 6; ++i) list.push_back(record(i, "clay"));
  list[4] = Value(Value::Dict{{"other", Value(1.5)}});  // a record of keys of its own; the next one's are its own too
  Value value(list);
  auto at = [&value](size_t i) -> Value::Dict& { return *value.getIf<Value::Array>()->at(i).getIf<Value::Dict>(); };
  struct Step {
    const char* what;
    std::vector<size_t> changed;
    std::function<void()> change;
  };
  const std::vector<Step> steps{
      {"nothing", {}, [] {}},
      {"a number one byte wider, first record", {0}, [&] { at(0)["water"] = Value(300); }},
      {"a shorter text, last record", {5}, [&] { at(5)["kind"] = Value("x"); }},
      {"two records, named out of order and twice",
       {3, 1, 3},
       [&] {
         at(1)["bought"] = Value(false);
         at(3)["water"] = Value(int64_t{1} << 40);
       }},
      {"text beyond ASCII", {2}, [&] { at(2)["kind"] = Value("t\xC3\xB6pfe \xF0\x9F\x8C\xBF"); }},
      {"data in the record with keys of its own",
       {4},
       [&] {
         at(4)["other"] = Value(Value::Data{1, 2, 3});
       }},
      {"past 256 bytes: two-byte offsets", {1}, [&] { at(1)["kind"] = Value(std::string(300, 'k')); }},
      {"back under 256 bytes", {1}, [&] { at(1)["kind"] = Value("pot"); }},
      {"a negative number and a date",
       {0, 5},
       [&] {
         at(0)["water"] = Value(-7);
         at(5)["kind"] = Value(Date{1'700'000'000.25});
       }},
      {"a key more (encoded whole)", {2}, [&] { at(2)["extra"] = Value(true); }},
      {"a list inside a record (encoded whole)", {3}, [&] { at(3)["boxes"] = Value(Value::Array{Value("box")}); }},
      {"a record without the list again", {3}, [&] { at(3).erase("boxes"); }},
      {"a record more (encoded whole)", {6}, [&] { value.getIf<Value::Array>()->push_back(record(9, "clay")); }},
      {"a text that is no record (encoded whole)", {0}, [&] { value.getIf<Value::Array>()->at(0) = Value("none"); }},
  };
  plat::plist::ListEncoding encoding;
  EXPECT_EQ(encoding.encode(value, std::vector<size_t>{0}), plat::plist::toBinary(value)) << "never encoded before";
  for (const Step& step : steps) {
    step.change();
    const plat::Bytes bytes = encoding.encode(value, step.changed);
    EXPECT_EQ(bytes, plat::plist::toBinary(value)) << step.what;
    auto back = plat::plist::parse(bytes);
    ASSERT_TRUE(back.ok()) << step.what << ": " << back.error().message;
    EXPECT_EQ(*back, value) << step.what;
  }
  EXPECT_EQ(encoding.encode(Value(7), std::vector<size_t>{0}), plat::plist::toBinary(Value(7))) << "anything else";
  EXPECT_EQ(encoding.encode(value, std::vector<size_t>{0}), plat::plist::toBinary(value)) << "and a list after it";
}

TEST(Plist, XmlRoundTripKeepsWholeSecondDates) {
  Value v = richValue(true);
  std::string xml = plat::plist::toXml(v);
  EXPECT_NE(xml.find("<integer>-1</integer>"), std::string::npos);
  EXPECT_NE(xml.find("<date>2101-01-01T00:00:00Z</date>"), std::string::npos);
  auto back = plat::plist::parse(plistJsonBytesOf(xml));
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(*back, v) << back->debugDescription();
}

TEST(Plist, ReadsXmlWrittenElsewhere) {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>epoch2001</key><date>2001-01-01T00:00:00Z</date>
	<key>epoch1970</key><date>1970-01-01T00:00:00Z</date>
	<key>negative</key><integer>-42</integer>
	<key>huge</key><integer>18446744073709551615</integer>
	<key>price</key><real>1.5</real>
	<key>on</key><true/>
	<key>blob</key><data>AAEC</data>
	<key>names</key><array><string>a</string><string>b &amp; c</string></array>
	<key>nothing</key><dict/>
</dict>
</plist>)";
  auto v = plat::plist::parse(plistJsonBytesOf(xml));
  ASSERT_TRUE(v.ok()) << v.error().message;
  EXPECT_EQ(*v->find("epoch2001"), Value(Date{978'307'200}));
  EXPECT_EQ(*v->find("epoch1970"), Value(Date{0}));
  EXPECT_EQ(*v->find("negative"), Value(-42));
  EXPECT_EQ(*v->find("huge"), Value(18446744073709551615.0));  // beyond 64-bit integers: the nearest Real
  EXPECT_EQ(*v->find("price"), Value(1.5));
  EXPECT_EQ(*v->find("on"), Value(true));
  EXPECT_EQ(*v->find("blob"), Value(Value::Data{0, 1, 2}));
  EXPECT_EQ(*v->find("names"), Value(Value::Array{Value("a"), Value("b & c")}));
  EXPECT_EQ(*v->find("nothing"), Value(Value::Dict{}));
}

TEST(Plist, ReadsBinaryFeaturesWeNeverWrite) {
  // A hand-made list: [UTF-16 "é😀", 16-byte integer 5, 4-byte float 0.5, 16-byte integer 2^64-1].
  std::vector<uint8_t> b = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<uint64_t> offsets;
  offsets.push_back(b.size());
  b.insert(b.end(), {0xA4, 1, 2, 3, 4});
  offsets.push_back(b.size());
  b.insert(b.end(), {0x63, 0x00, 0xE9, 0xD8, 0x3D, 0xDE, 0x00});
  offsets.push_back(b.size());
  b.insert(b.end(), {0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
  offsets.push_back(b.size());
  b.insert(b.end(), {0x22, 0x3F, 0x00, 0x00, 0x00});
  offsets.push_back(b.size());
  b.insert(b.end(), {0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  uint8_t table = static_cast<uint8_t>(b.size());
  for (uint64_t o : offsets) b.push_back(static_cast<uint8_t>(o));
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 1, 1});
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, table});
  auto v = plat::plist::parse(b);
  ASSERT_TRUE(v.ok()) << v.error().message;
  EXPECT_EQ(
      *v, Value(Value::Array{Value("\xC3\xA9\xF0\x9F\x98\x80"), Value(5), Value(0.5), Value(18446744073709551615.0)}));
}

namespace {

// A binary list of one object whose bytes are given, for the refusal cases; `objects` is what the trailer
// claims.
std::vector<uint8_t> singleObjectBinary(std::vector<uint8_t> object, uint8_t objects = 1) {
  std::vector<uint8_t> b = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  b.insert(b.end(), object.begin(), object.end());
  uint8_t table = static_cast<uint8_t>(b.size());
  b.push_back(8);
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, objects});
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, table});
  return b;
}

std::string nestedXml(int depth) {
  std::string xml = "<plist>";
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>";
}

// Each level's array refers twice to the level below: 2^60 elements if expanded.
std::vector<uint8_t> exponentialBinary() {
  std::vector<uint8_t> b = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<uint8_t> offsets;
  for (uint8_t i = 0; i < 60; ++i) {
    offsets.push_back(static_cast<uint8_t>(b.size()));
    b.insert(b.end(), {0xA2, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 1)});
  }
  offsets.push_back(static_cast<uint8_t>(b.size()));
  b.push_back(0x09);
  uint8_t table = static_cast<uint8_t>(b.size());
  b.insert(b.end(), offsets.begin(), offsets.end());
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 61});
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, table});
  return b;
}

}  // namespace

TEST(Plist, RefusesBrokenInputWithAReason) {
  auto bytesFrom = [](std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  auto good = plat::plist::toBinary(richValue(false));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a property list"},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}, "not a property list"},
      {"truncated xml", std::vector<uint8_t>{'<', 'p', 'l', 'i', 's', 't', '>', '<', 'd', 'i', 'c', 't', '>'},
       "not a property list"},
      {"truncated binary", std::vector<uint8_t>(good.begin(), good.end() - 10), "not a property list"},
      {"more objects than offsets", singleObjectBinary({0x09}, 200), "not a property list"},
      {"UID", singleObjectBinary({0x80, 0x01}), "UID"},
      {"self-referencing array", singleObjectBinary({0xA1, 0x00}), "nested too deeply"},
      {"array past its end", singleObjectBinary({0xAF, 0x13, 0x7F, 0xFF, 0xFF, 0xFF}), "not a property list"},
      {"exponential sharing", exponentialBinary(), "too many elements"},
      {"xml text not UTF-8", bytesFrom("<plist><string>caf\xE9</string></plist>"), "not UTF-8"},
      // Two such keys would otherwise come back from the store as one.
      {"xml key not UTF-8", bytesFrom("<plist><dict><key>\xF7\xC5</key><true/><key>\xED</key><true/></dict></plist>"),
       "not UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = plat::plist::parse(c.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(c.reason), std::string::npos) << r.error().message;
  }
  std::string deep = nestedXml(100'000);
  auto r = plat::plist::parse(plistJsonBytesOf(deep));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "nested too deeply");
  EXPECT_TRUE(plat::plist::parse(plistJsonBytesOf(nestedXml(100))).ok());
}

TEST(Plist, RefusesOversizedInput) {
  constexpr size_t kSize = (size_t{64} << 20) + 1;
  std::unique_ptr<uint8_t[]> huge(new uint8_t[kSize]);  // never touched: refused by its size alone
  auto r = plat::plist::parse(plat::BytesView(huge.get(), kSize));
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find("too large"), std::string::npos);
}

TEST(Plist, FileErrorsNameTheFile) {
  testing_support::TempDir dir;
  { std::ofstream(dir / "Config.plist") << "<plist><dict><key>a</key>"; }
  auto malformed = plat::plist::readFile(dir / "Config.plist");
  ASSERT_FALSE(malformed.ok());
  EXPECT_EQ(malformed.error().message, "Config.plist: not a property list");
  auto missing = plat::plist::readFile(dir / "Clients.plist");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("Clients.plist: cannot read"), std::string::npos);

  { std::ofstream(dir / "Good.plist") << plat::plist::toXml(Value(Value::Dict{{"k", Value(3)}})); }
  auto good = plat::plist::readFile(dir / "Good.plist");
  ASSERT_TRUE(good.ok()) << good.error().message;
  EXPECT_EQ(*good->find("k"), Value(3));
}

// ----------------------------------------------------------------------------------------------------------
// JSON

TEST(Json, ParsesWithoutThrowing) {
  auto ok = plat::json::parse(R"({"a": [1, 2.5, "x", true, null]})");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ((*ok)["a"][1], 2.5);

  struct Case {
    const char* text;
    bool allowFragments;
  } failures[] = {{"{\"a\": ", true}, {"", true},          {"nul", true},
                  {"12", false},      {"\"text\"", false}, {"{\"a\": \"\xFF\"}", true}};
  for (const auto& c : failures) {
    SCOPED_TRACE(c.text);
    auto r = plat::json::parse(c.text, c.allowFragments);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error().domain, "json");
    EXPECT_FALSE(r.error().message.empty());
  }
  EXPECT_EQ(*plat::json::parse("12"), plat::Json(12));

  std::string deep(100'000, '[');
  auto r = plat::json::parse(deep);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "nested too deeply");
}

TEST(Json, ConvertsToValuesDroppingNulls) {
  auto j = plat::json::parse(
      R"({"n": null, "i": -3, "u": 18446744073709551615, "f": 2.0, "s": "x", "b": false,
          "list": [1, null, {"deep": null, "kept": 1}]})");
  ASSERT_TRUE(j.ok());
  auto v = plat::json::toValue(*j);
  ASSERT_TRUE(v.ok()) << v.error().message;
  EXPECT_EQ(*v, Value(Value::Dict{{"i", Value(-3)},
                                  {"u", Value(18446744073709551615.0)},
                                  {"f", Value(2.0)},
                                  {"s", Value("x")},
                                  {"b", Value(false)},
                                  {"list", Value(Value::Array{Value(1), Value(Value::Dict{{"kept", Value(1)}})})}}));
  EXPECT_FALSE(plat::json::toValue(plat::Json(nullptr)).ok());
}

TEST(Json, WritesValuesAndComesBack) {
  Value v(Value::Dict{{"when", Value(Date{1'700'000'000.5})},
                      {"bytes", Value(Value::Data{'h', 'i', '!'})},
                      {"list", Value(Value::Array{Value(-1), Value(true), Value(0.25)})}});
  plat::Json j = plat::json::fromValue(v);
  EXPECT_EQ(plat::json::compact(j), R"({"bytes":"aGkh","list":[-1,true,0.25],"when":1700000000.5})");
  auto back = plat::json::parse(plat::json::compact(j));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, j);
  // Text that is not UTF-8 is replaced, never thrown.
  EXPECT_EQ(plat::json::compact(plat::Json("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

TEST(Json, BridgesNumbersLikeValues) {
  struct Case {
    const char* json;
    std::optional<int64_t> asInt;
    std::optional<bool> asBool;
    std::optional<double> asDouble;
  } cases[] = {
      {"true", 1, true, 1.0},
      {"false", 0, false, 0.0},
      {"1", 1, true, 1.0},
      {"0", 0, false, 0.0},
      {"2", 2, std::nullopt, 2.0},
      {"2.0", 2, std::nullopt, 2.0},
      {"1.0", 1, true, 1.0},
      {"2.5", std::nullopt, std::nullopt, 2.5},
      {"-4", -4, std::nullopt, -4.0},
      {"9007199254740993", 9007199254740993, std::nullopt, std::nullopt},
      {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt, 1e300},
      {"\"2\"", std::nullopt, std::nullopt, std::nullopt},
      {"[1]", std::nullopt, std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto j = plat::json::parse(c.json);
    ASSERT_TRUE(j.ok());
    EXPECT_EQ(plat::json::bridgedInt(*j), c.asInt);
    EXPECT_EQ(plat::json::bridgedBool(*j), c.asBool);
    EXPECT_EQ(plat::json::bridgedDouble(*j), c.asDouble);
  }
}
