#pragma once
// A dictionary of an XML property list read entry by entry: opening it finds where each entry's value lies in the
// text without reading any, and a value is parsed (as plist::parse parses it) only when asked. For large lists of
// which a run reads a few entries: Clients.plist's phrases take tens of milliseconds to parse whole.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat::plist {

class XmlEntries {
 public:
  // No entries.
  XmlEntries() = default;
  // The root dictionary of an XML property list. An error when the text is no XML property list whose root is a
  // dictionary (an unclosed element, a key without a value, a binary list).
  static Result<XmlEntries> open(std::string text);

  // The entry's value as parse() gives it for the whole text; none when the dictionary has no such key (of keys
  // written twice the last counts, as in parse()).
  std::optional<Result<Value>> value(std::string_view key) const;
  // An entry that is a dictionary, opened in turn; none when there is no such key, an error when it is no
  // dictionary.
  std::optional<Result<XmlEntries>> dictionary(std::string_view key) const;
  // Every key, in key order.
  std::vector<std::string> keys() const;

 private:
  class Scanner;
  struct Entry {
    size_t begin = 0;  // of the value's element in the text
    size_t end = 0;    // past it
    // A dictionary's own entries, when indexed with this one (the second level of an index).
    std::shared_ptr<const std::map<std::string, Entry, std::less<>>> entries;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  // How deep an index reaches: a dictionary's entries and theirs, which costs one scan of the text.
  static constexpr int kLevels = 2;

  XmlEntries(std::shared_ptr<const std::string> text, Entries entries)
      : text_(std::move(text)), entries_(std::move(entries)) {}
  // The entries of the dictionary whose opening tag the scanner has just read, up to its closing tag; with `levels`
  // above 1 those of each entry that is a dictionary too, so far down.
  static Result<Entries> readEntries(Scanner& scanner, std::string_view text, int levels);

  std::shared_ptr<const std::string> text_;
  Entries entries_;
};

}  // namespace plat::plist
