#pragma once
// The storyboard segues the game starts or recognises. Each case is named by its identifier, and the raw value
// is that identifier exactly as the storyboards carry it (misspellings included: "AchivementsSegue",
// "VisitsLogSeque", "SearchFriensSegue"). Screens perform a segue by its case and turn an incoming identifier
// back into a case with fromRaw, ignoring identifiers that give none.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHSegue : uint8_t {
  StartSegue,
  MainSegue,
  LoadingSegue,
  LoadResourcesSegue,
  FriendsLoadResourcesSegue,
  NewLevelSegue,
  TaskCompleteSegue,
  PauseSegue,
  DashboardShopSegue,
  ShopSegue,
  BankSegue,
  HighSegue,
  BlackboardSegue,
  WeedInfoSegue,
  OpenBlackboardSegue,
  WhatsnewSegue,
  HatChangeSegue,
  MinigameEventSegue,
  ClaimRewardEventSegue,
  ComicsSegue,
  ComicsListSegue,
  ComicsFromListSegue,
  FriendsSegue,
  GoToFriendsSegue,
  GoHomeSegue,
  BackFromFriendSegue,
  GiftsSegue,
  WrapGiftSegue,
  OpenGiftSegue,
  PlantsSegue,
  ClientSegue,
  ItemSegue,
  ClientDescriptionSegue,
  VipDailyBonusSegue,
  AchivementsSegue,
  VisitsLogSeque,
  BasementLockViewSegue,
  OpenEvacuationPlanSegue,
  FreeStuffSegue,
  WeedMachineSegue,
  WeedOfFortuneSegue,
  SpaceshipTravelSegue,
  WarpSegue,
  CoinBankSegue,
  OpenBasketballGame,
  OpenInventorySegue,
  OpenShopItem,
  OpenBasement,
  PrivacyPolicy,
  DeleteAccountSegue,
  NoGamecenterSegue,
  OpenSkatersGame,
  NewFriendsSegue,
  ProfileSegue,
  SearchFriensSegue,
};

std::string_view rawValue(BHSegue segue);
template <>
std::optional<BHSegue> fromRaw<BHSegue>(std::string_view raw);
template <>
const std::vector<BHSegue>& allCases<BHSegue>();
