// A dictionary read entry by entry gives each entry as the whole parse gives it, through the corners of the XML
// form that a scan for tags could trip on, and refuses what is no dictionary.
#include "platform/core/PlistEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Plist.h"

namespace {

using plat::Value;
using plat::plist::XmlEntries;

Value wholeParse(const std::string& text) {
  auto parsed = plat::plist::parse({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  EXPECT_TRUE(parsed) << text;
  return parsed ? *parsed : Value();
}

TEST(PlistEntries, EveryEntryReadsAsTheWholeParseReadsIt) {
  const std::string head = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)";
  const std::vector<std::string> bodies{
      // What the writer writes, with nested lists and dictionaries.
      plat::plist::toXml(Value(Value::Dict{
          {"bob", Value::Dict{{"Door", Value::Array{Value::Dict{{"phrase", "Hi <you> & me"}, {"min_level", 3}}}}}},
          {"empty", Value::Dict{}},
          {"list", Value::Array{}},
          {"yes", true},
      })),
      head + "<dict><key>a</key><dict/><key>b</key><array/><key>c</key><true/><key>d</key><false/></dict></plist>",
      // Comments and character data holding what looks like tags.
      head +
          "<dict><!-- <key>x</key><dict> --><key>a</key><string><![CDATA[</dict><dict>]]></string>"
          "<key>b</key><integer>2</integer></dict></plist>",
      // Keys with references and character data, and a key written twice.
      head +
          "<dict><key>a&amp;b</key><string>1</string><key><![CDATA[c<d]]></key><string>2</string>"
          "<key>e</key><string>3</string><key>e</key><string>4</string></dict></plist>",
      // An empty key.
      "<plist><dict><key></key><string>none</string><key>k</key><real>1.5</real></dict></plist>",
      "<plist version=\"1.0\"><dict/></plist>",
  };
  for (const auto& text : bodies) {
    SCOPED_TRACE(text);
    const Value whole = wholeParse(text);
    ASSERT_NE(whole.getIf<Value::Dict>(), nullptr);
    const auto& dict = *whole.getIf<Value::Dict>();
    auto entries = XmlEntries::open(text);
    ASSERT_TRUE(entries);
    std::vector<std::string> keys;
    for (const auto& [key, value] : dict) {
      keys.push_back(key);
      auto read = entries->value(key);
      ASSERT_TRUE(read && *read) << key;
      EXPECT_EQ(**read, value) << key;
      if (const auto* inner = value.getIf<Value::Dict>()) {
        auto nested = entries->dictionary(key);
        ASSERT_TRUE(nested && *nested) << key;
        for (const auto& [innerKey, innerValue] : *inner) EXPECT_EQ((*nested)->value(innerKey)->value(), innerValue);
      }
    }
    EXPECT_EQ(entries->keys(), keys);
    EXPECT_FALSE(entries->value("missing"));
  }
}

TEST(PlistEntries, WhatIsNoDictionaryIsRefused) {
  const std::vector<std::string> broken{
      "",
      "bplist00",
      "<plist><array><string>a</string></array></plist>",
      "<plist><dict><key>a</key><dict><key>b</key><string>c</string></plist>",
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><string>a</string><string>b</string></dict></plist>",
      "<plist><dict><key>a</key><string>b</string>",
  };
  for (const auto& text : broken) EXPECT_FALSE(XmlEntries::open(text)) << text;

  auto entries = XmlEntries::open("<plist><dict><key>a</key><string>b</string></dict></plist>");
  ASSERT_TRUE(entries);
  auto notADictionary = entries->dictionary("a");
  ASSERT_TRUE(notADictionary);
  EXPECT_FALSE(*notADictionary);
  EXPECT_FALSE(entries->dictionary("missing"));
}

}  // namespace
