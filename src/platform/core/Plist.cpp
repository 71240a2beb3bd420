#include "platform/core/Plist.h"

#include <plist/plist.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/core/Text.h"

// Binary property lists are read and written here, byte for byte: libplist 2.2 hands dates out only as
// 32-bit seconds plus truncated microseconds (dates after 2068 overflow, fractions drift by a microsecond)
// and its binary reader recurses without a depth limit. The store relies on exact dates and on surviving
// hostile bytes, so the binary form is ours. XML goes through libplist, after a nesting check of our own.

namespace plat::plist {

namespace {

constexpr size_t kMaxBytes = size_t{64} << 20;
constexpr int kMaxDepth = 512;
constexpr size_t kMaxElements = size_t{1} << 20;  // also bounds what shared binary references expand to

Error fail(std::string message) { return makeError("plist", std::move(message)); }

// ---------------------------------------------------------------------------------------------------------
// Binary reading

class BinaryReader {
 public:
  // Shared references could make a few bytes expand without bound. Lists whose containers are not shared
  // expand to no more elements than they have bytes, so a generous multiple of the size is the budget.
  explicit BinaryReader(BytesView bytes) : b_(bytes), budget_(std::min(kMaxElements, 16 * bytes.size() + 4096)) {}

  Result<Value> read() {
    static constexpr char kMagic[] = "bplist00";
    if (b_.size() < 8 + 32) return fail("not a property list (binary data too short)");
    if (std::memcmp(b_.data(), kMagic, 8) != 0) return fail("not a property list (unknown binary version)");
    size_t trailer = b_.size() - 32;
    offsetSize_ = b_[trailer + 6];
    refSize_ = b_[trailer + 7];
    objectCount_ = be(trailer + 8, 8);
    uint64_t top = be(trailer + 16, 8);
    tableOffset_ = be(trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || objectCount_ == 0 ||
        top >= objectCount_ || tableOffset_ < 8 || tableOffset_ >= trailer ||
        objectCount_ > (trailer - tableOffset_) / offsetSize_) {
      return fail("not a property list (damaged binary trailer)");
    }
    Value root;
    if (!readObject(top, 0, root)) return fail(error_);
    return root;
  }

 private:
  // Callers check the bounds first.
  uint64_t be(size_t at, size_t n) const {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | b_[at + i];
    return v;
  }

  // n bytes at pos lie inside the object area (objects end where the offset table starts).
  bool fits(uint64_t pos, uint64_t n) const { return pos <= tableOffset_ && n <= tableOffset_ - pos; }

  bool broken() {
    error_ = "not a property list (damaged binary object)";
    return false;
  }

  bool readCount(uint64_t& pos, uint8_t info, uint64_t& count) {
    if (info != 0xF) {
      count = info;
      return true;
    }
    if (!fits(pos, 1)) return broken();
    uint8_t marker = b_[pos];
    if ((marker >> 4) != 0x1 || (marker & 0xF) > 3) return broken();
    uint64_t n = uint64_t{1} << (marker & 0xF);
    if (!fits(pos + 1, n)) return broken();
    count = be(pos + 1, n);
    pos += 1 + n;
    return true;
  }

