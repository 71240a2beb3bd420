#include "social/BHInviteModel.h"

#include "platform/core/Json.h"

BHDecoded<BHInviteModel> BHInviteModel::decode(const plat::Json& json, const std::string& path) {
  BHInviteModel invite;
  BHRecordReader reader(json, path);
  reader.optional("name", invite.name);
  reader.required("level", invite.level);
  reader.required("os", invite.os);
  reader.optional("avatar", invite.avatar);
  reader.required("request_id", invite.request_id);
  reader.required("vip", invite.vip);
  if (reader.error) return *reader.error;
  return invite;
}

BHDecoded<std::vector<BHInviteModel>> BHInviteModel::decodeList(const std::string& utf8) {
  auto parsed = bhParseReply(utf8);
  if (!parsed) return parsed.error();
  return BHRecordReader::list<BHInviteModel>(*parsed, "");
}

std::string BHInviteModel::encodeList(const std::vector<BHInviteModel>& invites) {
  // Written member by member: a JSON object of the library keeps its keys sorted, the record's order is this one.
  std::string text = "[";
  for (const auto& invite : invites) {
    if (text.size() > 1) text += ",";
    std::string members;
    auto add = [&](const char* key, const plat::Json& value) {
      members += (members.empty() ? "" : ",") + plat::Json(key).dump() + ":" + value.dump();
    };
    if (invite.name) add("name", *invite.name);
    add("level", invite.level);
    add("os", invite.os);
    if (invite.avatar) add("avatar", *invite.avatar);
    add("request_id", invite.request_id);
    add("vip", invite.vip);
    text += "{" + members + "}";
  }
  return text + "]";
}
