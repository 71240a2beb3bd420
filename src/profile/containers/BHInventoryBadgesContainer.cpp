#include "profile/containers/BHInventoryBadgesContainer.h"

#include <algorithm>
#include <functional>

#include "catalogue/BHClientDeals.h"
#include "plants/BHAlienWeed.h"
#include "plants/BHBackyardWeed.h"
#include "platform/core/Dispatch.h"
#include "profile/ProfileValueReading.h"
#include "profile/containers/BHAlienWeedContainer.h"

namespace {

using Badges = BHProfile::BHInventoryBadgesContainer;

// The client items of the inventory, in this order before sorting.
constexpr BHItem kClientItemsOrder[] = {
    BHItem::Fridge,
    BHItem::Pills,
    BHItem::GoldGrinder,
    BHItem::Turntable,
    BHItem::Superpower,
    BHItem::Speakers,
    BHItem::Barrow,
    BHItem::Key,
    BHItem::Bong,
    BHItem::Ybox,
    BHItem::Safe,
    BHItem::Shotgun,
    BHItem::Cutters,
    BHItem::Android,
    BHItem::Vaporizer,
    BHItem::BushRemove,
    BHItem::License,
    BHItem::Lamp,
    BHItem::Books,
    BHItem::Translator,
    BHItem::DabRig,
    BHItem::Ball,
    BHItem::AlienVaporizer,
    BHItem::BestClientPoster,
    BHItem::GuestAlarm,
    BHItem::Phone,
    BHItem::Deweeder,
    BHItem::Sprinkler,
    BHItem::Rv,
    BHItem::Grinder,
    BHItem::Bbq,
    BHItem::Press,
    BHItem::Oven,
    BHItem::Fan,
    BHItem::WaxKit,
    BHItem::AlienSafe,
    BHItem::Distillery,
    BHItem::Tiki,
    BHItem::Chocolator,
    BHItem::UfoPad,
    BHItem::WeedMachine,
    BHItem::SpaVoucher,
    BHItem::Crystallizer,
    BHItem::Spaceship,
    BHItem::JelloFreezer,
    BHItem::Aliengrinder,
    BHItem::Discoball,
    BHItem::Crusher,
    BHItem::Plasmagun,
    BHItem::Vacuumizer,
    BHItem::Shaker,
    BHItem::Jukebox,
    BHItem::BasketballGame,
    BHItem::Hoodoo,
    BHItem::Chameleon,
    BHItem::BasementLevelLock,
    BHItem::Hash,
    BHItem::HashPress,
    BHItem::Hashienda,
    BHItem::Icemaker,
    BHItem::BubbleHash,
    BHItem::BubbleHashPot,
    BHItem::SkatersGame,
};

// The characters that stay locked in the inventory until the player owns the Key.
constexpr BHClient kKeyLockedClients[] = {
    BHClient::AlienA, BHClient::AlienB, BHClient::AlienC,      BHClient::AlienD,    BHClient::AlienE,
    BHClient::AlienF, BHClient::AlienG, BHClient::AlienFlower, BHClient::DeanAlien, BHClient::AlienWheel,
    BHClient::Zombie, BHClient::Lumen8, BHClient::FizzCorvo,   BHClient::Metronom,
};

// What the lists depend on, copied on the main thread.
struct Snapshot {
  std::set<BHItem> items;
  int level = 0;
  int playerLevel = 0;  // the player's own, which Books, Pills and Superpower follow
  std::string viewedItems;
  std::string viewedCharacters;
  std::vector<size_t> garbageBoxes;  // per alien pot
  bool backyardHasBush = false;
  int64_t shownBackyardBushes = 0;  // on the shown profile
};

// Everything a badge task produces, put into the container at once on the main thread.
struct Outcome {
  std::set<std::string> viewedItems;
  std::set<std::string> viewedCharacters;
  std::vector<BHInventoryClientItem> clientItems;
  std::vector<BHInventoryClientDescription> clientsDescriptions;
};

int64_t bushes(const std::vector<std::shared_ptr<BHBackyardWeed>>& pots) {
  return std::count_if(pots.begin(), pots.end(),
                       [](const auto& pot) { return pot->weedState == BHBackyardWeedState::Bush; });
}

// The player's profile and the shown one, when the player's profile exists; a profile built on its own (before
// the player's, as in tools and tests) stands for both rather than have a recount build the player's.
std::shared_ptr<BHProfile> playerOr(BHProfile& profile, bool shown) {
  if (!BHProfile::userIfMade()) return profile.shared_from_this();
  return shown ? BHProfile::current() : BHProfile::user();
}

Snapshot takeSnapshot(BHProfile& profile) {
  Snapshot s{profile.items(), rawValue(profile.level()), rawValue(playerOr(profile, false)->level()),
             profile.viewedItems(), profile.viewedCharacters()};
  for (const auto& pot : profile.alienWeedContainer->alienWeedPots) s.garbageBoxes.push_back(pot->garbageBoxes.size());
  s.backyardHasBush = bushes(profile.backyardWeedPots()) > 0;
  s.shownBackyardBushes = bushes(playerOr(profile, true)->backyardWeedPots());
  return s;
}

std::set<std::string> viewedSet(const std::string& text, char separator) {
  auto pieces = profile_values::splitList(text, separator);
  return {pieces.begin(), pieces.end()};
}

std::vector<BHInventoryClientItem> makeClientItems(const Snapshot& s, const std::set<std::string>& viewed) {
  size_t boxes = 0;
  for (size_t count : s.garbageBoxes) boxes += count;
  const bool owned = s.items.contains(BHItem::Key);

  std::vector<BHInventoryClientItem> list;
  for (BHItem item : kClientItemsOrder) {
    BHInventoryClientItem entry{std::string(rawValue(item))};
    const auto sold = itemSeller(item);
    entry.appearLevel = sold ? rawValue(sold->second.level) : 0;
    if (sold) entry.client = std::string(rawValue(sold->first));
    switch (item) {
      case BHItem::Barrow:
        entry.available = boxes == 0;
        if (boxes > 0)
          entry.count = std::to_string(owned ? boxes : 0) + "/" + std::to_string(3 * s.garbageBoxes.size());
        break;
      case BHItem::BushRemove:
        entry.available = !s.backyardHasBush;
        if (s.backyardHasBush) entry.count = std::to_string(5 - s.shownBackyardBushes) + "/5";
        break;
      case BHItem::Books:
      case BHItem::Pills:
      case BHItem::Superpower: entry.available = s.playerLevel >= entry.appearLevel; break;
      default: entry.available = s.items.contains(item);
    }
    entry.badgeIsHidden = s.items.contains(item) || s.level < entry.appearLevel || viewed.contains(entry.name);
    list.push_back(std::move(entry));
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.appearLevel < b.appearLevel; });
  return list;
}

