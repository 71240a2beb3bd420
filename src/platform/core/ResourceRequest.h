#pragma once
// On-demand resources by tag. Everything the game uses ships inside its package, so a request finds its tags
// on this device; settings let tests and tools play the other outcomes:
//   resources.onDemand.available  bool, default true: conditionallyBegin answers this
//   resources.onDemand.error      text, default empty: when set, begin fails with this message
// Completions and progress run on the main thread, on a later turn. Journal channel "resources" ("request"
// with the tags, "begin" when a fetch starts).
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Result.h"

namespace plat {

class ResourceRequest : public std::enable_shared_from_this<ResourceRequest> {
 public:
  explicit ResourceRequest(std::set<std::string> tags);

  const std::set<std::string>& tags() const { return tags_; }
  // Whether the tagged resources are already on this device, without fetching anything.
  void conditionallyBegin(std::function<void(bool available)> done);
  // Fetches the tagged resources; the completion gets the error of a failed fetch.
  void begin(std::function<void(std::optional<Error>)> done);
  // 0 to 1.
  double fractionCompleted() const { return fraction_; }
  // Every change of fractionCompleted.
  void onProgress(std::function<void(double)> observer) { progress_ = std::move(observer); }

 private:
  std::set<std::string> tags_;
  double fraction_ = 0;
  std::function<void(double)> progress_;
};

}  // namespace plat
