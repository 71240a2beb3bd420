#include "platform/core/Strings.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/Text.h"

namespace plat {

namespace {

constexpr size_t kMaxStringsFileBytes = 8 << 20;

Error stringsError(std::string_view name, std::string message, int line = 0) {
  std::string where(name);
  if (line > 0) where += ":" + std::to_string(line);
  return makeError("strings", where + ": " + message, line);
}

bool isSurrogateHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isSurrogateLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// UTF-16 to UTF-8; an unpaired surrogate is an error on its line.
Result<std::string> fromUtf16(BytesView bytes, bool bigEndian, std::string_view name) {
  if (bytes.size() % 2 != 0) return stringsError(name, "UTF-16 text with an odd number of bytes");
  std::string out;
  out.reserve(bytes.size());
  int line = 1;
  auto unit = [&](size_t i) {
    return bigEndian ? (uint32_t{bytes[i]} << 8) | bytes[i + 1] : (uint32_t{bytes[i + 1]} << 8) | bytes[i];
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t u = unit(i);
    if (isSurrogateHigh(u) && i + 2 < bytes.size() && isSurrogateLow(unit(i + 2))) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (isSurrogateHigh(u) || isSurrogateLow(u)) {
      return stringsError(name, "unpaired UTF-16 surrogate", line);
    }
    if (u == '\n') ++line;
    text::appendUtf8(out, static_cast<char32_t>(u));
  }
  return out;
}

Result<std::string> decode(BytesView bytes, std::string_view name) {
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return fromUtf16(bytes.subspan(2), true, name);
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return fromUtf16(bytes.subspan(2), false, name);
  // Without a mark, ASCII text in UTF-16 betrays itself by a zero byte in its first character.
  if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0) return fromUtf16(bytes, true, name);
  if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) return fromUtf16(bytes, false, name);
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) bytes = bytes.subspan(3);
  std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (size_t valid = text::validUtf8Prefix(utf8); valid < utf8.size()) {
    auto line = 1 + std::count(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(valid), '\n');
    return stringsError(name, "not valid UTF-8", static_cast<int>(line));
  }
  return std::string(utf8);
}

bool isBinaryPlist(BytesView bytes) {
  static constexpr std::string_view kMagic = "bplist";
  return bytes.size() >= kMagic.size() &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) == kMagic;
}

bool isXmlPlist(std::string_view decoded) {
  size_t start = decoded.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  std::string_view head = decoded.substr(start);
  return head.starts_with("<?xml") || head.starts_with("<!DOCTYPE") || head.starts_with("<plist");
}

bool isUnquotedCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

int stringsHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

class StringsParser {
 public:
  StringsParser(std::string_view text, std::string_view name) : s_(text), name_(name) {}

  Result<StringsTable> run() {
    StringsTable table;
    while (true) {
      if (auto e = skipBlanks()) return *e;
      if (pos_ >= s_.size()) break;
      std::string key, value;
      if (auto e = token(key)) return *e;
      if (auto e = skipBlanks()) return *e;
      if (peek() == ';') {
        value = key;
      } else {
        if (peek() != '=') return fail("expected \"=\" or \";\" after the key \"" + key + "\"");
        ++pos_;
        if (auto e = skipBlanks()) return *e;
        if (auto e = token(value, &key)) return *e;
        if (auto e = skipBlanks()) return *e;
        if (peek() != ';') return fail("expected \";\" after the value of \"" + key + "\"");
      }
      ++pos_;
      table.entries_.insert_or_assign(std::move(key), std::move(value));
    }
    return table;
  }

