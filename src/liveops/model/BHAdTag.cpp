#include "liveops/BHAdTag.h"

#include <array>

namespace {

struct TagRow {
  BHAdTag value;
  std::string_view raw;
};

constexpr std::array<TagRow, 13> kTags{{
    {BHAdTag::Cash, "bonus_cash"},
    {BHAdTag::High, "bonus_high"},
    {BHAdTag::Gift, "bonus_gift"},
    {BHAdTag::AppAD, "bh2_inGame"},
    {BHAdTag::StartAD, "bh2_onLaunch"},
    {BHAdTag::X2Bonus, "bonus_x2"},
    {BHAdTag::BonusSpin, "bonus_spin"},
    {BHAdTag::Coins, "bomus_coins"},
    {BHAdTag::Fertilizer, "fertilizer"},
    {BHAdTag::Booster, "booster"},
    {BHAdTag::MinerLeft, "miner_left"},
    {BHAdTag::MinerCenter, "miner_center"},
    {BHAdTag::MinerRight, "miner_right"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kTags));

using S = BHFreebieSource;
using Service = BHFreebieService;

struct SourceRow {
  BHFreebieSource value;
  std::string_view raw;
  BHAdTag tag;
  BHFreebieService service;
};

constexpr std::array<SourceRow, 16> kSources{{
    {S::StartAD, "StartAD", BHAdTag::StartAD, Service::None},
    {S::AppAD, "AppAD", BHAdTag::AppAD, Service::None},
    {S::CashAD, "CashAD", BHAdTag::Cash, Service::RewardedAd},
    {S::HighAD, "HighAD", BHAdTag::High, Service::RewardedAd},
    {S::GiftAD, "GiftAD", BHAdTag::Gift, Service::RewardedAd},
    {S::CashShare, "CashShare", BHAdTag::Cash, Service::ShareSheet},
    {S::HighShare, "HighShare", BHAdTag::High, Service::ShareSheet},
    {S::X2BonusAD, "X2BonusAD", BHAdTag::X2Bonus, Service::RewardedAd},
    {S::BonusSpinAD, "BonusSpinAD", BHAdTag::BonusSpin, Service::RewardedAd},
    {S::CoinsAD, "CoinsAD", BHAdTag::Coins, Service::RewardedAd},
    {S::CoinsShare, "CoinsShare", BHAdTag::Coins, Service::ShareSheet},
    {S::Fertilizer, "Fertilizer", BHAdTag::Fertilizer, Service::RewardedAd},
    {S::Booster, "Booster", BHAdTag::Booster, Service::RewardedAd},
    {S::MinerLeft, "MinerLeft", BHAdTag::MinerLeft, Service::RewardedAd},
    {S::MinerCenter, "MinerCenter", BHAdTag::MinerCenter, Service::RewardedAd},
    {S::MinerRight, "MinerRight", BHAdTag::MinerRight, Service::RewardedAd},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kSources));

const SourceRow& row(BHFreebieSource source) { return kSources[static_cast<size_t>(source)]; }

}  // namespace

std::string_view rawValue(BHAdTag tag) { return kTags[static_cast<size_t>(tag)].raw; }

template <>
std::optional<BHAdTag> fromRaw<BHAdTag>(std::string_view raw) {
  return catalogue_detail::findByRaw(kTags, raw);
}

template <>
const std::vector<BHAdTag>& allCases<BHAdTag>() {
  static const std::vector<BHAdTag> all = catalogue_detail::valuesOf(kTags);
  return all;
}

std::string_view rawValue(BHFreebieSource source) { return row(source).raw; }

template <>
std::optional<BHFreebieSource> fromRaw<BHFreebieSource>(std::string_view raw) {
  return catalogue_detail::findByRaw(kSources, raw);
}

template <>
const std::vector<BHFreebieSource>& allCases<BHFreebieSource>() {
  static const std::vector<BHFreebieSource> all = catalogue_detail::valuesOf(kSources);
  return all;
}

BHAdTag adTag(BHFreebieSource source) { return row(source).tag; }

BHFreebieService service(BHFreebieSource source) { return row(source).service; }
