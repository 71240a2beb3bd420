#include "clients/BHClientPhrases.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <tuple>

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

std::optional<plat::Date> dateEntry(const Dict& record, std::string_view key) {
  auto it = record.find(key);
  const auto* date = it == record.end() ? nullptr : it->second.getIf<plat::Date>();
  return date ? std::optional<plat::Date>(*date) : std::nullopt;
}

// Both ends of a bound, each none when absent (or of the wrong type), which restricts nothing on that side.
struct Range {
  std::optional<int64_t> lower;
  std::optional<int64_t> upper;

  Range(const Dict& record, std::string_view minKey, std::string_view maxKey)
      : lower(clientPhrasesInteger(record, minKey)), upper(clientPhrasesInteger(record, maxKey)) {}
  bool holds(int64_t value) const { return (!lower || value >= *lower) && (!upper || value <= *upper); }
};

template <class E>
bool anyHeld(const std::optional<std::vector<E>>& cases, const std::set<E>& held) {
  return !cases || cases->empty() || std::ranges::any_of(*cases, [&](E value) { return held.count(value) > 0; });
}

// A date bound moved into the year 2000 (as of the calendar at the time of asking); none when it is no date or
// cannot be moved, which restricts nothing.
std::optional<plat::Date> moved(const std::optional<plat::Date>& bound) {
  return bound ? Holiday::normalizedNow(*bound) : std::nullopt;
}

// One record with its bounds read out of its dictionary, so that choosing among a client's records compares
// numbers instead of looking up every key of every record again.
struct Record {
  const Dict* dict;
  Range respect, level, cash, energy;
  std::optional<std::vector<BHItem>> items;
  std::optional<std::vector<BHCustomize>> customizes;
  std::optional<plat::Date> minDate, maxDate;

  explicit Record(const Dict& record)
      : dict(&record),
        respect(record, "min_respect", "max_respect"),
        level(record, "min_level", "max_level"),
        cash(record, "min_cash", "max_cash"),
        energy(record, "min_energy", "max_energy"),
        items(listed<BHItem>(record, "items")),
        customizes(listed<BHCustomize>(record, "customizes")),
        minDate(dateEntry(record, "min_date")),
        maxDate(dateEntry(record, "max_date")) {}

  bool inDates(std::optional<plat::Date> today) const {
    if (!today) return true;
    const auto from = moved(minDate);
    const auto until = moved(maxDate);
    return !(from && *today < *from) && !(until && *until < *today);
  }

  bool admits(const BHPhraseConditions& conditions) const {
    return respect.holds(std::clamp<int64_t>(conditions.respect, 0, 100)) && level.holds(rawValue(conditions.level)) &&
           anyHeld(items, conditions.items) && anyHeld(customizes, conditions.customizes) &&
           cash.holds(conditions.cash) && energy.holds(conditions.high) && inDates(conditions.today);
  }
};

// The records a phrase of `kind` is drawn from, in the order of the configuration, before their bounds are
// compared.
std::vector<Record> records(const Dict& clientPhrases, Kind kind, uint8_t introMode) {
  std::vector<const Dict*> dicts;
  appendRecords(clientPhrases, rawValue(kind), dicts);
  if (dicts.empty() && kind == Kind::UnlockPurchase) appendRecords(clientPhrases, rawValue(Kind::Purchase), dicts);
  static constexpr std::array<Kind, 3> kIntros{Kind::Intro, Kind::RVIntro, Kind::SpacebarIntro};
  if (introMode >= 1 && introMode <= kIntros.size())
    appendRecords(clientPhrases, rawValue(kIntros[introMode - 1]), dicts);
  std::vector<Record> read;
  read.reserve(dicts.size());
  for (const Dict* dict : dicts) read.emplace_back(*dict);
  return read;
}

std::vector<const Dict*> admitted(const std::vector<Record>& records, const BHPhraseConditions& conditions) {
  std::vector<const Dict*> kept;
  for (const Record& record : records)
    if (record.admits(conditions)) kept.push_back(record.dict);
  return kept;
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

namespace {

// A client's records of one kind (with the intro records of `introMode`), read once for the run like the client's
// dictionary they point into. A list stays as it was made, so it is read without the lock.
const std::vector<Record>& clientRecords(BHClient client, Kind kind, uint8_t introMode) {
  const Dict& phrases = BHClientPhrases::clientPhrases(client);
  static std::mutex mutex;
  static std::map<std::tuple<BHClient, Kind, uint8_t>, std::vector<Record>> read;
  std::lock_guard lock(mutex);
  auto [it, first] = read.try_emplace({client, kind, introMode});
  if (first) it->second = records(phrases, kind, introMode);
  return it->second;
}

}  // namespace

std::vector<const plat::Value::Dict*> BHClientPhrases::candidates(const plat::Value::Dict& clientPhrases,
                                                                  PhraseType kind, uint8_t introMode,
                                                                  const BHPhraseConditions& conditions) {
  return admitted(records(clientPhrases, kind, introMode), conditions);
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
  return pick(admitted(clientRecords(client, kind, introMode), conditions(respect, level, items, customizes)));
}
