#include "social/BHGiftsManager.h"

#include <string_view>
#include <utility>

#include "backend/BHNetwork.h"
#include "backend/BHSaveLoadManager.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "profile/BHProfile.h"

namespace {

// The caller's completion, called once whichever of the reply, the failure or the pre-checks comes first.
class OnceCompletion {
 public:
  explicit OnceCompletion(BHGiftsManager::Completion completion) : completion_(std::move(completion)) {}
  void operator()(bool success) {
    auto completion = std::exchange(completion_, {});
    if (completion) completion(success, std::nullopt);
  }

 private:
  BHGiftsManager::Completion completion_;
};

void giftsManagerSerializationFailure(std::string_view why) {
  plat::logInfo("err 3 " + std::string(why));
  plat::logInfo("GIFT! serialization failure");
}

// Whether every item of the gift has made it into the body: an item without a wire key would be dropped on the
// way, and the friend would get less than the sender gives.
bool giftsManagerBodyCarriesAllItems(const std::string& body, const BHGift& gift) {
  auto parsed = plat::json::parse(body);
  if (!parsed) {
    giftsManagerSerializationFailure(parsed.error().message);
    return false;
  }
  const plat::Json& json = *parsed;
  if (!json.is_object() || !json.contains("items")) return false;
  const plat::Json& items = json["items"];
  if (!items.is_object()) return false;
  for (const auto& [key, count] : items.items()) {
    if (!count.is_number_integer()) return false;
  }
  return !items.empty() && items.size() == gift.items.size();
}

}  // namespace

std::shared_ptr<plat::HttpTask> BHGiftsManager::send(const BHGift& gift, Completion completion) {
  auto done = std::make_shared<OnceCompletion>(std::move(completion));
  const auto body = BHNetwork::jsonString(gift.makeSendObject());
  if (!body) {
    giftsManagerSerializationFailure("the gift has no JSON form");
    (*done)(false);
    return nullptr;
  }
  if (!giftsManagerBodyCarriesAllItems(*body, gift)) {
    (*done)(false);
    return nullptr;
  }
  // Only "ok" means the backend kept the gift; a reply without it would otherwise leave the sending alert up.
  auto reply = [done](const BHNetwork::Reply& answer) {
    const auto it = answer.find("result");
    const auto* result = it == answer.end() ? nullptr : it->second.getIf<std::string>();
    if (result && *result == "ok") {
      BHSaveLoadManager::shared().save();
      (*done)(true);
    } else {
      plat::logInfo("GIFT! reply without an ok result");
      (*done)(false);
    }
  };
  auto failure = [done](const BHNetwork::FailureInfo& info, const std::shared_ptr<plat::HttpTask>&) {
    std::string line = "err 2 {";
    for (const auto& [key, value] : info) line += " " + key + ": " + value.substr(0, 200);
    plat::logInfo(line + " }");
    (*done)(false);
  };
  return BHNetwork::send(BHNetworkRequest::SendGift, BHProfile::user()->gameId(), *body, reply, failure);
}
