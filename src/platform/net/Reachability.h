#pragma once
// Network path monitoring: whether a network path is usable. A monitor delivers the current path right after
// start and then every change, on its own serial queue, until cancelled. A started monitor
// keeps itself alive, as the platform's does, so its owner need not store it.
//
// The current status is read from the machine's interfaces (one that is up, running and not loopback makes the
// path satisfied), unless the setting net.reachability ("satisfied" | "unsatisfied" | "requiresConnection")
// forces it. The desktop does not watch the interfaces: PathMonitor::changed() tells every live monitor that
// the path changed (the host, tests), and each reads the status again.
// Journal channel "net": "pathMonitor" ("start") and "path" (status) per delivery.
#include <functional>
#include <memory>
#include <string>

namespace plat {

enum class PathStatus { Satisfied, Unsatisfied, RequiresConnection };

class PathMonitor : public std::enable_shared_from_this<PathMonitor> {
 public:
  using Handler = std::function<void(PathStatus)>;
  static std::shared_ptr<PathMonitor> make();
  ~PathMonitor();

  // The handler runs on a serial queue of that label. A second start only records.
  void start(std::string queueLabel, Handler handler);
  void cancel();

  // The status now, worked out as described above.
  static PathStatus currentStatus();
  // Every started monitor delivers the status again.
  static void changed();

  struct Impl;

 private:
  PathMonitor();
  void deliver();
  std::unique_ptr<Impl> impl_;
};

namespace net::detail {
// Cancels every started monitor (plat::testing::reset()).
void resetPathMonitors();
}  // namespace net::detail

}  // namespace plat
