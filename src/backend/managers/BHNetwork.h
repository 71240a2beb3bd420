#pragma once
// The backend client, so far what the friend links need: JSON bodies and the friend request. Encrypting and
// posting requests join it with the backend issue; until then a request is recorded as asked of the outside
// (journal channel "backend": "request" with its kind and path, never its body) and, as no server answers,
// reported as failed. Main thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Subjects.h"
#include "platform/core/Value.h"

enum class BHNetworkRequest { NewFriendsAddFriend };

std::string_view requestPath(BHNetworkRequest request);

class BHNetwork {
 public:
  // The dictionary as JSON text; none (logged) when it cannot be written.
  static std::optional<std::string> jsonString(const plat::Value::Dict& dictionary);
  // Sends a request of the friends service with a JSON body ("{}" when none). The outcome of an add-friend
  // request is sent on addFriendResultSubject on the main queue; app shows it.
  static void sendNewFriendsRequest(BHNetworkRequest request, std::optional<std::string> body);
  // Whether an add-friend request succeeded. Lives as long as the process.
  static plat::PassthroughSubject<bool>& addFriendResultSubject();
};
