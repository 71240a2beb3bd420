#pragma once
// Colours written as six hexadecimal digits ("3C3535"), as the configuration and the screens write them.
#include <cstdint>
#include <string_view>

#include "platform/core/Geometry.h"

// The hexadecimal number at the start of the text: leading "#" are passed over, then an optional "0x" or
// "0X", then digits of either case up to the first other character. Nothing else is skipped, so a leading
// blank gives 0. More than eight digits saturate at 0xFFFFFFFF; no digit at all gives 0.
uint32_t hexColorValue(std::string_view text);

// The opaque colour of the number's three low bytes (red, green, blue). Every "#" and every "0x" is removed
// and the rest upper-cased before reading; short forms ("FFF") are not expanded and an alpha byte is never
// read. A text without a number gives opaque black.
plat::Color colorFromHexString(std::string_view text);
