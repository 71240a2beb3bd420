#pragma once
// What the test backend knows and decides, without sockets or threads: accounts, their stored copies, friendships
// and invites, visits and gifts. The server hands it one decrypted request at a time and sends back the reply object
// it gives. Every refusal is {"result": "err", "errormsg": why}.
//
// An account opens with the first Save or Creload of a new "GameId", which stays its credential: it is never shown
// to another player (records carry "game_id" and "social_id") nor logged in full. Visits, friend actions and gifts
// reach only accepted friends; an invite is answered only by its addressee. A friend action or a gift carries only
// values the game can send (its names of devices, items, strains and bottles; integers where it sends integers, in
// the ranges it sends): the reference for a real backend's checks.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace testing_support {

class BackendState {
 public:
  struct Limits {
    size_t maxAccounts = 200;
    size_t maxEntries = 5000;  // entries of one stored copy
    size_t maxSearchHits = 50;
  };
  struct Call {
    std::string path, gameId, deviceId, userAgent;
    plat::Json body;
    double now = 0;  // seconds since 1970
  };

  explicit BackendState(Limits limits) : limits_(limits) {}

  plat::Json handle(const Call& call);

  // Test hooks.
  void registerFacebookToken(std::string token, std::string facebookId);
  void registerAppleToken(std::string token, std::string appleId);
  std::optional<int64_t> gameIdOf(const std::string& credential) const;
  std::optional<std::string> socialIdOf(int64_t gameId) const;
  std::optional<plat::Json> copyOf(int64_t gameId) const;
  bool setLastActivity(int64_t gameId, double when);
  // A change to the stored copy as a friend's action makes it: the owner is sent the copy until an upload of theirs
  // holds the value.
  bool changeAsFriend(int64_t gameId, const std::string& key, const std::string& type, const std::string& value);

  static constexpr double kOnlineSeconds = 90;

 private:
  struct Account {
    int64_t gameId = 0;
    std::string socialId;
    plat::Json entries = plat::Json::array();
    int64_t nonce = INT64_MIN;
    std::map<std::string, std::pair<std::string, std::string>> friendChanges;  // key → type, value
    std::set<std::string> upToDate;                                            // devices whose copy is the stored one
    std::string os = "iOS";
    double lastActivity = 0;
    std::optional<std::string> facebookId, appleId;
    std::optional<int64_t> lastVisited;
    std::map<int64_t, double> visitedAt;  // friends this player visited, and when last
    plat::Json visits = plat::Json::array();
    int64_t visitsSinceReply = 0;
    std::map<std::string, plat::Json> gifts;  // received, not yet accepted, by id
    std::set<std::string> acceptedGifts;
  };
  struct Invite {
    int64_t id, from, to;
    std::string status;  // pending, ok, rejected, deleted
  };

  plat::Json answer(const Call& call);
  Account* account(const std::string& credential);
  Account* accountById(int64_t gameId);
  Account* accountBySocialId(const std::string& socialId);
  Account* openAccount(const std::string& credential, std::string& refusal);
  Invite* invitation(int64_t a, int64_t b);
  bool areFriends(int64_t a, int64_t b);

  plat::Json save(Account& me, const Call& call);
  plat::Json reload(Account& me, const Call& call);
  plat::Json link(const Call& call, std::optional<std::string> Account::*identity, const std::string& token,
                  const std::map<std::string, std::string>& tokens);
  plat::Json remove(Account& me);
  plat::Json visit(Account& me, const Call& call);
  plat::Json friendAction(Account& me, const Call& call);
  plat::Json sendGift(Account& me, const Call& call);
  plat::Json friendsList(Account& me, const Call& call);
  plat::Json search(Account& me, const Call& call);
  plat::Json addFriend(Account& me, const Call& call);
  plat::Json answerInvite(Account& me, const Call& call, bool accept);
  plat::Json deleteFriend(Account& me, const Call& call);
  plat::Json visitsLog(Account& me);

  // Adds "data" with the stored copy when this device lacks it, and the visits since the owner's last reply.
  void addNews(Account& me, const Call& call, plat::Json& reply, bool copyOnly);
  plat::Json friendRecord(const Account& viewer, const Account& friendAccount, const std::string& status,
                          double now) const;
  std::string pendingInvitesText(const Account& me) const;

  Limits limits_;
  int64_t nextGameId_ = 1001, nextInvite_ = 1;
  std::map<int64_t, Account> accounts_;
  std::map<std::string, int64_t> credentials_;
  std::vector<Invite> invites_;
  std::map<std::string, std::string> facebookTokens_, appleTokens_;
};

}  // namespace testing_support
