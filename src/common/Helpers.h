#pragma once
// Small helpers every subsystem calls: random numbers within bounds, angles, bit counts, the short counter text
// of large amounts, positional placeholders of localised texts, day dates, deferred work on the main thread,
// and the game's classes by their type names. None keeps state; where an input cannot be read they answer a
// stated fallback instead of failing.
//
// The random helpers map one uniform 32-bit draw of plat::Random::shared() to their range with fixed formulas,
// so a seeded run gives the same numbers everywhere.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

// lower + a uniform value below (upper - lower + 1): both bounds inclusive. Callers keep lower <= upper and the
// span below 2^32.
int64_t randomInt(int64_t lower, int64_t upper);
// (upper - lower) * (r / 4294967295.0) + lower: both bounds reachable.
double randomDouble(double lower, double upper);
// (upper - lower) * (r / 2^32) + lower, in single precision: the upper bound is never reached.
float randomFloat(float lower, float upper);
// r / 4294967295.0, in [0, 1].
double randomUnit();
bool randomBool();

double degreesToRadians(int64_t degrees);
double radiansToDegrees(int64_t radians);

int countSetBits32(uint32_t mask);
int countSetBits64(uint64_t mask);

// Amounts below 1,000,000 (every negative one too) print as plain digits; larger ones as millions with two
// decimals and a capital M, worked out in single precision as the counters always have been: 1,005,000 prints
// "1.00M" and 999,999,999 prints "1000.00M".
std::string shortStringValue(int64_t amount);

// A value as plain text: a text as itself, an integer in decimal, a real in its shortest form ("2.5"), a
// truth value as true or false; anything else in its debug form.
std::string plainText(const plat::Value& value);

// The entry of a dictionary under `key` when it is a text; none when absent or of another kind.
const std::string* textEntry(const plat::Value::Dict& dict, std::string_view key);

// Replaces, for the n-th value (from 1), every "%n$d" and then every "%n$s" with the value's plain text (an
// integer in decimal, a text as itself). Other placeholders and directives stay as they are.
std::string fillingPlaceholders(std::string pattern, const std::vector<plat::Value>& values);

// Midnight local time of a "yyyy-MM-dd" day; the current moment for a text that does not read as one, so a
// caller always gets a date.
plat::Date fromDayString(std::string_view text);

// Runs the action once on the main thread after the delay, always on a later turn (never synchronously, also
// for 0). Never cancelled: an action that must not outlive its object captures it weakly.
void runAfterDelay(std::function<void()> action, double delay);

// The game's screen and cell classes by their type names, for configurations that name a class (a shop or
// jukebox cell). Each base type has its own registry; a class registers a factory under its type name. The
// look-up answers only in an application that has a bundle name ("CFBundleName" of Info.plist), as classes are
// known by the pair of bundle and type name.
bool hasBundleName();

template <class Base>
class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Base>()>;
  static void registerClass(std::string typeName, Factory factory) {
    table()[std::move(typeName)] = std::move(factory);
  }
  static void reset() { table().clear(); }
  static const Factory* find(std::string_view typeName) {
    auto it = table().find(typeName);
    return it == table().end() ? nullptr : &it->second;
  }

 private:
  static std::map<std::string, Factory, std::less<>>& table() {
    static std::map<std::string, Factory, std::less<>> classes;
    return classes;
  }
};

// The factory of the class registered under that type name, or none: the caller then uses its base class.
template <class Base>
std::optional<typename ClassRegistry<Base>::Factory> classFromTypeName(std::string_view typeName) {
  if (!hasBundleName()) return std::nullopt;
  if (const auto* factory = ClassRegistry<Base>::find(typeName)) return *factory;
  return std::nullopt;
}
