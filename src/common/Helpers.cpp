#include "common/Helpers.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Bundle.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Random.h"

namespace {

constexpr double kPi = 3.141592653589793;

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

std::string plainText(const plat::Value& value) {
  if (const auto* text = value.getIf<std::string>()) return *text;
  if (const auto* integer = value.getIf<int64_t>()) return std::to_string(*integer);
  if (const auto* real = value.getIf<double>()) {
    char buffer[32];
    for (int precision = 1; precision <= 17; ++precision) {
      std::snprintf(buffer, sizeof buffer, "%.*g", precision, *real);
      if (std::strtod(buffer, nullptr) == *real) break;
    }
    return buffer;
  }
  if (const auto* flag = value.getIf<bool>()) return *flag ? "true" : "false";
  return value.debugDescription();
}

int64_t randomInt(int64_t lower, int64_t upper) {
  return lower + static_cast<int64_t>(plat::Random::shared().below64(static_cast<uint64_t>(upper - lower) + 1));
}

double randomDouble(double lower, double upper) {
  return (upper - lower) * (plat::Random::shared().next32() / 4294967295.0) + lower;
}

float randomFloat(float lower, float upper) {
  return (upper - lower) * (static_cast<float>(plat::Random::shared().next32()) / 4294967296.0f) + lower;
}

double randomUnit() { return plat::Random::shared().next32() / 4294967295.0; }

bool randomBool() { return plat::Random::shared().below(2) != 0; }

double degreesToRadians(int64_t degrees) { return static_cast<double>(degrees) * kPi / 180.0; }

double radiansToDegrees(int64_t radians) { return static_cast<double>(radians) * 180.0 / kPi; }

int countSetBits32(uint32_t mask) { return std::popcount(mask); }

int countSetBits64(uint64_t mask) { return std::popcount(mask); }

std::string shortStringValue(int64_t amount) {
  if (amount < 1'000'000) return std::to_string(amount);
  const float millions = static_cast<float>(amount) * 1e-6f;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2fM", static_cast<double>(millions));
  return buffer;
}

const std::string* textEntry(const plat::Value::Dict& dict, std::string_view key) {
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : it->second.getIf<std::string>();
}

std::string fillingPlaceholders(std::string pattern, const std::vector<plat::Value>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string position = "%" + std::to_string(i + 1);
    const std::string text = plainText(values[i]);
    replaceAll(pattern, position + "$d", text);
    replaceAll(pattern, position + "$s", text);
  }
  return pattern;
}

plat::Date fromDayString(std::string_view text) {
  static const plat::DateFormatter formatter("yyyy-MM-dd");
  if (auto day = formatter.parse(text)) return *day;
  return plat::now();
}

void runAfterDelay(std::function<void()> action, double delay) { plat::dispatch::mainAfter(delay, std::move(action)); }

bool hasBundleName() {
  auto name = plat::Bundle::main().info("CFBundleName");
  return name && name->is<std::string>();
}
