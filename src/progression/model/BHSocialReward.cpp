#include "progression/BHSocialReward.h"

#include <array>

namespace {

struct ActionRow {
  SocialAction value;
  std::string_view raw;
  Reward::Kind reward;
  std::string_view descriptionKey;
};

constexpr std::array<ActionRow, 5> kActions{{
    {SocialAction::facebookFollow, "facebookFollow", Reward::Kind::skunkIndicaHaze, "reward_follow_facebook"},
    {SocialAction::instagramFollow, "instagramFollow", Reward::Kind::fertilizers, "reward_follow_instagram"},
    {SocialAction::twitterFollow, "twitterFollow", Reward::Kind::sativaWidowBush, "reward_follow_twitter"},
    {SocialAction::twitterPost, "twitterPost", Reward::Kind::random, "reward_post_twitter"},
    {SocialAction::tiktokFollow, "tiktokFollow", Reward::Kind::skunkIndicaHaze, "reward_follow_tiktok"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kActions));

const ActionRow& row(SocialAction action) { return kActions[static_cast<size_t>(action)]; }

}  // namespace

std::string_view rawValue(SocialAction action) { return row(action).raw; }

template <>
std::optional<SocialAction> fromRaw<SocialAction>(std::string_view raw) {
  return catalogue_detail::findByRaw(kActions, raw);
}

template <>
const std::vector<SocialAction>& allCases<SocialAction>() {
  static const auto cases = catalogue_detail::valuesOf(kActions);
  return cases;
}

bool Reward::operator==(const Reward& other) const {
  if (kind != other.kind) return false;
  if (kind != Kind::random) return true;
  const auto only = [](const Reward& reward) { return reward.items.empty() ? nullptr : reward.items.front(); };
  return only(*this) == only(other);
}

Reward::Kind rewardKind(SocialAction action) { return row(action).reward; }

const std::vector<std::string>& rewardItemKeys(Reward::Kind kind) {
  static const std::vector<std::string> fertilizers{"fertilizer_booster", "fertilizer_hydro", "fertilizer_nitro"};
  static const std::vector<std::string> skunk{"weed_skunk", "weed_indica", "weed_purplehaze"};
  static const std::vector<std::string> sativa{"weed_bush", "weed_sativa", "weed_whitewidow"};
  static const std::vector<std::string> none;
  switch (kind) {
    case Reward::Kind::fertilizers: return fertilizers;
    case Reward::Kind::skunkIndicaHaze: return skunk;
    case Reward::Kind::sativaWidowBush: return sativa;
    case Reward::Kind::random: return none;
  }
  return none;
}

std::string_view descriptionKey(SocialAction action) { return row(action).descriptionKey; }

std::optional<std::string_view> followIconName(SocialAction action) {
  switch (action) {
    case SocialAction::facebookFollow: return "follow_facebook_icon";
    case SocialAction::instagramFollow: return "follow_instagram_icon";
    default: return std::nullopt;
  }
}

std::optional<std::string_view> randomRewardImageName(BHShopSection section) {
  switch (section) {
    case BHShopSection::Seeds:
    case BHShopSection::AlienSeeds: return "random_seeds";
    case BHShopSection::Fertilizers:
    case BHShopSection::AlienFertilizers: return "random_fert";
    case BHShopSection::Vinyl: return "random_vinyl";
    default: return std::nullopt;
  }
}

std::optional<std::string> rewardImageName(const Reward& reward) {
  switch (reward.kind) {
    case Reward::Kind::fertilizers: return "booster_nitro_hydro";
    case Reward::Kind::skunkIndicaHaze: return "skunk_indica_haze";
    case Reward::Kind::sativaWidowBush: return "bush_sativa_widow";
    case Reward::Kind::random: break;
  }
  if (reward.items.empty()) return std::nullopt;
  const auto section = BHShopConfig::sectionForItem(reward.items.front());
  if (!section) return std::nullopt;
  if (auto name = randomRewardImageName(*section)) return std::string(*name);
  return std::nullopt;
}
