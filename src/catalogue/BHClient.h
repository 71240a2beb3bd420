#pragma once
// The characters who come to the rooms: who they are (key, names, room, level, pictures, sounds, texts), the
// groups tasks count them in, and whether one may visit now. The key (raw value) identifies a client in
// Clients.plist, in the saved queues and visit counts, in the respect dictionary, in text keys and in image
// names. Every table here is built once on first use and only read afterwards.
//
// Rules that depend on the player take what they depend on; the profile answers them for the player
// (profile/BHClientProfileRules.h).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHItem.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHSound.h"
#include "catalogue/CatalogueEnum.h"

namespace plat {
class Font;
class Image;
}  // namespace plat

// 61 cases; the order is fixed (case index 0 to 60).
enum class BHClient : uint8_t {
  None,
  Android,
  Bob,
  Dae,
  Dean,
  HazeCrew,
  Ian,
  Jane,
  Jose,
  Lee,
  Lora,
  Lucy,
  MandySandy,
  Mary,
  Mike,
  Milton,
  MrMalone,
  MrWhitman,
  MsWinslow,
  Nancy,
  Naomi,
  RickyBarrel,
  Ryan,
  TheWanderers,
  Zentoria,
  Granny,
  Melony,
  Hemp,
  Cupidon,
  Claudia,
  Zombie,
  Santa,
  Kim,
  Charlotte,
  Christiana,
  Olivia,
  Hawk,
  Deshawn,
  Philly,
  Brickbeat,
  DeanAlien,
  AlienA,
  AlienB,
  AlienC,
  AlienD,
  AlienE,
  AlienF,
  AlienG,
  Smuggler,
  Xolpo,
  Meryaclaws,
  AlienFlower,
  AlienWheel,
  Lumen8,
  FizzCorvo,
  Metronom,
  Tonny,
  Astronaut,
  Pebble77,
  RuskDelano,
  Skaters,
};

// The client key ("" for None; "alien_0" for AlienA, "lumen_8" for Lumen8, ...).
std::string_view rawValue(BHClient client);
// The exact key, case-sensitive; "" gives None.
template <>
std::optional<BHClient> fromRaw<BHClient>(std::string_view raw);
// All 61 cases in case order, None included.
template <>
const std::vector<BHClient>& allCases<BHClient>();

// Every client but None (60).
const std::set<BHClient>& allClients();
// The clients with several pictures and door sounds: MandySandy, TheWanderers, HazeCrew, Zombie, Skaters.
const std::set<BHClient>& variantClients();

// The fixed names shown under the client's picture (the first one serves where a single name is wanted);
// empty for None and HazeCrew.
std::span<const std::string_view> displayNames(BHClient client);
// The level from which the client may visit; Tutorial for None.
BHLevel level(BHClient client);
// The room whose clients the character belongs to; none for None. Zombie goes to the RV while the player is
// in the locker room, Lumen8 and FizzCorvo while the player is in the spacebar; elsewhere they keep their
// home room (weed room, basement).
std::optional<BHRoom> room(BHClient client, BHRoom playerRoom);
// The picture drawn behind the client on the client screen ("back_school", "back_hash", ...).
std::string_view backgroundImageName(BHClient client);
std::shared_ptr<const plat::Image> backgroundImage(BHClient client);

// The client's figure kind, which picks its hands, its knock and the bonuses that go by it: 0 the men, 1 the
// women, 2 the slim aliens ("alien_0" to "alien_3", "alien_flower"), 3 the broad ones ("alien_4" to "alien_9",
// "alien_wheel", "metronom"), 5 the specials (the sellers of their own goods, "dean", "dean_alien" and
// "olivia"), who do not smoke with the player; none for None. Three clients change with the room shown: in the
// locker room the zombie and the two alien bandits come as specials; elsewhere the zombie is a man and the
// bandits are broad aliens.
std::optional<int> bodyKind(BHClient client, BHRoom shownRoom);

// Texts of the strings table "config" under key + "_doorname", "_fullname", "_fulldescription".
std::string doorName(BHClient client);
std::string fullName(BHClient client);
std::string fullDescription(BHClient client);

// ---- groups (`BHClient.Group`) ----------------------------------------------------------------------------

enum class BHClientGroup : uint8_t {
  Humans,
  Males,
  Females,
  Aliens,
  Specials,
};

// "customers", "male clients", "female clients", "aliens", "specials".
std::string_view rawValue(BHClientGroup group);
template <>
std::optional<BHClientGroup> fromRaw<BHClientGroup>(std::string_view raw);
template <>
const std::vector<BHClientGroup>& allCases<BHClientGroup>();

