#pragma once
// One incoming friendship invitation, as the backend sends it and as the player's profile keeps the pending ones
// (the JSON text of an array of these records).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

struct BHInviteModel {
  std::optional<std::string> name;
  int64_t level = 0;
  std::string os;
  std::optional<std::string> avatar;
  int64_t request_id = 0;

  // "level" and "request_id" must be integers and "os" text; "name" and "avatar" may be missing or null but
  // are text when present.
  static plat::Result<BHInviteModel> decode(const plat::Json& json);
  // A JSON array of records; one record that does not decode fails the whole list.
  static plat::Result<std::vector<BHInviteModel>> decodeList(const std::string& utf8);
};
