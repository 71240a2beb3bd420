#pragma once
// The game's on-demand resource packs. Everything ships inside the package, so the manager starts loaded and
// `start` reports completion at once; the request path (conditional access, then a fetch with progress and a
// reload after an error) runs only once something marked the resources as missing.
//
// Every flag changes on the main thread only: the request's completions arrive there, so `loading` and
// `loaded` are always read consistently with what resourcesSubject sent.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/ResourceRequest.h"
#include "platform/core/Result.h"
#include "platform/core/Subjects.h"

class BHResourcesManager {
 public:
  static BHResourcesManager& shared();
  // A fresh manager (tests); `loaded` as given.
  static void resetShared(bool loaded = true);

  // "all", "sounds", "aliens", "backyard_room", "locker_room".
  static const std::set<std::string>& resourceTags();

  // Requests the tagged resources. While loading nothing happens; while loaded one empty value is sent.
  void start();

  bool loading() const { return loading_; }
  bool loaded() const { return loaded_; }
  // The running (or last) request's fraction completed; 0 without a request.
  double fractionCompleted() const { return request_ ? request_->fractionCompleted() : 0; }

  // An empty value when the state or the progress changed; the error of a failed fetch.
  plat::PassthroughSubject<std::optional<plat::Error>> resourcesSubject;

 private:
  explicit BHResourcesManager(bool loaded) : loaded_(loaded) {}
  void fetch();

  std::shared_ptr<plat::ResourceRequest> request_;
  bool loading_ = false;
  bool loaded_ = true;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