// The members of every group with the player in `playerRoom`, each list in case order: Humans = weed room
// or locker room, Males = weed room, Females = locker room, Aliens = backyard or RV, Specials = basement.
std::map<BHClientGroup, std::vector<BHClient>> groupMembers(BHRoom playerRoom);
// Humans, Males and Females always; Aliens only once the player's portal is Opened; Specials never.
bool canAppear(BHClientGroup group, BHPortalState playerPortal);

// ---- availability -----------------------------------------------------------------------------------------

// The seed pack that must be on sale before HazeCrew and Granny visit (a backyard strain).
std::string_view tiedSeedPackKey();
// Whether the client may be chosen for a visit: the player's level reaches the client's level; HazeCrew and
// Granny instead need Cutters owned and the tied seed pack listed by the shop, whatever the level.
bool isAvailable(BHClient client, BHLevel playerLevel, const std::set<BHItem>& ownedItems, bool tiedSeedPackListed);

// ---- looks and sounds -------------------------------------------------------------------------------------

// The clients managers' current look of each variant client (`clientVariantIndex`): lives for the whole run,
// starts empty, is never stored. Main thread.
std::map<BHClient, int>& clientVariantIndex();
// The index a client uses now: its entry for a variant client (0 without one), 0 for every other client.
int variantIndex(BHClient client);

// Which pictures each client has: "pic_" + key when that picture exists, else "pic_" + key + "1", "2", ...
// up to the first number without one.
class BHClientPictures {
 public:
  explicit BHClientPictures(const std::function<bool(std::string_view imageName)>& exists);
  // Built once over allClients() from the image catalogue.
  static const BHClientPictures& shared();

  // Empty for None and for a client without any picture.
  const std::vector<std::string>& names(BHClient client) const;
  // The picture of that look. An index outside the client's pictures falls back to the first one, so a
  // stale or foreign index still shows the client; none when the client has no picture at all.
  std::optional<std::string> name(BHClient client, int variantIndex) const;

 private:
  std::map<BHClient, std::vector<std::string>> names_;
};

// The client's picture for its current look (shared pictures, variantIndex). None answers a blank image; a
// client without any picture answers a placeholder card named "pic_" + key (the miss is journalled).
std::shared_ptr<const plat::Image> image(BHClient client);

// The door sounds of a client, by look; empty for clients without their own.
const std::vector<BHSound>& doorSounds(BHClient client);
// The sound played when the client is opened from the room; only Zombie has one. Rooms use their own door
// sound for everybody else.
const std::map<BHClient, BHSound>& openSounds();
// The sound of opening the client while the player is in `playerRoom`: its own when it has one, else the
// room's: AlienCardOpen in the locker room, SpacebarClientOpen in the spacebar, DoorOpen elsewhere.
BHSound clientOpenSound(BHClient client, BHRoom playerRoom);

// The knock when the client comes to the door. Brickbeat: one of its two knocks at random (platform random);
// Skaters: SkatersStartButton; others: their door sound of that look when there is one, else by the player's
// respect for the client: from 50 a girl's knock (locker room clients) or a boy's, below it the low-respect
// knock.
BHSound arrivalSound(BHClient client, int variantIndex, int respect);
// The same for the basement, which has no respect knock: none where arrivalSound would fall back to respect.
std::optional<BHSound> basementArrivalSound(BHClient client, int variantIndex);
// With the client's current look.
std::optional<BHSound> basementArrivalSound(BHClient client);

// The font and scale of a client's texts.
struct BHClientTextFont {
  const plat::Font* font;
  double scale;
};
// The seven alien clients with their own lettering (AlienA to AlienG).
const std::map<BHClient, BHClientTextFont>& textFonts();
// The two pairs every other client is written in; the client screens choose between them.
BHClientTextFont regularClientTextFont();  // hometownHeroFont20 at 1.0
BHClientTextFont smallClientTextFont();    // paclFont15 at 0.75

// ---- actions on the client screen -------------------------------------------------------------------------

enum class BHClientAction : uint8_t {
  Joint,
  Pipe,
  Bong,
  DabShot,
  Vape,
  AlienVape,
  Sell,
  Buy,
  Timeout,
  Pissoff,
  GoldJoint,
};

// "joint", "pipe", "bong", "dab_shot", "smoke_mask" (Vape), "alien_vape", "sell", "buy", "timeout",
// "pissoff", "goldjoint".
std::string_view rawValue(BHClientAction action);
template <>
std::optional<BHClientAction> fromRaw<BHClientAction>(std::string_view raw);
template <>
const std::vector<BHClientAction>& allCases<BHClientAction>();
