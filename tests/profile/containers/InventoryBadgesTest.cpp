#include <gtest/gtest.h>

#include "profile/ProfileFixture.h"
#include "profile/containers/BHInventoryBadgesContainer.h"

namespace {

using namespace profile_test;

class InventoryBadgesTest : public ProfileFixture {
 protected:
  // A player far into the game, so every badge can show.
  std::shared_ptr<BHProfile> seasoned() {
    store("kLevel", 109);
    auto profile = BHProfile::user();
    drain();
    return profile;
  }
  static const BHInventoryClientItem& item(const BHProfile& profile, std::string_view name) {
    const auto& list = profile.inventroyBadgesContainer->clientItems;
    return *std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == name; });
  }
  static const BHInventoryClientDescription& character(const BHProfile& profile, std::string_view name) {
    const auto& list = profile.inventroyBadgesContainer->clientsDescriptions;
    return *std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == name; });
  }
};

TEST_F(InventoryBadgesTest, ANewGameCountsOnlyWhatItsLevelShowsAndTheBarrowCountsTheGarbage) {
  auto profile = BHProfile::user();
  drain();
  const auto& badges = *profile->inventroyBadgesContainer;
  ASSERT_EQ(badges.clientItems.size(), 63u);
  EXPECT_EQ(badges.clientsDescriptions.size(), 60u);
  int shown = 0;
  for (const auto& entry : badges.clientItems) {
    if (!entry.badgeIsHidden) {
      ++shown;
      EXPECT_EQ(entry.appearLevel, 0) << entry.name;
    }
  }
  EXPECT_EQ(badges.badgedItemsCount, shown);
  EXPECT_TRUE(std::is_sorted(badges.clientItems.begin(), badges.clientItems.end(),
                             [](const auto& a, const auto& b) { return a.appearLevel < b.appearLevel; }));

  const auto& barrow = item(*profile, "barrow");
  EXPECT_FALSE(barrow.available);
  EXPECT_EQ(barrow.count, "0/21") << "seven pots, garbage not counted before the Key";
  EXPECT_EQ(barrow.client, "jose");
  EXPECT_EQ(barrow.appearLevel, rawValue(BHLevel::Locker));

  profile->setItems({BHItem::Key});
  profile->startInventoryBadgesRecount();
  drain();
  EXPECT_EQ(item(*profile, "barrow").count, "17/21");
}

TEST_F(InventoryBadgesTest, ViewingAnItemHidesItsBadgeAndIsStoredBeforeTheAnnouncement) {
  auto profile = seasoned();
  auto& badges = *profile->inventroyBadgesContainer;
  ASSERT_FALSE(item(*profile, "books").badgeIsHidden);
  ASSERT_FALSE(item(*profile, "pills").badgeIsHidden);
  const uint8_t before = badges.badgedItemsCount;

  std::vector<std::string> storedWhenAnnounced;
  std::vector<bool> freeWhenAnnounced;
  auto watch = BHProfile::badgesSubject().publisher().sink([&](const bool&) {
    storedWhenAnnounced.push_back(*storedValue("kViewedItems")->getIf<std::string>());
    freeWhenAnnounced.push_back(badges.isFree);
  });
  profile->markInventoryItemViewed("books");
  EXPECT_FALSE(badges.isFree);
  profile->markInventoryItemViewed("pills");  // another task runs: it waits for that one
  EXPECT_EQ(badges.pendingMarks.size(), 1u);
  drain();

  EXPECT_TRUE(item(*profile, "books").badgeIsHidden);
  EXPECT_TRUE(item(*profile, "pills").badgeIsHidden);
  EXPECT_EQ(badges.badgedItemsCount, before - 2);
  EXPECT_EQ(badges.viewedItems, (std::set<std::string>{"books", "pills"}));
  EXPECT_EQ(storedWhenAnnounced, (std::vector<std::string>{"books", "books;pills"})) << "one task after the other";
  EXPECT_EQ(freeWhenAnnounced, (std::vector<bool>{false, false}));
  EXPECT_TRUE(badges.isFree);
  EXPECT_TRUE(badges.pendingMarks.empty());

  profile->markInventoryCharacterViewed("no_such_client");
  drain();
  EXPECT_EQ(profile->viewedCharacters(), "no_such_client") << "an unknown name is still remembered";
}

TEST_F(InventoryBadgesTest, KeyLockedCharactersComeLastWithoutBadgeUntilTheKeyIsOwned) {
  store("kViewedCharacters", "bob;ian");
  auto profile = seasoned();
  const auto& list = profile->inventroyBadgesContainer->clientsDescriptions;
  EXPECT_TRUE(character(*profile, "bob").badgeIsHidden);
  EXPECT_TRUE(character(*profile, "ian").badgeIsHidden);

  const auto locked = std::find_if(list.begin(), list.end(), [](const auto& e) { return !e.isAvailable; });
  EXPECT_EQ(list.end() - locked, 14);
  for (auto it = locked; it != list.end(); ++it) EXPECT_TRUE(it->badgeIsHidden) << it->name;
  EXPECT_FALSE(character(*profile, "alien_0").isAvailable);

  profile->setItems({BHItem::Key});
  profile->startInventoryBadgesRecount();
  drain();
  EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const auto& e) { return e.isAvailable; }));
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return std::tie(a.appearLevel, a.name) < std::tie(b.appearLevel, b.name);
  }));
  EXPECT_FALSE(character(*profile, "alien_0").badgeIsHidden);
}

TEST_F(InventoryBadgesTest, ADiscardedProfileGetsNoRecount) {
  auto visited = BHProfile::create(Dict{}, true);
  Recorder<bool> announced(BHProfile::badgesSubject());
  visited.reset();
  drain();
  EXPECT_TRUE(announced.values.empty());
}

}  // namespace
