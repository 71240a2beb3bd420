#include "social/BHRecordReader.h"

#include "platform/core/Json.h"

namespace {

std::string typeOf(const plat::Json& value) {
  if (value.is_string()) return "String";
  if (value.is_number_integer()) return "Int64";
  if (value.is_number()) return "Double";
  if (value.is_boolean()) return "Bool";
  if (value.is_array()) return "Array";
  if (value.is_object()) return "Object";
  return "Null";
}

// Which JSON values a member of that type takes: integers only for Int64 (12.5 is no level), any number for Double.
bool matches(const plat::Json& value, std::string_view type) {
  if (type == "String") return value.is_string();
  if (type == "Int64")
    return value.is_number_integer() && (!value.is_number_unsigned() || value.get<uint64_t>() <= INT64_MAX);
  if (type == "Double") return value.is_number();
  if (type == "Bool") return value.is_boolean();
  if (type == "Array") return value.is_array();
  return value.is_object();
}

}  // namespace

std::string BHDecodingError::context() const {
  return "at " + (codingPath.empty() ? std::string("the top") : codingPath) + ": " + debugDescription;
}

std::string BHDecodingError::localizedDescription() const {
  switch (kind) {
    case Kind::keyNotFound:
    case Kind::valueNotFound: return "The data couldn't be read because it is missing.";
    case Kind::typeMismatch:
    case Kind::dataCorrupted: break;
  }
  return "The data couldn't be read because it isn't in the correct format.";
}

BHRecordReader::BHRecordReader(const plat::Json& object, std::string path) : path_(std::move(path)) {
  if (object.is_object()) {
    object_ = &object;
    return;
  }
  error = BHDecodingError{.kind = BHDecodingError::Kind::typeMismatch,
                          .expectedType = "Object",
                          .codingPath = path_,
                          .debugDescription = "Expected an object but found " + typeOf(object) + " instead."};
}

std::string BHRecordReader::memberPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

const plat::Json* BHRecordReader::member(const char* key, const char* type, bool isRequired) {
  if (error || !object_) return nullptr;
  auto found = object_->find(key);
  if (found == object_->end() || found->is_null()) {
    if (!isRequired) return nullptr;
    if (found == object_->end()) {
      error = BHDecodingError{.kind = BHDecodingError::Kind::keyNotFound,
                              .key = key,
                              .codingPath = path_,
                              .debugDescription = std::string("No value associated with key \"") + key + "\"."};
    } else {
      error = BHDecodingError{.kind = BHDecodingError::Kind::valueNotFound,
                              .expectedType = type,
                              .codingPath = memberPath(key),
                              .debugDescription = std::string("Expected ") + type + " value but found null instead."};
    }
    return nullptr;
  }
  if (!matches(*found, type)) {
    error = BHDecodingError{
        .kind = BHDecodingError::Kind::typeMismatch,
        .expectedType = type,
        .codingPath = memberPath(key),
        .debugDescription = std::string("Expected to decode ") + type + " but found " + typeOf(*found) + " instead."};
    return nullptr;
  }
  return &*found;
}

void BHRecordReader::required(const char* key, std::string& out) {
  if (const auto* value = member(key, "String", true)) out = value->get<std::string>();
}

void BHRecordReader::required(const char* key, int64_t& out) {
  if (const auto* value = member(key, "Int64", true)) out = value->get<int64_t>();
}

void BHRecordReader::required(const char* key, double& out) {
  if (const auto* value = member(key, "Double", true)) out = value->get<double>();
}

void BHRecordReader::required(const char* key, bool& out) {
  if (const auto* value = member(key, "Bool", true)) out = value->get<bool>();
}

void BHRecordReader::optional(const char* key, std::optional<std::string>& out) {
  if (const auto* value = member(key, "String", false)) out = value->get<std::string>();
}

void BHRecordReader::optional(const char* key, std::optional<int64_t>& out) {
  if (const auto* value = member(key, "Int64", false)) out = value->get<int64_t>();
}

void BHRecordReader::optional(const char* key, std::optional<bool>& out) {
  if (const auto* value = member(key, "Bool", false)) out = value->get<bool>();
}

bool BHRecordReader::isArray(const plat::Json& value, const std::string& path) {
  if (value.is_array()) return true;
  error = BHDecodingError{.kind = BHDecodingError::Kind::typeMismatch,
                          .expectedType = "Array",
                          .codingPath = path,
                          .debugDescription = "Expected to decode Array but found " + typeOf(value) + " instead."};
  return false;
}

BHDecoded<plat::Json> bhParseReply(std::string_view utf8) {
  auto parsed = plat::json::parse(utf8, true);
  if (!parsed) {
    return BHDecodingError{.kind = BHDecodingError::Kind::dataCorrupted,
                           .debugDescription = "The given data was not valid JSON. " + parsed.error().message};
  }
  return std::move(*parsed);
}
