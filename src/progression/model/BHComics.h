#pragma once
// The story comics as Config.plist "comics" describes them: per comic its layout type, an optional music
// track and its steps; per step the images (half-steps) that enter one after another, a sound, and on the
// last step the text of what the event cost the player. The code knows only the names and the format; the
// content is data. The catalogue is built once, on first use, and only read afterwards (main thread).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BHSound.h"
#include "catalogue/CatalogueEnum.h"
#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/core/Value.h"
#include "progression/BHComicsName.h"

// Simple comics show a step's images in columns sliding in from the sides; complex ones as panels of a
// horizontal strip that scrolls.
enum class BHComicsType : uint8_t { Simple, Complex };

std::string_view rawValue(BHComicsType type);  // "simple", "complex"
template <>
std::optional<BHComicsType> fromRaw<BHComicsType>(std::string_view raw);

struct BHHalfStep {
  std::string imageName;
  // Played as the image slides in (simple comics); none for a name that is no sound.
  std::optional<BHSound> sound;
};

struct BHComicsStep {
  std::vector<BHHalfStep> halfSteps;
  // Played when the step begins; None (silent) when the configuration names none, nothing for an unknown name.
  std::optional<BHSound> sound;
  // The key in the strings table "config" of a text with one integer placeholder ("%1$d"); read on the last
  // step only.
  std::optional<std::string> valueText;
  plat::Color valueTextColor = plat::Color::white();
};

class BHComics {
 public:
  using Catalogue = std::map<BHComicsName, std::shared_ptr<const BHComics>>;

  // The comics of Config.plist, built on first use.
  static const Catalogue& catalogue();
  // The comic of that name in the catalogue, or none.
  static std::shared_ptr<const BHComics> named(BHComicsName name);
  // The catalogue of a "comics" dictionary. A key that names no comic is filed under None, which nothing
  // shows; a comic that cannot be built (see make) is left out and logged.
  static Catalogue makeCatalogue(const plat::Value::Dict& comics);
  // One comic of its dictionary. Absent keys and values of another type fall back to their defaults, except
  // that every half-step must be a dictionary naming its "image", and every step a dictionary: otherwise the
  // comic is refused with an error (domain "comics") saying where.
  static plat::Result<std::shared_ptr<const BHComics>> make(BHComicsName name, const plat::Value::Dict& entry);
  // Forgets the catalogue; the next use builds it again (tests).
  static void resetCatalogue();

  // The title of the button that leaves the step: the text "comics_<name>_<step>_button" of the strings table.
  std::string nextButtonTitle(size_t step) const;

  BHComicsName name = BHComicsName::None;
  BHComicsType type = BHComicsType::Simple;
  // The track played once while the comic is open: None when the configuration names none, nothing for an
  // unknown name. Any value, None included, counts as music being set.
  std::optional<BHSound> music;
  std::vector<BHComicsStep> steps;
};
