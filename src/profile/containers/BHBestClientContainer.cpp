#include "profile/containers/BHBestClientContainer.h"

#include "platform/core/Defaults.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Saturating.h"
#include "platform/core/Text.h"
#include "profile/ProfileValueReading.h"

namespace {

constexpr std::string_view kSaleLogKey = "kBestCustomersArray";
constexpr size_t kSaleLogLength = 420;

}  // namespace

void BHProfile::loadBestClientContainer() {
  auto& best = *bestClientContainer;
  best.bestClientName = storage().stringForKey("kBestClientName").value_or("");
  if (auto log = plat::Defaults::standard().getString(kSaleLogKey))
    best.clientsArray = profile_values::splitList(*log, ',');
}

void BHProfile::saveBestClient(const std::string& clientKey, int64_t amount) {
  auto& log = bestClientContainer->clientsArray;
  log.push_back(clientKey + ":" + std::to_string(amount));
  if (log.size() > kSaleLogLength) log.erase(log.begin());
}

void BHProfile::recordBestClientSale(const std::string& clientKey, int64_t amount) {
  saveBestClient(clientKey, amount);
  std::weak_ptr<BHProfile> profile = shared_from_this();
  plat::dispatch::main([profile] {
    if (auto p = profile.lock()) p->updateBestClient();
  });
}

void BHProfile::updateBestClient() {
  auto& best = *bestClientContainer;
  plat::Defaults::standard().set(kSaleLogKey, profile_values::joinList(best.clientsArray, ','));

  std::map<std::string, int64_t> totals;
  for (const auto& entry : best.clientsArray) {
    auto pieces = plat::text::split(entry, ":");
    if (pieces.size() != 2) continue;
    if (auto amount = profile_values::parseDecimal(pieces[1])) {
      int64_t& total = totals[pieces[0]];
      total = plat::saturatingSum(total, *amount);
    }
  }
  // Among equal totals the first key stays.
  std::string name;
  std::optional<int64_t> top;
  for (const auto& [key, total] : totals) {
    if (!top || total > *top) {
      name = key;
      top = total;
    }
  }
  best.bestClientName = name;
  storage().setString(name, "kBestClientName");
  bestClientSubject().send(true);
}
