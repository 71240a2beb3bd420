#pragma once
// The view models between the friends screens and the backend's friends requests: the friends list with the queue
// of incoming invitations, the debounced player search, and the visits log. Screens reach them through their
// protocols and subscribe to the published values, each a current-value subject that gives its value on
// subscription. Requests hold a view model weakly: an answer that comes after its screen is gone changes nothing.
// Answers are handled, and every published value changes, on the main loop only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "backend/BHNetwork.h"
#include "platform/core/Subjects.h"
#include "social/BHFriendRecords.h"
#include "social/BHInviteModel.h"

// What a friends request ends in when it fails: the request's error, or a reply that did not decode.
using BHFriendsFailure = std::variant<BHNewFriendError, BHDecodingError>;
// The text the screens show and mail for it.
std::string friendsFailureText(const BHFriendsFailure& failure);
// Shows that text in the game's error alert under the friends screens' title and button; its "REPORT" mails it.
void showFriendsFailureAlert(const BHFriendsFailure& failure);

// The player's social id, as the backend gave it ("KSocialId" in the standard defaults); empty when none is known.
std::string storedSocialId();

class BHNewFriendsViewModelProtocol {
 public:
  virtual ~BHNewFriendsViewModelProtocol() = default;
  virtual plat::CancellableSet& allCancelables() = 0;
  virtual plat::Publisher<std::optional<BHFriendsFailure>> serverErrorPublisher() const = 0;
  virtual const std::vector<BHNewFriendModel>& allFriends() const = 0;
  virtual plat::Publisher<std::vector<BHNewFriendModel>> allFriendsPublisher() const = 0;
  virtual plat::Publisher<std::optional<BHInviteModel>> currentInvitePublisher() const = 0;
  virtual plat::Publisher<int64_t> activeFriendsCountPublisher() const = 0;
  virtual void loadInvites() = 0;
  virtual void acceptInvite() = 0;
  virtual void rejectInvite() = 0;
  virtual void nextInvite() = 0;
  virtual void deleteFriend(size_t row) = 0;
  virtual void requestSocialIdIfMissing() = 0;
  // Asks for the friends list; the answer becomes allFriends and activeFriendsCount, or serverError.
  virtual void requestFriendsList() = 0;
};

class BHSearchFriendsViewModelProtocol {
 public:
  virtual ~BHSearchFriendsViewModelProtocol() = default;
  virtual plat::CancellableSet& allCancelables() = 0;
  virtual plat::Publisher<std::optional<BHFriendsFailure>> serverErrorPublisher() const = 0;
  virtual const std::vector<BHSearchNewFriendModel>& foundUsers() const = 0;
  virtual plat::Publisher<std::vector<BHSearchNewFriendModel>> foundUsersPublisher() const = 0;
  virtual void search(std::string text) = 0;
  // Every hit of that player now waits for its answer: published again with the status "pending". Found by the
  // social id, so a list that changed while an invitation was on its way marks that player's hit, or none.
  virtual void markInvitePending(const std::string& socialId) = 0;
  // Asks the backend to make that player the player's friend. When it went through, the hit is marked pending
  // and the invitation recorded ("friendInviteSent"); `finished` then learns whether it did, on the main loop,
  // while the view model lives.
  virtual void invite(const std::string& socialId, std::function<void(bool sent)> finished) = 0;
};

class BHVisitsLogViewModelProtocol {
 public:
  virtual ~BHVisitsLogViewModelProtocol() = default;
  virtual plat::CancellableSet& allCancelables() = 0;
  virtual plat::Publisher<std::optional<BHFriendsFailure>> serverErrorPublisher() const = 0;
  virtual const std::vector<BHLogModel>& allLogs() const = 0;
  virtual plat::Publisher<std::vector<BHLogModel>> allLogsPublisher() const = 0;
  // Asks the backend for the log once; the answer becomes allLogs or serverError.
  virtual void requestVisitsLog() = 0;
};

