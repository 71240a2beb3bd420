// The phrase table of Clients.plist: every client has something to say wherever a screen asks it to, and every
// record is one the choice can read as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BHClientDeals.h"
#include "catalogue/Holiday.h"
#include "clients/BHClientPhrases.h"
#include "clients/ClientsFixture.h"
#include "platform/core/Bundle.h"
#include "platform/core/Plist.h"

namespace clients_test {
namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;
using Kind = BHClientPhrases::PhraseType;
using C = BHClient;

// The kinds each screen asks a client for, by the clients who come to that screen.
std::map<BHClient, std::set<Kind>> askedKinds() {
  const std::vector<BHClient> weedRoom{
      C::Bob,       C::Dae,       C::Dean,      C::HazeCrew,   C::Ian,         C::Jane,    C::Jose,         C::Lee,
      C::Lora,      C::Lucy,      C::Android,   C::MandySandy, C::Mary,        C::Mike,    C::Milton,       C::MrMalone,
      C::MrWhitman, C::MsWinslow, C::Nancy,     C::Naomi,      C::RickyBarrel, C::Ryan,    C::TheWanderers, C::Zentoria,
      C::Granny,    C::Melony,    C::Hemp,      C::Cupidon,    C::Claudia,     C::Kim,     C::Zombie,       C::Philly,
      C::Brickbeat, C::Tonny,     C::Astronaut, C::Pebble77,   C::RuskDelano,  C::Skaters, C::Santa};
  const std::vector<BHClient> lockerRoom{C::AlienA, C::AlienB, C::AlienC,      C::AlienD,    C::AlienE,
                                         C::AlienF, C::AlienG, C::AlienFlower, C::DeanAlien, C::AlienWheel,
                                         C::Zombie, C::Lumen8, C::FizzCorvo,   C::Metronom};
  const std::vector<BHClient> rv = [] {
    auto cast = BHRVClientsManager::shared().candidateClients();
    cast.push_back(C::Zombie);  // only in the Halloween period
    return cast;
  }();
  const auto& spacebar = BHSpacebarClientsManager::shared().clientKeys;
  const auto& basement = BHBasementClientsManager::shared().clientKeys;

  std::map<BHClient, std::set<Kind>> asked;
  auto add = [&](const std::vector<BHClient>& clients, std::initializer_list<Kind> kinds) {
    for (BHClient client : clients) asked[client].insert(kinds);
  };
  for (const auto* room : {&weedRoom, &lockerRoom, &rv, &spacebar, &basement}) {
    add(*room, {Kind::GiftForAd, Kind::Warp});
    for (BHClient client : *room) {
      if (itemOffer(client)) asked[client].insert(Kind::Purchase);
      if (secondItemOffer(client)) asked[client].insert(Kind::Purchase2);
    }
  }
  add(weedRoom, {Kind::Door, Kind::Intro, Kind::Sober});
  for (BHClient client : weedRoom) {
    if (bodyKind(client, BHRoom::Weed) == 5) continue;
    asked[client].insert({Kind::Joint, Kind::Bong, Kind::Vape, Kind::GoldenJoint, Kind::SmokeLimit});
  }
  add(lockerRoom, {Kind::Intro});
  for (BHClient client : lockerRoom) {
    // The zombie has locker words of his own.
    asked[client].insert(client == C::Zombie ? Kind::LockerDoor : Kind::Door);
    asked[client].insert(client == C::Zombie ? Kind::LockerSober : Kind::Sober);
    if (bodyKind(client, BHRoom::Locker) == 5) continue;
    asked[client].insert({Kind::Pipe, Kind::DabShot, Kind::AlienVape, Kind::SmokeLimit});
  }
  add({C::Naomi, C::Pebble77}, {Kind::SuperSmokeLimit});
  add(rv, {Kind::RVDoor, Kind::RVIntro, Kind::RVBeforePurchase, Kind::RVAfterPurchase});
  add(spacebar, {Kind::SpacebarDoor, Kind::SpacebarIntro, Kind::SpacebarBeforePurchase, Kind::SpacebarAfterPurchase});
  add(basement, {Kind::BasementWindow, Kind::NeedHash, Kind::NeedBubble});
  return asked;
}

const std::set<std::string, std::less<>> kIntegerBounds{"min_respect", "max_respect", "min_level",  "max_level",
                                                        "min_cash",    "max_cash",    "min_energy", "max_energy"};

class ClientsPhraseTableTest : public ClientsFixture {};

TEST_F(ClientsPhraseTableTest, EveryClientHasAPlainPhraseOfEveryKindItIsAskedFor) {
  for (const auto& [client, kinds] : askedKinds()) {
    const Dict& phrases = BHClientPhrases::clientPhrases(client);
    for (Kind kind : kinds) {
      auto it = phrases.find(rawValue(kind));
      const auto* records = it == phrases.end() ? nullptr : it->second.getIf<Array>();
      const bool plain = records && std::ranges::any_of(*records, [](const plat::Value& record) {
                           const auto* dict = record.getIf<Dict>();
                           return dict && dict->size() == 1 && dict->contains("phrase");
                         });
      EXPECT_TRUE(plain) << rawValue(client) << " has no unbounded " << rawValue(kind) << " phrase";
    }
  }
}

// "phrases" of the shipped Clients.plist, parsed whole.
Dict wholePhraseTable() {
  auto whole = plat::plist::readFile(*plat::Bundle::main().path("Clients", "plist"));
  EXPECT_TRUE(whole);
  const auto* root = whole ? whole->getIf<Dict>() : nullptr;
  const auto phrases = root ? root->find("phrases") : Dict::const_iterator{};
  const auto* table = root && phrases != root->end() ? phrases->second.getIf<Dict>() : nullptr;
  EXPECT_TRUE(table);
  return table ? *table : Dict{};
}

// Each client's phrases, read alone when the client first speaks, are what a parse of the whole file holds.
TEST_F(ClientsPhraseTableTest, EachClientReadAloneSaysWhatTheWholeFileSays) {
  const Dict phrases = wholePhraseTable();
  ASSERT_FALSE(phrases.empty());
  for (BHClient client : allCases<BHClient>()) {
    auto it = phrases.find(rawValue(client));
    const auto* own = it == phrases.end() ? nullptr : it->second.getIf<Dict>();
    EXPECT_EQ(BHClientPhrases::clientPhrases(client), own ? *own : Dict{}) << rawValue(client);
  }
}

TEST_F(ClientsPhraseTableTest, EveryRecordReadsAsWritten) {
  std::set<std::string> boundsUsed;
  for (const auto& [clientKey, value] : wholePhraseTable()) {
    const std::string client = clientKey;
    EXPECT_TRUE(fromRaw<BHClient>(client).value_or(C::None) != C::None) << client;
    const auto* kinds = value.getIf<Dict>();
    ASSERT_TRUE(kinds) << client;
    for (const auto& [kindKey, list] : *kinds) {
      const std::string where = client + " " + kindKey;
      EXPECT_TRUE(fromRaw<Kind>(kindKey)) << where;
      const auto* records = list.getIf<Array>();
      ASSERT_TRUE(records && !records->empty()) << where;
      for (const auto& entry : *records) {
        const auto* record = entry.getIf<Dict>();
        ASSERT_TRUE(record) << where;
        const auto* text = record->contains("phrase") ? record->at("phrase").getIf<std::string>() : nullptr;
        ASSERT_TRUE(text && !text->empty()) << where;
        const std::string said = where + ": " + *text;
        // A deal written in the text is two integers after the last "|".
        if (auto bar = text->rfind('|'); bar != std::string::npos) {
          const std::string deal = text->substr(bar + 1);
          const auto eq = deal.find('=');
          const auto digits = [](const std::string& s) {
            return !s.empty() && std::ranges::all_of(s, [](char ch) { return ch >= '0' && ch <= '9'; });
          };
          EXPECT_TRUE(eq != std::string::npos && digits(deal.substr(0, eq)) && digits(deal.substr(eq + 1))) << said;
        }
        for (const auto& [key, bound] : *record) {
          boundsUsed.insert(key);
          if (key == "phrase") continue;
          if (kIntegerBounds.contains(key)) {
            EXPECT_TRUE(bound.is<int64_t>()) << said << " " << key;
          } else if (key == "items" || key == "customizes") {
            const auto* keys = bound.getIf<Array>();
            ASSERT_TRUE(keys && !keys->empty()) << said << " " << key;
            for (const auto& name : *keys) {
              const auto* id = name.getIf<std::string>();
              const bool known =
                  id && (key == "items" ? fromRaw<BHItem>(*id).has_value() : fromRaw<BHCustomize>(*id).has_value());
              EXPECT_TRUE(known) << said << " " << key << " " << name.debugDescription();
            }
          } else if (key == "min_date" || key == "max_date") {
            EXPECT_TRUE(bound.is<plat::Date>()) << said << " " << key;
          } else {
            ADD_FAILURE() << said << ": unknown key " << key;
          }
        }
        // A window across the new year keeps nothing: both ends move into one year.
        const auto date = [&](std::string_view key) -> std::optional<plat::Date> {
          auto it = record->find(key);
          const auto* bound = it == record->end() ? nullptr : it->second.getIf<plat::Date>();
          return bound ? Holiday::normalizedNow(*bound) : std::nullopt;
        };
        const auto from = date("min_date");
        const auto until = date("max_date");
        EXPECT_TRUE(!from || !until || *from <= *until) << said;
      }
    }
  }
  // Every bound is used somewhere, so each filter has a record it decides on.
  for (const char* key : {"min_respect", "max_respect", "min_level", "max_level", "items", "customizes", "min_cash",
                          "max_cash", "min_energy", "max_energy", "min_date", "max_date"}) {
    EXPECT_TRUE(boundsUsed.contains(key)) << key;
  }
}

// A client named in a phrase goes by a name the game shows for a client: not by a word of a client's key that
// none of its shown names carries ("Winslow" of ms_winslow, shown as "Ms. Hanslow"), and a title with a name
// reads exactly as a shown name ("Mr. Malone", not "Mr Malone").
TEST_F(ClientsPhraseTableTest, EveryClientAPhraseNamesGoesByAShownName) {
  std::set<std::string> shownNames, shownWords;
  const auto words = [](std::string_view text) {
    std::vector<std::string> found;
    std::string word;
    for (char ch : std::string(text) + ' ') {
      if (std::isalpha(static_cast<unsigned char>(ch))) {
        word += ch;
      } else if (!word.empty()) {
        found.push_back(std::exchange(word, {}));
      }
    }
    return found;
  };
  const auto lower = [](std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
  };
  for (BHClient client : allClients()) {
    std::vector<std::string> names{doorName(client), fullName(client)};
    for (std::string_view name : displayNames(client)) names.emplace_back(name);
    for (const std::string& name : names) {
      shownNames.insert(name);
      for (const std::string& word : words(name)) shownWords.insert(lower(word));
    }
  }
  // The words of the clients' keys that no shown name carries, as a name is written; a word in several keys
  // ("alien") is a kind, not a name.
  std::map<std::string, int> keyWordUses;
  for (BHClient client : allClients()) {
    for (const std::string& word : words(rawValue(client))) ++keyWordUses[word];
  }
  std::map<std::string, BHClient> keyOnlyNames;
  for (BHClient client : allClients()) {
    for (std::string word : words(rawValue(client))) {
      if (word.size() < 3 || keyWordUses[word] > 1 || shownWords.contains(word)) continue;
      word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
      keyOnlyNames.emplace(word, client);
    }
  }
  ASSERT_TRUE(keyOnlyNames.contains("Winslow"));
  const std::regex titled(R"(\b(Mr|Mrs|Ms|Miss|Dr)\.? [A-Z][a-z]+)");
  for (const auto& [clientKey, kinds] : wholePhraseTable()) {
    const auto* byKind = kinds.getIf<Dict>();
    for (const auto& [kindKey, list] : byKind ? *byKind : Dict{}) {
      const auto* records = list.getIf<Array>();
      for (const auto& entry : records ? *records : Array{}) {
        const auto* record = entry.getIf<Dict>();
        const auto* text = record && record->contains("phrase") ? record->at("phrase").getIf<std::string>() : nullptr;
        if (!text) continue;
        const std::string said = clientKey + " " + kindKey + ": " + *text;
        for (const std::string& word : words(*text)) {
          if (auto named = keyOnlyNames.find(word); named != keyOnlyNames.end()) {
            ADD_FAILURE() << said << "\n  names " << rawValue(named->second) << " as \"" << word
                          << "\", which none of its shown names carries (" << doorName(named->second) << ")";
          }
        }
        for (std::sregex_iterator it(text->begin(), text->end(), titled), end; it != end; ++it) {
          EXPECT_TRUE(shownNames.contains(it->str())) << said << "\n  \"" << it->str() << "\" is no shown name";
        }
      }
    }
  }
}

}  // namespace
}  // namespace clients_test