  bool readObject(uint64_t index, int depth, Value& out) {
    if (depth > kMaxDepth) {
      error_ = "nested too deeply";  // also what a reference cycle ends as
      return false;
    }
    if (++elements_ > budget_) {
      error_ = "too many elements";
      return false;
    }
    if (index >= objectCount_) return broken();
    uint64_t pos = be(tableOffset_ + index * offsetSize_, offsetSize_);
    if (pos < 8 || !fits(pos, 1)) return broken();
    uint8_t marker = b_[pos++];
    uint8_t type = marker >> 4;
    uint8_t info = marker & 0xF;
    switch (type) {
      case 0x0:
        if (info == 0x8 || info == 0x9) {
          out = Value(info == 0x9);
          return true;
        }
        error_ = info == 0x0 ? "unsupported element (null)" : "not a property list (damaged binary object)";
        return false;
      case 0x1: return readInt(pos, info, out);
      case 0x2: {
        if (info == 2 && fits(pos, 4)) {
          uint32_t bits = static_cast<uint32_t>(be(pos, 4));
          float f;
          std::memcpy(&f, &bits, 4);
          out = Value(static_cast<double>(f));
          return true;
        }
        if (info == 3 && fits(pos, 8)) {
          out = Value(readDouble(pos));
          return true;
        }
        return broken();
      }
      case 0x3:
        if (info != 3 || !fits(pos, 8)) return broken();
        out = Value(Date{readDouble(pos) + Date::kReferenceDateOffset});
        return true;
      case 0x4: {
        uint64_t count = 0;
        if (!readCount(pos, info, count) || !fits(pos, count)) return broken();
        out = Value(Value::Data(b_.begin() + pos, b_.begin() + pos + count));
        return true;
      }
      case 0x5: {
        uint64_t count = 0;
        if (!readCount(pos, info, count) || !fits(pos, count)) return broken();
        std::string s;
        s.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
          uint8_t c = b_[pos + i];
          if (c < 0x80) {
            s += static_cast<char>(c);
          } else {
            text::appendUtf8(s, c);  // not ASCII after all: read it as Latin-1
          }
        }
        out = Value(std::move(s));
        return true;
      }
      case 0x6: {
        uint64_t count = 0;
        if (!readCount(pos, info, count) || count > tableOffset_ / 2 || !fits(pos, count * 2)) return broken();
        std::string s;
        s.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
          char32_t unit = static_cast<char32_t>(be(pos + 2 * i, 2));
          if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            char32_t low = static_cast<char32_t>(be(pos + 2 * (i + 1), 2));
            if (low >= 0xDC00 && low <= 0xDFFF) {
              text::appendUtf8(s, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              ++i;
              continue;
            }
          }
          text::appendUtf8(s, unit);  // a lone surrogate becomes U+FFFD
        }
        out = Value(std::move(s));
        return true;
      }
      case 0x8: error_ = "unsupported element (UID)"; return false;
      case 0xA: {
        uint64_t count = 0;
        if (!readCount(pos, info, count) || count > tableOffset_ / refSize_ || !fits(pos, count * refSize_)) {
          return broken();
        }
        Value::Array array;
        array.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
          Value element;
          if (!readObject(be(pos + i * refSize_, refSize_), depth + 1, element)) return false;
          array.push_back(std::move(element));
        }
        out = Value(std::move(array));
        return true;
      }
      case 0xB:
      case 0xC: error_ = "unsupported element (set)"; return false;
      case 0xD: {
        uint64_t count = 0;
        if (!readCount(pos, info, count) || count > tableOffset_ / (2 * refSize_) || !fits(pos, count * 2 * refSize_)) {
          return broken();
        }
        Value::Dict dict;
        for (uint64_t i = 0; i < count; ++i) {
          Value key;
          Value member;
          if (!readObject(be(pos + i * refSize_, refSize_), depth + 1, key)) return false;
          if (!key.is<std::string>()) {
            error_ = "not a property list (a dictionary key is not text)";
            return false;
          }
          if (!readObject(be(pos + (count + i) * refSize_, refSize_), depth + 1, member)) return false;
          dict.insert_or_assign(std::move(*key.getIf<std::string>()), std::move(member));
        }
        out = Value(std::move(dict));
        return true;
      }
      default: return broken();
    }
  }

  bool readInt(uint64_t pos, uint8_t info, Value& out) {
    if (info > 4) return broken();
    uint64_t n = uint64_t{1} << info;
    if (!fits(pos, n)) return broken();
    if (n < 8) {
      out = Value(static_cast<int64_t>(be(pos, n)));
    } else if (n == 8) {
      out = Value(static_cast<int64_t>(be(pos, 8)));  // eight bytes are signed
    } else {
      uint64_t high = be(pos, 8);
      uint64_t low = be(pos + 8, 8);
      if (high == 0 && low <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        out = Value(static_cast<int64_t>(low));
      } else if (high == ~uint64_t{0} && (low >> 63) == 1) {
        out = Value(static_cast<int64_t>(low));
      } else {
        // Beyond 64-bit integers: kept as the nearest Real, as JSON does.
        out =
            Value(static_cast<double>(static_cast<int64_t>(high)) * 18446744073709551616.0 + static_cast<double>(low));
      }
    }
    return true;
  }

  double readDouble(uint64_t pos) const {
    uint64_t bits = be(pos, 8);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }

  BytesView b_;
  size_t budget_;
  uint8_t offsetSize_ = 0;
  uint8_t refSize_ = 0;
  uint64_t objectCount_ = 0;
  uint64_t tableOffset_ = 0;
  size_t elements_ = 0;
  std::string error_;
};

// ---------------------------------------------------------------------------------------------------------
// Binary writing: every value its own object but repeated dictionary keys (see flatten), laid out breadth first.

