#include "catalogue/BHClient.h"

#include <array>
#include <string>

#include "catalogue/BHConfig.h"
#include "common/Shared.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/draw/Image.h"

namespace {

using C = BHClient;
using L = BHLevel;
using R = BHRoom;

struct ClientRow {
  BHClient value;
  std::string_view raw;
  std::array<std::string_view, 3> names;  // unused places stay empty
  BHRoom room;
  // While the player is in this room the client comes to the RV instead of its own room.
  std::optional<BHRoom> toRVWhilePlayerIn;
  BHLevel level;
  std::string_view background;
};

constexpr auto kNoRoomSwap = std::nullopt;

// None's room is never read (room() answers none for it); its row only keeps the table in case order.
constexpr std::array<ClientRow, 61> kClients{{
    {C::None, "", {}, R::Weed, kNoRoomSwap, L::Tutorial, "back_school"},
    {C::Android, "android", {"Android"}, R::Locker, kNoRoomSwap, L::Superpower, "back_desert"},
    {C::Bob, "bob", {"Bob"}, R::Weed, kNoRoomSwap, L::Tutorial, "back_school"},
    {C::Dae, "dae", {"Crenshaw & Smith"}, R::Basement, kNoRoomSwap, L::Dae, "back_school"},
    {C::Dean, "dean", {"Dean Crook"}, R::Basement, kNoRoomSwap, L::Strains, "back_school"},
    {C::HazeCrew, "hazecrew", {}, R::Weed, kNoRoomSwap, L::Shop, "back_hash"},
    {C::Ian, "ian", {"Ian"}, R::Weed, kNoRoomSwap, L::Tutorial, "back_hash"},
    {C::Jane, "jane", {"Jane"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_hash"},
    {C::Jose, "jose", {"Jose"}, R::Weed, kNoRoomSwap, L::Vinyl, "back_school"},
    {C::Lee, "lee", {"Lee"}, R::Weed, kNoRoomSwap, L::Locker, "back_school"},
    {C::Lora, "lora", {"Lora"}, R::Locker, kNoRoomSwap, L::Cop, "back_school"},
    {C::Lucy, "lucy", {"Lucy"}, R::Locker, kNoRoomSwap, L::High, "back_school"},
    {C::MandySandy, "mandy_sandy", {"Sandy", "Mandy"}, R::Locker, kNoRoomSwap, L::Android, "back_school"},
    {C::Mary, "mary", {"Mary"}, R::Locker, kNoRoomSwap, L::Shop, "back_school"},
    {C::Mike, "mike", {"Mike"}, R::Weed, kNoRoomSwap, L::Tutorial, "back_desert"},
    {C::Milton, "milton", {"Raj"}, R::Weed, kNoRoomSwap, L::Sprinkler, "back_school"},
    {C::MrMalone, "mr_malone", {"Mr. Malone"}, R::Basement, kNoRoomSwap, L::Cop, "back_school"},
    {C::MrWhitman, "mr_whitman", {"Mr. Whitman"}, R::Weed, kNoRoomSwap, L::Gangbangers, "back_desert"},
    {C::MsWinslow, "ms_winslow", {"Ms. Hanslow"}, R::Locker, kNoRoomSwap, L::Strains, "back_school"},
    {C::Nancy, "nancy", {"Nancy"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_school"},
    {C::Naomi, "naomi", {"Naomi"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_hash"},
    {C::RickyBarrel, "ricky_barrel", {"Slick & Chewy"}, R::Basement, kNoRoomSwap, L::Gangbangers, "back_school"},
    {C::Ryan, "ryan", {"Ryan"}, R::Weed, kNoRoomSwap, L::High, "back_hash"},
    {C::TheWanderers, "the_wanderers", {"Prask", "Quorn"}, R::Weed, kNoRoomSwap, L::Tutorial, "back_hash"},
    {C::Zentoria, "zentoria", {"Zentoria"}, R::Locker, kNoRoomSwap, L::Gangbangers, "back_desert"},
    {C::Granny, "granny", {"Mrs. Krabbage"}, R::Locker, kNoRoomSwap, L::Fertilizers, "back_desert"},
    {C::Melony, "melony", {"Melony"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_desert"},
    {C::Hemp, "hemp", {"Captain Hemp"}, R::Weed, kNoRoomSwap, L::Superpower, "back_school"},
    {C::Cupidon, "cupidon", {"Cupid"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_hash"},
    {C::Claudia, "claudia", {"Claudia"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_school"},
    {C::Zombie, "zombie", {"Zombie"}, R::Weed, R::Locker, L::Tutorial, "back_desert"},
    {C::Santa, "santa", {"SantaLion Danklaus"}, R::Weed, kNoRoomSwap, L::Tutorial, "back_hash"},
    {C::Kim, "kim", {"Kim"}, R::Locker, kNoRoomSwap, L::Tutorial, "back_desert"},
    {C::Charlotte, "charlotte", {"Charlotte"}, R::Locker, kNoRoomSwap, L::Bong, "back_desert"},
    {C::Christiana, "christiana", {"Christiana"}, R::Locker, kNoRoomSwap, L::grinder, "back_desert"},
    {C::Olivia, "olivia", {"Olivia"}, R::Basement, kNoRoomSwap, L::rvGraffiti, "back_desert"},
    {C::Hawk, "hawk", {"Hawk"}, R::Weed, kNoRoomSwap, L::press, "back_desert"},
    {C::Deshawn, "deshawn", {"Deshawn"}, R::Weed, kNoRoomSwap, L::grinder, "back_school"},
    {C::Philly, "philly", {"Philly"}, R::Weed, kNoRoomSwap, L::Share, "back_hash"},
    {C::Brickbeat, "brickbeat", {"Brickbeat"}, R::Weed, kNoRoomSwap, L::High, "back_hash"},
    {C::DeanAlien, "dean_alien", {"Croozard"}, R::Basement, kNoRoomSwap, L::Cutters, "back_space"},
    {C::AlienA, "alien_0", {"Joey"}, R::Backyard, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::AlienB, "alien_1", {"Alexander"}, R::Backyard, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::AlienC, "alien_2", {"Morty"}, R::Backyard, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::AlienD, "alien_3", {"Zorgill"}, R::Backyard, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::AlienE, "alien_4", {"Velunia"}, R::RV, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::AlienF, "alien_5", {"Elzh", "Delzh", "Whee"}, R::RV, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::AlienG, "alien_6", {"Terennia"}, R::RV, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::Smuggler, "alien_7", {"Smuggler"}, R::RV, kNoRoomSwap, L::spaceship, "back_space"},
    {C::Xolpo, "alien_8", {"Xolpo"}, R::RV, kNoRoomSwap, L::crusher, "back_space"},
    {C::Meryaclaws, "alien_9", {"Meryaclaws"}, R::RV, kNoRoomSwap, L::aliengrinder, "back_space"},
    {C::AlienFlower, "alien_flower", {"Lepetal"}, R::Backyard, kNoRoomSwap, L::Productivity, "back_space"},
    {C::AlienWheel, "alien_wheel", {"Spinner"}, R::RV, kNoRoomSwap, L::Productivity, "back_space"},
    {C::Lumen8, "lumen_8", {"Lumen 8"}, R::Basement, R::Spacebar, L::rvGraffiti, "back_space"},
    {C::FizzCorvo, "fizz_corvo", {"Fizz & Corvo"}, R::Basement, R::Spacebar, L::bbq, "back_space"},
    {C::Metronom, "metronom", {"Metronom"}, R::RV, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::Tonny, "tonny", {"Mitchell"}, R::Weed, kNoRoomSwap, L::Strains, "back_school"},
    {C::Astronaut, "astronaut", {"Astronaut"}, R::Weed, kNoRoomSwap, L::Tutorial, "back_space"},
    {C::Pebble77, "pebble77", {"Pebble"}, R::Locker, kNoRoomSwap, L::Share, "back_hash"},
    {C::RuskDelano, "rusk_delano", {"Rusk Delano"}, R::Weed, kNoRoomSwap, L::Vinyl, "back_hash"},
    {C::Skaters, "skaters", {"Skaters"}, R::Weed, kNoRoomSwap, L::Locker, "back_school"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kClients));

const ClientRow& clientRow(BHClient client) { return kClients[static_cast<size_t>(client)]; }

std::string clientText(BHClient client, std::string_view suffix) {
  std::string key(rawValue(client));
  key += suffix;
  return plat::Localizer::shared().text(key);
}

}  // namespace

std::string_view rawValue(BHClient client) { return clientRow(client).raw; }

template <>
std::optional<BHClient> fromRaw<BHClient>(std::string_view raw) {
  return catalogue_detail::findByRaw(kClients, raw);
}

template <>
const std::vector<BHClient>& allCases<BHClient>() {
  static const std::vector<BHClient> all = catalogue_detail::valuesOf(kClients);
  return all;
}

const std::set<BHClient>& allClients() {
  static const std::set<BHClient> all = [] {
    std::set<BHClient> clients(allCases<BHClient>().begin(), allCases<BHClient>().end());
    clients.erase(C::None);
    return clients;
  }();
  return all;
}

const std::set<BHClient>& variantClients() {
  static const std::set<BHClient> clients{C::MandySandy, C::TheWanderers, C::HazeCrew, C::Zombie, C::Skaters};
  return clients;
}

std::span<const std::string_view> displayNames(BHClient client) {
  const auto& names = clientRow(client).names;
  size_t count = 0;
  while (count < names.size() && !names[count].empty()) ++count;
  return {names.data(), count};
}

BHLevel level(BHClient client) { return clientRow(client).level; }

std::optional<BHRoom> room(BHClient client, BHRoom playerRoom) {
  if (client == C::None) return std::nullopt;
  const ClientRow& r = clientRow(client);
  if (r.toRVWhilePlayerIn == playerRoom) return R::RV;
  return r.room;
}

std::optional<int> bodyKind(BHClient client, BHRoom shownRoom) {
  switch (client) {
    case C::None: return std::nullopt;
    case C::Zombie: return shownRoom == R::Locker ? 5 : 0;
    case C::Lumen8:
    case C::FizzCorvo: return shownRoom == R::Locker ? 5 : 3;
    case C::Android:
    case C::Jane:
    case C::Lora:
    case C::Lucy:
    case C::MandySandy:
    case C::Mary:
    case C::MsWinslow:
    case C::Nancy:
    case C::Naomi:
    case C::Zentoria:
    case C::Granny:
    case C::Melony:
    case C::Cupidon:
    case C::Claudia:
    case C::Kim:
    case C::Charlotte:
    case C::Christiana:
    case C::Pebble77: return 1;
    case C::AlienA:
    case C::AlienB:
    case C::AlienC:
    case C::AlienD:
    case C::AlienFlower: return 2;
    case C::AlienE:
    case C::AlienF:
    case C::AlienG:
    case C::Smuggler:
    case C::Xolpo:
    case C::Meryaclaws:
    case C::AlienWheel:
    case C::Metronom: return 3;
    case C::Dae:
    case C::Dean:
    case C::MrMalone:
    case C::RickyBarrel:
    case C::Olivia:
    case C::DeanAlien: return 5;
    default: return 0;
  }
}

std::string_view backgroundImageName(BHClient client) { return clientRow(client).background; }

std::shared_ptr<const plat::Image> backgroundImage(BHClient client) {
  return plat::Image::named(backgroundImageName(client));
}

std::string doorName(BHClient client) { return clientText(client, "_doorname"); }
std::string fullName(BHClient client) { return clientText(client, "_fullname"); }
std::string fullDescription(BHClient client) { return clientText(client, "_fulldescription"); }

// ---- groups -----------------------------------------------------------------------------------------------

namespace {

struct GroupRow {
  BHClientGroup value;
  std::string_view raw;
};

constexpr std::array<GroupRow, 5> kClientGroups{{
    {BHClientGroup::Humans, "customers"},
    {BHClientGroup::Males, "male clients"},
    {BHClientGroup::Females, "female clients"},
    {BHClientGroup::Aliens, "aliens"},
    {BHClientGroup::Specials, "specials"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kClientGroups));

bool belongs(BHClientGroup group, BHRoom clientRoom) {
  switch (group) {
    case BHClientGroup::Humans: return clientRoom == R::Weed || clientRoom == R::Locker;
    case BHClientGroup::Males: return clientRoom == R::Weed;
    case BHClientGroup::Females: return clientRoom == R::Locker;
    case BHClientGroup::Aliens: return clientRoom == R::Backyard || clientRoom == R::RV;
    case BHClientGroup::Specials: return clientRoom == R::Basement;
  }
  return false;
}

}  // namespace

std::string_view rawValue(BHClientGroup group) { return kClientGroups[static_cast<size_t>(group)].raw; }

template <>
std::optional<BHClientGroup> fromRaw<BHClientGroup>(std::string_view raw) {
  return catalogue_detail::findByRaw(kClientGroups, raw);
}

template <>
const std::vector<BHClientGroup>& allCases<BHClientGroup>() {
  static const std::vector<BHClientGroup> all = catalogue_detail::valuesOf(kClientGroups);
  return all;
}

std::map<BHClientGroup, std::vector<BHClient>> groupMembers(BHRoom playerRoom) {
  std::map<BHClientGroup, std::vector<BHClient>> members;
  for (BHClientGroup group : allCases<BHClientGroup>()) {
    auto& list = members[group];
    for (BHClient client : allClients()) {
      if (auto clientRoom = room(client, playerRoom); clientRoom && belongs(group, *clientRoom)) {
        list.push_back(client);
      }
    }
  }
  return members;
}

bool canAppear(BHClientGroup group, BHPortalState playerPortal) {
  switch (group) {
    case BHClientGroup::Humans:
    case BHClientGroup::Males:
    case BHClientGroup::Females: return true;
    case BHClientGroup::Aliens: return playerPortal == BHPortalState::Opened;
    case BHClientGroup::Specials: return false;
  }
  return false;
}

// ---- availability -----------------------------------------------------------------------------------------

// A backyard strain: both clients only make sense once the backyard (Cutters) is open.
std::string_view tiedSeedPackKey() { return "weed_og_kush"; }

bool isAvailable(BHClient client, BHLevel playerLevel, const std::set<BHItem>& ownedItems, bool tiedSeedPackListed) {
  if (client == C::HazeCrew || client == C::Granny) {
    return ownedItems.contains(BHItem::Cutters) && tiedSeedPackListed;
  }
  return rawValue(playerLevel) >= rawValue(level(client));
}

// ---- looks ------------------------------------------------------------------------------------------------

std::map<BHClient, int>& clientVariantIndex() {
  static std::map<BHClient, int> index;
  return index;
}

int variantIndex(BHClient client) {
  if (!variantClients().contains(client)) return 0;
  const auto& index = clientVariantIndex();
  auto it = index.find(client);
  return it == index.end() ? 0 : it->second;
}

BHClientPictures::BHClientPictures(const std::function<bool(std::string_view)>& exists) {
  for (BHClient client : allClients()) {
    const std::string stem = "pic_" + std::string(rawValue(client));
    auto& list = names_[client];
    if (exists(stem)) {
      list.push_back(stem);
      continue;
    }
    for (int n = 1;; ++n) {
      std::string numbered = stem + std::to_string(n);
      if (!exists(numbered)) break;
      list.push_back(std::move(numbered));
    }
  }
}

const BHClientPictures& BHClientPictures::shared() {
  return game::Shared<BHClientPictures>::get([] {
    return new BHClientPictures([](std::string_view name) { return plat::ImageCatalog::shared().contains(name); });
  });
}

const std::vector<std::string>& BHClientPictures::names(BHClient client) const {
  static const std::vector<std::string> none;
  auto it = names_.find(client);
  return it == names_.end() ? none : it->second;
}

std::optional<std::string> BHClientPictures::name(BHClient client, int variantIndex) const {
  const auto& list = names(client);
  if (list.empty()) return std::nullopt;
  if (variantIndex < 0 || static_cast<size_t>(variantIndex) >= list.size()) return list.front();
  return list[static_cast<size_t>(variantIndex)];
}

std::shared_ptr<const plat::Image> image(BHClient client) {
  if (client == C::None) return plat::Image::transparent({1, 1});
  if (auto name = BHClientPictures::shared().name(client, variantIndex(client))) {
    if (auto picture = plat::Image::named(*name)) return picture;
  }
  // Without art the client still has to be seen and tapped: a card with the picture's name, as every
  // missing picture of the game draws.
  return plat::Image::namedOrPlaceholder("pic_" + std::string(rawValue(client)), {120, 180});
}

// ---- sounds -----------------------------------------------------------------------------------------------

const std::vector<BHSound>& doorSounds(BHClient client) {
  static const std::map<BHClient, std::vector<BHSound>> lists = [] {
    using S = BHSound;
    std::map<BHClient, std::vector<BHSound>> m;
    for (BHClient c : {C::Dae, C::MrMalone, C::RickyBarrel, C::Olivia}) m[c] = {S::DoorKnockAggressive};
    m[C::Dean] = {S::DoorKnockBoy};
    m[C::Hemp] = {S::DoorKnockHemp};
    m[C::Zombie] = {S::DoorKnockSkeleton, S::DoorKnockZombie};
    m[C::Deshawn] = {S::DoorKnockBike};
    m[C::Brickbeat] = {S::DoorKnockBrickbeat1, S::DoorKnockBrickbeat2};
    m[C::DeanAlien] = {S::DeanAlien};
    m[C::AlienA] = {S::Alien1};
    m[C::AlienB] = {S::Alien2};
    m[C::AlienC] = {S::Alien3};
    m[C::AlienD] = {S::Alien4};
    m[C::AlienE] = {S::Alien5};
    m[C::AlienF] = {S::Alien6};
    m[C::AlienG] = {S::Alien7};
    m[C::Smuggler] = {S::AlienSmuggler};
    m[C::Xolpo] = {S::AlienXolpo};
    m[C::Meryaclaws] = {S::AlienMeryaclaws};
    m[C::AlienFlower] = {S::AlienFlower};
    m[C::AlienWheel] = {S::AlienWheel};
    m[C::Lumen8] = {S::DoorKnockAlienCop};
    m[C::FizzCorvo] = {S::DoorKnockAlienPirates};
    // The sound catalogue knows Pebble's and Rusk's knocks by their files ("marmalade",
    // "hollowell_doorsound_1").
    m[C::Pebble77] = {S::DoorKnockMarmalade};
    m[C::RuskDelano] = {S::DoorHollowell};
    m[C::Skaters] = {S::SkatersStartButton};
    return m;
  }();
  static const std::vector<BHSound> none;
  auto it = lists.find(client);
  return it == lists.end() ? none : it->second;
}

const std::map<BHClient, BHSound>& openSounds() {
  static const std::map<BHClient, BHSound> sounds{{C::Zombie, BHSound::ZombieClientCardOpen}};
  return sounds;
}

BHSound clientOpenSound(BHClient client, BHRoom playerRoom) {
  if (auto own = openSounds().find(client); own != openSounds().end()) return own->second;
  if (playerRoom == BHRoom::Locker) return BHSound::AlienCardOpen;
  if (playerRoom == BHRoom::Spacebar) return BHSound::SpacebarClientOpen;
  return BHSound::DoorOpen;
}

std::optional<BHSound> basementArrivalSound(BHClient client, int variantIndex) {
  const auto& sounds = doorSounds(client);
  if (client == C::Brickbeat) {
    const BHSound* chosen = plat::Random::shared().pick(sounds);
    return chosen ? *chosen : BHSound(BHSound::DoorKnockBoy);
  }
  if (client == C::Skaters) return BHSound::SkatersStartButton;
  if (variantIndex >= 0 && static_cast<size_t>(variantIndex) < sounds.size()) {
    return sounds[static_cast<size_t>(variantIndex)];
  }
  return std::nullopt;
}

std::optional<BHSound> basementArrivalSound(BHClient client) {
  return basementArrivalSound(client, variantIndex(client));
}

BHSound arrivalSound(BHClient client, int variantIndex, int respect) {
  if (auto own = basementArrivalSound(client, variantIndex)) return *own;
  if (respect < 50) return BHSound::DoorKnockLowRespect;
  // The women of the locker room knock like girls; none of the clients that change rooms lives there.
  return clientRow(client).room == R::Locker ? BHSound::DoorKnockGirl : BHSound::DoorKnockBoy;
}

// ---- text fonts -------------------------------------------------------------------------------------------

const std::map<BHClient, BHClientTextFont>& textFonts() {
  static const std::map<BHClient, BHClientTextFont> fonts{
      {C::AlienA, {&BHConfig::xenoTribalFont20(), 1.0}}, {C::AlienB, {&BHConfig::xenoTribalFont20(), 1.0}},
      {C::AlienC, {&BHConfig::alienGantzFont20(), 1.0}}, {C::AlienD, {&BHConfig::alienGantzFont20(), 1.0}},
      {C::AlienE, {&BHConfig::paclFont15(), 0.75}},      {C::AlienF, {&BHConfig::paclFont15(), 0.75}},
      {C::AlienG, {&BHConfig::paclFont15(), 0.75}},
  };
  return fonts;
}

BHClientTextFont regularClientTextFont() { return {&BHConfig::hometownHeroFont20(), 1.0}; }
BHClientTextFont smallClientTextFont() { return {&BHConfig::paclFont15(), 0.75}; }

// ---- actions ----------------------------------------------------------------------------------------------

namespace {

struct ActionRow {
  BHClientAction value;
  std::string_view raw;
};

constexpr std::array<ActionRow, 11> kActions{{
    {BHClientAction::Joint, "joint"},
    {BHClientAction::Pipe, "pipe"},
    {BHClientAction::Bong, "bong"},
    {BHClientAction::DabShot, "dab_shot"},
    {BHClientAction::Vape, "smoke_mask"},
    {BHClientAction::AlienVape, "alien_vape"},
    {BHClientAction::Sell, "sell"},
    {BHClientAction::Buy, "buy"},
    {BHClientAction::Timeout, "timeout"},
    {BHClientAction::Pissoff, "pissoff"},
    {BHClientAction::GoldJoint, "goldjoint"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kActions));

}  // namespace

std::string_view rawValue(BHClientAction action) { return kActions[static_cast<size_t>(action)].raw; }

template <>
std::optional<BHClientAction> fromRaw<BHClientAction>(std::string_view raw) {
  return catalogue_detail::findByRaw(kActions, raw);
}

template <>
const std::vector<BHClientAction>& allCases<BHClientAction>() {
  static const std::vector<BHClientAction> all = catalogue_detail::valuesOf(kActions);
  return all;
}
