#include "catalogue/JukeboxSound.h"

#include <array>

namespace {

struct JukeboxSoundRow {
  JukeboxSound value;
  std::string_view raw;
};

constexpr std::array<JukeboxSoundRow, 5> kJukeboxSoundRows{{
    {JukeboxSound::dubstep, "jukebox_dubstep"},
    {JukeboxSound::rushmode, "jukebox_rushmode"},
    {JukeboxSound::trance, "jukebox_trance"},
    {JukeboxSound::sanityInsanity, "jukebox_sanity_insanity"},
    {JukeboxSound::helloJello, "jukebox_hello_jello"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kJukeboxSoundRows));

std::optional<int> only(BHEdible edible, BHEdible wanted, int multiplier) {
  if (edible != wanted) return std::nullopt;
  return multiplier;
}

}  // namespace

std::string_view rawValue(JukeboxSound track) { return kJukeboxSoundRows[static_cast<size_t>(track)].raw; }

template <>
std::optional<JukeboxSound> fromRaw<JukeboxSound>(std::string_view raw) {
  return catalogue_detail::findByRaw(kJukeboxSoundRows, raw);
}

template <>
const std::vector<JukeboxSound>& allCases<JukeboxSound>() {
  static const std::vector<JukeboxSound> all = catalogue_detail::valuesOf(kJukeboxSoundRows);
  return all;
}

std::optional<int> xpMultiplier(JukeboxContext context, BHEdible edible, JukeboxSound track) {
  const bool sale = context == JukeboxContext::Sale;
  switch (track) {
    case JukeboxSound::dubstep: return sale ? std::optional<int>(3) : std::nullopt;
    case JukeboxSound::rushmode: return sale ? only(edible, BHEdible::alienblunt, 6) : std::nullopt;
    case JukeboxSound::trance: return sale ? std::nullopt : std::optional<int>(3);
    case JukeboxSound::sanityInsanity: return 2;
    case JukeboxSound::helloJello: return only(edible, BHEdible::jelloshot, 5);
  }
  return std::nullopt;
}
