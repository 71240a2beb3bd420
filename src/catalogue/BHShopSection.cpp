#include "catalogue/BHShopSection.h"

#include <array>

namespace {

struct SectionRow {
  BHShopSection value;
  std::string_view raw;
};

using S = BHShopSection;
constexpr std::array<SectionRow, 24> kSections{{
    {S::Watering, "watering"},
    {S::Seeds, "seeds"},
    {S::BackyardSeeds, "backyard_seeds"},
    {S::BasementSeeds, "basement_seeds"},
    {S::Pots, "pots"},
    {S::Alien, "alien"},
    {S::AlienSeeds, "alien_seeds"},
    {S::AlienFertilizers, "alien_fertilizers"},
    {S::Vinyl, "vinyl"},
    {S::Fertilizers, "fertilizers"},
    {S::Boosters, "boosters"},
    {S::Ingredients, "ingredients"},
    {S::Jukebox, "jukebox"},
    {S::Customizes, "customizes"},
    {S::WallpapersCustomizes, "wallpapers_customizes"},
    {S::StandsCustomizes, "stands_customizes"},
    {S::SpeakersCustomizes, "speakers_customizes"},
    {S::LockerCustomizes, "locker_customizes"},
    {S::BackyardCustomizes, "backyard_customizes"},
    {S::SpacebarCustomizes, "spacebar_customizes"},
    {S::CommonCustomizes, "common_customizes"},
    {S::BasketballCustomizes, "basketball_customizes"},
    {S::BasementCustomizes, "basement_customizes"},
    {S::SkatersCustomizes, "skaters_customizes"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kSections));

}  // namespace

std::string_view rawValue(BHShopSection section) { return kSections[static_cast<size_t>(section)].raw; }

template <>
std::optional<BHShopSection> fromRaw<BHShopSection>(std::string_view raw) {
  return catalogue_detail::findByRaw(kSections, raw);
}

template <>
const std::vector<BHShopSection>& allCases<BHShopSection>() {
  static const std::vector<BHShopSection> all = catalogue_detail::valuesOf(kSections);
  return all;
}
