#pragma once
// The free-stuff offers' vocabulary: what the player is asked to do (follow the game on a network, post about
// it), what each action pays, the offer that pairs them, and the text and picture names an offer shows. The
// offers are built and carried out by RewardManager (progression/screens).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHShopConfig.h"
#include "catalogue/BHShopItem.h"
#include "catalogue/BHShopSection.h"
#include "catalogue/CatalogueEnum.h"

enum class SocialAction : uint8_t { facebookFollow, instagramFollow, twitterFollow, twitterPost, tiktokFollow };

// The case's name, which analytics also report as the social channel.
std::string_view rawValue(SocialAction action);
template <>
std::optional<SocialAction> fromRaw<SocialAction>(std::string_view raw);
template <>
const std::vector<SocialAction>& allCases<SocialAction>();

// What an offer pays: a fixed list of shop items, or one item drawn when the offers were built.
struct Reward {
  enum class Kind : uint8_t { fertilizers, skunkIndicaHaze, sativaWidowBush, random };
  Kind kind = Kind::fertilizers;
  // The list's items; for random, its one item.
  BHShopConfig::Items items;

  static Reward random(BHShopItemRef item) { return {Kind::random, {std::move(item)}}; }
  // The list rewards are equal by kind alone (their lists are not compared); two random rewards only when they
  // hold the very same item object.
  bool operator==(const Reward& other) const;
};

struct RewardedSocialAction {
  SocialAction action;
  Reward reward;
  bool operator==(const RewardedSocialAction&) const = default;
};

// The reward each action always carries, and the keys of the shop items of a list reward, in order (none for
// random: its item is drawn from the records).
Reward::Kind rewardKind(SocialAction action);
const std::vector<std::string>& rewardItemKeys(Reward::Kind kind);

// The caption's key in the strings table "config": "reward_follow_facebook", ..., "reward_post_twitter".
std::string_view descriptionKey(SocialAction action);
// The picture a follow offer prefers to its reward's ("follow_facebook_icon", "follow_instagram_icon").
std::optional<std::string_view> followIconName(SocialAction action);
// The picture of a random reward by the section of its item: seeds, fertilizers or records; none otherwise.
std::optional<std::string_view> randomRewardImageName(BHShopSection section);
// The reward's picture: one per list reward, by the item's section for random (none when it lies in no section
// that has a picture).
std::optional<std::string> rewardImageName(const Reward& reward);
