#include <gtest/gtest.h>

#include "platform/core/Journal.h"
#include "profile/BHProfileViewModel.h"
#include "profile/ProfileFixture.h"

namespace {

using namespace profile_test;

class BHProfileViewModelTest : public ProfileFixture {};

TEST_F(BHProfileViewModelTest, OwnedMedalAvatarsComeFirstGoldSilverBronze) {
  BHProfile::user()->setAvatar("Pothead");
  BHProfileViewModel plain;
  ASSERT_EQ(plain.avatarsToShow.size(), 27u);
  EXPECT_EQ(plain.avatarsToShow.front(), BHAvatarType::AlienClassic);
  EXPECT_EQ(plain.avatarsToShow.back(), BHAvatarType::Zombie);
  EXPECT_EQ(plain.selectedAvatarName, "Pothead");
  EXPECT_EQ(plain.selectedAvatarIndex(), 16u);

  struct Case {
    std::vector<BHCustomize> owned;
    std::vector<BHAvatarType> first;
  };
  const Case cases[] = {
      {{BHCustomize::avatarSilver}, {BHAvatarType::ConeheadSilver, BHAvatarType::AlienClassic}},
      {{BHCustomize::avatarBronze, BHCustomize::avatarGold},
       {BHAvatarType::ConeheadGold, BHAvatarType::ConeheadBronze, BHAvatarType::AlienClassic}},
  };
  for (const auto& c : cases) {
    BHProfile::resetShared();
    plat::Defaults::installBackend(std::make_shared<plat::MemoryDefaultsBackend>());
    for (BHCustomize medal : c.owned) BHProfile::user()->addNewCustomize(medal);
    BHProfileViewModel model;
    EXPECT_EQ(model.avatarsToShow.size(), 27 + c.owned.size());
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), model.avatarsToShow.begin()));
  }
}

TEST_F(BHProfileViewModelTest, AnAvatarThatIsNotOfferedHasNoIndex) {
  BHProfile::user()->setAvatar(std::string(rawValue(BHAvatarType::ConeheadBronze)));
  EXPECT_FALSE(BHProfileViewModel().selectedAvatarIndex());
  BHProfile::user()->setAvatar(std::string(rawValue(BHAvatarType::Ashley)));
  EXPECT_FALSE(BHProfileViewModel().selectedAvatarIndex());
}

TEST_F(BHProfileViewModelTest, AVisitStillShowsThePlayersOwnAvatar) {
  BHProfile::user()->setAvatar("Lion");
  BHProfile::setCurrent(BHProfile::create(Dict{{"kAvatar", "Zombie"}}, true));
  EXPECT_EQ(BHProfileViewModel().selectedAvatarName, "Lion");
}

TEST_F(BHProfileViewModelTest, TheNewSocialProfileIsRecorded) {
  store("KSocialId", "soc-42");
  auto player = BHProfile::user();
  player->setFreeCash(100);
  player->setSavedCash(20);
  BHProfileViewModel::logSocialProfile("Budmaster", "Lion");

  auto events = plat::Journal::shared().entries("analytics");
  auto it = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "socialProfileSet"; });
  ASSERT_NE(it, events.end());
  EXPECT_EQ(it->args.at("socialName"), ProfileValue("Budmaster"));
  EXPECT_EQ(it->args.at("socialAvatarID"), ProfileValue("Lion"));
  EXPECT_EQ(it->args.at("socialID"), ProfileValue("soc-42"));
  EXPECT_EQ(it->args.at("userScore"), ProfileValue(120));
  EXPECT_EQ(it->args.at("userLevel"), ProfileValue(0));
  EXPECT_TRUE(plat::Journal::shared().has("attribution", "socialProfileSet"));
}

}  // namespace