// The friends list and the invitations the profile keeps (its invitesString).
class BHNewFriendsViewModel final : public BHNewFriendsViewModelProtocol,
                                    public std::enable_shared_from_this<BHNewFriendsViewModel> {
 public:
  // Loads the invitation queue from the player's profile.
  static std::shared_ptr<BHNewFriendsViewModel> make();

  plat::CancellableSet& allCancelables() override { return allCancelables_; }
  plat::Publisher<std::optional<BHFriendsFailure>> serverErrorPublisher() const override {
    return serverError.publisher();
  }
  const std::vector<BHNewFriendModel>& allFriends() const override { return allFriends_.value(); }
  plat::Publisher<std::vector<BHNewFriendModel>> allFriendsPublisher() const override {
    return allFriends_.publisher();
  }
  plat::Publisher<std::optional<BHInviteModel>> currentInvitePublisher() const override {
    return currentInvite.publisher();
  }
  plat::Publisher<int64_t> activeFriendsCountPublisher() const override { return activeFriendsCount.publisher(); }

  void loadInvites() override;
  void acceptInvite() override;
  void rejectInvite() override;
  void nextInvite() override;
  void deleteFriend(size_t row) override;
  void requestSocialIdIfMissing() override;
  void requestFriendsList() override;

  // The answers, on the main loop. A list leaves out the friends whose deletion was answered after the list was
  // asked for (`asked`: the number of lists asked for until then; the default keeps every entry).
  void friendsListArrived(const BHNetwork::FriendsReply& reply, uint64_t asked = UINT64_MAX);
  void inviteAnswered(bool accepted, int64_t requestId, const BHNetwork::FriendsReply& reply);
  void friendDeleted(const std::string& socialId, const BHNetwork::FriendsReply& reply);
  void socialIdArrived(const BHNetwork::FriendsReply& reply);

  // Entries of the list that count as friends: every status but pending, rejected and deleted (a status outside
  // the vocabulary counts). The friends challenge's result.
  static int64_t countActive(const std::vector<BHNewFriendModel>& friends);

  plat::CurrentValueSubject<std::optional<BHFriendsFailure>> serverError{std::nullopt};
  plat::CurrentValueSubject<int64_t> activeFriendsCount{0};
  plat::CurrentValueSubject<std::optional<BHInviteModel>> currentInvite{std::nullopt};
  std::optional<size_t> inviteIndex;
  std::vector<BHInviteModel> allInvites;

 private:
  BHNewFriendsViewModel() = default;
  void answerInvite(bool accept);
  void saveInvites();

  plat::CancellableSet allCancelables_;
  plat::CurrentValueSubject<std::vector<BHNewFriendModel>> allFriends_{{}};
  // Lists asked for so far, and for each friend deleted, how many had been asked for when the deletion answered.
  uint64_t listsAsked_ = 0;
  std::map<std::string, uint64_t> deletedAt_;
};

// The search screen's hits: every change of the text is searched for 0.75 s after the typing stops, the first
// (empty) text included.
class BHSearchFriendsViewModel final : public BHSearchFriendsViewModelProtocol,
                                       public std::enable_shared_from_this<BHSearchFriendsViewModel> {
 public:
  static constexpr double kDebounceSeconds = 0.75;
  static std::shared_ptr<BHSearchFriendsViewModel> make();

  plat::CancellableSet& allCancelables() override { return allCancelables_; }
  plat::Publisher<std::optional<BHFriendsFailure>> serverErrorPublisher() const override {
    return serverError.publisher();
  }
  const std::vector<BHSearchNewFriendModel>& foundUsers() const override { return foundUsers_.value(); }
  plat::Publisher<std::vector<BHSearchNewFriendModel>> foundUsersPublisher() const override {
    return foundUsers_.publisher();
  }
  void search(std::string text) override { textToSearch.send(std::move(text)); }
  void markInvitePending(const std::string& socialId) override;
  void invite(const std::string& socialId, std::function<void(bool sent)> finished) override;

  // The answers, on the main loop.
  void inviteArrived(const std::string& socialId, const BHNetwork::FriendsReply& reply);
  void searchArrived(const BHNetwork::FriendsReply& reply);

  plat::CurrentValueSubject<std::string> textToSearch{""};
  plat::CurrentValueSubject<std::optional<BHFriendsFailure>> serverError{std::nullopt};

 private:
  BHSearchFriendsViewModel() = default;
  void runSearch();

  plat::CancellableSet allCancelables_;
  plat::CurrentValueSubject<std::vector<BHSearchNewFriendModel>> foundUsers_{{}};
};

class BHVisitsLogViewModel final : public BHVisitsLogViewModelProtocol,
                                   public std::enable_shared_from_this<BHVisitsLogViewModel> {
 public:
  static std::shared_ptr<BHVisitsLogViewModel> make();

  plat::CancellableSet& allCancelables() override { return allCancelables_; }
  plat::Publisher<std::optional<BHFriendsFailure>> serverErrorPublisher() const override {
    return serverError.publisher();
  }
  const std::vector<BHLogModel>& allLogs() const override { return allLogs_.value(); }
  plat::Publisher<std::vector<BHLogModel>> allLogsPublisher() const override { return allLogs_.publisher(); }
  void requestVisitsLog() override;

  // The answer, on the main loop.
  void logsArrived(const BHNetwork::FriendsReply& reply);

  plat::CurrentValueSubject<std::optional<BHFriendsFailure>> serverError{std::nullopt};

 private:
  BHVisitsLogViewModel() = default;

  plat::CancellableSet allCancelables_;
  plat::CurrentValueSubject<std::vector<BHLogModel>> allLogs_{{}};
};
