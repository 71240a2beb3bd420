#pragma once
// Handing out the free-stuff rewards: the stock they add and the alert that shows them, the pictures and
// captions of the offers, and a random item of a shop section (the record the post offer pays). The gift a
// rewarded ad or a client hands over is drawn by randomGiftItem (clients/BHClientOffers.h). Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/BHShopItem.h"
#include "catalogue/BHShopSection.h"
#include "platform/draw/Image.h"
#include "progression/BHSocialReward.h"

class Bonus {
 public:
  Bonus() = delete;

  // Adds 1 of each of the reward's items to the player's own stock, then shows the reward alert with their
  // titles joined by ", " (the item's own picture for a random reward, the reward's otherwise).
  static void giveReward(const Reward& reward);
  // The reward alert over the application window: the title key's text, the picture, the format key's text with
  // its one placeholder filled by `text`, and "ok_button"; all from the strings table "config". Nothing without
  // a window.
  static void showBonusAlert(const plat::ImagePtr& image, std::string_view titleKey, std::string_view formatKey,
                             const std::string& text);
  // One item of the section, drawn uniformly among the records, fertilizers and seeds; none for any other
  // section, or when the section has no items.
  static BHShopItemRef randomShopItem(BHShopSection section);
};

// The offer's caption (its action's text of the strings table "config").
std::string offerDescription(const RewardedSocialAction& offer);
// The reward's picture; null when it has none or the picture is missing.
plat::ImagePtr rewardImage(const Reward& reward);
// A follow offer's network icon when there is one, else its reward's picture.
plat::ImagePtr offerImage(const RewardedSocialAction& offer);
