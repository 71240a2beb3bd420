#pragma once
// Strict reading of the backend's JSON records: a required member that is missing, null or of another JSON type
// fails the whole record, an optional one may be missing or null (then it is absent), and members a record does
// not name are ignored. A failure says what went wrong and where, so the friends screens can show and mail it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Result.h"

// Why a record did not decode.
struct BHDecodingError {
  enum class Kind {
    typeMismatch,   // a member holds another JSON type than the record's
    valueNotFound,  // a required member is null
    keyNotFound,    // a required member is missing
    dataCorrupted,  // the text is no JSON at all
  };
  Kind kind = Kind::dataCorrupted;
  std::string expectedType;  // typeMismatch, valueNotFound: "String", "Int64", "Double", "Bool", "Array", "Object"
  std::string key;           // keyNotFound: the missing member's name
  std::string codingPath;    // where, as "data[2].status"; empty for the whole reply
  std::string debugDescription;

  // The context as text: where and what.
  std::string context() const;
  // One sentence a player may read.
  std::string localizedDescription() const;
};

template <class T>
using BHDecoded = plat::Result<T, BHDecodingError>;

// Reads the members of one JSON object into a record. The first failure sticks: later reads do nothing, so a
// record's decoder reads every member in a row and checks `error` once.
class BHRecordReader {
 public:
  // `path` names the object inside the reply ("data[1]"); a value that is no object fails at once.
  BHRecordReader(const plat::Json& object, std::string path);

  void required(const char* key, std::string& out);
  void required(const char* key, int64_t& out);
  void required(const char* key, double& out);
  void required(const char* key, bool& out);
  void optional(const char* key, std::optional<std::string>& out);
  void optional(const char* key, std::optional<int64_t>& out);
  void optional(const char* key, std::optional<bool>& out);
  // An array of records, each read by T::decode(json, path).
  template <class T>
  void requiredList(const char* key, std::vector<T>& out) {
    const plat::Json* array = member(key, "Array", true);
    if (!array) return;
    readList(*array, memberPath(key), out);
  }
  // A nested record, read by T::decode(json, path).
  template <class T>
  void requiredRecord(const char* key, T& out) {
    const plat::Json* object = member(key, "Object", true);
    if (!object) return;
    auto decoded = T::decode(*object, memberPath(key));
    if (decoded) {
      out = std::move(*decoded);
    } else {
      error = decoded.error();
    }
  }

  template <class T>
  static BHDecoded<std::vector<T>> list(const plat::Json& array, const std::string& path) {
    std::vector<T> out;
    BHRecordReader reader;
    if (!reader.isArray(array, path)) return *reader.error;
    reader.readList(array, path, out);
    if (reader.error) return *reader.error;
    return out;
  }

  std::optional<BHDecodingError> error;

 private:
  BHRecordReader() = default;
  std::string memberPath(std::string_view key) const;
  // The member when it is present and of the type `matches` accepts; a failure otherwise (absent allowed when
  // not required: then none and no failure).
  const plat::Json* member(const char* key, const char* type, bool isRequired);
  bool isArray(const plat::Json& value, const std::string& path);
  template <class T>
  void readList(const plat::Json& array, const std::string& path, std::vector<T>& out);

  const plat::Json* object_ = nullptr;
  std::string path_;
};

template <class T>
void BHRecordReader::readList(const plat::Json& array, const std::string& path, std::vector<T>& out) {
  size_t index = 0;
  for (const auto& element : array) {
    auto decoded = T::decode(element, path + "[" + std::to_string(index++) + "]");
    if (!decoded) {
      error = decoded.error();
      return;
    }
    out.push_back(std::move(*decoded));
  }
}

// The JSON text of a reply, parsed, with the failure a decoder reports for text that is no JSON.
BHDecoded<plat::Json> bhParseReply(std::string_view utf8);

// A whole reply of type T from its bytes: T::decode(json, "").
template <class T>
BHDecoded<T> bhDecodeReply(std::string_view utf8) {
  auto parsed = bhParseReply(utf8);
  if (!parsed) return parsed.error();
  return T::decode(*parsed, "");
}
