#include "social/BHInviteModel.h"

#include "platform/core/Json.h"

namespace {

plat::Error decodingError(std::string message) { return plat::makeError("BHInviteModel", std::move(message)); }

// Members that a decoder requires to be integers: whole numbers only, not booleans.
std::optional<int64_t> inviteModelIntegerMember(const plat::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

// Missing and null are both "none"; any other kind than text fails.
plat::Result<std::optional<std::string>> optionalText(const plat::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::optional<std::string>();
  if (!it->is_string()) return decodingError(std::string("\"") + key + "\" is not text");
  return std::optional<std::string>(it->get<std::string>());
}

}  // namespace

plat::Result<BHInviteModel> BHInviteModel::decode(const plat::Json& json) {
  if (!json.is_object()) return decodingError("an invitation is not an object");
  BHInviteModel invite;
  auto level = inviteModelIntegerMember(json, "level");
  auto requestId = inviteModelIntegerMember(json, "request_id");
  if (!level) return decodingError("\"level\" is missing or not an integer");
  if (!requestId) return decodingError("\"request_id\" is missing or not an integer");
  auto os = json.find("os");
  if (os == json.end() || !os->is_string()) return decodingError("\"os\" is missing or not text");
  auto name = optionalText(json, "name");
  if (!name) return name.error();
  auto avatar = optionalText(json, "avatar");
  if (!avatar) return avatar.error();
  invite.level = *level;
  invite.request_id = *requestId;
  invite.os = os->get<std::string>();
  invite.name = *name;
  invite.avatar = *avatar;
  return invite;
}

plat::Result<std::vector<BHInviteModel>> BHInviteModel::decodeList(const std::string& utf8) {
  auto parsed = plat::json::parse(utf8, /*allowFragments=*/true);
  if (!parsed) return parsed.error();
  if (!parsed->is_array()) return decodingError("the invitations are not an array");
  std::vector<BHInviteModel> invites;
  for (const auto& element : *parsed) {
    auto invite = decode(element);
    if (!invite) return invite.error();
    invites.push_back(std::move(*invite));
  }
  return invites;
}
