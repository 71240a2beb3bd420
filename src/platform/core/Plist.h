#pragma once
// Property lists: XML and binary, detected on reading. Dates convert between the plist epoch (2001) and ours (1970).
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat::plist {

Result<Value> parse(BytesView bytes);
// A malformed or unreadable file gives an error whose message names the file and the problem.
Result<Value> readFile(const std::filesystem::path& file);
Bytes toBinary(const Value& value);
std::string toXml(const Value& value);

// A list's binary form kept from one write to the next, so that a write after a change of some of its elements
// encodes only those again and reuses the bytes of the others: the store's lists of records (a room's pots),
// written whole at every change of one. The bytes are always those toBinary writes for the same list.
class ListEncoding {
 public:
  ListEncoding();
  ~ListEncoding();
  ListEncoding(ListEncoding&&) noexcept;
  ListEncoding& operator=(ListEncoding&&) noexcept;

  // `list` is the list this last encoded but at the positions `changed` (its length and its other elements as
  // they were). Only those are encoded again when each is still a record of the same keys with no list or
  // record inside; otherwise the whole list is. A list never encoded here is encoded whole, and so is anything
  // that is not a list of records.
  const Bytes& encode(const Value& list, std::span<const size_t> changed);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat::plist