std::vector<BHInventoryClientDescription> makeClientDescriptions(const Snapshot& s,
                                                                 const std::set<std::string>& viewed) {
  std::vector<BHInventoryClientDescription> list;
  for (BHClient client : allClients()) {
    BHInventoryClientDescription entry{std::string(rawValue(client))};
    entry.appearLevel = rawValue(level(client));
    entry.isAvailable = s.level >= entry.appearLevel;
    entry.badgeIsHidden = s.level < entry.appearLevel || viewed.contains(entry.name);
    list.push_back(std::move(entry));
  }
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return std::tie(a.appearLevel, a.name) < std::tie(b.appearLevel, b.name);
  });
  if (s.items.contains(BHItem::Key)) return list;

  for (auto& entry : list) {
    for (BHClient locked : kKeyLockedClients) {
      if (entry.name == rawValue(locked)) {
        entry.isAvailable = false;
        entry.badgeIsHidden = true;
      }
    }
  }
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return std::tuple(!a.isAvailable, a.appearLevel, a.name) < std::tuple(!b.isAvailable, b.appearLevel, b.name);
  });
  return list;
}

template <class Entry>
uint8_t badged(const std::vector<Entry>& list) {
  return static_cast<uint8_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return !e.badgeIsHidden; }));
}

using Work = std::function<Outcome()>;

