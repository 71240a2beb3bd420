#include "backend/BHNetwork.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

std::string_view requestPath(BHNetworkRequest request) {
  switch (request) {
    case BHNetworkRequest::NewFriendsAddFriend: return "/api/friends/add";
  }
  return "";
}

std::optional<std::string> BHNetwork::jsonString(const plat::Value::Dict& dictionary) {
  return plat::json::compact(plat::json::fromValue(plat::Value(dictionary)));
}

void BHNetwork::sendNewFriendsRequest(BHNetworkRequest request, std::optional<std::string> body) {
  plat::Journal::shared().record("backend", "request",
                                 {{"kind", "NewFriendsAddFriend"}, {"path", std::string(requestPath(request))}});
  (void)body;
  plat::logWarning("backend: no server to send the friend request to");
  plat::dispatch::main([] { addFriendResultSubject().send(false); });
}

plat::PassthroughSubject<bool>& BHNetwork::addFriendResultSubject() {
  static auto& subject = *new plat::PassthroughSubject<bool>();
  return subject;
}
