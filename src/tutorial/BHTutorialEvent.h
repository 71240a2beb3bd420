#pragma once
// The events that drive the tutorial. Screens and models across the game hand them to the tutorial manager's
// single entry; only HighChanged carries a payload.
#include <cstdint>
#include <string_view>

struct BHTutorialEvent {
  enum class Kind : uint8_t {
    BubbleClose,
    SpeakersMaxXpTip,
    NewLevel,
    SpeakersCustomizeChangeTip,
    SofaBought,
    CouchBought,
    LeatherCouchBought,
    FloorBought,
    FTSWallBought,
    RastaWallBought,
    HighTechWallBought,
    GraffitiBought,
    HighChanged,
  };

  // An event without payload.
  BHTutorialEvent(Kind k) : kind(k) {}
  static BHTutorialEvent highChanged(int64_t newHigh, int64_t oldHigh) {
    BHTutorialEvent event(Kind::HighChanged);
    event.newHigh = newHigh;
    event.oldHigh = oldHigh;
    return event;
  }

  Kind kind;
  int64_t newHigh = 0;  // HighChanged only
  int64_t oldHigh = 0;  // HighChanged only

  bool operator==(const BHTutorialEvent&) const = default;
};

// The case name ("BubbleClose", ...).
std::string_view name(BHTutorialEvent::Kind kind);