size_t bytesFor(uint64_t v) {
  if (v <= 0xFF) return 1;
  if (v <= 0xFFFF) return 2;
  if (v <= 0xFFFFFFFFu) return 4;
  return 8;
}

// UTF-8 to UTF-16 code units; a byte that starts no valid sequence becomes U+FFFD.
void utf16Units(std::string_view s, std::vector<char16_t>& units) {
  units.clear();
  size_t i = 0;
  while (i < s.size()) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t c = byte(i);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    auto cont = [&](size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
      cp = ((c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
      char32_t v = ((c & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
        len = 3;
      }
    } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      char32_t v =
          ((c & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
      if (v >= 0x10000 && v <= 0x10FFFF) {
        cp = v;
        len = 4;
      }
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
}

}  // namespace

// One walk lays the objects out (flatten), so that the width of a reference is known; a second writes each object
// where the last one ended, noting its offset for the table. The buffer grows only when an object may not fit.
// Not file-local: a list's kept encoding (ListEncoding) holds one.
class BinaryWriter {
 public:
  Bytes write(const Value& root) {
    flatten(root);
    refSize_ = bytesFor(items_.size() - 1);
    out_ = Bytes(16 * items_.size() + 64);
    p_ = out_.data();
    end_ = p_ + out_.size();
    std::memcpy(p_, "bplist00", 8);
    p_ += 8;
    for (Item& item : items_) {
      item.offset = static_cast<uint64_t>(p_ - out_.data());
      if (item.key) {
        writeString(*item.key);
      } else {
        writeValue(item);
      }
    }
    return finish(items_.size(), [this](size_t i) { return items_[i].offset; });
  }

  // A rare large document does not stay in memory.
  void trim() {
    if (items_.capacity() > kKeptItems) items_ = {};
  }

  struct Item {
    const Value* value = nullptr;
    const std::string* key = nullptr;
    uint64_t firstChild = 0;  // an array's elements, a dictionary's values
    uint64_t firstKey = 0;    // a dictionary's keys
    uint64_t offset = 0;
  };

  // The objects of the document last written, in order, where its offset table starts and how wide its
  // references are.
  const std::vector<Item>& items() const { return items_; }
  uint64_t tableOffset() const { return tableOffset_; }
  size_t refSize() const { return refSize_; }

  // Objects to write again in a document written before: `count` scalars from object `first` on.
  struct Rewrite {
    uint64_t first = 0;
    uint64_t count = 0;
    const Value::Dict* values = nullptr;  // their values, in order
  };

  // `doc` as written before, with the objects of each rewrite (in object order, none overlapping) written again
  // from their new values, in the memory of `reuse`. `offsets` holds the objects' offsets in `doc` and is brought
  // up to date.
  Bytes splice(Bytes reuse, const Bytes& doc, std::vector<uint64_t>& offsets, uint64_t tableOffset, size_t refSize,
               std::span<const Rewrite> rewrites) {
    refSize_ = refSize;
    out_ = std::move(reuse);
    out_.resize(doc.size() + 64);
    p_ = out_.data();
    end_ = p_ + out_.size();
    auto copy = [&](uint64_t from, uint64_t to) {
      ensure(to - from);
      writeBytes(doc.data() + from, to - from);
    };
    uint64_t copied = 0;   // bytes of `doc` copied or replaced so far
    uint64_t shifted = 0;  // objects whose offsets are up to date
    int64_t delta = 0;
    auto shiftUpTo = [&](uint64_t object) {
      for (; shifted < object; ++shifted) offsets[shifted] += static_cast<uint64_t>(delta);  // modulo 2^64
    };
    for (const Rewrite& rewrite : rewrites) {
      if (rewrite.count == 0) continue;
      const uint64_t last = rewrite.first + rewrite.count - 1;
      const uint64_t begin = offsets[rewrite.first];
      const uint64_t end = last + 1 < offsets.size() ? offsets[last + 1] : tableOffset;
      shiftUpTo(rewrite.first);
      copy(copied, begin);
      uint64_t object = rewrite.first;
      for (const auto& entry : *rewrite.values) {
        offsets[object++] = static_cast<uint64_t>(p_ - out_.data());
        writeValue(Item{&entry.second});
      }
      shifted = object;
      copied = end;
      delta = static_cast<int64_t>(p_ - out_.data()) - static_cast<int64_t>(end);
    }
    shiftUpTo(offsets.size());
    copy(copied, tableOffset);
    return finish(offsets.size(), [&](size_t i) { return offsets[i]; });
  }

 private:
  static constexpr size_t kKeptItems = 4096;
  static constexpr size_t kMarker = 10;  // a marker and the longest count after it

  // The offset table and the trailer after the objects.
  template <class OffsetOf>
  Bytes finish(size_t count, OffsetOf offsetOf) {
    const uint64_t tableOffset = static_cast<uint64_t>(p_ - out_.data());
    const size_t offsetSize = bytesFor(tableOffset);
    ensure(count * offsetSize + 32);
    for (size_t i = 0; i < count; ++i) putBig(offsetOf(i), offsetSize);
    putBig(0, 6);
    *p_++ = static_cast<uint8_t>(offsetSize);
    *p_++ = static_cast<uint8_t>(refSize_);
    putBig(count, 8);
    putBig(0, 8);  // the root is the first object
    putBig(tableOffset, 8);
    out_.resize(static_cast<size_t>(p_ - out_.data()));
    tableOffset_ = tableOffset;
    return std::move(out_);
  }

  // A list of records (the store's pots, say) repeats the same keys in every dictionary: a dictionary whose keys
  // are those of the last one laid out refers to that one's key objects, as binary property lists may, instead of
  // writing them again. That keeps the list to about half its bytes and the work to write it.
  void flatten(const Value& root) {
    items_.clear();
    items_.push_back({&root});
    size_t keysAt = 0;
    size_t keyCount = std::numeric_limits<size_t>::max();  // no keys laid out yet
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].key) continue;
      const Value& v = *items_[i].value;
      const size_t first = items_.size();
      items_[i].firstChild = first;
      if (auto array = v.getIf<Value::Array>()) {
        for (const Value& element : *array) items_.push_back({&element});
      } else if (auto dict = v.getIf<Value::Dict>()) {
        // The keys, then the values: one walk of the dictionary fills both halves and compares the keys.
        const size_t n = dict->size();
        items_.resize(first + 2 * n);
        Item* key = items_.data() + first;
        Item* value = key + n;
        const Item* earlier = items_.data() + keysAt;
        bool same = keyCount == n;
        for (const auto& entry : *dict) {
          same = same && *(earlier++)->key == entry.first;
          (key++)->key = &entry.first;
          (value++)->value = &entry.second;
        }
        if (same) {
          std::copy(items_.begin() + static_cast<std::ptrdiff_t>(first + n), items_.end(),
                    items_.begin() + static_cast<std::ptrdiff_t>(first));
          items_.resize(first + n);
          items_[i].firstKey = keysAt;
        } else {
          items_[i].firstKey = first;
          items_[i].firstChild = first + n;
          keysAt = first;
          keyCount = n;
        }
      }
    }
  }

  void ensure(size_t n) {
    if (static_cast<size_t>(end_ - p_) >= n) return;
    const size_t used = static_cast<size_t>(p_ - out_.data());
    out_.resize(std::max(2 * out_.size(), used + n));
    p_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }

  // Eight characters at a time: the store writes many short keys.
  static bool isAscii(const std::string& s) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, s.data() + i, 8);
      high |= word;
    }
    for (; i < s.size(); ++i) high |= static_cast<uint8_t>(s[i]);
    return (high & 0x8080808080808080u) == 0;
  }

  void putBig(uint64_t v, size_t n) {
    switch (n) {
      case 1: *p_ = static_cast<uint8_t>(v); break;
      case 2:
        p_[0] = static_cast<uint8_t>(v >> 8);
        p_[1] = static_cast<uint8_t>(v);
        break;
      case 8:
        if constexpr (std::endian::native == std::endian::little) {
          const uint64_t big = __builtin_bswap64(v);
          std::memcpy(p_, &big, 8);
          break;
        }
        [[fallthrough]];
      default:
        for (size_t i = 0; i < n; ++i) p_[i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
    }
    p_ += n;
  }

  void writeInt(int64_t v) {
    if (v < 0) {
      *p_++ = 0x13;
      putBig(static_cast<uint64_t>(v), 8);
      return;
    }
    size_t n = bytesFor(static_cast<uint64_t>(v));
    *p_++ = static_cast<uint8_t>(0x10 | (n == 1 ? 0 : n == 2 ? 1 : n == 4 ? 2 : 3));
    putBig(static_cast<uint64_t>(v), n);
  }

  void writeMarker(uint8_t type, uint64_t count) {
    if (count < 15) {
      *p_++ = static_cast<uint8_t>(type << 4 | count);
    } else {
      *p_++ = static_cast<uint8_t>(type << 4 | 0xF);
      writeInt(static_cast<int64_t>(count));
    }
  }

  void writeDouble(uint8_t marker, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    *p_++ = marker;
    putBig(bits, 8);
  }

  void writeBytes(const void* data, size_t n) {
    if (n) std::memcpy(p_, data, n);
    p_ += n;
  }

  // Text: ASCII as one byte a character, anything else as UTF-16 (at most two bytes per byte of UTF-8).
  void writeString(const std::string& s) {
    if (isAscii(s)) {
      ensure(kMarker + s.size());
      writeMarker(0x5, s.size());
      writeBytes(s.data(), s.size());
      return;
    }
    utf16Units(s, units_);
    ensure(kMarker + 2 * units_.size());
    writeMarker(0x6, units_.size());
    for (char16_t u : units_) putBig(u, 2);
  }

  void writeRefs(uint64_t first, uint64_t count) {
    if (refSize_ == 1) {
      for (uint64_t i = 0; i < count; ++i) *p_++ = static_cast<uint8_t>(first + i);
      return;
    }
    for (uint64_t i = 0; i < count; ++i) putBig(first + i, refSize_);
  }

  void writeValue(const Item& item) {
    const Value& v = *item.value;
    switch (v.kind()) {
      case Value::Kind::Bool:
        ensure(1);
        *p_++ = *v.getIf<bool>() ? 0x09 : 0x08;
        break;
      case Value::Kind::Int:
        ensure(9);
        writeInt(*v.getIf<int64_t>());
        break;
      case Value::Kind::Real:
        ensure(9);
        writeDouble(0x23, *v.getIf<double>());
        break;
      case Value::Kind::Date:
        ensure(9);
        writeDouble(0x33, v.getIf<Date>()->sinceEpoch - Date::kReferenceDateOffset);
        break;
      case Value::Kind::String: writeString(*v.getIf<std::string>()); break;
      case Value::Kind::Data: {
        const auto& data = *v.getIf<Value::Data>();
        ensure(kMarker + data.size());
        writeMarker(0x4, data.size());
        writeBytes(data.data(), data.size());
        break;
      }
      case Value::Kind::Array: {
        uint64_t count = v.getIf<Value::Array>()->size();
        ensure(kMarker + count * refSize_);
        writeMarker(0xA, count);
        writeRefs(item.firstChild, count);
        break;
      }
      case Value::Kind::Dict: {
        uint64_t count = v.getIf<Value::Dict>()->size();
        ensure(kMarker + 2 * count * refSize_);
        writeMarker(0xD, count);
        writeRefs(item.firstKey, count);
        writeRefs(item.firstChild, count);
        break;
      }
    }
  }

  std::vector<Item> items_;
  std::vector<char16_t> units_;
  Bytes out_;
  uint8_t* p_ = nullptr;
  uint8_t* end_ = nullptr;
  size_t refSize_ = 1;
  uint64_t tableOffset_ = 0;
};

