#include "social/BHFriendsViewModels.h"

#include <algorithm>
#include <utility>

#include "liveops/BHDDNAEventSender.h"
#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/services/Attribution.h"
#include "profile/BHProfile.h"
#include "profile/PlayerEventParameters.h"

namespace {

constexpr char kSocialIdKey[] = "KSocialId";
constexpr double kNextInviteDelay = 0.25;

// Sends a friends request whose answer reaches `handle` on the main loop, while the view model lives.
template <class Model, class Handle>
void sendFor(const std::shared_ptr<Model>& model, BHNetworkRequest kind, std::optional<std::string> body,
             Handle handle) {
  BHNetwork::sendNewFriendsRequest(kind, std::move(body),
                                   [weak = std::weak_ptr<Model>(model), handle](BHNetwork::FriendsReply reply) {
                                     plat::dispatch::main([weak, handle, reply = std::move(reply)] {
                                       if (auto alive = weak.lock()) handle(*alive, reply);
                                     });
                                   });
}

// The reply's record, or the failure to publish: the request's own, or the decoder's.
template <class T>
plat::Result<T, BHFriendsFailure> decoded(const BHNetwork::FriendsReply& reply) {
  if (!reply) return BHFriendsFailure(reply.error());
  auto record = bhDecodeReply<T>(*reply);
  if (!record) return BHFriendsFailure(record.error());
  return std::move(*record);
}

void recordFriendEvent(const std::string& name, std::optional<std::string> friendSocialId = std::nullopt) {
  auto user = BHProfile::user();
  plat::Value::Dict parameters = playerEventParameters(*user);
  if (friendSocialId) parameters["socialIDRcv"] = *friendSocialId;
  parameters["socialID"] = storedSocialId();
  parameters["thumbUserDaysInGame"] = daysInGame(user->firstSessionDate());
  BHDDNAEventSender::shared().recordEvent(name, true, std::move(parameters));
}

}  // namespace

std::string friendsFailureText(const BHFriendsFailure& failure) {
  if (const auto* error = std::get_if<BHNewFriendError>(&failure)) return error->text();
  return BHNetwork::logDecodingError(std::get<BHDecodingError>(failure));
}

void showFriendsFailureAlert(const BHFriendsFailure& failure) {
  const std::string text = friendsFailureText(failure);
  const auto& strings = plat::Localizer::shared();
  BHNetwork::alertSubject().send({.kind = BHNetworkAlert::Kind::error,
                                  .message = text,
                                  .info = {{"errorMessage", text}},
                                  .title = strings.text("error_title", "config"),
                                  .closeTitle = strings.text("ok_button", "config")});
}

std::string storedSocialId() { return plat::Defaults::standard().getString(kSocialIdKey).value_or(""); }

// ---- friends list and invitations ------------------------------------------------------------------------------

std::shared_ptr<BHNewFriendsViewModel> BHNewFriendsViewModel::make() {
  std::shared_ptr<BHNewFriendsViewModel> made(new BHNewFriendsViewModel());
  made->loadInvites();
  return made;
}

void BHNewFriendsViewModel::loadInvites() {
  const std::string& text = BHProfile::user()->invitesString();
  if (text.empty()) return;
  auto invites = BHInviteModel::decodeList(text);
  if (!invites) {
    plat::logWarning("friends: the invitations do not decode: " + invites.error().context());
    inviteIndex.reset();
    return;
  }
  allInvites = std::move(*invites);
  if (allInvites.empty()) return;
  inviteIndex = 0;
  currentInvite.send(allInvites.front());
}

void BHNewFriendsViewModel::nextInvite() {
  if (!inviteIndex) return;
  if (++*inviteIndex < allInvites.size()) {
    currentInvite.send(allInvites[*inviteIndex]);
    return;
  }
  inviteIndex.reset();
  currentInvite.send(std::nullopt);
}

void BHNewFriendsViewModel::acceptInvite() { answerInvite(true); }
void BHNewFriendsViewModel::rejectInvite() { answerInvite(false); }

void BHNewFriendsViewModel::answerInvite(bool accept) {
  if (!currentInvite.value()) return;
  const int64_t requestId = currentInvite.value()->request_id;
  sendFor(shared_from_this(),
          accept ? BHNetworkRequest::NewFriendsAcceptInvite : BHNetworkRequest::NewFriendsRejectInvite,
          BHNetwork::jsonString({{"request_id", requestId}}),
          [accept, requestId](BHNewFriendsViewModel& model, const BHNetwork::FriendsReply& reply) {
            model.inviteAnswered(accept, requestId, reply);
          });
}

