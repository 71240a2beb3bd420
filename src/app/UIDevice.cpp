#include "app/UIDevice.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <vector>

namespace {

struct Model {
  std::string_view name;
  std::vector<std::string_view> identifiers;
};

// Consulted in order, first match wins; no identifier occurs twice.
const std::vector<Model>& models() {
  static const std::vector<Model> table = {
      {"iPod touch (5th generation)", {"iPod5,1"}},
      {"iPod touch (6th generation)", {"iPod7,1"}},
      {"iPod touch (7th generation)", {"iPod9,1"}},
      {"iPhone 4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
      {"iPhone 4s", {"iPhone4,1"}},
      {"iPhone 5", {"iPhone5,1", "iPhone5,2"}},
      {"iPhone 5c", {"iPhone5,3", "iPhone5,4"}},
      {"iPhone 5s", {"iPhone6,1", "iPhone6,2"}},
      {"iPhone 6", {"iPhone7,2"}},
      {"iPhone 6 Plus", {"iPhone7,1"}},
      {"iPhone 6s", {"iPhone8,1"}},
      {"iPhone 6s Plus", {"iPhone8,2"}},
      {"iPhone 7", {"iPhone9,1", "iPhone9,3"}},
      {"iPhone 7 Plus", {"iPhone9,2", "iPhone9,4"}},
      {"iPhone SE", {"iPhone8,4"}},
      {"iPhone 8", {"iPhone10,1", "iPhone10,4"}},
      {"iPhone 8 Plus", {"iPhone10,2", "iPhone10,5"}},
      {"iPhone X", {"iPhone10,3", "iPhone10,6"}},
      {"iPhone XS", {"iPhone11,2"}},
      {"iPhone XS Max", {"iPhone11,4", "iPhone11,6"}},
      {"iPhone XR", {"iPhone11,8"}},
      {"iPhone 11", {"iPhone12,1"}},
      {"iPhone 11 Pro", {"iPhone12,3"}},
      {"iPhone 11 Pro Max", {"iPhone12,5"}},
      {"iPad 2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
      {"iPad (3rd generation)", {"iPad3,1", "iPad3,2", "iPad3,3"}},
      {"iPad (4th generation)", {"iPad3,4", "iPad3,5", "iPad3,6"}},
      {"iPad (5th generation)", {"iPad6,11", "iPad6,12"}},
      {"iPad (6th generation)", {"iPad7,5", "iPad7,6"}},
      {"iPad (7th generation)", {"iPad7,11", "iPad7,12"}},
      {"iPad Air", {"iPad4,1", "iPad4,2", "iPad4,3"}},
      {"iPad Air 2", {"iPad5,3", "iPad5,4"}},
      {"iPad Air (3rd generation)", {"iPad11,4", "iPad11,5"}},
      {"iPad mini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
      {"iPad mini 2", {"iPad4,4", "iPad4,5", "iPad4,6"}},
      {"iPad mini 3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
      {"iPad mini 4", {"iPad5,1", "iPad5,2"}},
      {"iPad mini (5th generation)", {"iPad11,1", "iPad11,2"}},
      {"iPad Pro (9.7-inch)", {"iPad6,3", "iPad6,4"}},
      {"iPad Pro (10.5-inch)", {"iPad7,3", "iPad7,4"}},
      {"iPad Pro (11-inch)", {"iPad8,1", "iPad8,2", "iPad8,3", "iPad8,4"}},
      {"iPad Pro (11-inch) (2nd generation)", {"iPad8,9", "iPad8,10"}},
      {"iPad Pro (12.9-inch)", {"iPad6,7", "iPad6,8"}},
      {"iPad Pro (12.9-inch) (2nd generation)", {"iPad7,1", "iPad7,2"}},
      {"iPad Pro (12.9-inch) (3rd generation)", {"iPad8,5", "iPad8,6", "iPad8,7", "iPad8,8"}},
      {"iPad Pro (12.9-inch) (4th generation)", {"iPad8,11", "iPad8,12"}},
      {"Apple TV", {"AppleTV5,3"}},
      {"Apple TV 4K", {"AppleTV6,2"}},
      {"HomePod", {"AudioAccessory1,1"}},
  };
  return table;
}

bool isSimulator(std::string_view identifier) { return identifier == "i386" || identifier == "x86_64"; }

std::string tableName(std::string_view identifier) {
  for (const Model& model : models())
    for (std::string_view known : model.identifiers)
      if (known == identifier) return std::string(model.name);
  return std::string(identifier);
}

std::string machineIdentifier() {
  utsname system{};
  if (uname(&system) != 0) return {};
  return std::string(system.machine);  // up to the first zero byte
}

}  // namespace

namespace UIDevice {

std::string modelName(std::string_view identifier, const std::optional<std::string>& simulatedModel) {
  if (!isSimulator(identifier)) return tableName(identifier);
  // The simulated model is looked up in the table only: an environment that names a simulator again would
  // otherwise never end.
  return "Simulator " + tableName(simulatedModel.value_or("iOS"));
}

const std::string& modelName() {
  static const std::string name = [] {
    const char* simulated = std::getenv("SIMULATOR_MODEL_IDENTIFIER");
    return modelName(machineIdentifier(), simulated ? std::optional<std::string>(simulated) : std::nullopt);
  }();
  return name;
}

}  // namespace UIDevice