namespace {

// ---------------------------------------------------------------------------------------------------------
// XML through libplist

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// libplist builds and frees its tree recursively, so an absurdly nested document would overflow the stack
// before we see it. Counting opening and closing container tags (comments included: an overcount only
// makes the check stricter) keeps that out.
bool xmlNestingWithin(std::string_view xml, int limit) {
  int depth = 0;
  size_t i = 0;
  while ((i = xml.find('<', i)) != std::string_view::npos) {
    ++i;
    bool closing = i < xml.size() && xml[i] == '/';
    size_t nameStart = closing ? i + 1 : i;
    size_t nameLength = xml.compare(nameStart, 5, "array") == 0 ? 5 : xml.compare(nameStart, 4, "dict") == 0 ? 4 : 0;
    if (nameLength == 0) continue;
    size_t after = nameStart + nameLength;
    if (after < xml.size() && xml[after] != '>' && xml[after] != '/' && xml[after] != ' ' && xml[after] != '\t' &&
        xml[after] != '\r' && xml[after] != '\n') {
      continue;  // some other tag that merely starts alike
    }
    if (closing) {
      --depth;
      continue;
    }
    size_t close = xml.find('>', after);
    if (close != std::string_view::npos && close > 0 && xml[close - 1] == '/') continue;  // <array/>
    if (++depth > limit) return false;
  }
  return true;
}

// "YYYY-MM-DDTHH:MM:SSZ" (the year may be longer or signed) to seconds since 1970.
std::optional<double> parseIsoDate(std::string_view s) {
  int sign = 1;
  size_t i = 0;
  if (i < s.size() && s[i] == '-') {
    sign = -1;
    ++i;
  }
  auto number = [&](size_t minDigits, int64_t& out) {
    size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 12) out = out * 10 + (s[i++] - '0');
    return i - start >= minDigits;
  };
  auto expect = [&](char c) { return i < s.size() && s[i++] == c; };
  int64_t year, month, day, hour, minute, second;
  if (!number(1, year) || !expect('-') || !number(2, month) || !expect('-') || !number(2, day) || !expect('T') ||
      !number(2, hour) || !expect(':') || !number(2, minute) || !expect(':') || !number(2, second)) {
    return std::nullopt;
  }
  std::tm tm{};
  tm.tm_year = static_cast<int>(sign * year - 1900);
  tm.tm_mon = static_cast<int>(month - 1);
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  std::time_t t = timegm(&tm);
  return static_cast<double>(t);
}

