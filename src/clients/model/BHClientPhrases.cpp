#include "clients/BHClientPhrases.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "catalogue/BHClientConfig.h"
#include "catalogue/Holiday.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "profile/BHProfile.h"

namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;
using Kind = BHClientPhrases::PhraseType;

struct KindRow {
  Kind value;
  std::string_view raw;
};

constexpr std::array<KindRow, 32> kKinds{{
    {Kind::Door, "Door"},
    {Kind::Intro, "Intro"},
    {Kind::Sober, "Sober"},
    {Kind::LockerDoor, "LockerDoor"},
    {Kind::LockerSober, "LockerSober"},
    {Kind::Joint, "Joint"},
    {Kind::Bong, "Bong"},
    {Kind::Vape, "SmokeMask"},
    {Kind::DabShot, "DabShot"},
    {Kind::Pipe, "Pipe"},
    {Kind::AlienVape, "Aliencloud"},
    {Kind::Purchase, "Purchase"},
    {Kind::Purchase2, "Purchase2"},
    {Kind::UnlockPurchase, "UnlockPurchase"},
    {Kind::Promo, "Promo"},
    {Kind::RVDoor, "RVDoor"},
    {Kind::RVIntro, "RVIntro"},
    {Kind::RVBeforePurchase, "RVBeforePurchase"},
    {Kind::RVAfterPurchase, "RVAfterPurchase"},
    {Kind::SpacebarDoor, "SpacebarDoor"},
    {Kind::SpacebarIntro, "SpacebarIntro"},
    {Kind::SpacebarBeforePurchase, "SpacebarBeforePurchase"},
    {Kind::SpacebarAfterPurchase, "SpacebarAfterPurchase"},
    {Kind::GiftForAd, "GiftForAd"},
    {Kind::Warp, "Warp"},
    {Kind::SpacebarPromo, "SpacebarPromo"},
    {Kind::GoldenJoint, "GoldenJoint"},
    {Kind::NeedHash, "NeedHash"},
    {Kind::NeedBubble, "NeedBubble"},
    {Kind::BasementWindow, "BasementWindow"},
    {Kind::SmokeLimit, "SmokeLimit"},
    {Kind::SuperSmokeLimit, "SuperSmokeLimit"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kKinds));

// The records under one key of a client's dictionary; nothing when the entry is missing or no list.
void appendRecords(const Dict& clientPhrases, std::string_view key, std::vector<const Dict*>& records) {
  auto it = clientPhrases.find(key);
  const auto* list = it == clientPhrases.end() ? nullptr : it->second.getIf<Array>();
  if (!list) return;
  for (const auto& record : *list) {
    // Anything but a dictionary in a list is no record at all.
    if (const auto* dict = record.getIf<Dict>()) records.push_back(dict);
  }
}

std::optional<int64_t> clientPhrasesInteger(const Dict& record, std::string_view key) {
  auto it = record.find(key);
  return it == record.end() ? std::nullopt : it->second.bridged<int64_t>();
}

bool within(const Dict& record, std::string_view minKey, std::string_view maxKey, int64_t value) {
  const auto lower = clientPhrasesInteger(record, minKey);
  const auto upper = clientPhrasesInteger(record, maxKey);
  return (!lower || value >= *lower) && (!upper || value <= *upper);
}

// The keys listed under `key`, each read as a case of E (None when it names none); none when the entry is
// missing or is not a list of texts, which restricts nothing.
template <class E>
std::optional<std::vector<E>> listed(const Dict& record, std::string_view key) {
  auto it = record.find(key);
  const auto* list = it == record.end() ? nullptr : it->second.getIf<Array>();
  if (!list) return std::nullopt;
  std::vector<E> cases;
  for (const auto& entry : *list) {
    const auto* text = entry.getIf<std::string>();
    if (!text) return std::nullopt;
    cases.push_back(fromRaw<E>(*text).value_or(E::None));
  }
  return cases;
}

template <class E>
bool anyHeld(const Dict& record, std::string_view key, const std::set<E>& held) {
  const auto cases = listed<E>(record, key);
  return !cases || cases->empty() || std::ranges::any_of(*cases, [&](E value) { return held.count(value) > 0; });
}

// A date bound moved into the year 2000; none when it is no date or cannot be moved, which restricts nothing.
std::optional<plat::Date> dateBound(const Dict& record, std::string_view key) {
  auto it = record.find(key);
  const auto* date = it == record.end() ? nullptr : it->second.getIf<plat::Date>();
  return date ? Holiday::normalizedNow(*date) : std::nullopt;
}

bool inDates(const Dict& record, std::optional<plat::Date> today) {
  if (!today) return true;
  const auto from = dateBound(record, "min_date");
  const auto until = dateBound(record, "max_date");
  return !(from && *today < *from) && !(until && *until < *today);
}

}  // namespace

std::string_view rawValue(BHClientPhrases::PhraseType kind) { return kKinds[static_cast<size_t>(kind)].raw; }

template <>
std::optional<BHClientPhrases::PhraseType> fromRaw<BHClientPhrases::PhraseType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kKinds, raw);
}