  // A property-list dictionary of texts.
  static Result<StringsTable> fromPlist(BytesView bytes, std::string_view name) {
    auto parsed = plist::parse(bytes);
    if (!parsed) return stringsError(name, "not a valid property list: " + parsed.error().message);
    const auto* dict = parsed->getIf<Value::Dict>();
    if (!dict) return stringsError(name, "the property list is not a dictionary");
    std::map<std::string, std::string, std::less<>> entries;
    for (const auto& [key, value] : *dict) {
      const auto* text = value.getIf<std::string>();
      if (!text) return stringsError(name, "the value of \"" + key + "\" is not a text");
      entries.emplace(key, *text);
    }
    StringsTable table;
    table.entries_ = std::move(entries);
    return table;
  }

 private:
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  bool at(std::string_view what) const { return s_.substr(pos_).starts_with(what); }

  Error fail(std::string message, int line = 0) const {
    if (pos_ >= s_.size() && line == 0) message += " (the text ends early)";
    return stringsError(name_, std::move(message), line > 0 ? line : line_);
  }

  [[nodiscard]] std::optional<Error> skipBlanks() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (at("//")) {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (at("/*")) {
        int start = line_;
        size_t end = s_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) return fail("unterminated comment", start);
        for (size_t i = pos_; i < end; ++i) line_ += s_[i] == '\n';
        pos_ = end + 2;
      } else {
        break;
      }
    }
    return std::nullopt;
  }

  // A key when `valueOf` is null, else the value of that key (named in the error only when there is one).
  [[nodiscard]] std::optional<Error> token(std::string& out, const std::string* valueOf = nullptr) {
    if (peek() == '"') return quoted(out);
    size_t start = pos_;
    while (pos_ < s_.size() && isUnquotedCharacter(s_[pos_]) && !at("//") && !at("/*")) ++pos_;
    if (pos_ == start) {
      const std::string what = valueOf ? "a value for the key \"" + *valueOf + "\"" : "a key";
      if (pos_ >= s_.size()) return fail("expected " + what);
      return fail("expected " + what + ", found \"" + std::string(1, s_[pos_]) + "\"");
    }
    out.assign(s_.substr(start, pos_ - start));
    return std::nullopt;
  }

  [[nodiscard]] std::optional<Error> quoted(std::string& out) {
    int start = line_;
    ++pos_;                               // the opening quote
    std::optional<uint32_t> pendingHigh;  // a high surrogate waiting for its low half
    while (true) {
      // Plain text up to the next quote or escape is taken in one piece: the game's table is large, and read at
      // every start.
      size_t plain = pos_;
      for (char c; plain < s_.size() && (c = s_[plain]) != '"' && c != '\\'; ++plain) line_ += c == '\n';
      if (plain > pos_) {
        if (pendingHigh) return fail("unpaired UTF-16 surrogate in an escape");
        out.append(s_, pos_, plain - pos_);
        pos_ = plain;
      }
      if (pos_ >= s_.size()) return fail("unterminated quoted text", start);
      if (s_[pos_++] == '"') break;
      // An escape.
      if (pos_ >= s_.size()) return fail("unterminated quoted text", start);
      char e = s_[pos_++];
      if (e == 'U' || e == 'u') {
        uint32_t unit = 0;
        size_t digits = 0;
        while (digits < 4 && pos_ < s_.size() && stringsHexValue(s_[pos_]) >= 0) {
          unit = unit * 16 + static_cast<uint32_t>(stringsHexValue(s_[pos_++]));
          ++digits;
        }
        if (digits == 0) return fail("\\U without hex digits");
        if (pendingHigh) {
          if (!isSurrogateLow(unit)) return fail("unpaired UTF-16 surrogate in an escape");
          text::appendUtf8(out, static_cast<char32_t>(0x10000 + ((*pendingHigh - 0xD800) << 10) + (unit - 0xDC00)));
          pendingHigh.reset();
        } else if (isSurrogateHigh(unit)) {
          pendingHigh = unit;
        } else if (isSurrogateLow(unit)) {
          return fail("unpaired UTF-16 surrogate in an escape");
        } else {
          text::appendUtf8(out, static_cast<char32_t>(unit));
        }
        continue;
      }
      if (pendingHigh) return fail("unpaired UTF-16 surrogate in an escape");
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
          uint32_t code = static_cast<uint32_t>(e - '0');
          for (int k = 0; k < 2 && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '7'; ++k) {
            code = code * 8 + static_cast<uint32_t>(s_[pos_++] - '0');
          }
          text::appendUtf8(out, static_cast<char32_t>(code));
          break;
        }
        case '\n':
          ++line_;
          out += '\n';
          break;
        default:
          // \" \\ \' and any other escaped character stand for themselves.
          out += e;
      }
    }
    if (pendingHigh) return fail("unpaired UTF-16 surrogate in an escape");
    return std::nullopt;
  }

  std::string_view s_;
  std::string_view name_;
  size_t pos_ = 0;
  int line_ = 1;
};

