#pragma once
// Small text helpers: UTF-8/UTF-16 measures, strict number parsing, base64, splitting.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Result.h"

namespace plat::text {

// Length in UTF-16 code units, the unit the phone platform counts text in. A byte that does not start a
// valid UTF-8 sequence counts as one unit (it would show as one replacement character).
size_t utf16Length(std::string_view utf8);

// Well-formed UTF-8: shortest forms only, no surrogate code points, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);
// Bytes of the longest well-formed start of the text: the whole size when it is valid.
size_t validUtf8Prefix(std::string_view bytes);

// The text safe to print: well-formed UTF-8 stays, control characters and bytes that are not UTF-8 become
// "\xNN" (a backslash stays a backslash), so a message about a damaged file never writes raw bytes.
std::string printable(std::string_view bytes);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// A type's name as written in C++ ("plat::(anonymous namespace)::AdScreen"), for logs and accounts.
std::string typeName(const std::type_info& type);

// Upper case by Unicode rules (GLib): "straße" gives "STRASSE". Invalid UTF-8 comes back as it is.
std::string upper(std::string_view utf8);
// Lower case by Unicode rules (GLib): "ÄDMIN" gives "ädmin". Invalid UTF-8 comes back as it is.
std::string lower(std::string_view utf8);

// An optional "+" or "-", then decimal digits, nothing else (no blanks); nullopt on overflow.
std::optional<int64_t> parseInt(std::string_view text);

// The whole text as a finite decimal number in the C locale ("1.5", "-2e3", "+.5"); no leading or
// trailing blanks, no hexadecimal, no "inf"/"nan"; nullopt when out of range.
std::optional<double> parseDouble(std::string_view text);

// Standard alphabet with "=" padding.
std::string base64(BytesView bytes);
// Strict: standard alphabet, length a multiple of 4, padding only at the end, no blanks, unused bits zero.
std::optional<Bytes> unbase64(std::string_view text);

// The pieces between separators, empty pieces kept: split("a,,b", ",") is {"a", "", "b"}; split("", ",")
// is {""}. An empty separator gives the whole text as one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

}  // namespace plat::text
