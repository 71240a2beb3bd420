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

using Source = BHFreebieSource;
using Service = BHFreebieService;

struct SourceRow {
  BHFreebieSource value;
  std::string_view raw;
  BHAdTag tag;
  BHFreebieService service;
};

constexpr std::array<SourceRow, 16> kSources{{
    {Source::StartAD, "StartAD", BHAdTag::StartAD, Service::None},
    {Source::AppAD, "AppAD", BHAdTag::AppAD, Service::None},
    {Source::CashAD, "CashAD", BHAdTag::Cash, Service::RewardedAd},
    {Source::HighAD, "HighAD", BHAdTag::High, Service::RewardedAd},
    {Source::GiftAD, "GiftAD", BHAdTag::Gift, Service::RewardedAd},
    {Source::CashShare, "CashShare", BHAdTag::Cash, Service::ShareSheet},
    {Source::HighShare, "HighShare", BHAdTag::High, Service::ShareSheet},
    {Source::X2BonusAD, "X2BonusAD", BHAdTag::X2Bonus, Service::RewardedAd},
    {Source::BonusSpinAD, "BonusSpinAD", BHAdTag::BonusSpin, Service::RewardedAd},
    {Source::CoinsAD, "CoinsAD", BHAdTag::Coins, Service::RewardedAd},
    {Source::CoinsShare, "CoinsShare", BHAdTag::Coins, Service::ShareSheet},
    {Source::Fertilizer, "Fertilizer", BHAdTag::Fertilizer, Service::RewardedAd},
    {Source::Booster, "Booster", BHAdTag::Booster, Service::RewardedAd},
    {Source::MinerLeft, "MinerLeft", BHAdTag::MinerLeft, Service::RewardedAd},
    {Source::MinerCenter, "MinerCenter", BHAdTag::MinerCenter, Service::RewardedAd},
    {Source::MinerRight, "MinerRight", BHAdTag::MinerRight, Service::RewardedAd},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kSources));

const SourceRow& adTagRow(BHFreebieSource source) { return kSources[static_cast<size_t>(source)]; }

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

std::string_view rawValue(BHFreebieSource source) { return adTagRow(source).raw; }

template <>
std::optional<BHFreebieSource> fromRaw<BHFreebieSource>(std::string_view raw) {
  return catalogue_detail::findByRaw(kSources, raw);
}

template <>
const std::vector<BHFreebieSource>& allCases<BHFreebieSource>() {
  static const std::vector<BHFreebieSource> all = catalogue_detail::valuesOf(kSources);
  return all;
}

BHAdTag adTag(BHFreebieSource source) { return adTagRow(source).tag; }

BHFreebieService service(BHFreebieSource source) { return adTagRow(source).service; }
