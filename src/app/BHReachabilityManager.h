#pragma once
// Whether a network path is available, kept up to date by a path monitor from start() on. The backend client
// reads it to word a failed connection ("bad_connection_message" only while no path is available).
#include <atomic>
#include <memory>

class BHReachabilityManagerProtocol {
 public:
  virtual ~BHReachabilityManagerProtocol() = default;
  virtual bool isInternetAvailable() const = 0;
  virtual void start() = 0;
};

class BHReachabilityManager : public BHReachabilityManagerProtocol {
 public:
  // Made on first use, alive for the process (tests: resetShared).
  static BHReachabilityManagerProtocol& shared();
  static void resetShared();

  // False until the monitor's first delivery (right after start), then whether the path is satisfied. Written
  // on the monitor's queue, read anywhere.
  bool isInternetAvailable() const override { return available_->load(); }
  // Starts a monitor on the queue "NetworkMonitor"; it lives on by itself. Called once, at launch.
  void start() override;

 private:
  // Shared with the monitor's handler, so a delivery after resetShared writes nothing that is gone.
  std::shared_ptr<std::atomic<bool>> available_ = std::make_shared<std::atomic<bool>>(false);
};
