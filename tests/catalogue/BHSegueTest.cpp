#include "catalogue/BHSegue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(BHSegue, EveryIdentifierTurnsBackIntoItsCase) {
  std::set<std::string_view> identifiers;
  for (BHSegue segue : allCases<BHSegue>()) {
    EXPECT_EQ(fromRaw<BHSegue>(rawValue(segue)), segue) << rawValue(segue);
    identifiers.insert(rawValue(segue));
  }
  EXPECT_EQ(allCases<BHSegue>().size(), 55u);
  EXPECT_EQ(identifiers.size(), 55u) << "identifiers are unique";
}

TEST(BHSegue, IdentifiersAreTheStoryboardsOwnSpelling) {
  struct Case {
    const char* identifier;
    std::optional<BHSegue> segue;
  };
  for (const auto& c : std::vector<Case>{{"AchivementsSegue", BHSegue::AchivementsSegue},
                                         {"AchievementsSegue", std::nullopt},
                                         {"VisitsLogSeque", BHSegue::VisitsLogSeque},
                                         {"VisitsLogSegue", std::nullopt},
                                         {"SearchFriensSegue", BHSegue::SearchFriensSegue},
                                         {"OpenBasketballGame", BHSegue::OpenBasketballGame},
                                         {"OpenShopItem", BHSegue::OpenShopItem},
                                         {"OpenBasement", BHSegue::OpenBasement},
                                         {"PrivacyPolicy", BHSegue::PrivacyPolicy},
                                         {"OpenSkatersGame", BHSegue::OpenSkatersGame},
                                         {"ClientSegue", BHSegue::ClientSegue},
                                         {"clientsegue", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(fromRaw<BHSegue>(c.identifier), c.segue) << c.identifier;
  }
}
