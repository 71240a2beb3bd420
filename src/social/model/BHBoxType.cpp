#include "social/BHBoxType.h"

#include "catalogue/Holiday.h"

namespace {

constexpr int kPapers = 5;

bool christmas() { return Holiday::isActive(HolidayKind::christmas); }

std::string seasonal(std::string name) { return christmas() ? name + "_christmas" : name; }

}  // namespace

int rawValue(BHBoxType type) { return static_cast<int>(type); }

template <>
std::optional<BHBoxType> fromRaw<BHBoxType>(int64_t raw) {
  if (raw < 0 || raw > rawValue(BHBoxType::count)) return std::nullopt;
  return static_cast<BHBoxType>(raw);
}

BHBoxType next(BHBoxType type) { return static_cast<BHBoxType>((rawValue(type) + 1) % kPapers); }

std::string bowImageName(BHBoxType type) { return seasonal("gift_bow_" + std::to_string(rawValue(type))); }

std::string patternImageName(BHBoxType type) { return seasonal("gift_pattern_" + std::to_string(rawValue(type))); }

bool patternTiles(BHBoxType type) { return type != BHBoxType::Rasta && (type != BHBoxType::Flag || christmas()); }

std::string giftBoxPlainImageName(BHBoxType type) { return seasonal("gift_box_" + std::to_string(rawValue(type))); }

std::string giftBoxImageName(BHBoxType type) { return giftBoxPlainImageName(type) + "_selected"; }