void BHNewFriendsViewModel::inviteAnswered(bool accepted, int64_t requestId, const BHNetwork::FriendsReply& reply) {
  if (!reply) {
    serverError.send(reply.error());
    return;
  }
  recordFriendEvent(accepted ? "friendInviteAccepted" : "friendInviteRejected");
  if (accepted) requestFriendsList();
  // The queue may have been reloaded while the answer travelled: the invitation is found again by its id.
  auto answered = std::find_if(allInvites.begin(), allInvites.end(),
                               [&](const BHInviteModel& invite) { return invite.request_id == requestId; });
  if (answered == allInvites.end()) return;
  const auto at = static_cast<size_t>(answered - allInvites.begin());
  currentInvite.send(std::nullopt);
  allInvites.erase(answered);
  saveInvites();
  if (at >= allInvites.size()) {
    inviteIndex.reset();
    return;
  }
  inviteIndex = at;
  plat::dispatch::mainAfter(kNextInviteDelay, [weak = weak_from_this(), at] {
    auto model = weak.lock();
    if (model && model->inviteIndex == at && at < model->allInvites.size()) {
      model->currentInvite.send(model->allInvites[at]);
    }
  });
}

void BHNewFriendsViewModel::saveInvites() {
  const std::string text = BHInviteModel::encodeList(allInvites);
  auto user = BHProfile::user();
  user->setInvitesString(text);
  BHProfile::profileSubject().send(user);
  BHProfile::invitesSubject().send(false);
  plat::logInfo("friends: invitations saved " + text);
}

void BHNewFriendsViewModel::requestFriendsList() {
  const uint64_t asked = ++listsAsked_;
  sendFor(shared_from_this(), BHNetworkRequest::NewFriendsList, std::nullopt,
          [asked](BHNewFriendsViewModel& model, const BHNetwork::FriendsReply& reply) {
            model.friendsListArrived(reply, asked);
          });
}

void BHNewFriendsViewModel::friendsListArrived(const BHNetwork::FriendsReply& reply, uint64_t asked) {
  auto list = decoded<BHNewFriendsCommonResponceModel>(reply);
  if (!list) {
    plat::logWarning("friends: DECODE LIST " + friendsFailureText(list.error()));
    serverError.send(list.error());
    return;
  }
  // Requests travel side by side: the backend may have made this list before a deletion answered since.
  std::erase_if(list->data, [&](const BHNewFriendModel& entry) {
    auto deleted = entry.social_id ? deletedAt_.find(*entry.social_id) : deletedAt_.end();
    return deleted != deletedAt_.end() && deleted->second >= asked;
  });
  allFriends_.send(list->data);
  activeFriendsCount.send(countActive(list->data));
}

int64_t BHNewFriendsViewModel::countActive(const std::vector<BHNewFriendModel>& friends) {
  return std::count_if(friends.begin(), friends.end(), [](const BHNewFriendModel& entry) {
    const auto status = inviteStatusFrom(entry.status);
    return status != BHInviteStatus::pending && status != BHInviteStatus::rejected && status != BHInviteStatus::deleted;
  });
}

void BHNewFriendsViewModel::deleteFriend(size_t row) {
  if (row >= allFriends().size() || !allFriends()[row].social_id) return;
  const std::string socialId = *allFriends()[row].social_id;
  sendFor(shared_from_this(), BHNetworkRequest::NewFriendsDeleteFriend,
          BHNetwork::jsonString({{"social_id", socialId}}).value_or("{}"),
          [socialId](BHNewFriendsViewModel& model, const BHNetwork::FriendsReply& reply) {
            model.friendDeleted(socialId, reply);
          });
}

void BHNewFriendsViewModel::friendDeleted(const std::string& socialId, const BHNetwork::FriendsReply& reply) {
  if (!reply) {
    serverError.send(reply.error());
    return;
  }
  recordFriendEvent("deleteFriend", socialId);
  deletedAt_[socialId] = listsAsked_;
  // A new list may have come meanwhile: the entry is found again by its social id, never by its old row.
  auto friends = allFriends();
  auto gone = std::find_if(friends.begin(), friends.end(),
                           [&](const BHNewFriendModel& entry) { return entry.social_id == socialId; });
  if (gone == friends.end()) return;
  friends.erase(gone);
  allFriends_.send(std::move(friends));
}

