#pragma once
// The free rewards the player can ask for. A BHFreebieSource names the button or moment that asks; its
// BHAdTag names the kind of reward, and the tag's raw value is the placement the ad service shows the ad for
// and the reward is chosen by again when the ad closes.
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHAdTag : uint8_t {
  Cash,
  High,
  Gift,
  AppAD,
  StartAD,
  X2Bonus,
  BonusSpin,
  Coins,
  Fertilizer,
  Booster,
  MinerLeft,
  MinerCenter,
  MinerRight,
};

// The placement: "bonus_cash", "bonus_high", ..., and "bomus_coins" for Coins (with an m: the ad network's
// placement has always been spelled so).
std::string_view rawValue(BHAdTag tag);
template <>
std::optional<BHAdTag> fromRaw<BHAdTag>(std::string_view raw);
template <>
const std::vector<BHAdTag>& allCases<BHAdTag>();

enum class BHFreebieSource : uint8_t {
  StartAD,
  AppAD,
  CashAD,
  HighAD,
  GiftAD,
  CashShare,
  HighShare,
  X2BonusAD,
  BonusSpinAD,
  CoinsAD,
  CoinsShare,
  Fertilizer,
  Booster,
  MinerLeft,
  MinerCenter,
  MinerRight,
};

// How the ads manager serves a source.
enum class BHFreebieService : uint8_t {
  None,        // the launch and in-game moments: they may bring the tracking pre-prompt, never an ad
  RewardedAd,  // X2BonusAD only with a bonus item to double
  ShareSheet,
};

// The case name, exactly: "StartAD", "CashShare", ...
std::string_view rawValue(BHFreebieSource source);
template <>
std::optional<BHFreebieSource> fromRaw<BHFreebieSource>(std::string_view raw);
template <>
const std::vector<BHFreebieSource>& allCases<BHFreebieSource>();

BHAdTag adTag(BHFreebieSource source);
BHFreebieService service(BHFreebieSource source);
