// Replies of the backend: the first byte picks the request kind, the second whether the rest arrives as the wire
// body itself (base64 of the sealed text) or as the text the backend sealed; the rest is that body or text. Every
// reply ends in at most one completion, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backend/BHNetwork.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Backend.h"
#include "platform/net/Http.h"
#include "support/GameSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz_support::GameSandbox sandbox;
  plat::Settings::shared().set("backend.baseUrl", "https://backend.test");
  const auto& kinds = allCases<BHNetworkRequest>();
  const BHNetworkRequest kind = kinds[data[0] % kinds.size()];
  std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string body = data[1] % 2 == 0 ? rest : plat::BackendSettings::current().cipher.seal(rest).valueOr("");
  auto network = std::make_shared<plat::ScriptedTransport>();
  plat::HttpClient::installShared(std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{}, network));
  network->respond("https://backend.test/", plat::HttpResponse{.status = 200, .body = std::move(body)});
  int completions = 0;
  BHNetwork::send(
      kind, "fuzz-game", "{}", [&](const BHNetwork::Reply&) { ++completions; },
      [&](const BHNetwork::FailureInfo&, const std::shared_ptr<plat::HttpTask>&) { ++completions; });
  plat::RunLoop::main().drain();
  if (completions != 1) std::abort();
  return 0;
}
