#include "progression/BHComicsName.h"

#include <array>

namespace {

struct Row {
  BHComicsName value;
  std::string_view raw;
};

constexpr std::array kRows{
    Row{BHComicsName::None, ""},
    Row{BHComicsName::Bandits, "bandits"},
    Row{BHComicsName::BanditsWeed, "bandits_weed"},
    Row{BHComicsName::Police, "police"},
    Row{BHComicsName::Dae, "dae"},
    Row{BHComicsName::Portal, "portal"},
    Row{BHComicsName::OpenRoom, "open_room"},
    Row{BHComicsName::Intro, "intro"},
    Row{BHComicsName::OpenBackyard, "open_backyard"},
    Row{BHComicsName::rvPolice, "rv_police"},
    Row{BHComicsName::openRV, "open_rv"},
    Row{BHComicsName::AlienBanditsAlienWeed, "alien_bandits_alien_weed"},
    Row{BHComicsName::aliencop, "alien_cop"},
    Row{BHComicsName::spaceship, "spaceship"},
    Row{BHComicsName::basement, "open_basement"},
};
static_assert(catalogue_detail::rowsInCaseOrder(kRows));

}  // namespace

std::string_view rawValue(BHComicsName name) { return kRows[static_cast<size_t>(name)].raw; }

template <>
std::optional<BHComicsName> fromRaw<BHComicsName>(std::string_view raw) {
  return catalogue_detail::findByRaw(kRows, raw);
}

template <>
const std::vector<BHComicsName>& allCases<BHComicsName>() {
  static const auto cases = catalogue_detail::valuesOf(kRows);
  return cases;
}