// The date of a libplist node, seconds since 2001. Its accessor overflows past 32-bit seconds; such dates
// are read back from the node's own XML text instead (XML dates are whole seconds anyway).
std::optional<double> nodeDate(plist_t node) {
  int32_t sec = 0;
  int32_t usec = 0;
  plist_get_date_val(node, &sec, &usec);
  double candidate = sec < 0 ? sec - usec / 1e6 : sec + usec / 1e6;
  double whole = std::floor(candidate);
  if (whole > std::numeric_limits<int32_t>::min() && whole < std::numeric_limits<int32_t>::max()) {
    auto s = static_cast<int32_t>(whole);
    PlistPtr probe(plist_new_date(s, static_cast<int32_t>(std::llround((candidate - whole) * 1e6))));
    if (plist_compare_node_value(node, probe.get())) return candidate;
  }
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
  if (!xml) return std::nullopt;
  std::string text(xml, length);
  plist_to_xml_free(xml);
  size_t open = text.find("<date>");
  if (open == std::string::npos) return std::nullopt;
  auto seconds = parseIsoDate(std::string_view(text).substr(open + 6));
  if (!seconds) return std::nullopt;
  return *seconds - Date::kReferenceDateOffset;
}

// libplist hands text over byte for byte. Text that is not UTF-8 would come back altered from the store's
// binary form (two such keys of one dictionary even as one), so the document is refused as XML requires.
constexpr std::string_view kNotUtf8 = "not a property list (text that is not UTF-8)";
bool isUtf8(std::string_view text) { return text::validUtf8Prefix(text) == text.size(); }

