// Property lists, XML and binary: resource files and every value of the saved game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed = plat::plist::parse({data, size});
  if (!parsed) return 0;
  // The store keeps values in the binary form: whatever was read must come back the same through it (compared
  // as bytes, since NaN never equals itself).
  const plat::Bytes binary = plat::plist::toBinary(parsed.value());
  auto again = plat::plist::parse(binary);
  if (!again || plat::plist::toBinary(again.value()) != binary) std::abort();
  (void)plat::plist::toXml(parsed.value());
  return 0;
}
