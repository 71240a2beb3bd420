#pragma once
// The network a test scripts: the shared HTTP client over a fresh scripted transport, and replies that carry a
// picture.
#include <memory>
#include <string>

#include "platform/core/Settings.h"
#include "platform/draw/Image.h"
#include "platform/net/Http.h"

namespace testing_support {

inline std::shared_ptr<plat::ScriptedTransport> scriptNetwork() {
  auto transport = std::make_shared<plat::ScriptedTransport>();
  plat::HttpClient::installShared(std::make_shared<plat::HttpClient>(plat::HttpClient::Settings{}, transport));
  return transport;
}

// The scripted network as the game's backend at that https address (setting "backend.baseUrl").
inline std::shared_ptr<plat::ScriptedTransport> scriptBackend(const std::string& baseUrl) {
  plat::Settings::shared().set("backend.baseUrl", baseUrl);
  return scriptNetwork();
}

// A 200 reply whose body is a PNG picture of that size in pixels.
inline plat::HttpResponse pictureReply(int width = 8, int height = 6) {
  const auto png = plat::Image::solid({0.2, 0.6, 0.3}, {double(width), double(height)})->png();
  return {.status = 200, .body = std::string(png.begin(), png.end())};
}

}  // namespace testing_support