class NodeReader {
 public:
  bool read(plist_t node, int depth, Value& out) {
    if (depth > kMaxDepth) return failWith("nested too deeply");
    if (++elements_ > kMaxElements) return failWith("too many elements");
    switch (plist_get_node_type(node)) {
      case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
      }
      case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // libplist keeps integers as 64 bits plus a width: a 16-byte one is unsigned beyond int64 (which a
        // fresh node, always 8 bytes wide, does not compare equal to).
        PlistPtr probe(plist_new_uint(u));
        if (!plist_compare_node_value(node, probe.get())) {
          out = Value(static_cast<double>(u));
        } else {
          out = Value(static_cast<int64_t>(u));
        }
        return true;
      }
      case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
      }
      case PLIST_STRING: {
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        std::string text = s ? std::string(s, length) : std::string();
        if (!isUtf8(text)) return failWith(kNotUtf8);
        out = Value(std::move(text));
        return true;
      }
      case PLIST_DATA: {
        uint64_t length = 0;
        const char* d = plist_get_data_ptr(node, &length);
        auto bytes = reinterpret_cast<const uint8_t*>(d);
        out = Value(d ? Value::Data(bytes, bytes + length) : Value::Data());
        return true;
      }
      case PLIST_DATE: {
        auto seconds = nodeDate(node);
        if (!seconds) return failWith("unreadable date");
        out = Value(Date{*seconds + Date::kReferenceDateOffset});
        return true;
      }
      case PLIST_ARRAY: {
        Value::Array array;
        array.reserve(plist_array_get_size(node));
        plist_array_iter iter = nullptr;
        plist_array_new_iter(node, &iter);
        bool ok = true;
        while (ok) {
          plist_t item = nullptr;
          plist_array_next_item(node, iter, &item);
          if (!item) break;
          Value element;
          ok = read(item, depth + 1, element);
          if (ok) array.push_back(std::move(element));
        }
        std::free(iter);
        if (!ok) return false;
        out = Value(std::move(array));
        return true;
      }
      case PLIST_DICT: {
        Value::Dict dict;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        bool ok = true;
        while (ok) {
          char* key = nullptr;
          plist_t item = nullptr;
          plist_dict_next_item(node, iter, &key, &item);
          if (!item) {
            std::free(key);
            break;
          }
          std::string name(key ? key : "");
          Value member;
          ok = isUtf8(name) ? read(item, depth + 1, member) : failWith(kNotUtf8);
          if (ok) dict.insert_or_assign(std::move(name), std::move(member));
          std::free(key);
        }
        std::free(iter);
        if (!ok) return false;
        out = Value(std::move(dict));
        return true;
      }
      case PLIST_UID: return failWith("unsupported element (UID)");
      default: return failWith("unsupported element");
    }
  }

  const std::string& error() const { return error_; }

 private:
  bool failWith(std::string_view message) {
    error_ = message;
    return false;
  }

  size_t elements_ = 0;
  std::string error_;
};

