#include "backend/BHSaveLoadManager.h"

#include "backend/BHNetwork.h"
#include "backend/BHSerializer.h"
#include "common/Helpers.h"
#include "common/Shared.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"

namespace {

using Dict = plat::Value::Dict;

std::string describe(const BHNetwork::FailureInfo& info) {
  std::string text = "{";
  for (const auto& [key, value] : info) text += (text.size() > 1 ? ", " : "") + key + ": " + value;
  return text + "}";
}

// A game without a backend plays offline: its requests fail before they are sent, and that is no error to log.
void logFailure(std::string_view what, const BHNetwork::FailureInfo& info) {
  if (!BHNetwork::hasBackend()) return;
  plat::logInfo("[SERVER] " + std::string(what) + " response error = " + describe(info));
}

// The gifts text of a "correct" reply: an array of gift objects replaces the received gifts.
void takeGifts(const std::string& text) {
  auto parsed = plat::json::parse(text, true);
  if (!parsed) {
    plat::logWarning("GIFTS ERROR " + parsed.error().message);
    return;
  }
  if (!parsed->is_array()) return;
  std::vector<Dict> gifts;
  for (const auto& gift : *parsed) {
    auto value = gift.is_object() ? plat::json::toValue(gift) : plat::Result<plat::Value>(plat::Value());
    const auto* dictionary = value ? value->getIf<Dict>() : nullptr;
    if (!dictionary) return;
    gifts.push_back(*dictionary);
  }
  BHProfile::user()->saveGifts(gifts);
}

}  // namespace

BHSaveLoadManager& BHSaveLoadManager::shared() {
  return game::Shared<BHSaveLoadManager>::get([] { return new BHSaveLoadManager(); });
}

void BHSaveLoadManager::resetShared() { game::Shared<BHSaveLoadManager>::reset(); }

BHSaveLoadManager::~BHSaveLoadManager() {
  if (timer) timer->invalidate();
}

std::string BHSaveLoadManager::changeSignature(const BHProfile& profile) {
  return std::to_string(profile.xp()) + "/" + std::to_string(profile.totalCash()) + "/" +
         std::to_string(profile.high()) + "/" + std::to_string(profile.totalAlienWeed());
}

plat::PassthroughSubject<std::string>& BHSaveLoadManager::infoSubject() {
  static auto& subject = *new plat::PassthroughSubject<std::string>();
  return subject;
}

void BHSaveLoadManager::save() {
  // With no backend the upload could go nowhere: building the whole profile every half minute would be waste.
  if (!BHProfile::isUserShown() || !BHNetwork::hasBackend()) return;
  auto user = BHProfile::user();
  user->setNonce(user->nonce() + 1);
  const std::string text = BHSerializer::jsonText(BHSerializer::serialize(*user));
  const std::string signature = changeSignature(*user);
  ++uploadsInFlight_;
  // The manager outlives every request (it is made once per process); a test's reset drops it, so the replies
  // find the current one.
  BHNetwork::send(
      BHNetworkRequest::Save, user->gameId(), text,
      [signature](const BHNetwork::Reply& reply) {
        auto& manager = shared();
        manager.uploadsInFlight_ = std::max(0, manager.uploadsInFlight_ - 1);
        manager.hash = signature;
        manager.handleReply(reply, true);
      },
      [](const BHNetwork::FailureInfo& info, const std::shared_ptr<plat::HttpTask>&) {
        logFailure("Save", info);
        auto& manager = shared();
        manager.uploadsInFlight_ = std::max(0, manager.uploadsInFlight_ - 1);
      });
}

void BHSaveLoadManager::reload() {
  auto user = BHProfile::user();
  user->setNonce(user->nonce() + 1);
  const auto millis = static_cast<int64_t>(plat::now().sinceEpoch * 1000);
  auto body = BHNetwork::jsonString(Dict{{"nonce", user->nonce()}, {"x_time", millis}});
  BHNetwork::send(
      BHNetworkRequest::Creload, user->gameId(), body,
      [](const BHNetwork::Reply& reply) { shared().handleReply(reply, false); },
      [](const BHNetwork::FailureInfo& info, const std::shared_ptr<plat::HttpTask>&) { logFailure("Reload", info); });
}

void BHSaveLoadManager::startAutosave() {
  reload();
  if (timer) timer->invalidate();
  timer = plat::Timer::schedule(kAutosaveInterval, true, [](plat::Timer&) { shared().autosaveTick(); });
}

void BHSaveLoadManager::autosaveTick() {
  if (changeSignature(*BHProfile::user()) == hash) return;
  save();
}

void BHSaveLoadManager::handleReply(const Dict& reply, bool toUpload) {
  if (reply.empty()) return;
  auto data = reply.find("data");
  if (data != reply.end()) {
    if (const auto* entries = data->second.getIf<plat::Value::Array>()) {
      if (saving()) {
        plat::logInfo("[SAVING PROFILE] a server copy crossing an upload of ours is ignored");
      } else {
        auto fromFacebook = reply.find("from_fb");
        const auto* flag = fromFacebook == reply.end() ? nullptr : fromFacebook->second.getIf<bool>();
        applyServerProfile(*entries, flag && *flag);
      }
    }
  }
  const auto* result = textEntry(reply, "result");
  const auto* news = data == reply.end() ? nullptr : data->second.getIf<Dict>();
  if (toUpload && result && *result == "correct" && news) {
    if (const auto* gifts = textEntry(*news, "gifts")) takeGifts(*gifts);
    if (const auto* invites = textEntry(*news, "friendship_request")) {
      auto user = BHProfile::user();
      user->setInvitesString(*invites);
      BHProfile::profileSubject().send(user);
      BHProfile::invitesSubject().send(false);
    }
  }
  if (auto visits = reply.find("visits_count"); visits != reply.end() && visits->second.is<int64_t>()) {
    const int64_t count = *visits->second.getIf<int64_t>();
    hasNewGuests = true;
    const std::string pattern = plat::Localizer::shared().text("visited_info", "config");
    infoSubject().send(fillingPlaceholders(pattern, {count, count < 2 ? "" : "s"}));
    return;
  }
  if (const auto* info = textEntry(reply, "info")) infoSubject().send(*info);
}

void BHSaveLoadManager::applyServerProfile(const plat::Value::Array& entries, bool fromFacebook) {
  auto user = BHProfile::user();
  BHProfile::reload(BHSerializer::deserialize(entries, user->fbUserID(), user->name(), user->gameId(),
                                              rawValue(user->level()), user->xp(), fromFacebook));
}
