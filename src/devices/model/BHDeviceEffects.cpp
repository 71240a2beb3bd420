#include "devices/BHDeviceEffects.h"

plat::PassthroughSubject<BHDeviceEffect>& deviceEffects() {
  static auto& subject = *new plat::PassthroughSubject<BHDeviceEffect>();
  return subject;
}