Result<StringsTable> StringsTable::load(const std::filesystem::path& file) {
  auto bytes = readFile(file, kMaxStringsFileBytes);
  if (!bytes) return makeError("strings", bytes.error().message, bytes.error().code);
  return parse(*bytes, file.string());
}

Result<StringsTable> StringsTable::parse(BytesView bytes, std::string_view nameForErrors) {
  if (isBinaryPlist(bytes)) return StringsParser::fromPlist(bytes, nameForErrors);
  auto decoded = decode(bytes, nameForErrors);
  if (!decoded) return decoded.error();
  if (isXmlPlist(*decoded)) {
    // Hand over the decoded UTF-8, so a byte-order mark or UTF-16 does not trouble the XML reader.
    BytesView utf8(reinterpret_cast<const uint8_t*>(decoded->data()), decoded->size());
    return StringsParser::fromPlist(utf8, nameForErrors);
  }
  return StringsParser(*decoded, nameForErrors).run();
}

std::optional<std::string_view> StringsTable::lookup(std::string_view key) const {
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return std::string_view(found->second);
}

struct Localizer::Impl {
  mutable std::mutex mutex;
  std::map<std::string, std::shared_ptr<const StringsTable>, std::less<>> tables;
  std::set<std::string, std::less<>> reported;  // "table\nkey"

  std::shared_ptr<const StringsTable> table(std::string_view name) {
    if (auto found = tables.find(name); found != tables.end()) return found->second;
    auto loaded = std::make_shared<StringsTable>();
    if (auto file = Bundle::main().path(name, "strings", "strings")) {
      auto parsed = StringsTable::load(*file);
      if (parsed) {
        *loaded = std::move(parsed.value());
      } else {
        logError("strings table \"" + std::string(name) + "\" is unusable: " + parsed.error().message);
      }
    } else {
      logWarning("strings table \"" + std::string(name) + "\" is missing");
    }
    // A failed table is kept as empty: it is reported once and not read again.
    tables.emplace(std::string(name), loaded);
    return loaded;
  }
};

Localizer::Localizer() : impl_(new Impl) {}

Localizer& Localizer::shared() {
  static Localizer* localizer = new Localizer();
  return *localizer;
}

std::string Localizer::text(std::string_view key, std::string_view table,
                            std::optional<std::string_view> fallback) const {
  static constexpr size_t kMaxReported = 4096;
  bool report = false;
  {
    std::lock_guard lock(impl_->mutex);
    auto strings = impl_->table(table);
    if (auto found = strings->lookup(key)) return std::string(*found);
    std::string id = std::string(table) + "\n" + std::string(key);
    report = impl_->reported.size() < kMaxReported && impl_->reported.insert(std::move(id)).second;
  }
  if (report) {
    Value::Dict args{{"key", Value(key)}, {"table", Value(table)}};
    if (fallback) args.emplace("fallback", Value(*fallback));
    Journal::shared().record("string", "missing", std::move(args));
  }
  return std::string(fallback.value_or(key));
}

void Localizer::reset() {
  std::lock_guard lock(impl_->mutex);
  impl_->tables.clear();
  impl_->reported.clear();
}

}  // namespace plat
