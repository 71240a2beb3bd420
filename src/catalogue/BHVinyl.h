#pragma once
// Vinyl records for the record player and the experience bonus a playing record gives. Records are counted
// in the stock under their identifiers; the cloud save and friend actions use their numbers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHRoom.h"
#include "catalogue/CatalogueEnum.h"

enum class BHVinyl : uint8_t {
  None,
  BH1Pack,
  BH1NeverFeeling,
  BH1Reggae,
  BH1Punk,
  BH1Dubstep,
  BH1Alien,
  SmokeAnother,
  GetHighWithMe,
  EaseMyMind,
  SmokeAnotherDiscorave,
  Relax,
  SmokeAnotherDarkside,
  SmokeAndFuck,
  KeepGoing,
  NewDrip,
  PossiblePhilly,
  AllNight,
  TopOff,
  ThinkinLately,
  Liquified,
  ImOnIt,
  Stove,
  LonelyFans,
  TavrinNew,
  WhatIf,
  Lunaverde,
  EsmTheme,
};

std::string_view rawValue(BHVinyl vinyl);
template <>
std::optional<BHVinyl> fromRaw<BHVinyl>(std::string_view raw);
// All 28 cases in case order, None included.
template <>
const std::vector<BHVinyl>& allCases<BHVinyl>();
// The 26 playable records (no None, no BH1Pack) in a fixed order that differs from the case order
// after PossiblePhilly.
const std::vector<BHVinyl>& allVinyls();

// The record's number in the cloud save ("vinyl_" + number) and in friend actions; None and BH1Pack have
// none, and no record has 12.
std::optional<int> numericId(BHVinyl vinyl);

// Whether the record is offered in a music store / a streaming service at all.
bool hasStoreLink(BHVinyl vinyl);
bool hasStreamLink(BHVinyl vinyl);
// The addresses are product configuration, read from the settings "vinyl.<identifier>.store_link" and
// "vinyl.<identifier>.stream_link"; none for a record without that kind of link or with no address set.
std::optional<std::string> storeLink(BHVinyl vinyl);
std::optional<std::string> streamLink(BHVinyl vinyl);

// What a playing record boosts.
enum class BHVinylAction : uint8_t {
  Joints = 0,
  AllSmoking = 1,
  Harvesting = 2,
};

int rawValue(BHVinylAction action);
template <>
std::optional<BHVinylAction> fromRaw<BHVinylAction>(int64_t raw);
template <>
const std::vector<BHVinylAction>& allCases<BHVinylAction>();

// One record's entry of the experience-multiplier table: the single action it boosts and the multiplier for
// each of the five client columns.
struct BHVinylXpMultipliers {
  BHVinylAction action;
  std::array<int, 5> columns;
  bool operator==(const BHVinylXpMultipliers&) const = default;
};

// The record's entry; none for None, BH1Pack and the five BH1 records.
std::optional<BHVinylXpMultipliers> vinylXpMultipliers(BHVinyl vinyl);
// The multiplier of a record for one action and column (0 to 4); none when the record has no entry, boosts
// another action, or the column is out of range.
std::optional<int> vinylXpMultiplier(BHVinyl vinyl, BHVinylAction action, int column);

// The column a gain uses: 2 for the client "hazecrew", else 3 for "philly", else 4 for "brickbeat", else 1
// when the client belongs to the locker room or is "alien_4" or "alien_6", else 0 (other clients, and gains
// without a client: pass an empty key).
int vinylXpColumn(std::string_view clientKey, std::optional<BHRoom> clientRoom);