// On a later main turn (a recount asked for while the player's profile is being built must not ask for that
// profile yet) `prepare` copies what the task needs and gives the work, which runs off the main thread; its
// outcome is put into the container at once on the main thread, announced, and the container is free for the
// next task. `store` writes what must be kept.
void runBadgeTask(const std::shared_ptr<BHProfile>& owner, std::function<Work(BHProfile&)> prepare,
                  std::function<void(BHProfile&, const Outcome&)> store = {}) {
  auto& container = *owner->inventroyBadgesContainer;
  if (!container.isFree) return;
  container.isFree = false;
  std::weak_ptr<BHProfile> weak = owner;
  plat::dispatch::main([weak, prepare = std::move(prepare), store = std::move(store)] {
    auto profile = weak.lock();
    if (!profile) return;
    plat::dispatch::background(
        [weak, work = prepare(*profile), store] {
          if (weak.expired()) return;
          plat::dispatch::main([weak, outcome = work(), store] {
            auto current = weak.lock();
            if (!current) return;
            if (store) store(*current, outcome);
            auto& badges = *current->inventroyBadgesContainer;
            badges.viewedItems = outcome.viewedItems;
            badges.viewedCharacters = outcome.viewedCharacters;
            badges.clientItems = outcome.clientItems;
            badges.clientsDescriptions = outcome.clientsDescriptions;
            badges.badgedItemsCount = badged(outcome.clientItems);
            badges.badgedClientCount = badged(outcome.clientsDescriptions);
            BHProfile::badgesSubject().send(true);
            badges.isFree = true;
            if (!badges.pendingMarks.empty()) {
              auto next = std::move(badges.pendingMarks.front());
              badges.pendingMarks.pop_front();
              next(*current);
            }
          });
        },
        plat::dispatch::Qos::Background);
  });
}

Outcome shownLists(const Badges& badges) {
  return {badges.viewedItems, badges.viewedCharacters, badges.clientItems, badges.clientsDescriptions};
}

// Remembers that the player looked at `name`, hides the first entry of that name, and stores the viewed set
// joined by the separator through `store`. While another badge task runs it waits in pendingMarks: the
// player's tap is kept, and marks still run one at a time.
template <class Entry>
void markViewed(BHProfile& owner, const std::string& name, std::set<std::string> Outcome::*viewed,
                std::vector<Entry> Outcome::*list, void (BHProfile::*store)(std::string)) {
  auto& container = *owner.inventroyBadgesContainer;
  if (!container.isFree) {
    container.pendingMarks.push_back(
        [name, viewed, list, store](BHProfile& profile) { markViewed(profile, name, viewed, list, store); });
    return;
  }
  const char separator = container.Separator.front();
  runBadgeTask(
      owner.shared_from_this(),
      [name, viewed, list](BHProfile& profile) -> Work {
        return [outcome = shownLists(*profile.inventroyBadgesContainer), name, viewed, list]() mutable {
          (outcome.*viewed).insert(name);
          auto& entries = outcome.*list;
          auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
          if (it != entries.end()) it->badgeIsHidden = true;
          return outcome;
        };
      },
      [separator, viewed, store](BHProfile& profile, const Outcome& outcome) {
        const auto& names = outcome.*viewed;
        (profile.*store)(profile_values::joinList({names.begin(), names.end()}, separator));
      });
}

}  // namespace

void BHProfile::startInventoryBadgesRecount() {
  const char separator = inventroyBadgesContainer->Separator.front();
  runBadgeTask(shared_from_this(), [separator](BHProfile& profile) -> Work {
    return [snapshot = takeSnapshot(profile), separator] {
      Outcome outcome{viewedSet(snapshot.viewedItems, separator), viewedSet(snapshot.viewedCharacters, separator)};
      outcome.clientItems = makeClientItems(snapshot, outcome.viewedItems);
      outcome.clientsDescriptions = makeClientDescriptions(snapshot, outcome.viewedCharacters);
      return outcome;
    };
  });
}

void BHProfile::markInventoryItemViewed(const std::string& name) {
  markViewed(*this, name, &Outcome::viewedItems, &Outcome::clientItems, &BHProfile::setViewedItems);
}

void BHProfile::markInventoryCharacterViewed(const std::string& name) {
  markViewed(*this, name, &Outcome::viewedCharacters, &Outcome::clientsDescriptions, &BHProfile::setViewedCharacters);
}
