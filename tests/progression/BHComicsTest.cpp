// The comics catalogue: names, the format of Config.plist "comics", and the fall-backs of odd entries.
#include <gtest/gtest.h>

#include "progression/BHComics.h"
#include "support/GameTest.h"

namespace {

using Dict = plat::Value::Dict;
using Array = plat::Value::Array;

TEST(BHComicsName, RawValuesAreExactAndEveryCaseRoundTrips) {
  for (BHComicsName name : allCases<BHComicsName>()) EXPECT_EQ(fromRaw<BHComicsName>(rawValue(name)), name);
  EXPECT_EQ(allCases<BHComicsName>().size(), 15u);
  EXPECT_EQ(fromRaw<BHComicsName>(""), BHComicsName::None);
  EXPECT_EQ(fromRaw<BHComicsName>("open_basement"), BHComicsName::basement);
  EXPECT_EQ(fromRaw<BHComicsName>("alien_cop"), BHComicsName::aliencop);
  EXPECT_EQ(fromRaw<BHComicsName>("Bandits"), std::nullopt);
  EXPECT_EQ(fromRaw<BHComicsName>("basement"), std::nullopt);
}

class ComicsCatalogueTest : public testing_support::GameTest {};

TEST_F(ComicsCatalogueTest, BuildsComicsStepsAndHalfStepsInOrder) {
  const Dict comics{
      {"police", Dict{{"music", "intro_background"},
                      {"steps", Array{Dict{{"halfsteps", Array{Dict{{"image", "p0a"}, {"sound", "door_open"}},
                                                               Dict{{"image", "p0b"}, {"sound", "no_such_sound"}}}},
                                           {"sound", "comics_police_frame2_door"}},
                                      Dict{{"value_text", "comics_police_value"}, {"value_text_color", "#ff8000"}}}}}},
      {"intro", Dict{{"type", "complex"}}},
      {"bandits", Dict{{"type", "Complex"}, {"music", "no_such_track"}}},
  };
  const auto catalogue = BHComics::makeCatalogue(comics);
  ASSERT_EQ(catalogue.size(), 3u);

  const BHComics& police = *catalogue.at(BHComicsName::Police);
  EXPECT_EQ(police.name, BHComicsName::Police);
  EXPECT_EQ(police.type, BHComicsType::Simple);
  EXPECT_EQ(police.music, BHSound::ComicsIntroBackground);
  ASSERT_EQ(police.steps.size(), 2u);
  const BHComicsStep& first = police.steps[0];
  ASSERT_EQ(first.halfSteps.size(), 2u);
  EXPECT_EQ(first.halfSteps[0].imageName, "p0a");
  EXPECT_EQ(first.halfSteps[0].sound, BHSound::DoorOpen);
  EXPECT_EQ(first.halfSteps[1].sound, std::nullopt);  // names no sound: plays nothing
  EXPECT_EQ(first.sound, BHSound::ComicsPoliceDoor);
  EXPECT_EQ(first.valueText, std::nullopt);
  EXPECT_EQ(first.valueTextColor, plat::Color::white());
  // A step without images still counts; without a sound it is the silent None.
  const BHComicsStep& last = police.steps[1];
  EXPECT_TRUE(last.halfSteps.empty());
  EXPECT_EQ(last.sound, BHSound::None);
  EXPECT_EQ(last.valueText, "comics_police_value");
  EXPECT_EQ(last.valueTextColor, (plat::Color{1, 128 / 255.0, 0, 1}));

  const BHComics& intro = *catalogue.at(BHComicsName::Intro);
  EXPECT_EQ(intro.type, BHComicsType::Complex);
  EXPECT_EQ(intro.music, BHSound::None);  // no "music": silent, but set
  EXPECT_TRUE(intro.steps.empty());
  const BHComics& bandits = *catalogue.at(BHComicsName::Bandits);
  EXPECT_EQ(bandits.type, BHComicsType::Simple);  // only the exact "complex" is complex
  EXPECT_EQ(bandits.music, std::nullopt);         // an unknown track: no music at all
}

TEST_F(ComicsCatalogueTest, ColoursReadTheSameWithAnyPrefixOrCase) {
  for (const char* text : {"#1a2B3c", "0x1A2B3C", "1a2b3c", "1A2B3C", "##1A2B3C"}) {
    auto made = BHComics::make(BHComicsName::Dae, Dict{{"steps", Array{Dict{{"value_text_color", text}}}}});
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.value()->steps[0].valueTextColor, (plat::Color{0x1A / 255.0, 0x2B / 255.0, 0x3C / 255.0, 1}))
        << text;
  }
  auto black = BHComics::make(BHComicsName::Dae, Dict{{"steps", Array{Dict{{"value_text_color", "green"}}}}});
  EXPECT_EQ(black.value()->steps[0].valueTextColor, (plat::Color{0, 0, 0, 1}));
}

TEST_F(ComicsCatalogueTest, UnknownKeysFileUnderNoneAndBrokenComicsAreLeftOut) {
  const Dict comics{
      {"Intro", Dict{}},
      {"weird", Dict{}},
      {"dae", "not a dictionary"},
      {"police", Dict{{"steps", Array{Dict{{"halfsteps", Array{Dict{{"sound", "door_open"}}}}}}}}},
      {"portal", Dict{{"steps", Array{"not a step"}}}},
      {"bandits", Dict{{"steps", "not a list"}, {"music", 7}}},
  };
  const auto catalogue = BHComics::makeCatalogue(comics);
  EXPECT_FALSE(catalogue.count(BHComicsName::Intro));
  EXPECT_TRUE(catalogue.count(BHComicsName::None));
  EXPECT_FALSE(catalogue.count(BHComicsName::Dae));
  EXPECT_FALSE(catalogue.count(BHComicsName::Police));  // a half-step without an image
  EXPECT_FALSE(catalogue.count(BHComicsName::Portal));  // a step that is no dictionary
  ASSERT_TRUE(catalogue.count(BHComicsName::Bandits));
  EXPECT_TRUE(catalogue.at(BHComicsName::Bandits)->steps.empty());
  EXPECT_EQ(catalogue.at(BHComicsName::Bandits)->music, BHSound::None);

  auto refused = BHComics::make(BHComicsName::Police, *comics.at("police").getIf<Dict>());
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().domain, "comics");
}

TEST_F(ComicsCatalogueTest, TheGameCatalogueLooksUpByNameAndGivesNothingForAMissingComic) {
  BHComics::resetCatalogue();
  for (BHComicsName name : allCases<BHComicsName>()) {
    if (auto found = BHComics::named(name)) {
      EXPECT_EQ(found->name, name);
    }
  }
  EXPECT_EQ(&BHComics::catalogue(), &BHComics::catalogue());
  BHComics::resetCatalogue();
}

}  // namespace
