#include "platform/core/ResourceRequest.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Settings.h"

namespace plat {

namespace {

Value::Array tagList(const std::set<std::string>& tags) {
  Value::Array list;
  for (const auto& tag : tags) list.emplace_back(tag);
  return list;
}

}  // namespace

ResourceRequest::ResourceRequest(std::set<std::string> tags) : tags_(std::move(tags)) {}

void ResourceRequest::conditionallyBegin(std::function<void(bool)> done) {
  Journal::shared().record("resources", "request", {{"tags", tagList(tags_)}});
  const bool available = Settings::shared().get("resources.onDemand.available", true);
  dispatch::main(weakly(shared_from_this(), [available, done = std::move(done)](ResourceRequest& self) {
    if (available) self.fraction_ = 1;
    if (done) done(available);
  }));
}

void ResourceRequest::begin(std::function<void(std::optional<Error>)> done) {
  Journal::shared().record("resources", "begin", {{"tags", tagList(tags_)}});
  const std::string failure = Settings::shared().get("resources.onDemand.error", "");
  dispatch::main(weakly(shared_from_this(), [failure, done = std::move(done)](ResourceRequest& self) {
    if (failure.empty()) {
      self.fraction_ = 1;
      if (self.progress_) self.progress_(1);
    }
    if (done) done(failure.empty() ? std::nullopt : std::optional<Error>(makeError("resources", failure)));
  }));
}

}  // namespace plat
