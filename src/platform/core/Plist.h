#pragma once
// Property lists: XML and binary, detected on reading. Dates convert between the plist epoch (2001) and ours (1970).
#include <filesystem>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat::plist {

Result<Value> parse(BytesView bytes);
// A malformed or unreadable file gives an error whose message names the file and the problem.
Result<Value> readFile(const std::filesystem::path& file);
Bytes toBinary(const Value& value);
std::string toXml(const Value& value);

}  // namespace plat::plist
