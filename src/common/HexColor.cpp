#include "common/HexColor.h"

#include <string>

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string withoutAll(std::string text, std::string_view piece) {
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) text.erase(at, piece.size());
  return text;
}

}  // namespace

uint32_t hexColorValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == '#') ++i;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int d = hexDigit(text[i]);
    if (d < 0) break;
    value = value * 16 + uint64_t(d);
    if (value > UINT32_MAX) value = uint64_t(UINT32_MAX) + 1;  // stays saturated however many digits follow
  }
  return value > UINT32_MAX ? UINT32_MAX : uint32_t(value);
}

plat::Color colorFromHexString(std::string_view text) {
  std::string cleaned = withoutAll(withoutAll(std::string(text), "#"), "0x");
  for (char& c : cleaned)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  const uint32_t v = hexColorValue(cleaned);
  return {double((v >> 16) & 0xFF) / 255.0, double((v >> 8) & 0xFF) / 255.0, double(v & 0xFF) / 255.0, 1.0};
}
