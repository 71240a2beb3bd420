#include "progression/BHComicsName.h"

#include <array>

namespace {

struct ComicsNameRow {
  BHComicsName value;
  std::string_view raw;
};

constexpr std::array kComicsNameRows{
    ComicsNameRow{BHComicsName::None, ""},
    ComicsNameRow{BHComicsName::Bandits, "bandits"},
    ComicsNameRow{BHComicsName::BanditsWeed, "bandits_weed"},
    ComicsNameRow{BHComicsName::Police, "police"},
    ComicsNameRow{BHComicsName::Dae, "dae"},
    ComicsNameRow{BHComicsName::Portal, "portal"},
    ComicsNameRow{BHComicsName::OpenRoom, "open_room"},
    ComicsNameRow{BHComicsName::Intro, "intro"},
    ComicsNameRow{BHComicsName::OpenBackyard, "open_backyard"},
    ComicsNameRow{BHComicsName::rvPolice, "rv_police"},
    ComicsNameRow{BHComicsName::openRV, "open_rv"},
    ComicsNameRow{BHComicsName::AlienBanditsAlienWeed, "alien_bandits_alien_weed"},
    ComicsNameRow{BHComicsName::aliencop, "alien_cop"},
    ComicsNameRow{BHComicsName::spaceship, "spaceship"},
    ComicsNameRow{BHComicsName::basement, "open_basement"},
};
static_assert(catalogue_detail::rowsInCaseOrder(kComicsNameRows));

}  // namespace

std::string_view rawValue(BHComicsName name) { return kComicsNameRows[static_cast<size_t>(name)].raw; }

template <>
std::optional<BHComicsName> fromRaw<BHComicsName>(std::string_view raw) {
  return catalogue_detail::findByRaw(kComicsNameRows, raw);
}

template <>
const std::vector<BHComicsName>& allCases<BHComicsName>() {
  static const auto cases = catalogue_detail::valuesOf(kComicsNameRows);
  return cases;
}
