#pragma once
// What clients say: whole phrases written per client in Clients.plist ("phrases": client key -> phrase kind ->
// list of records). A record is a dictionary whose every key is optional: the text ("phrase") and bounds on the
// player's state that decide whether it may be said now. A value of the wrong type counts as absent, so a
// mistyped bound restricts nothing and a record without a text is drawn but says nothing.
//
// A text may hold "__" for the deal amount and parts joined by "|" (the screen shows the first; a last part of
// two integers joined by "=" fixes the deal); the choice treats it as opaque.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHClient.h"
#include "catalogue/BHCustomize.h"
#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/CatalogueEnum.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

// What the bounds of a record are compared with.
struct BHPhraseConditions {
  // The client's respect; records see it clamped to 0 to 100.
  int64_t respect = 0;
  BHLevel level = BHLevel::Tutorial;
  const std::set<BHItem>& items;
  const std::set<BHCustomize>& customizes;
  // Cash plus saved cash, and the high, of the shown profile.
  int64_t cash = 0;
  int64_t high = 0;
  // Today moved into the year 2000; none keeps every date bound open.
  std::optional<plat::Date> today;
};

class BHClientPhrases {
 public:
  BHClientPhrases() = delete;

  // The kinds of phrases; the case order is fixed, callers pass kinds by case.
  enum class PhraseType : uint8_t {
    Door,
    Intro,
    Sober,
    LockerDoor,
    LockerSober,
    Joint,
    Bong,
    Vape,  // "SmokeMask"
    DabShot,
    Pipe,
    AlienVape,  // "Aliencloud"
    Purchase,
    Purchase2,
    UnlockPurchase,  // falls back to the Purchase phrases
    Promo,
    RVDoor,
    RVIntro,
    RVBeforePurchase,
    RVAfterPurchase,
    SpacebarDoor,
    SpacebarIntro,
    SpacebarBeforePurchase,
    SpacebarAfterPurchase,
    GiftForAd,
    Warp,
    SpacebarPromo,
    GoldenJoint,
    NeedHash,
    NeedBubble,
    BasementWindow,
    SmokeLimit,
    SuperSmokeLimit,
  };

  // One phrase of that kind for the client, drawn uniformly among the records whose bounds the player's state
  // meets; none when no record does or the drawn one has no text. Respect, level, items and customizes are the
  // player's own; cash and high are read from the shown profile, today's date from the clock.
  // `introMode` 1, 2 or 3 adds the client's "Intro", "RVIntro" or "SpacebarIntro" records to the candidates.
  // The deal amount and the door flag do not change the choice.
  static std::optional<std::string> phrase(BHClient client, PhraseType kind, int64_t respect, BHLevel level,
                                           const std::set<BHItem>& items, const std::set<BHCustomize>& customizes,
                                           uint8_t introMode, int64_t dealAmount, bool door);

  // The player's state as the bounds read it: respect, level, items and customizes as given, cash plus saved
  // cash and the high of the shown profile (a visited friend's), today from the clock moved into the year 2000.
  static BHPhraseConditions conditions(int64_t respect, BHLevel level, const std::set<BHItem>& items,
                                       const std::set<BHCustomize>& customizes);
  // The records of one client's phrases that a phrase of `kind` is drawn from under `conditions`, in the order
  // of the configuration (a record listed twice stays twice).
  static std::vector<const plat::Value::Dict*> candidates(const plat::Value::Dict& clientPhrases, PhraseType kind,
                                                          uint8_t introMode, const BHPhraseConditions& conditions);

  // The text of a uniformly drawn record; none when there is no record or the drawn one has no text.
  static std::optional<std::string> pick(const std::vector<const plat::Value::Dict*>& records);

  // The client's dictionary of "phrases" in Clients.plist (kind -> records), read alone when the client first
  // asks for it and kept; empty for a client without one. Without "phrases" (a broken package) the error is
  // logged once and nobody says anything.
  static const plat::Value::Dict& clientPhrases(BHClient client);
};

// The key of the kind in a client's dictionary ("SmokeMask" for Vape, "Aliencloud" for AlienVape, else the
// case name).
std::string_view rawValue(BHClientPhrases::PhraseType kind);
template <>
std::optional<BHClientPhrases::PhraseType> fromRaw<BHClientPhrases::PhraseType>(std::string_view raw);
template <>
const std::vector<BHClientPhrases::PhraseType>& allCases<BHClientPhrases::PhraseType>();

// The reaction a smoking action asks for; none for the actions that are no smoking.
std::optional<BHClientPhrases::PhraseType> phraseType(BHClientAction action);
