#pragma once
// Crash reporting: the user the reports belong to, breadcrumb events, and a last line when the process dies
// through std::terminate (an uncaught exception). Lines go to <data>/crash.jsonl at once, not through a
// queue, so the last ones before a crash are kept:
//   {"time": ..., "event": name, "userId": ..., "params": {...}}
// and on termination {"time": ..., "event": "terminate", "userId": ..., "reason": what() or "unknown"}.
// Journal channel "crash": "configure", "setUserId", and each logged event under its own name.
#include <string>

#include "platform/core/Value.h"

namespace plat {

class CrashReporter {
 public:
  static CrashReporter& shared();

  // Installs the terminate handler (once per process; it then calls the handler that was there before).
  void configure();
  bool isConfigured() const;
  void setUserId(std::string userId);
  void log(std::string event, Value::Dict params = {});

 private:
  CrashReporter() = default;
};

}  // namespace plat
