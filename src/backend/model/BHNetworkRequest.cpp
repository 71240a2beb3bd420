#include "backend/BHNetworkRequest.h"

#include <array>

namespace {

struct RequestRow {
  BHNetworkRequest value;
  std::string_view raw;
  std::string_view displayName;
};

using R = BHNetworkRequest;
constexpr std::array<RequestRow, 20> kRequests{{
    {R::Save, "/api/save", "Save"},
    {R::SaveDiff, "/api/save_diff", "SaveDiff"},
    {R::FBLink, "/api/fb_link", "FBLink"},
    {R::FBUnlink, "/api/fb_unlink", "FBUnlink"},
    {R::FBFriends, "/api/fb_friends", "FBFriends"},
    {R::Visit, "/api/visit", "Visit"},
    {R::FriendAction, "/api/friend_action", "FriendAction"},
    {R::Creload, "/api/creload", "Creload"},
    {R::Verify, "/api/verify", "Verify"},
    {R::SendGift, "/api/send_gift", "SendGift"},
    {R::AppleSign, "/api/apple_auth", "AppleAuth"},
    {R::DeletaAccount, "/api/remove", "DeleteAccount"},
    {R::NewFriendsList, "/api/friends/get", "NewFriendsList"},
    {R::NewFriendsSearch, "/api/friends/search", "NewFriendsSearch"},
    {R::NewFriendsAddFriend, "/api/friends/add", "NewFriendsAddFriend"},
    {R::NewFriendsRejectInvite, "/api/friends/reject", "NewFriendsRejectInvite"},
    {R::NewFriendsAcceptInvite, "/api/friends/accept", "NewFriendsAcceptInvite"},
    {R::NewFriendsDeleteFriend, "/api/friends/del", "NewFriendsDeleteFriend"},
    {R::NewFriendsUserSocialId, "/api/friends/id", "NewFriendsUserSocialId"},
    {R::NewFriendsLog, "/api/visits_log", "NewFriendsLog"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kRequests));

}  // namespace

std::string_view rawValue(BHNetworkRequest request) { return kRequests[static_cast<size_t>(request)].raw; }

template <>
std::optional<BHNetworkRequest> fromRaw<BHNetworkRequest>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRequests, raw);
}

template <>
const std::vector<BHNetworkRequest>& allCases<BHNetworkRequest>() {
  static const auto cases = catalogue_detail::valuesOf(kRequests);
  return cases;
}

std::string_view displayName(BHNetworkRequest request) { return kRequests[static_cast<size_t>(request)].displayName; }