void BHNewFriendsViewModel::requestSocialIdIfMissing() {
  if (plat::Defaults::standard().getString(kSocialIdKey)) return;
  sendFor(shared_from_this(), BHNetworkRequest::NewFriendsUserSocialId, std::nullopt,
          [](BHNewFriendsViewModel& model, const BHNetwork::FriendsReply& reply) { model.socialIdArrived(reply); });
}

void BHNewFriendsViewModel::socialIdArrived(const BHNetwork::FriendsReply& reply) {
  auto id = decoded<BHSocialIDModel>(reply);
  if (!id) {
    plat::logWarning("friends: SOCIAL ID " + friendsFailureText(id.error()));
    return;
  }
  plat::Defaults::standard().set(kSocialIdKey, id->data.social_id);
}

// ---- search ----------------------------------------------------------------------------------------------------

std::shared_ptr<BHSearchFriendsViewModel> BHSearchFriendsViewModel::make() {
  std::shared_ptr<BHSearchFriendsViewModel> made(new BHSearchFriendsViewModel());
  made->textToSearch.publisher()
      .debounce(kDebounceSeconds)
      .sink([weak = made->weak_from_this()](const std::string&) {
        if (auto model = weak.lock()) model->runSearch();
      })
      .storeIn(made->allCancelables_);
  return made;
}

void BHSearchFriendsViewModel::runSearch() {
  sendFor(shared_from_this(), BHNetworkRequest::NewFriendsSearch,
          BHNetwork::jsonString({{"search", textToSearch.value()}}),
          [](BHSearchFriendsViewModel& model, const BHNetwork::FriendsReply& reply) { model.searchArrived(reply); });
}

void BHSearchFriendsViewModel::searchArrived(const BHNetwork::FriendsReply& reply) {
  auto hits = decoded<BHSearchNewFriendsCommonResponceModel>(reply);
  if (!hits) {
    plat::logWarning("friends: search ERROR " + friendsFailureText(hits.error()));
    serverError.send(hits.error());
    return;
  }
  plat::logInfo("friends: search found " + std::to_string(hits->data.size()));
  foundUsers_.send(std::move(hits->data));
}

void BHSearchFriendsViewModel::markInvitePending(const std::string& socialId) {
  auto hits = foundUsers();
  bool found = false;
  for (auto& hit : hits) {
    if (hit.social_id != socialId) continue;
    hit.status = "pending";
    found = true;
  }
  if (found) foundUsers_.send(std::move(hits));
}

void BHSearchFriendsViewModel::invite(const std::string& socialId, std::function<void(bool sent)> finished) {
  sendFor(shared_from_this(), BHNetworkRequest::NewFriendsAddFriend, BHNetwork::jsonString({{"social_id", socialId}}),
          [socialId, finished = std::move(finished)](BHSearchFriendsViewModel& model,
                                                     const BHNetwork::FriendsReply& reply) {
            model.inviteArrived(socialId, reply);
            if (finished) finished(reply.ok());
          });
}

void BHSearchFriendsViewModel::inviteArrived(const std::string& socialId, const BHNetwork::FriendsReply& reply) {
  if (!reply) {
    plat::logInfo("ERROR invite");
    return;
  }
  markInvitePending(socialId);
  recordFriendEvent("friendInviteSent", socialId);
  plat::AttributionService::shared().logEvent("friendInviteSent");
  plat::logInfo("SUCCESS invite");
}

// ---- visits log ------------------------------------------------------------------------------------------------

std::shared_ptr<BHVisitsLogViewModel> BHVisitsLogViewModel::make() {
  return std::shared_ptr<BHVisitsLogViewModel>(new BHVisitsLogViewModel());
}

void BHVisitsLogViewModel::requestVisitsLog() {
  sendFor(shared_from_this(), BHNetworkRequest::NewFriendsLog, std::nullopt,
          [](BHVisitsLogViewModel& model, const BHNetwork::FriendsReply& reply) { model.logsArrived(reply); });
}

void BHVisitsLogViewModel::logsArrived(const BHNetwork::FriendsReply& reply) {
  auto logs = decoded<BHVisitLogsModel>(reply);
  if (!logs) {
    serverError.send(logs.error());
    return;
  }
  allLogs_.send(std::move(logs->data));
}
