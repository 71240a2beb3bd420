#include "ui/BHShopTarget.h"

#include "common/Shared.h"

BHShopTarget& BHShopTarget::shared() {
  return game::Shared<BHShopTarget>::get([] { return new BHShopTarget(); });
}
