#include "progression/BHBonus.h"

#include <vector>

#include "catalogue/BHShopConfig.h"
#include "common/Helpers.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "profile/BHProfile.h"
#include "ui/BHAlertView.h"

void Bonus::giveReward(const Reward& reward) {
  auto user = BHProfile::user();
  std::string text;
  for (const auto& item : reward.items) {
    if (!item) continue;
    user->addStock(item->key, 1);
    text += (text.empty() ? "" : ", ") + item->title;
  }
  plat::ImagePtr image;
  if (reward.kind == Reward::Kind::random) {
    if (!reward.items.empty() && reward.items.front()) image = plat::Image::named(reward.items.front()->imageName());
  } else {
    image = rewardImage(reward);
  }
  showBonusAlert(image, "free_stuff_bonus_title", "free_stuff_bonus_message_format", text);
}

void Bonus::showBonusAlert(const plat::ImagePtr& image, std::string_view titleKey, std::string_view formatKey,
                           const std::string& text) {
  auto& strings = plat::Localizer::shared();
  showWindowAlert({.title = strings.text(titleKey),
                   .images = std::vector<plat::ImagePtr>{image},
                   .message = fillingPlaceholders(strings.text(formatKey), {plat::Value(text)})});
}

BHShopItemRef Bonus::randomShopItem(BHShopSection section) {
  BHShopConfig::Items candidates;
  for (BHShopSection listed : {BHShopSection::Vinyl, BHShopSection::Fertilizers, BHShopSection::Seeds}) {
    for (const auto& item : BHShopConfig::sectionItems(listed)) {
      if (item && item->section == section) candidates.push_back(item);
    }
  }
  auto* chosen = plat::Random::shared().pick(candidates);
  return chosen ? *chosen : nullptr;
}

std::string offerDescription(const RewardedSocialAction& offer) {
  return plat::Localizer::shared().text(descriptionKey(offer.action));
}

plat::ImagePtr rewardImage(const Reward& reward) {
  const auto name = rewardImageName(reward);
  return name ? plat::Image::named(*name) : nullptr;
}

plat::ImagePtr offerImage(const RewardedSocialAction& offer) {
  if (const auto icon = followIconName(offer.action)) {
    if (auto image = plat::Image::named(*icon)) return image;
  }
  return rewardImage(offer.reward);
}
