#pragma once
// Install attribution: where this installation came from. A desktop install has no ad campaign behind it, so
// the conversion data is "Organic" unless settings say otherwise.
//
// Settings (section services.attribution):
//   conversion  a JSON object as text: the conversion data to deliver ({"af_status":"Non-organic",...});
//               default {"af_status":"Organic"}
//   error       when set, the conversion request fails with this message instead
// The conversion data is delivered once per process, on the main turn after the first start() that follows
// configure().
// Journal channel "attribution": "configure" (app id only, never the developer key), "start", "conversion",
// "conversionFailed", and each logged event under its own name with its values.
#include <functional>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Value.h"

namespace plat {

class AttributionService {
 public:
  static AttributionService& shared();

  void configure(std::string devKey, std::string appId);
  // Called at every activation; repeated starts only record.
  void start();
  void logEvent(std::string name, Value::Dict values = {});
  void onConversion(std::function<void(const Value::Dict&)> ok, std::function<void(const Error&)> failed);

 private:
  AttributionService() = default;
};

}  // namespace plat
