#pragma once
// One incoming friendship invitation, as the backend sends it and as the player's profile keeps the pending ones
// (the JSON text of an array of these records).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/BHRecordReader.h"

struct BHInviteModel {
  std::optional<std::string> name;
  int64_t level = 0;
  std::string os;
  std::optional<std::string> avatar;
  int64_t request_id = 0;
  bool vip = false;

  // "level", "request_id" (integers), "os" (text) and "vip" are required; "name" and "avatar" may be missing or
  // null.
  static BHDecoded<BHInviteModel> decode(const plat::Json& json, const std::string& path);
  // A JSON array of records; one record that does not decode fails the whole list.
  static BHDecoded<std::vector<BHInviteModel>> decodeList(const std::string& utf8);
  // The JSON text of the list, members in the record's order, an absent name or avatar left out.
  static std::string encodeList(const std::vector<BHInviteModel>& invites);
};
