#include "social/BHFriendRecords.h"

#include <array>
#include <utility>

#include "platform/core/Calendar.h"
#include "platform/core/Strings.h"

namespace {

std::string localized(std::string_view key) { return plat::Localizer::shared().text(key, "config"); }

constexpr std::array<std::pair<BHInviteStatus, const char*>, 5> kStatuses{{
    {BHInviteStatus::ok, "ok"},
    {BHInviteStatus::pending, "pending"},
    {BHInviteStatus::rejected, "rejected"},
    {BHInviteStatus::deleted, "deleted"},
    {BHInviteStatus::available, "available"},
}};

}  // namespace

std::string BHNewFriendError::text() const {
  switch (kind) {
    case Kind::customServerError: return serverMessage;
    case Kind::decryptionFailure: return localized("serialization_error_message");
    case Kind::dataFailure: return localized("server_error_message");
    case Kind::memoryWarning: break;
  }
  return "memory warning";
}

std::optional<BHInviteStatus> inviteStatusFrom(const std::string& raw) {
  for (auto [status, text] : kStatuses) {
    if (raw == text) return status;
  }
  return std::nullopt;
}

std::string inviteStatusText(BHInviteStatus status) {
  switch (status) {
    case BHInviteStatus::pending: return localized("new_friends_invite_pending");
    case BHInviteStatus::rejected: return localized("new_friends_invite_rejected");
    case BHInviteStatus::deleted: return localized("new_friends_invite_deleted");
    case BHInviteStatus::ok:
    case BHInviteStatus::available: break;
  }
  return "OK";
}

BHDecoded<BHNewFriendModel> BHNewFriendModel::decode(const plat::Json& json, const std::string& path) {
  BHNewFriendModel made;
  BHRecordReader reader(json, path);
  reader.required("cash", made.cash);
  reader.required("weed", made.weed);
  reader.required("alien_weed", made.alien_weed);
  reader.required("shroom", made.shroom);
  reader.optional("coins", made.coins);
  reader.optional("bestScore", made.bestScore);
  reader.optional("skatersBestScore", made.skatersBestScore);
  reader.required("recently_visited", made.recently_visited);
  reader.optional("never_visited", made.never_visited);
  reader.required("game_id", made.game_id);
  reader.required("name", made.name);
  reader.required("level", made.level);
  reader.required("os", made.os);
  reader.optional("social_id", made.social_id);
  reader.optional("user_name", made.user_name);
  reader.required("avatar", made.avatar);
  reader.required("status", made.status);
  reader.required("dt", made.dt);
  reader.optional("id", made.id);
  reader.optional("vip", made.vip);
  reader.optional("fb", made.fb);
  if (reader.error) return *reader.error;
  return made;
}

BHDecoded<BHNewFriendsCommonResponceModel> BHNewFriendsCommonResponceModel::decode(const plat::Json& json,
                                                                                   const std::string& path) {
  BHNewFriendsCommonResponceModel made;
  BHRecordReader reader(json, path);
  reader.required("result", made.result);
  reader.required("fb_linked", made.fb_linked);
  reader.requiredList("data", made.data);
  if (reader.error) return *reader.error;
  return made;
}

BHDecoded<BHSearchNewFriendModel> BHSearchNewFriendModel::decode(const plat::Json& json, const std::string& path) {
  BHSearchNewFriendModel made;
  BHRecordReader reader(json, path);
  reader.optional("name", made.name);
  reader.optional("social_id", made.social_id);
  reader.required("level", made.level);
  reader.required("os", made.os);
  reader.required("avatar", made.avatar);
  reader.required("status", made.status);
  reader.required("vip", made.vip);
  if (reader.error) return *reader.error;
  return made;
}

BHDecoded<BHSearchNewFriendsCommonResponceModel> BHSearchNewFriendsCommonResponceModel::decode(
    const plat::Json& json, const std::string& path) {
  BHSearchNewFriendsCommonResponceModel made;
  BHRecordReader reader(json, path);
  reader.required("result", made.result);
  reader.requiredList("data", made.data);
  if (reader.error) return *reader.error;
  return made;
}

std::string BHLogModel::timeText() const {
  return plat::DateFormatter("yyyy-MM-dd  HH:mm").format(plat::Date{visit_time});
}

BHDecoded<BHLogModel> BHLogModel::decode(const plat::Json& json, const std::string& path) {
  BHLogModel made;
  BHRecordReader reader(json, path);
  reader.required("social_id", made.social_id);
  reader.required("visitor_name", made.visitor_name);
  reader.required("visit_time", made.visit_time);
  reader.required("is_new", made.is_new);
  reader.required("avatar", made.avatar);
  if (reader.error) return *reader.error;
  return made;
}

BHDecoded<BHVisitLogsModel> BHVisitLogsModel::decode(const plat::Json& json, const std::string& path) {
  BHVisitLogsModel made;
  BHRecordReader reader(json, path);
  reader.required("result", made.result);
  reader.requiredList("data", made.data);
  if (reader.error) return *reader.error;
  return made;
}

BHDecoded<BHIDModel> BHIDModel::decode(const plat::Json& json, const std::string& path) {
  BHIDModel made;
  BHRecordReader reader(json, path);
  reader.required("social_id", made.social_id);
  if (reader.error) return *reader.error;
  return made;
}

BHDecoded<BHSocialIDModel> BHSocialIDModel::decode(const plat::Json& json, const std::string& path) {
  BHSocialIDModel made;
  BHRecordReader reader(json, path);
  reader.required("result", made.result);
  reader.requiredRecord("data", made.data);
  if (reader.error) return *reader.error;
  return made;
}
