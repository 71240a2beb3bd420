#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace plat {

namespace {

std::string_view statusName(PathStatus status) {
  switch (status) {
    case PathStatus::Satisfied: return "satisfied";
    case PathStatus::Unsatisfied: return "unsatisfied";
    case PathStatus::RequiresConnection: return "requiresConnection";
  }
  return "unsatisfied";
}

bool hasUsableInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    found = entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

std::mutex& registryMutex() {
  static auto* m = new std::mutex();
  return *m;
}

std::vector<std::shared_ptr<PathMonitor>>& started() {
  static auto* monitors = new std::vector<std::shared_ptr<PathMonitor>>();
  return *monitors;
}

}  // namespace

// Queues live for the process: a delivery may hold the last reference to its monitor, and a queue must not be
// destroyed from one of its own tasks.
static std::shared_ptr<dispatch::SerialQueue> queueLabelled(const std::string& label) {
  static auto* queues = new std::map<std::string, std::shared_ptr<dispatch::SerialQueue>>();
  std::lock_guard lock(registryMutex());
  auto& queue = (*queues)[label];
  if (!queue) queue = std::make_shared<dispatch::SerialQueue>(label);
  return queue;
}

struct PathMonitor::Impl {
  std::mutex mutex;
  std::shared_ptr<dispatch::SerialQueue> queue;
  Handler handler;
};

void PathMonitor::deliver() {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->queue || !impl_->handler) return;
  // The handler is read when the delivery runs, so a monitor cancelled meanwhile delivers nothing.
  impl_->queue->async([weak = weak_from_this()] {
    auto monitor = weak.lock();
    if (!monitor) return;
    Handler handler;
    {
      std::lock_guard monitorLock(monitor->impl_->mutex);
      handler = monitor->impl_->handler;
    }
    if (!handler) return;
    const PathStatus status = PathMonitor::currentStatus();
    Journal::shared().record("net", "path", {{"status", std::string(statusName(status))}});
    handler(status);
  });
}

PathMonitor::PathMonitor() : impl_(std::make_unique<Impl>()) {}
PathMonitor::~PathMonitor() = default;

std::shared_ptr<PathMonitor> PathMonitor::make() { return std::shared_ptr<PathMonitor>(new PathMonitor()); }

void PathMonitor::start(std::string queueLabel, Handler handler) {
  Journal::shared().record("net", "pathMonitor", {{"action", "start"}, {"queue", queueLabel}});
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->queue) return;
    impl_->queue = queueLabelled(queueLabel);
    impl_->handler = std::move(handler);
  }
  {
    std::lock_guard lock(registryMutex());
    started().push_back(shared_from_this());
  }
  deliver();
}

void PathMonitor::cancel() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->handler = nullptr;
  }
  std::lock_guard lock(registryMutex());
  auto& monitors = started();
  monitors.erase(std::remove(monitors.begin(), monitors.end(), shared_from_this()), monitors.end());
}

PathStatus PathMonitor::currentStatus() {
  const std::string forced = Settings::shared().get("net.reachability", "");
  if (forced == "satisfied") return PathStatus::Satisfied;
  if (forced == "unsatisfied") return PathStatus::Unsatisfied;
  if (forced == "requiresConnection") return PathStatus::RequiresConnection;
  if (!forced.empty()) logWarning("net.reachability: unknown status \"" + forced + "\" ignored");
  return hasUsableInterface() ? PathStatus::Satisfied : PathStatus::Unsatisfied;
}

void PathMonitor::changed() {
  std::vector<std::shared_ptr<PathMonitor>> monitors;
  {
    std::lock_guard lock(registryMutex());
    monitors = started();
  }
  for (const auto& monitor : monitors) monitor->deliver();
}

namespace net::detail {
void resetPathMonitors() {
  std::vector<std::shared_ptr<PathMonitor>> monitors;
  {
    std::lock_guard lock(registryMutex());
    monitors.swap(started());
  }
  for (const auto& monitor : monitors) monitor->cancel();
}
}  // namespace net::detail

}  // namespace plat