std::string isoDate(int64_t seconds1970) {
  std::time_t t = static_cast<std::time_t>(seconds1970);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buffer;
}

plist_t dateNode(Date date) {
  // XML keeps whole seconds.
  double since2001 = std::floor(date.sinceEpoch - Date::kReferenceDateOffset);
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (std::isnan(since2001)) since2001 = 0;
  if (since2001 >= kMin && since2001 <= kMax) return plist_new_date(static_cast<int32_t>(since2001), 0);
  // Beyond 32-bit seconds libplist can still hold the date when it reads it from text.
  constexpr double kYear9999 = 253402300799.0 - Date::kReferenceDateOffset;
  constexpr double kYear1 = -62135596800.0 - Date::kReferenceDateOffset;
  double clamped = std::clamp(since2001, kYear1, kYear9999);
  std::string xml = "<plist version=\"1.0\"><date>" +
                    isoDate(static_cast<int64_t>(clamped + Date::kReferenceDateOffset)) + "</date></plist>";
  plist_t node = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
  if (node) return node;
  return plist_new_date(since2001 < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max(), 0);
}

plist_t toNode(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Bool: return plist_new_bool(*v.getIf<bool>() ? 1 : 0);
    case Value::Kind::Int: return plist_new_uint(static_cast<uint64_t>(*v.getIf<int64_t>()));  // signed when 8 wide
    case Value::Kind::Real: return plist_new_real(*v.getIf<double>());
    case Value::Kind::String: return plist_new_string(v.getIf<std::string>()->c_str());
    case Value::Kind::Date: return dateNode(*v.getIf<Date>());
    case Value::Kind::Data: {
      const auto& data = *v.getIf<Value::Data>();
      return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
    }
    case Value::Kind::Array: {
      plist_t array = plist_new_array();
      for (const Value& element : *v.getIf<Value::Array>()) plist_array_append_item(array, toNode(element));
      return array;
    }
    case Value::Kind::Dict: {
      plist_t dict = plist_new_dict();
      for (const auto& [key, member] : *v.getIf<Value::Dict>()) plist_dict_set_item(dict, key.c_str(), toNode(member));
      return dict;
    }
  }
  return plist_new_bool(0);
}

Result<Value> parseXml(BytesView bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!xmlNestingWithin(text, kMaxDepth)) return fail("nested too deeply");
  plist_t raw = nullptr;
  plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &raw);
  PlistPtr root(raw);
  if (!root) return fail("not a property list");
  NodeReader reader;
  Result<Value> result{Value()};
  if (!reader.read(root.get(), 0, result.value())) return fail(reader.error());
  return result;
}

}  // namespace

Result<Value> parse(BytesView bytes) {
  if (bytes.size() > kMaxBytes) {
    return fail("too large (" + std::to_string(bytes.size()) + " bytes; at most 64 MiB)");
  }
  if (bytes.empty()) return fail("not a property list (empty)");
  if (bytes.size() >= 6 && std::memcmp(bytes.data(), "bplist", 6) == 0) return BinaryReader(bytes).read();
  return parseXml(bytes);
}

Result<Value> readFile(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) return fail(name + ": cannot read (no such file)");
  if (!std::filesystem::is_regular_file(status)) return fail(name + ": cannot read (not a regular file)");
  uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail(name + ": cannot read (" + ec.message() + ")");
  if (size > kMaxBytes) return fail(name + ": too large (" + std::to_string(size) + " bytes; at most 64 MiB)");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(name + ": cannot read");
  Bytes bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return fail(name + ": cannot read (short read)");
  auto parsed = parse(bytes);
  if (!parsed) return fail(name + ": " + parsed.error().message);
  return parsed;
}

