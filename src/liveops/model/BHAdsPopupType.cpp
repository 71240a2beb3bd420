#include "liveops/BHAdsPopupType.h"

#include <array>

#include "platform/services/System.h"

namespace {

struct PopupRow {
  BHAdsPopupType value;
  std::string_view raw;
};

constexpr std::array<PopupRow, 1> kPopups{{
    {BHAdsPopupType::rateUs, "rateUs"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kPopups));

}  // namespace

std::string_view rawValue(BHAdsPopupType type) { return kPopups[static_cast<size_t>(type)].raw; }

template <>
std::optional<BHAdsPopupType> fromRaw<BHAdsPopupType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kPopups, raw);
}

template <>
const std::vector<BHAdsPopupType>& allCases<BHAdsPopupType>() {
  static const auto cases = catalogue_detail::valuesOf(kPopups);
  return cases;
}

void performAction(BHAdsPopupType type) {
  switch (type) {
    case BHAdsPopupType::rateUs: plat::ReviewPrompt::request(); break;
  }
}
