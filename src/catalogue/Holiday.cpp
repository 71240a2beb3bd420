#include "catalogue/Holiday.h"

#include <string_view>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"

namespace {

// Day texts are parsed at every call, in the time zone current at that moment: a change of zone moves the
// bounds with it, as it moves the time they are compared with.
std::optional<DatePeriod> period(std::string_view startDay, std::string_view finishDay) {
  const plat::DateFormatter days("yyyy-MM-dd");
  auto start = days.parse(startDay);
  auto finish = days.parse(finishDay);
  if (!start || !finish) return std::nullopt;
  return DatePeriod{*start, *finish};
}

bool inPeriod(plat::Date date, std::string_view startDay, std::string_view finishDay) {
  auto bounds = period(startDay, finishDay);
  return bounds && bounds->contains(date);
}

}  // namespace

std::optional<plat::Date> Holiday::normalizedNow(std::optional<plat::Date> date) {
  const auto calendar = plat::Calendar::current();
  plat::DateComponents parts = calendar.components(date.value_or(plat::now()));
  // A date the calendar cannot split (not finite, far outside any era) has no place in the year 2000.
  if (!parts.month || !parts.day || !parts.hour || !parts.minute || !parts.second) return std::nullopt;
  parts.weekday.reset();
  parts.year = 2000;
  return calendar.date(parts);
}

bool Holiday::isActive(HolidayKind kind) {
  auto now = normalizedNow();
  if (!now) return false;
  switch (kind) {
    case HolidayKind::halloween: return inPeriod(*now, "2000-10-11", "2000-11-1");
    case HolidayKind::christmas:
      return inPeriod(*now, "2000-12-01", "2000-12-31") || inPeriod(*now, "2000-01-01", "2000-01-06");
    case HolidayKind::april: return inPeriod(*now, "2000-04-01", "2000-04-30");
  }
  return false;
}