template <>
const std::vector<BHClientPhrases::PhraseType>& allCases<BHClientPhrases::PhraseType>() {
  static const std::vector<Kind> all = catalogue_detail::valuesOf(kKinds);
  return all;
}

std::optional<BHClientPhrases::PhraseType> phraseType(BHClientAction action) {
  switch (action) {
    case BHClientAction::Joint: return Kind::Joint;
    case BHClientAction::Pipe: return Kind::Pipe;
    case BHClientAction::Bong: return Kind::Bong;
    case BHClientAction::DabShot: return Kind::DabShot;
    case BHClientAction::Vape: return Kind::Vape;
    case BHClientAction::AlienVape: return Kind::AlienVape;
    case BHClientAction::GoldJoint: return Kind::GoldenJoint;
    default: return std::nullopt;
  }
}

namespace {

// "phrases" of Clients.plist, opened once: a client's records are parsed when that client first speaks, since
// parsing every client's at the first arrival took tens of milliseconds.
const plat::plist::XmlEntries& phraseEntries() {
  static const plat::plist::XmlEntries entries = [] {
    auto phrases = BHClientConfig::file().dictionary("phrases");
    if (phrases && *phrases) return std::move(**phrases);
    plat::logError("clients: Clients.plist has no \"phrases\" dictionary; clients say nothing");
    return plat::plist::XmlEntries{};
  }();
  return entries;
}

// The entry of one client key as written; none when it is missing or does not parse (which is logged).
std::optional<plat::Value> clientEntry(std::string_view key) {
  auto entry = phraseEntries().value(key);
  if (!entry) return std::nullopt;
  if (*entry) return std::move(**entry);
  plat::logError("clients: the phrases of \"" + std::string(key) + "\" do not read (" + entry->error().message +
                 "); the client says nothing");
  return std::nullopt;
}

}  // namespace

const plat::Value::Dict& BHClientPhrases::clientPhrases(BHClient client) {
  // Kept per client for the run; clients may speak from more than one thread. A node of the map stays where it is.
  static std::mutex mutex;
  static std::map<BHClient, Dict> read;
  std::lock_guard lock(mutex);
  auto [it, first] = read.try_emplace(client);
  if (first) {
    auto entry = clientEntry(rawValue(client));
    if (auto* own = entry ? entry->getIf<Dict>() : nullptr) it->second = std::move(*own);
  }
  return it->second;
}

std::vector<const plat::Value::Dict*> BHClientPhrases::candidates(const plat::Value::Dict& clientPhrases,
                                                                  PhraseType kind, uint8_t introMode,
                                                                  const BHPhraseConditions& conditions) {
  std::vector<const Dict*> records;
  appendRecords(clientPhrases, rawValue(kind), records);
  if (records.empty() && kind == Kind::UnlockPurchase) appendRecords(clientPhrases, rawValue(Kind::Purchase), records);
  static constexpr std::array<Kind, 3> kIntros{Kind::Intro, Kind::RVIntro, Kind::SpacebarIntro};
  if (introMode >= 1 && introMode <= kIntros.size())
    appendRecords(clientPhrases, rawValue(kIntros[introMode - 1]), records);

  const int64_t respect = std::clamp<int64_t>(conditions.respect, 0, 100);
  const int level = rawValue(conditions.level);
  std::erase_if(records, [&](const Dict* record) {
    return !within(*record, "min_respect", "max_respect", respect) ||
           !within(*record, "min_level", "max_level", level) || !anyHeld(*record, "items", conditions.items) ||
           !anyHeld(*record, "customizes", conditions.customizes) ||
           !within(*record, "min_cash", "max_cash", conditions.cash) ||
           !within(*record, "min_energy", "max_energy", conditions.high) || !inDates(*record, conditions.today);
  });
  return records;
}

BHPhraseConditions BHClientPhrases::conditions(int64_t respect, BHLevel level, const std::set<BHItem>& items,
                                               const std::set<BHCustomize>& customizes) {
  const auto shown = BHProfile::current();
  return {.respect = respect,
          .level = level,
          .items = items,
          .customizes = customizes,
          .cash = shown->totalCash(),
          .high = shown->high(),
          .today = Holiday::normalizedNow()};
}

std::optional<std::string> BHClientPhrases::pick(const std::vector<const plat::Value::Dict*>& records) {
  if (records.empty()) return std::nullopt;
  const Dict& chosen = *records[plat::Random::shared().below(static_cast<uint32_t>(records.size()))];
  auto text = chosen.find("phrase");
  const auto* string = text == chosen.end() ? nullptr : text->second.getIf<std::string>();
  return string ? std::optional<std::string>(*string) : std::nullopt;
}

std::optional<std::string> BHClientPhrases::phrase(BHClient client, PhraseType kind, int64_t respect, BHLevel level,
                                                   const std::set<BHItem>& items,
                                                   const std::set<BHCustomize>& customizes, uint8_t introMode,
                                                   int64_t /*dealAmount*/, bool /*door*/) {
  return pick(candidates(clientPhrases(client), kind, introMode, conditions(respect, level, items, customizes)));
}
