#include "hud/BHDashboardViewController.h"

void BHDashboardViewController::flyItems(plat::ImagePtr, plat::View&, int64_t, int64_t, uint8_t, double,
                                         const std::array<plat::Point, 4>&) {}
