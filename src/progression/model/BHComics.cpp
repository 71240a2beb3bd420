#include "progression/BHComics.h"

#include "catalogue/BHConfig.h"
#include "common/Helpers.h"
#include "common/HexColor.h"
#include "common/Shared.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"

namespace {

constexpr char kDefaultColor[] = "#ffffff";

std::optional<BHComics::Catalogue>& cachedCatalogue() {
  static std::optional<BHComics::Catalogue> catalogue;
  return catalogue;
}

plat::Error comicsError(BHComicsName name, std::string what) {
  return plat::Error{"comics", 0, "comic \"" + std::string(rawValue(name)) + "\": " + std::move(what)};
}

// An absent name, or a value that is not text, reads as the empty name: the silent None.
std::optional<BHSound> soundOrNone(const plat::Value::Dict& dict, std::string_view key) {
  const std::string* text = textEntry(dict, key);
  return fromRaw<BHSound>(text ? *text : std::string());
}

const plat::Value::Array* arrayEntry(const plat::Value::Dict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second.getIf<plat::Value::Array>();
}

}  // namespace

std::string_view rawValue(BHComicsType type) { return type == BHComicsType::Complex ? "complex" : "simple"; }

template <>
std::optional<BHComicsType> fromRaw<BHComicsType>(std::string_view raw) {
  if (raw == "simple") return BHComicsType::Simple;
  if (raw == "complex") return BHComicsType::Complex;
  return std::nullopt;
}

plat::Result<std::shared_ptr<const BHComics>> BHComics::make(BHComicsName name, const plat::Value::Dict& entry) {
  auto comic = std::make_shared<BHComics>();
  comic->name = name;
  const std::string* type = textEntry(entry, "type");
  comic->type = type && *type == "complex" ? BHComicsType::Complex : BHComicsType::Simple;
  comic->music = soundOrNone(entry, "music");
  if (const auto* steps = arrayEntry(entry, "steps")) {
    for (size_t i = 0; i < steps->size(); ++i) {
      const auto* stepDict = (*steps)[i].getIf<plat::Value::Dict>();
      if (!stepDict) return comicsError(name, "step " + std::to_string(i) + " is not a dictionary");
      BHComicsStep step;
      if (const auto* halfSteps = arrayEntry(*stepDict, "halfsteps")) {
        for (size_t j = 0; j < halfSteps->size(); ++j) {
          const auto* half = (*halfSteps)[j].getIf<plat::Value::Dict>();
          const std::string* image = half ? textEntry(*half, "image") : nullptr;
          if (!image) {
            return comicsError(name,
                               "half-step " + std::to_string(j) + " of step " + std::to_string(i) + " names no image");
          }
          const std::string* sound = textEntry(*half, "sound");
          step.halfSteps.push_back({*image, sound ? fromRaw<BHSound>(*sound) : std::nullopt});
        }
      }
      step.sound = soundOrNone(*stepDict, "sound");
      if (const std::string* text = textEntry(*stepDict, "value_text")) step.valueText = *text;
      const std::string* color = textEntry(*stepDict, "value_text_color");
      step.valueTextColor = colorFromHexString(color ? *color : kDefaultColor);
      comic->steps.push_back(std::move(step));
    }
  }
  return std::shared_ptr<const BHComics>(std::move(comic));
}

BHComics::Catalogue BHComics::makeCatalogue(const plat::Value::Dict& comics) {
  Catalogue catalogue;
  for (const auto& [key, value] : comics) {
    const BHComicsName name = fromRaw<BHComicsName>(key).value_or(BHComicsName::None);
    const auto* entry = value.getIf<plat::Value::Dict>();
    if (!entry) {
      plat::logWarning("comics: the entry \"" + key + "\" is not a dictionary; left out");
      continue;
    }
    auto comic = make(name, *entry);
    if (!comic) {
      plat::logWarning("comics: " + comic.error().message + "; left out");
      continue;
    }
    catalogue.insert_or_assign(name, comic.value());
  }
  return catalogue;
}

const BHComics::Catalogue& BHComics::catalogue() {
  auto& cached = cachedCatalogue();
  if (!cached) cached = makeCatalogue(BHConfig::dictionaryFor("comics"));
  return *cached;
}

std::shared_ptr<const BHComics> BHComics::named(BHComicsName name) {
  const auto& all = catalogue();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second;
}

void BHComics::resetCatalogue() { cachedCatalogue().reset(); }

std::string BHComics::nextButtonTitle(size_t step) const {
  return plat::Localizer::shared().text("comics_" + std::string(rawValue(name)) + "_" + std::to_string(step) +
                                        "_button");
}

namespace {
[[maybe_unused]] const bool catalogueResetsWithTheGame = game::testing::addReset(&BHComics::resetCatalogue);
}  // namespace
