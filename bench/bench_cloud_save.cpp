// The cloud save's upload body made from a full profile: every entry written, the list made into JSON text,
// sealed with the body cipher and coded as base64, as the save manager does every time it uploads, against the
// floor of sealing and coding as many bytes of ready text.
#include <benchmark/benchmark.h>
#include "BenchSupport.h"

#include <string>

#include "backend/BHNetwork.h"
#include "backend/BHSerializer.h"
#include "devices/BHRack.h"
#include "platform/core/Text.h"
#include "platform/host/Headless.h"
#include "profile/BHProfile.h"
#include "profile/containers/BHRacksContainer.h"

namespace {

struct Scene {
  plat::HeadlessApp app;
  std::shared_ptr<BHProfile> user = BHProfile::user();

  // A player deep in the game: every room's pots, devices and racks, a full stock.
  Scene() {
    user->setLevel(*fromRaw<BHLevel>(40));
    for (auto item : allItems<BHItem>()) user->addItem(item);
    for (auto strain : allTypes<BHWeedType>()) user->addStock(std::string(rawValue(strain)), 12);
    for (auto ingredient : savedIngredients()) user->addStock(stockKey(ingredient), 30);
    for (auto vinyl : allVinyls()) user->addStock(std::string(rawValue(vinyl)), 1);
    for (int more = 0; more < 2; ++more) {
      user->racksContainer->racks.back()->minersCount = 3;
      user->addRackIfLastFull();
    }
  }
};

Scene& scene() {
  static Scene made;
  return made;
}

std::string sealed(const std::string& text) {
  auto bytes = BHNetwork::crypt(plat::BytesView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), false);
  return plat::text::base64(bytes.value());
}

void BM_UploadBody(benchmark::State& state) {
  Scene& s = scene();
  const std::string ready = BHSerializer::jsonText(BHSerializer::serialize(*s.user));
  std::string body;
  bench_support::alternate(
      state, [&] { body = sealed(BHSerializer::jsonText(BHSerializer::serialize(*s.user))); },
      [&] { body = sealed(ready); });
  benchmark::DoNotOptimize(body.size());
  state.counters["entries"] = static_cast<double>(BHSerializer::serialize(*s.user).size());
  state.counters["bytes"] = static_cast<double>(ready.size());
}
BENCHMARK(BM_UploadBody)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::runWithRatios(argc, argv,
                                      {{"upload body from the profile / sealing as many bytes", "BM_UploadBody"}});
}
