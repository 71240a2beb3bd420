#pragma once
// The moments of a basketball game that analytics hears of, by their event names.
#include <cstdint>
#include <string_view>

enum class BHBasketballEvent : uint8_t { enter, exit, start, end };

// "bballEnter", "bballExit", "bballStart", "bballEnd".
constexpr std::string_view eventName(BHBasketballEvent event) {
  switch (event) {
    case BHBasketballEvent::enter: return "bballEnter";
    case BHBasketballEvent::exit: return "bballExit";
    case BHBasketballEvent::start: return "bballStart";
    case BHBasketballEvent::end: return "bballEnd";
  }
  return "bballEnd";
}
