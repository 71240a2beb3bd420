#pragma once
// A fresh player profile and fresh clients managers, with every message of the queue subjects recorded.
#include <optional>
#include <string>
#include <vector>

#include "clients/BHBasementClientsManager.h"
#include "clients/BHLockerClientsManager.h"
#include "clients/BHRVClientsManager.h"
#include "clients/BHSpacebarClientsManager.h"
#include "clients/BHWeedClientsManager.h"
#include "plants/BHAlienWeedManager.h"
#include "plants/BHWeedManager.h"
#include "platform/core/Clock.h"
#include "profile/ProfileFixture.h"
#include "profile/containers/BHClientsContainer.h"
#include "progression/BHShowComics.h"

namespace clients_test {

using Message = BHClientsQueueMessage;
using Doors = std::map<int64_t, std::string>;

class ClientsFixture : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    comicsObserver_ = showComicsSubject().publisher().sink(
        [this](const BHNotificationShowComics& comic) { comics.push_back(comic); });
  }
  void TearDown() override {
    comicsObserver_.cancel();
    ProfileFixture::TearDown();
  }

  static std::shared_ptr<BHProfile> player() { return BHProfile::user(); }
  static BHProfile::BHClientsContainer& clients() { return *BHProfile::user()->clientsContainer; }
  // Seconds until the timer fires; none when no timer is pending.
  static std::optional<double> secondsLeft(const std::shared_ptr<plat::Timer>& timer) {
    if (!timer || !timer->isValid()) return std::nullopt;
    return timer->fireDate().sinceEpoch - plat::now().sinceEpoch;
  }
  static size_t journalCount(std::string_view channel, std::string_view name) {
    return plat::Journal::shared().count(channel, name);
  }

  // The comics sent, in order.
  std::vector<BHNotificationShowComics> comics;

 private:
  plat::Cancellable comicsObserver_;
};

}  // namespace clients_test