Bytes toBinary(const Value& value) {
  // Each thread keeps its writer, so the list of objects is not grown again at every save.
  thread_local BinaryWriter writer;
  Bytes bytes = writer.write(value);
  writer.trim();
  return bytes;
}

// What a list's last write leaves for the next: its bytes and objects' offsets and, when every element is a record
// of scalars (so that each record's objects follow one another: its keys unless it shares those of the record
// before, then its values), where each record's values are and which keys it has.
struct ListEncoding::State {
  struct Record {
    uint64_t firstValue = 0;
    size_t keys = 0;  // in keySets
  };

  BinaryWriter writer;
  Bytes doc;
  Bytes spare;
  std::vector<uint64_t> offsets;
  uint64_t tableOffset = 0;
  size_t refSize = 1;
  bool records = false;  // the layout below is known
  std::vector<Record> layout;
  std::vector<std::vector<std::string>> keySets;
  std::vector<size_t> changed;
  std::vector<BinaryWriter::Rewrite> rewrites;

  static bool isScalar(const Value& v) { return v.kind() != Value::Kind::Array && v.kind() != Value::Kind::Dict; }

  const Bytes& encodeWhole(const Value& list) {
    doc = writer.write(list);
    const auto& items = writer.items();
    offsets.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) offsets[i] = items[i].offset;
    tableOffset = writer.tableOffset();
    refSize = writer.refSize();
    records = learnLayout(list, items);
    writer.trim();
    return doc;
  }

  bool learnLayout(const Value& list, const std::vector<BinaryWriter::Item>& items) {
    layout.clear();
    keySets.clear();
    const auto* elements = list.getIf<Value::Array>();
    if (!elements || items.size() < 1 + elements->size()) return false;
    uint64_t keysAt = 0;
    for (size_t r = 0; r < elements->size(); ++r) {
      const BinaryWriter::Item& item = items[1 + r];
      const auto* record = item.value->getIf<Value::Dict>();
      if (!record) return false;
      for (const auto& entry : *record) {
        if (!isScalar(entry.second)) return false;
      }
      if (keySets.empty() || item.firstKey != keysAt) {
        keysAt = item.firstKey;
        std::vector<std::string> keys;
        keys.reserve(record->size());
        for (const auto& entry : *record) keys.push_back(entry.first);
        keySets.push_back(std::move(keys));
      }
      layout.push_back({item.firstChild, keySets.size() - 1});
    }
    return true;
  }

  // The record at `position` may have its values written again where they are: same keys, scalars only.
  bool fitsItsPlace(const Value::Array& list, size_t position) const {
    if (position >= layout.size()) return false;
    const auto* record = list[position].getIf<Value::Dict>();
    const auto& keys = keySets[layout[position].keys];
    if (!record || record->size() != keys.size()) return false;
    auto key = keys.begin();
    for (const auto& entry : *record) {
      if (entry.first != *key++ || !isScalar(entry.second)) return false;
    }
    return true;
  }

  const Bytes& encodeChanged(const Value& list, std::span<const size_t> positions) {
    const auto* elements = list.getIf<Value::Array>();
    if (!records || !elements || elements->size() != layout.size()) return encodeWhole(list);
    changed.assign(positions.begin(), positions.end());
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    rewrites.clear();
    for (size_t position : changed) {
      if (!fitsItsPlace(*elements, position)) return encodeWhole(list);
      const auto& record = *(*elements)[position].getIf<Value::Dict>();
      rewrites.push_back({layout[position].firstValue, record.size(), &record});
    }
    if (rewrites.empty()) return doc;
    spare = writer.splice(std::move(spare), doc, offsets, tableOffset, refSize, rewrites);
    std::swap(doc, spare);  // the old bytes' memory serves the next write
    tableOffset = writer.tableOffset();
    return doc;
  }
};

ListEncoding::ListEncoding() : state_(std::make_unique<State>()) {}
ListEncoding::~ListEncoding() = default;
ListEncoding::ListEncoding(ListEncoding&&) noexcept = default;
ListEncoding& ListEncoding::operator=(ListEncoding&&) noexcept = default;

const Bytes& ListEncoding::encode(const Value& list, std::span<const size_t> changed) {
  if (state_->doc.empty()) return state_->encodeWhole(list);
  return state_->encodeChanged(list, changed);
}

std::string toXml(const Value& value) {
  PlistPtr root(toNode(value));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root.get(), &xml, &length);
  if (!xml) return {};
  std::string text(xml, length);
  plist_to_xml_free(xml);
  return text;
}

}  // namespace plat::plist
