#pragma once
// The backend's request kinds. The raw value is the path under the backend's origin; the display name appears
// only in error messages.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHNetworkRequest : uint8_t {
  Save,
  SaveDiff,
  FBLink,
  FBUnlink,
  FBFriends,
  Visit,
  FriendAction,
  Creload,
  Verify,
  SendGift,
  AppleSign,
  DeletaAccount,
  NewFriendsList,
  NewFriendsSearch,
  NewFriendsAddFriend,
  NewFriendsRejectInvite,
  NewFriendsAcceptInvite,
  NewFriendsDeleteFriend,
  NewFriendsUserSocialId,
  NewFriendsLog,
};

// The path, such as "/api/save".
std::string_view rawValue(BHNetworkRequest request);
template <>
std::optional<BHNetworkRequest> fromRaw<BHNetworkRequest>(std::string_view raw);
template <>
const std::vector<BHNetworkRequest>& allCases<BHNetworkRequest>();
// "Save", ..., "AppleAuth" for AppleSign, "DeleteAccount" for DeletaAccount.
std::string_view displayName(BHNetworkRequest request);
