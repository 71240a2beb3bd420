#pragma once
// Sends one gift box to a friend through the backend. The send takes nothing from the player: the message screen
// takes the items once the backend has kept the gift.
#include <functional>
#include <memory>

#include "platform/net/Http.h"
#include "social/BHGift.h"

class BHGiftsManager {
 public:
  // Success, and an error that is never set: a refusal reaches the player through the request client's alert.
  using Completion = std::function<void(bool success, const std::optional<std::string>& error)>;

  // The transfer, which the caller keeps to cancel (the completion then reports false); none when the gift has
  // nothing the wire can carry (empty, accepted, or holding an item without a wire key), in which case the
  // completion has already reported false. The completion runs at most once, on the main queue.
  static std::shared_ptr<plat::HttpTask> send(const BHGift& gift, Completion completion = {});

  BHGiftsManager() = delete;
};
