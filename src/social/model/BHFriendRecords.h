#pragma once
// The records the friends requests carry: the friends list, the search hits, the visits log and the player's
// social id, read strictly (BHRecordReader); the friendship status vocabulary; and the error of every friends
// request.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/BHRecordReader.h"

// Why a friends request failed, before its reply is decoded.
struct BHNewFriendError {
  enum class Kind {
    customServerError,  // the backend refused, with its own message
    decryptionFailure,  // the reply did not open to text
    dataFailure,        // no usable reply, a refusal without a message, or a request that could not be built
    memoryWarning,
  };
  Kind kind = Kind::dataFailure;
  std::string serverMessage;  // customServerError only

  // The text the friends screens show: the backend's message, or a localized one.
  std::string text() const;
  bool operator==(const BHNewFriendError&) const = default;
};

// A friendship's status.
enum class BHInviteStatus { ok, pending, rejected, deleted, available };
// Exact, case-sensitive: "Pending" is no status.
std::optional<BHInviteStatus> inviteStatusFrom(const std::string& raw);
// "OK", or the localized pending, rejected and deleted texts.
std::string inviteStatusText(BHInviteStatus status);

// One entry of the friends list.
struct BHNewFriendModel {
  int64_t cash = 0, weed = 0, alien_weed = 0, shroom = 0;
  std::optional<int64_t> coins, bestScore, skatersBestScore;
  bool recently_visited = false;
  std::optional<bool> never_visited;
  int64_t game_id = 0;
  std::string name;
  int64_t level = 0;
  std::string os;
  std::optional<std::string> social_id, user_name;
  std::string avatar;
  std::string status;
  int64_t dt = 0;
  std::optional<std::string> id;  // the friend's Facebook id
  std::optional<bool> vip, fb;

  static BHDecoded<BHNewFriendModel> decode(const plat::Json& json, const std::string& path);
};

struct BHNewFriendsCommonResponceModel {
  std::string result;
  bool fb_linked = false;
  std::vector<BHNewFriendModel> data;

  static BHDecoded<BHNewFriendsCommonResponceModel> decode(const plat::Json& json, const std::string& path);
};

// One search hit.
struct BHSearchNewFriendModel {
  std::optional<std::string> name, social_id;
  int64_t level = 0;
  std::string os;
  std::string avatar;
  std::string status;
  bool vip = false;

  static BHDecoded<BHSearchNewFriendModel> decode(const plat::Json& json, const std::string& path);
};

struct BHSearchNewFriendsCommonResponceModel {
  std::string result;
  std::vector<BHSearchNewFriendModel> data;

  static BHDecoded<BHSearchNewFriendsCommonResponceModel> decode(const plat::Json& json, const std::string& path);
};

// One visit of another player to the player's farm.
struct BHLogModel {
  std::string social_id;
  std::string visitor_name;
  double visit_time = 0;  // seconds since 1970
  bool is_new = false;
  std::string avatar;

  // "yyyy-MM-dd  HH:mm" (two spaces) in the device's time zone.
  std::string timeText() const;
  static BHDecoded<BHLogModel> decode(const plat::Json& json, const std::string& path);
};

struct BHVisitLogsModel {
  std::string result;
  std::vector<BHLogModel> data;

  static BHDecoded<BHVisitLogsModel> decode(const plat::Json& json, const std::string& path);
};

// The reply of the social-id request.
struct BHIDModel {
  std::string social_id;
  static BHDecoded<BHIDModel> decode(const plat::Json& json, const std::string& path);
};

struct BHSocialIDModel {
  std::string result;
  BHIDModel data;
  static BHDecoded<BHSocialIDModel> decode(const plat::Json& json, const std::string& path);
};
