#pragma once
// The game's static configuration (Config.plist) and the constants of its interface: version strings, the
// colour palette, fixed fonts and the paragraph style, the named typefaces with their font cache, the screen
// scale factors, and the short duration texts of timers. Every static is built on first use and then only
// read (the font cache only grows). Used from the main thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace plat {
struct Color;
class Font;
struct ParagraphStyle;
}  // namespace plat

class BHConfig {
 public:
  // The top-level dictionary of Config.plist, read once. A missing, unreadable or non-dictionary file gives
  // an empty dictionary (logged).
  static const plat::Value::Dict& config();
  // A top-level entry that must be a dictionary ("tasks"); absent or another type: empty.
  static plat::Value::Dict dictionaryFor(std::string_view key, const plat::Value::Dict& in = config());
  // Reads Config.plist from the main bundle now, without caching (config() keeps the first answer).
  static plat::Value::Dict loadConfig();

  struct Versions {
    std::string appVersion;   // "CFBundleShortVersionString", else "2.0.0"
    std::string buildNumber;  // "CFBundleVersion", else "0"
    std::string versionText;  // "v" + appVersion + "." + buildNumber
    std::string userAgent;    // "BH2 iOS " + versionText
  };
  // From the main bundle's information dictionary now, without caching; a missing or non-text entry gives
  // its default.
  static Versions readVersions();
  static const std::string& appVersion();
  static const std::string& buildNumber();
  static const std::string& versionText();
  static const std::string& userAgent();

  // The palette (opaque).
  static const plat::Color& white();
  static const plat::Color& textBlue();
  static const plat::Color& shopTextBlue();
  static const plat::Color& warningRed();
  static const plat::Color& energyBlue();
  static const plat::Color& xpGreen();
  static const plat::Color& cashYellow();
  static const plat::Color& weedGreen();
  static const plat::Color& hashOrange();
  static const plat::Color& alienWeedPink();
  static const plat::Color& darkRed();
  static const plat::Color& grey();
  static const plat::Color& coinsOrange();
  static const plat::Color& darkBrown();
  static const plat::Color& brown();
  static const plat::Color& greyBrown();
  static const plat::Color& deepBrown();

  // Fixed fonts. A typeface the installation lacks falls back to the system font of that size (logged once
  // by the font registry) rather than stopping the game.
  static const plat::Font& boldFont15();
  static const plat::Font& blackFont18();
  static const plat::Font& blackFont20();
  static const plat::Font& blackFont15();
  static const plat::Font& blackFont12();
  static const plat::Font& blackFont10();
  static const plat::Font& xenoTribalFont20();
  static const plat::Font& alienGantzFont20();
  static const plat::Font& paclFont15();
  static const plat::Font& hometownHeroFont20();

  // Centred, line-height multiple 0.8, word wrapping: the bank offer buttons and drawn buttons.
  static const plat::ParagraphStyle& paragraphStyle();
};

// The game's typefaces; the raw value is the font name.
enum class BHFont : uint8_t {
  DinProBold,
  DinProBlack,
  DinProMedium,
  DinProLight,
  DinProRegular,
  XenoTribal,
  AlienGantz,
  PACL,
  HometownHero,
  Crayon,
};

std::string_view rawValue(BHFont font);
template <>
std::optional<BHFont> fromRaw<BHFont>(std::string_view raw);
template <>
const std::vector<BHFont>& allCases<BHFont>();

// The typeface at that point size, made once per (font, size) and then served from fontCache(); the system
// font of that size when the typeface is not installed.
const plat::Font& font(BHFont typeface, double size);
const std::map<BHFont, std::map<double, plat::Font>>& fontCache();

// The factors screens multiply their layout sizes by. The screen behind them is a setting: "screen.width"
// and "screen.height" in points (default 375 x 667) and "screen.idiom", "phone" or "pad" (default "phone").
struct BHUIConfig {
  enum class Idiom { Phone, Pad };
  struct Screen {
    double width = 375, height = 667;
    Idiom idiom = Idiom::Phone;
  };
  struct Factors {
    double widthScale, heightScale, iPadFactor;
  };

  // Phone: width / 320; height / 480, except exactly 812 (681/480) and above 812 (751/480). Other devices:
  // both 1. iPadFactor: 1.2 on a tablet, else 1.0.
  static Factors factorsFor(const Screen& screen);
  // From the settings now; an unusable size or idiom is logged and its default taken.
  static Screen screenFromSettings();

  // Built once, from the settings at first use.
  static double widthScale();
  static double heightScale();
  static double iPadFactor();
  static const plat::Color& glowColor();
};

// Timer texts. durationText: from 60 s "N min" (rounded, halves up), below it "N sec" (truncated).
// longDurationText: above a day "Dd Hh" (hours rounded up, at most 23), above an hour "Hh Mm" (minutes rounded
// up, at most 59), above a minute "N min", else "N sec". Units come from the strings table "config".
std::string durationText(double seconds);
// The rest of a cooldown of `seconds` begun at `usedAt`, raised to a multiple of 10 s, as durationText; a date
// in the future (the clock was set back) counts as now, so the whole cooldown remains.
std::string cooldownText(plat::Date usedAt, double seconds);
std::string longDurationText(double seconds);
