#include "catalogue/BHConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/HexColor.h"
#include "common/Shared.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/core/Settings.h"
#include "platform/core/Strings.h"
#include "platform/draw/Font.h"
#include "platform/draw/Text.h"

namespace {

std::string infoText(std::string_view key, std::string_view fallback) {
  auto value = plat::Bundle::main().info(key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  return text ? *text : std::string(fallback);
}

}  // namespace

// ---- Config.plist ---------------------------------------------------------------------------------------

plat::Value::Dict BHConfig::loadConfig() {
  auto file = plat::Bundle::main().path("Config", "plist");
  if (!file) {
    plat::logError("config: Config.plist is missing; the game runs without its configuration");
    return {};
  }
  auto parsed = plat::plist::readFile(*file);
  if (!parsed) {
    plat::logError("config: " + parsed.error().message + "; the game runs without its configuration");
    return {};
  }
  if (const auto* dict = parsed->getIf<plat::Value::Dict>()) return *dict;
  plat::logError("config: Config.plist is not a dictionary; the game runs without its configuration");
  return {};
}

const plat::Value::Dict& BHConfig::config() {
  static const plat::Value::Dict loaded = loadConfig();
  return loaded;
}

plat::Value::Dict BHConfig::dictionaryFor(std::string_view key, const plat::Value::Dict& in) {
  auto it = in.find(key);
  if (it == in.end()) return {};
  const auto* dict = it->second.getIf<plat::Value::Dict>();
  return dict ? *dict : plat::Value::Dict{};
}

// ---- versions -------------------------------------------------------------------------------------------

BHConfig::Versions BHConfig::readVersions() {
  Versions v;
  v.appVersion = infoText("CFBundleShortVersionString", "2.0.0");
  v.buildNumber = infoText("CFBundleVersion", "0");
  v.versionText = "v" + v.appVersion + "." + v.buildNumber;
  v.userAgent = "BH2 iOS " + v.versionText;
  return v;
}

namespace {
const BHConfig::Versions& versions() {
  static const BHConfig::Versions read = BHConfig::readVersions();
  return read;
}
}  // namespace

const std::string& BHConfig::appVersion() { return versions().appVersion; }
const std::string& BHConfig::buildNumber() { return versions().buildNumber; }
const std::string& BHConfig::versionText() { return versions().versionText; }
const std::string& BHConfig::userAgent() { return versions().userAgent; }

// ---- palette --------------------------------------------------------------------------------------------

#define BH_HEX_COLOR(name, hex)                               \
  const plat::Color& BHConfig::name() {                       \
    static const plat::Color color = colorFromHexString(hex); \
    return color;                                             \
  }

const plat::Color& BHConfig::white() {
  static const plat::Color color = plat::Color::white();
  return color;
}
BH_HEX_COLOR(textBlue, "A3B8D3")
BH_HEX_COLOR(shopTextBlue, "a3b8d3")
BH_HEX_COLOR(warningRed, "e06e6e")
BH_HEX_COLOR(energyBlue, "3DC6FF")
BH_HEX_COLOR(xpGreen, "ccffbf")
BH_HEX_COLOR(cashYellow, "FFF580")
BH_HEX_COLOR(weedGreen, "3affce")
BH_HEX_COLOR(hashOrange, "fd7a08")
BH_HEX_COLOR(alienWeedPink, "FF99FF")
BH_HEX_COLOR(darkRed, "B80711")
BH_HEX_COLOR(grey, "838487")
BH_HEX_COLOR(coinsOrange, "ff9a2d")
BH_HEX_COLOR(darkBrown, "242121")
BH_HEX_COLOR(brown, "2e2a2a")
BH_HEX_COLOR(greyBrown, "4B4343")
BH_HEX_COLOR(deepBrown, "3C3535")
#undef BH_HEX_COLOR

// ---- fixed fonts and paragraph style --------------------------------------------------------------------

#define BH_FIXED_FONT(name, typeface, size)                           \
  const plat::Font& BHConfig::name() {                                \
    static const plat::Font made = plat::Font::named(typeface, size); \
    return made;                                                      \
  }

BH_FIXED_FONT(boldFont15, "DINPro-Bold", 15)
BH_FIXED_FONT(blackFont18, "DINPro-Black", 18)
BH_FIXED_FONT(blackFont20, "DINPro-Black", 20)
BH_FIXED_FONT(blackFont15, "DINPro-Black", 15)
BH_FIXED_FONT(blackFont12, "DINPro-Black", 12)
BH_FIXED_FONT(blackFont10, "DINPro-Black", 10)
BH_FIXED_FONT(xenoTribalFont20, "XenoTribal BB", 20)
BH_FIXED_FONT(alienGantzFont20, "Alien Gantz", 20)
BH_FIXED_FONT(paclFont15, "PACL", 15)
BH_FIXED_FONT(hometownHeroFont20, "HometownHero LC BB", 20)
#undef BH_FIXED_FONT

const plat::ParagraphStyle& BHConfig::paragraphStyle() {
  static const plat::ParagraphStyle style = [] {
    plat::ParagraphStyle s;
    s.alignment = plat::TextAlignment::Center;
    s.lineHeightMultiple = 0.8;
    s.lineBreak = plat::LineBreak::WordWrap;
    return s;
  }();
  return style;
}

// ---- BHFont ---------------------------------------------------------------------------------------------

namespace {

struct FontRow {
  BHFont value;
  std::string_view raw;
};

constexpr std::array<FontRow, 10> kFonts{{
    {BHFont::DinProBold, "DINPro-Bold"},
    {BHFont::DinProBlack, "DINPro-Black"},
    {BHFont::DinProMedium, "DINPro-Medium"},
    {BHFont::DinProLight, "DINPro-Light"},
    {BHFont::DinProRegular, "DINPro-Regular"},
    {BHFont::XenoTribal, "XenoTribal BB"},
    {BHFont::AlienGantz, "Alien Gantz"},
    {BHFont::PACL, "PACL"},
    {BHFont::HometownHero, "HometownHero LC BB"},
    {BHFont::Crayon, "Crayon Hand Regular"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kFonts));

std::map<BHFont, std::map<double, plat::Font>>& mutableFontCache() {
  static std::map<BHFont, std::map<double, plat::Font>> cache;
  return cache;
}

}  // namespace

std::string_view rawValue(BHFont typeface) { return kFonts[static_cast<size_t>(typeface)].raw; }

template <>
std::optional<BHFont> fromRaw<BHFont>(std::string_view raw) {
  return catalogue_detail::findByRaw(kFonts, raw);
}

template <>
const std::vector<BHFont>& allCases<BHFont>() {
  static const std::vector<BHFont> all = catalogue_detail::valuesOf(kFonts);
  return all;
}

const plat::Font& font(BHFont typeface, double size) {
  auto& sizes = mutableFontCache()[typeface];
  auto it = sizes.find(size);
  if (it == sizes.end()) it = sizes.emplace(size, plat::Font::named(rawValue(typeface), size)).first;
  return it->second;
}

const std::map<BHFont, std::map<double, plat::Font>>& fontCache() { return mutableFontCache(); }

// ---- BHUIConfig -----------------------------------------------------------------------------------------

BHUIConfig::Factors BHUIConfig::factorsFor(const Screen& screen) {
  if (screen.idiom != Idiom::Phone) return {1.0, 1.0, screen.idiom == Idiom::Pad ? 1.2 : 1.0};
  double heightScale = screen.height / 480;
  if (screen.height > 812) {
    heightScale = 751.0 / 480;
  } else if (screen.height == 812) {
    heightScale = 681.0 / 480;
  }
  return {screen.width / 320, heightScale, 1.0};
}

BHUIConfig::Screen BHUIConfig::screenFromSettings() {
  const auto& settings = plat::Settings::shared();
  Screen screen;
  auto length = [&](std::string_view key, double fallback) {
    double value = settings.get<double>(key, fallback);
    if (std::isfinite(value) && value > 0 && value < 100'000) return value;
    plat::logWarning("ui: the setting " + std::string(key) + " is no usable size; " +
                     std::to_string(static_cast<int>(fallback)) + " points are used");
    return fallback;
  };
  screen.width = length("screen.width", screen.width);
  screen.height = length("screen.height", screen.height);
  std::string idiom = settings.get("screen.idiom", "phone");
  if (idiom == "pad") {
    screen.idiom = Idiom::Pad;
  } else if (idiom != "phone") {
    plat::logWarning("ui: the setting screen.idiom is \"phone\" or \"pad\"; a phone is used");
  }
  return screen;
}

namespace {
// Worked out once the screen is known; a test that sets up another screen (a tablet after a phone) starts over.
std::optional<BHUIConfig::Factors>& computedFactors() {
  static std::optional<BHUIConfig::Factors> computed;
  return computed;
}
[[maybe_unused]] const bool factorsResetWithTheGame = game::testing::addReset([] { computedFactors().reset(); });

const BHUIConfig::Factors& factors() {
  auto& computed = computedFactors();
  if (!computed) computed = BHUIConfig::factorsFor(BHUIConfig::screenFromSettings());
  return *computed;
}
}  // namespace

double BHUIConfig::widthScale() { return factors().widthScale; }
double BHUIConfig::heightScale() { return factors().heightScale; }
double BHUIConfig::iPadFactor() { return factors().iPadFactor; }

const plat::Color& BHUIConfig::glowColor() {
  static const plat::Color color = colorFromHexString("fdffd6");
  return color;
}

// ---- durations ------------------------------------------------------------------------------------------

namespace {

// A whole number in plain decimal, without separators.
std::string whole(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return std::string(buffer) == "-0" ? "0" : buffer;
}

std::string unit(std::string_view key, std::string_view fallback) {
  return plat::Localizer::shared().text(key, "config", fallback);
}

std::string minutesText(double seconds) { return whole(std::round(seconds / 60)) + " " + unit("duration_min", "min"); }
std::string secondsText(double seconds) { return whole(std::trunc(seconds)) + " " + unit("duration_sec", "sec"); }

}  // namespace

std::string durationText(double seconds) { return seconds >= 60 ? minutesText(seconds) : secondsText(seconds); }

std::string cooldownText(plat::Date usedAt, double seconds) {
  const plat::Date now = plat::now();
  const double rest = (std::min(usedAt, now) + seconds) - now;
  return durationText(std::ceil(rest / 10) * 10);
}

std::string longDurationText(double seconds) {
  if (!std::isfinite(seconds)) return secondsText(0);
  double wholeSeconds = std::trunc(seconds);
  if (seconds > 86400) {
    double days = std::floor(seconds / 86400);
    double hours = std::min(23.0, std::ceil(std::fmod(wholeSeconds, 86400) / 3600));
    return whole(days) + unit("duration_days_short", "d") + " " + whole(hours) + unit("duration_hours_short", "h");
  }
  if (seconds > 3600) {
    double hours = std::floor(seconds / 3600);
    double minutes = std::min(59.0, std::ceil(std::fmod(wholeSeconds, 3600) / 60));
    return whole(hours) + unit("duration_hours_short", "h") + " " + whole(minutes) +
           unit("duration_minutes_short", "m");
  }
  if (seconds > 60) return minutesText(seconds);
  return secondsText(seconds);
}
