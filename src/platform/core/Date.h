#pragma once
#include <compare>

namespace plat {

// An instant: seconds since 1970-01-01 00:00:00 UTC.
struct Date {
  double sinceEpoch = 0;

  auto operator<=>(const Date&) const = default;
  Date operator+(double seconds) const { return Date{sinceEpoch + seconds}; }
  Date operator-(double seconds) const { return Date{sinceEpoch - seconds}; }
  double operator-(Date other) const { return sinceEpoch - other.sinceEpoch; }
  double timeIntervalSince(Date other) const { return sinceEpoch - other.sinceEpoch; }

  // The phone platform counts from 2001-01-01 in property lists.
  static constexpr double kReferenceDateOffset = 978307200.0;
};

}  // namespace plat
