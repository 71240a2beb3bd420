#include "profile/containers/BHGiftsContainer.h"

void BHProfile::loadGiftsContainer() {}
