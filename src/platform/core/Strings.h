#pragma once
// Strings tables ("key" = "value"; files, or a property-list dictionary) and the localizer that serves the
// game's texts from resources/strings/<table>.strings.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace plat {

class StringsTable {
 public:
  StringsTable() = default;

  // A file of at most 8 MiB. Errors (domain "strings") name the file, and the line for a syntax error.
  static Result<StringsTable> load(const std::filesystem::path& file);
  // UTF-8 (BOM optional) or UTF-16 (BOM, or guessed from a leading zero byte); or an XML/binary property list
  // whose top level is a dictionary of texts. Entries are `"key" = "value";` with /* block */ and // line
  // comments; escapes \" \\ \' \n \t \r \a \b \f \v, octal \101, and \U or \u with up to four hex digits
  // (UTF-16, surrogate pairs joined); unquoted keys and values of letters, digits and _$+/:.- ; a lone
  // `"key";` maps the key to itself. A repeated key keeps its last value.
  static Result<StringsTable> parse(BytesView bytes, std::string_view nameForErrors);

  // The view stays valid while this table lives.
  std::optional<std::string_view> lookup(std::string_view key) const;
  size_t size() const { return entries_.size(); }

 private:
  friend class StringsParser;
  std::map<std::string, std::string, std::less<>> entries_;
};

class Localizer {
 public:
  static Localizer& shared();

  // The text of `key` in resources/strings/<table>.strings (through Bundle::main(), loaded once per table and
  // kept). A missing key gives the fallback, else the key itself, and is recorded once per table and key in
  // the journal: channel "string", name "missing", args "key", "table" and, when one was given, "fallback". A
  // missing or broken table is logged once and behaves as empty. Thread-safe.
  std::string text(std::string_view key, std::string_view table = "config",
                   std::optional<std::string_view> fallback = {}) const;

  // Forgets loaded tables and reported keys (tests; after Bundle::setRoot).
  void reset();

  struct Impl;

 private:
  Localizer();
  Impl* impl_;
};

}  // namespace plat
