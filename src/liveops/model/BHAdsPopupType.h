#pragma once
// The promotional campaigns the promo pop-up can show. The raw value names the campaign in analytics.
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"

enum class BHAdsPopupType : uint8_t {
  rateUs,
};

std::string_view rawValue(BHAdsPopupType type);
template <>
std::optional<BHAdsPopupType> fromRaw<BHAdsPopupType>(std::string_view raw);
template <>
const std::vector<BHAdsPopupType>& allCases<BHAdsPopupType>();

// What accepting the campaign does once its pop-up has gone: rate-us asks the system for a review.
void performAction(BHAdsPopupType type);
