// Catalogue answers that depend on the player: they read the player's own profile, also while a friend's farm
// is shown; only where the player stands follows the shown profile.
#include <gtest/gtest.h>

#include "catalogue/BHClient.h"
#include "catalogue/BHLevel.h"
#include "catalogue/BHRoom.h"
#include "catalogue/BHShopConfig.h"
#include "profile/BHClientProfileRules.h"
#include "profile/CatalogueProfileRules.h"
#include "profile/ProfileFixture.h"

namespace {

using namespace profile_test;

class CatalogueProfileRulesTest : public ProfileFixture {
 protected:
  // Shows a friend's farm that differs from the player's in everything these rules read.
  std::shared_ptr<BHProfile> visitFriend() {
    auto visited = BHProfile::create(Dict{{"kGameId", "friend"},
                                          {"kLevel", 105},
                                          {"kItems", Array{"alien_weed_key", "cutters", "rv", "spaceship"}},
                                          {"kPortalState", 3},
                                          {"kClientsRespect", Dict{{"jane", 100}, {"bob", 0}}}},
                                     true);
    BHProfile::setCurrent(visited);
    return visited;
  }
};

TEST_F(CatalogueProfileRulesTest, RoomsOpenWithThePlayersOwnItems) {
  auto user = BHProfile::user();
  EXPECT_TRUE(isUnlocked(BHRoom::Weed));
  user->setItems({BHItem::Rv});
  for (BHRoom room : allCases<BHRoom>()) {
    const bool open = room == BHRoom::Weed || room == BHRoom::RV;
    EXPECT_EQ(isUnlocked(room), open) << rawValue(room);
  }

  visitFriend();
  EXPECT_FALSE(isUnlocked(BHRoom::Locker)) << "the friend's key opens nothing for the player";
  EXPECT_TRUE(isUnlocked(BHRoom::RV));
}

TEST_F(CatalogueProfileRulesTest, TheDashboardShowsThePlayersOwnLevel) {
  BHProfile::user()->setLevel(BHLevel::Epic);
  visitFriend();
  EXPECT_EQ(displayName(), "Epic");
  EXPECT_EQ(xpIconName(), "icon_xp_dimond");
  EXPECT_EQ(doorButtonImageName(), doorButtonImageName(BHLevel::Epic));
  EXPECT_EQ(deskButtonImageName(), deskButtonImageName(BHLevel::Epic));
}

TEST_F(CatalogueProfileRulesTest, ClientsThatChangeRoomsFollowWhereTheShownProfileStands) {
  auto user = BHProfile::user();
  const std::tuple<BHRoom, BHClient, BHRoom> cases[] = {
      {BHRoom::Locker, BHClient::Zombie, BHRoom::RV},   {BHRoom::Weed, BHClient::Zombie, BHRoom::Weed},
      {BHRoom::Spacebar, BHClient::Lumen8, BHRoom::RV}, {BHRoom::Weed, BHClient::Lumen8, BHRoom::Basement},
      {BHRoom::Locker, BHClient::Bob, BHRoom::Weed},
  };
  for (auto [playerRoom, client, expected] : cases) {
    user->setCurrentRoom(playerRoom, false, std::nullopt);
    EXPECT_EQ(room(client), expected) << rawValue(client) << " with the player in " << rawValue(playerRoom);
  }
  EXPECT_EQ(room(BHClient::None), std::nullopt);

  user->setItems({BHItem::Key});
  user->setCurrentRoom(BHRoom::Locker, false, std::nullopt);
  auto visited = visitFriend();
  visited->setCurrentRoom(BHRoom::Weed, false, std::nullopt);
  EXPECT_EQ(room(BHClient::Zombie), BHRoom::Weed) << "the visitor stands in the friend's weed room";
}

TEST_F(CatalogueProfileRulesTest, GroupMembersAreTakenOnceAndKept) {
  const auto& first = groupMembers();
  BHProfile::user()->setCurrentRoom(BHRoom::Spacebar, false, std::nullopt);
  EXPECT_EQ(&groupMembers(), &first);
  for (BHClientGroup group : allCases<BHClientGroup>()) EXPECT_EQ(members(group), first.at(group)) << rawValue(group);
  EXPECT_FALSE(members(BHClientGroup::Females).empty());
}

TEST_F(CatalogueProfileRulesTest, AliensAppearOnceThePlayersPortalIsOpen) {
  store("kPortalState", 2);
  EXPECT_FALSE(canAppear(BHClientGroup::Aliens));
  EXPECT_TRUE(canAppear(BHClientGroup::Humans));
  EXPECT_FALSE(canAppear(BHClientGroup::Specials));

  visitFriend();
  EXPECT_FALSE(canAppear(BHClientGroup::Aliens)) << "the friend's open portal is not the player's";

  BHProfile::resetShared();
  store("kPortalState", 3);
  EXPECT_TRUE(canAppear(BHClientGroup::Aliens));
}

TEST_F(CatalogueProfileRulesTest, ClientsComeFromTheirLevelAndTheBackyardPairWithItsSeedsOnSale) {
  auto user = BHProfile::user();
  user->setLevel(BHLevel::Strains);
  EXPECT_FALSE(BHClientAvailability{}(BHClient::Jose)) << "Jose comes from the Vinyl level";
  EXPECT_TRUE(BHClientAvailability{}(BHClient::Bob));
  EXPECT_FALSE(BHClientAvailability{}(BHClient::HazeCrew)) << "no cutters yet";

  visitFriend();
  EXPECT_FALSE(BHClientAvailability{}(BHClient::HazeCrew)) << "the friend's cutters are not the player's";
  user->setLevel(BHLevel::Vinyl);
  user->setItems({BHItem::Cutters});
  EXPECT_TRUE(BHClientAvailability{}(BHClient::Jose));
  EXPECT_TRUE(BHClientAvailability{}(BHClient::HazeCrew));
  EXPECT_TRUE(BHClientAvailability{}(BHClient::Granny)) << "whatever the level";

  BHShopConfig::replaceSectionItems(BHShopSection::BackyardSeeds, {});
  EXPECT_FALSE(BHClientAvailability{}(BHClient::Granny)) << "the tied seed pack is no longer on sale";
}

TEST_F(CatalogueProfileRulesTest, TheKnockFollowsThePlayersRespectForTheClient) {
  auto user = BHProfile::user();
  visitFriend();
  EXPECT_EQ(arrivalSound(BHClient::Jane), BHSound::DoorKnockLowRespect) << "Jane starts at 25";
  EXPECT_EQ(arrivalSound(BHClient::Bob), BHSound::DoorKnockBoy) << "Bob starts at 75";

  user->setRespect({{BHClient::Jane, 50}, {BHClient::Bob, 49}});
  EXPECT_EQ(arrivalSound(BHClient::Jane), BHSound::DoorKnockGirl);
  EXPECT_EQ(arrivalSound(BHClient::Bob), BHSound::DoorKnockLowRespect);
  EXPECT_EQ(arrivalSound(BHClient::Dean), BHSound::DoorKnockBoy) << "a client with its own knock keeps it";
}

}  // namespace
