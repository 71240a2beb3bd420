// The loopback test backend, started by hand so that game windows can play against it:
//   test_backend [--minutes N] [--serve /PATH=FILE]... [--facebook TOKEN=ID]... [--apple TOKEN=ID]...
//                [--set backend.bodyKey=...]
// It listens on 127.0.0.1 only, at a port the system picks, prints its address and the file of its certificate
// authority, and stops after N minutes (default 15), when its standard input closes, or on Ctrl+C. --facebook and
// --apple make it know a sign-in: the token a game's login sends and the account identity it stands for.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/draw/Image.h"
#include "support/TestBackend.h"

namespace {

constexpr uintmax_t kMaxServedFile = 8 << 20;

int usage(const std::string& problem) {
  std::cerr << "test_backend: " << problem << "\n"
            << "usage: test_backend [--minutes N] [--serve /PATH=FILE]... [--facebook TOKEN=ID]... "
               "[--apple TOKEN=ID]... [--set backend.bodyKey=K] [--set backend.bodyIv=IV]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 15;
  std::vector<std::pair<std::string, std::filesystem::path>> served;
  std::vector<std::pair<std::string, std::string>> facebook, apple;
  auto& settings = plat::Settings::shared();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--minutes" && hasValue) {
      auto value = plat::text::parseDouble(argv[++i]);
      if (!value || !(*value > 0) || *value > 24 * 60) return usage("--minutes needs a number up to 1440");
      minutes = *value;
    } else if (argument == "--serve" && hasValue) {
      const std::string pair = argv[++i];
      const auto equals = pair.find('=');
      if (!pair.starts_with("/") || equals == std::string::npos) return usage("--serve needs /PATH=FILE");
      served.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else if ((argument == "--facebook" || argument == "--apple") && hasValue) {
      const std::string pair = argv[++i];
      const auto equals = pair.find('=');
      if (equals == 0 || equals == std::string::npos || equals + 1 == pair.size())
        return usage(argument + " needs TOKEN=ID");
      (argument == "--facebook" ? facebook : apple).emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    } else if (argument == "--set" && hasValue) {
      const std::string setting = argv[++i];
      if (!setting.starts_with("backend.body")) return usage("only backend.bodyKey and backend.bodyIv can be set");
      if (auto set = settings.setFromArgument(setting); !set) return usage(set.error().message);
    } else {
      return usage("unknown argument " + argument);
    }
  }

  // Ctrl+C and SIGTERM stop the backend cleanly, by the thread that waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const std::string tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  std::string pattern = (tmp.empty() ? std::string("/tmp") : tmp) + "/budhaven-test-backend-XXXXXX";
  if (!mkdtemp(pattern.data())) return usage("cannot make a temporary folder");
  const std::filesystem::path folder = pattern;

  // Nobody reads back what this one received: it keeps none of it, however long it serves.
  auto started = testing_support::TestBackend::start(
      {.folder = folder, .timeLimit = minutes * 60, .connections = 8, .keptRequests = 0});
  if (!started) {
    std::filesystem::remove_all(folder);
    std::cerr << "test_backend: " << started.error().message << "\n";
    return 1;
  }
  auto& backend = **started;
  const auto picture = plat::Image::solid(plat::Color::rgb255(40, 150, 90), {300, 400}, 2)->png();
  backend.registerFile("/pictures/promo.png", std::string(picture.begin(), picture.end()), "image/png");
  for (const auto& [path, file] : served) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || size > kMaxServedFile || !in) {
      std::cerr << "test_backend: not served (missing, or above 8 MB): " << file << "\n";
      continue;
    }
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    backend.registerFile(path, std::move(body), path.ends_with(".png") ? "image/png" : "application/octet-stream");
  }

  backend.withState([&](auto& state) {
    for (const auto& [token, id] : facebook) state.registerFacebookToken(token, id);
    for (const auto& [token, id] : apple) state.registerAppleToken(token, id);
    return 0;
  });

  const std::string base = backend.baseUrl();
  std::cout << "test backend: " << base << " (127.0.0.1 only; stops in " << minutes
            << " minutes, when standard input closes, or on Ctrl+C)\n"
            << "certificate authority: " << backend.caFile().string() << "\n"
            << "play against it: budhaven --set net.caFile=" << backend.caFile().string()
            << " --set backend.baseUrl=" << base << "\n"
            << "a picture: " << base << "/pictures/promo.png; as the first-launch campaign and a client's promotion, "
            << "put in the data folder's engagements.json:\n"
            << R"({"onGameStart": {"configs": {"settings": {"launchPopUp": {"popUpImage": ")" << base
            << R"(/pictures/promo.png", "campaign": "test", "cooldown": 0}, "appButton": {"appButtonImage": ")" << base
            << R"(/pictures/promo.png", "appButtonText": "Test promotion", "appButtonUrl": ")" << base
            << R"(/", "appButtonCampaignID": 1, "appButtonFreq": 100}}}}})"
            << "\n"
            << std::flush;

  std::thread([&backend] {
    char buffer[256];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    backend.stop();
  }).detach();
  std::thread([&backend, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    backend.stop();
  }).detach();

  backend.waitUntilStopped();
  backend.stop();  // its threads have ended
  std::filesystem::remove_all(folder);
  std::cout << "test backend: stopped" << std::endl;
  // The threads that wait for standard input and signals may still wait: leave without running destructors.
  _exit(0);
}
