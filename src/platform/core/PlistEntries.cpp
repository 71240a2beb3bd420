#include "platform/core/PlistEntries.h"

#include <optional>

#include "platform/core/Plist.h"

namespace plat::plist {

namespace {

Error entriesError(std::string message) { return makeError("plist", std::move(message)); }

struct Tag {
  size_t start = 0;  // its '<'
  size_t end = 0;    // past its '>'
  std::string_view name;
  bool closing = false;
  bool empty = false;  // <name/>
};

}  // namespace

// The tags of the text from `pos` on, past declarations, comments and character data, which hold no element.
class XmlEntries::Scanner {
 public:
  Scanner(std::string_view text, size_t pos) : text_(text), pos_(pos) {}

  std::optional<Tag> next() {
    while (true) {
      const size_t open = text_.find('<', pos_);
      if (open == std::string_view::npos || open + 1 == text_.size()) return std::nullopt;
      const char first = text_[open + 1];
      if (first != '?' && first != '!') return tagAt(open);
      const std::string_view rest = text_.substr(open);
      if (first == '?') {
        if (!skipPast(open, "?>")) return std::nullopt;
      } else if (rest.starts_with("<!--")) {
        if (!skipPast(open, "-->")) return std::nullopt;
      } else if (rest.starts_with("<![CDATA[")) {
        if (!skipPast(open, "]]>")) return std::nullopt;
      } else {
        // A document type, with or without a subset of its own in brackets.
        const size_t bracket = text_.find_first_of("[>", open);
        if (bracket == std::string_view::npos) return std::nullopt;
        if (!skipPast(bracket, text_[bracket] == '[' ? "]>" : ">")) return std::nullopt;
      }
    }
  }

  // Past the last tag read.
  size_t position() const { return pos_; }

  // Where the element that opens with `open` ends: past its closing tag.
  std::optional<size_t> elementEnd(const Tag& open) {
    if (open.empty) return open.end;
    size_t depth = 1;
    while (auto tag = next()) {
      if (tag->closing) {
        if (--depth == 0) return tag->end;
      } else if (!tag->empty) {
        ++depth;
      }
    }
    return std::nullopt;
  }

 private:
  static bool isNameEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/'; }

  bool skipPast(size_t from, std::string_view end) {
    const size_t at = text_.find(end, from);
    if (at == std::string_view::npos) return false;
    pos_ = at + end.size();
    return true;
  }

  std::optional<Tag> tagAt(size_t open) {
    const size_t close = text_.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    Tag tag{.start = open, .end = close + 1};
    size_t nameStart = open + 1;
    tag.closing = nameStart < close && text_[nameStart] == '/';
    if (tag.closing) ++nameStart;
    tag.empty = !tag.closing && text_[close - 1] == '/';
    size_t nameEnd = nameStart;
    while (nameEnd < close && !isNameEnd(text_[nameEnd])) ++nameEnd;
    tag.name = text_.substr(nameStart, nameEnd - nameStart);
    pos_ = tag.end;
    return tag;
  }

  std::string_view text_;
  size_t pos_;
};

namespace {

Result<Value> parseElement(std::string_view element) {
  std::string document = "<plist version=\"1.0\">";
  document.append(element).append("</plist>");
  return parse(BytesView(reinterpret_cast<const uint8_t*>(document.data()), document.size()));
}

// A key's text; one with references or character data in it is read as the parser reads text.
std::optional<std::string> keyText(std::string_view raw) {
  if (raw.find_first_of("&<") == std::string_view::npos) return std::string(raw);
  auto read = parseElement("<string>" + std::string(raw) + "</string>");
  const auto* text = read ? read->getIf<std::string>() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

Result<XmlEntries::Entries> XmlEntries::readEntries(Scanner& scanner, std::string_view all, int levels) {
  const auto broken = [] { return entriesError("not a property list (a dictionary entry is malformed)"); };
  Entries entries;
  while (auto tag = scanner.next()) {
    if (tag->closing) return entries;
    if (tag->name != "key") return broken();
    std::string_view raw;
    if (!tag->empty) {
      const size_t from = tag->end;
      const auto close = scanner.next();
      if (!close || !close->closing || close->name != "key") return broken();
      raw = all.substr(from, close->start - from);
    }
    auto key = keyText(raw);
    const auto value = scanner.next();
    if (!key || !value || value->closing) return broken();
    Entry entry{.begin = value->start};
    if (levels > 1 && value->name == "dict") {
      // A dictionary inside is indexed on the way, so that opening it scans nothing again.
      Entries inner;
      if (!value->empty) {
        auto read = readEntries(scanner, all, levels - 1);
        if (!read) return read.error();
        inner = std::move(*read);
      }
      entry.end = value->empty ? value->end : scanner.position();
      entry.entries = std::make_shared<const Entries>(std::move(inner));
    } else {
      const auto end = scanner.elementEnd(*value);
      if (!end) return broken();
      entry.end = *end;
    }
    entries.insert_or_assign(std::move(*key), std::move(entry));
  }
  return broken();
}

Result<XmlEntries> XmlEntries::open(std::string text) {
  if (text.starts_with("bplist")) return entriesError("not an XML property list");
  auto shared = std::make_shared<const std::string>(std::move(text));
  Scanner scanner(*shared, 0);
  auto root = scanner.next();
  if (root && root->name == "plist" && !root->closing && !root->empty) root = scanner.next();
  if (!root || root->name != "dict" || root->closing) return entriesError("not a property list with a dictionary");
  if (root->empty) return XmlEntries(std::move(shared), {});
  auto entries = readEntries(scanner, *shared, kLevels);
  if (!entries) return entries.error();
  return XmlEntries(std::move(shared), std::move(*entries));
}

std::optional<Result<Value>> XmlEntries::value(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return parseElement(std::string_view(*text_).substr(it->second.begin, it->second.end - it->second.begin));
}

std::optional<Result<XmlEntries>> XmlEntries::dictionary(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  const Entry& entry = it->second;
  if (entry.entries) return XmlEntries(text_, *entry.entries);
  Scanner scanner(std::string_view(*text_).substr(0, entry.end), entry.begin);
  const auto opening = scanner.next();
  if (opening->name != "dict") return Result<XmlEntries>(entriesError("\"" + std::string(key) + "\" is no dictionary"));
  if (opening->empty) return XmlEntries(text_, {});
  auto entries = readEntries(scanner, *text_, kLevels);
  if (!entries) return Result<XmlEntries>(entries.error());
  return XmlEntries(text_, std::move(*entries));
}

std::vector<std::string> XmlEntries::keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) keys.push_back(key);
  return keys;
}

}  // namespace plat::plist
