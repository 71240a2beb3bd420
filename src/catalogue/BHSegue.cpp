#include "catalogue/BHSegue.h"

#include <array>

namespace {

struct SegueRow {
  BHSegue value;
  std::string_view raw;
};

constexpr std::array<SegueRow, 55> kSegues{{
    {BHSegue::StartSegue, "StartSegue"},
    {BHSegue::MainSegue, "MainSegue"},
    {BHSegue::LoadingSegue, "LoadingSegue"},
    {BHSegue::LoadResourcesSegue, "LoadResourcesSegue"},
    {BHSegue::FriendsLoadResourcesSegue, "FriendsLoadResourcesSegue"},
    {BHSegue::NewLevelSegue, "NewLevelSegue"},
    {BHSegue::TaskCompleteSegue, "TaskCompleteSegue"},
    {BHSegue::PauseSegue, "PauseSegue"},
    {BHSegue::DashboardShopSegue, "DashboardShopSegue"},
    {BHSegue::ShopSegue, "ShopSegue"},
    {BHSegue::BankSegue, "BankSegue"},
    {BHSegue::HighSegue, "HighSegue"},
    {BHSegue::BlackboardSegue, "BlackboardSegue"},
    {BHSegue::WeedInfoSegue, "WeedInfoSegue"},
    {BHSegue::OpenBlackboardSegue, "OpenBlackboardSegue"},
    {BHSegue::WhatsnewSegue, "WhatsnewSegue"},
    {BHSegue::HatChangeSegue, "HatChangeSegue"},
    {BHSegue::MinigameEventSegue, "MinigameEventSegue"},
    {BHSegue::ClaimRewardEventSegue, "ClaimRewardEventSegue"},
    {BHSegue::ComicsSegue, "ComicsSegue"},
    {BHSegue::ComicsListSegue, "ComicsListSegue"},
    {BHSegue::ComicsFromListSegue, "ComicsFromListSegue"},
    {BHSegue::FriendsSegue, "FriendsSegue"},
    {BHSegue::GoToFriendsSegue, "GoToFriendsSegue"},
    {BHSegue::GoHomeSegue, "GoHomeSegue"},
    {BHSegue::BackFromFriendSegue, "BackFromFriendSegue"},
    {BHSegue::GiftsSegue, "GiftsSegue"},
    {BHSegue::WrapGiftSegue, "WrapGiftSegue"},
    {BHSegue::OpenGiftSegue, "OpenGiftSegue"},
    {BHSegue::PlantsSegue, "PlantsSegue"},
    {BHSegue::ClientSegue, "ClientSegue"},
    {BHSegue::ItemSegue, "ItemSegue"},
    {BHSegue::ClientDescriptionSegue, "ClientDescriptionSegue"},
    {BHSegue::VipDailyBonusSegue, "VipDailyBonusSegue"},
    {BHSegue::AchivementsSegue, "AchivementsSegue"},
    {BHSegue::VisitsLogSeque, "VisitsLogSeque"},
    {BHSegue::BasementLockViewSegue, "BasementLockViewSegue"},
    {BHSegue::OpenEvacuationPlanSegue, "OpenEvacuationPlanSegue"},
    {BHSegue::FreeStuffSegue, "FreeStuffSegue"},
    {BHSegue::WeedMachineSegue, "WeedMachineSegue"},
    {BHSegue::WeedOfFortuneSegue, "WeedOfFortuneSegue"},
    {BHSegue::SpaceshipTravelSegue, "SpaceshipTravelSegue"},
    {BHSegue::WarpSegue, "WarpSegue"},
    {BHSegue::CoinBankSegue, "CoinBankSegue"},
    {BHSegue::OpenBasketballGame, "OpenBasketballGame"},
    {BHSegue::OpenInventorySegue, "OpenInventorySegue"},
    {BHSegue::OpenShopItem, "OpenShopItem"},
    {BHSegue::OpenBasement, "OpenBasement"},
    {BHSegue::PrivacyPolicy, "PrivacyPolicy"},
    {BHSegue::DeleteAccountSegue, "DeleteAccountSegue"},
    {BHSegue::NoGamecenterSegue, "NoGamecenterSegue"},
    {BHSegue::OpenSkatersGame, "OpenSkatersGame"},
    {BHSegue::NewFriendsSegue, "NewFriendsSegue"},
    {BHSegue::ProfileSegue, "ProfileSegue"},
    {BHSegue::SearchFriensSegue, "SearchFriensSegue"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kSegues));

}  // namespace

std::string_view rawValue(BHSegue segue) { return kSegues[static_cast<size_t>(segue)].raw; }

template <>
std::optional<BHSegue> fromRaw<BHSegue>(std::string_view raw) {
  return catalogue_detail::findByRaw(kSegues, raw);
}

template <>
const std::vector<BHSegue>& allCases<BHSegue>() {
  static const std::vector<BHSegue> all = catalogue_detail::valuesOf(kSegues);
  return all;
}
