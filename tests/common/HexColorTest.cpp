#include "common/HexColor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HexColor, ReadsTheLeadingNumberAsTheScannerDoes) {
  struct Row {
    std::string text;
    uint32_t value;
  } rows[] = {
      {"3C3535", 0x3C3535},
      {"#3C3535", 0x3C3535},
      {"##3c3535", 0x3C3535},
      {"0x3C3535", 0x3C3535},
      {"0X3C3535", 0x3C3535},
      {"#0x3C3535", 0x3C3535},
      {"FFF", 0xFFF},
      {"FF000080", 0xFF000080},
      {"3C35zz", 0x3C35},
      {" 3C3535", 0},
      {"\n3C3535", 0},
      {"", 0},
      {"#", 0},
      {"zz", 0},
      {"0x", 0},
      {"123456789", 0xFFFFFFFF},
      {"FFFFFFFFFFFFFFFFFFFF", 0xFFFFFFFF},
  };
  for (const auto& row : rows) EXPECT_EQ(hexColorValue(row.text), row.value) << "\"" << row.text << "\"";
}

TEST(HexColor, BuildsOpaqueColoursFromTheLowThreeBytes) {
  struct Row {
    std::string text;
    int r, g, b;
  } rows[] = {
      {"3C3535", 0x3C, 0x35, 0x35},
      {"#3C3535", 0x3C, 0x35, 0x35},
      {"0x3C3535", 0x3C, 0x35, 0x35},
      {"#3c3535", 0x3C, 0x35, 0x35},
      {" 3C3535", 0, 0, 0},
      {"FFF", 0, 0x0F, 0xFF},
      {"FF000080", 0, 0, 0x80},
      {"92A9C9", 146, 169, 201},
      {"", 0, 0, 0},
      {"zz", 0, 0, 0},
      {"A30xB8D3", 0xA3, 0xB8, 0xD3},
  };
  for (const auto& row : rows) {
    plat::Color c = colorFromHexString(row.text);
    EXPECT_EQ(c, (plat::Color{row.r / 255.0, row.g / 255.0, row.b / 255.0, 1.0})) << "\"" << row.text << "\"";
  }
}

}  // namespace
