#include "platform/core/Calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace plat {

namespace {

// About ±316,000 years: far beyond any date the game meets, well inside time_t and struct tm.
constexpr double kLimitSeconds = 1e13;
constexpr int64_t kLimitYear = 300'000;

struct Wall {
  int64_t year = 1970;
  int64_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Time-zone state of the C library is process-wide; this mutex serialises every use of it.
std::mutex& zoneMutex() {
  static std::mutex m;
  return m;
}

std::string& chosenZone() {  // guarded by zoneMutex
  static std::string name;
  return name;
}

class ZoneLock {
 public:
  ZoneLock() : lock_(zoneMutex()) { tzset(); }  // cheap when TZ did not change

 private:
  std::lock_guard<std::mutex> lock_;
};

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (month 1-12).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int64_t y, int64_t m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// The wall time read as if it were UTC; months and days out of range roll over. Nullopt beyond the limits.
std::optional<int64_t> calendarWallSeconds(const Wall& w) {
  if (std::abs(w.year) > kLimitYear || std::abs(w.month) > 12 * kLimitYear || std::abs(w.day) > 400 * kLimitYear ||
      std::abs(w.hour) > 24 * 400 * kLimitYear || std::abs(w.minute) > 60 * 24 * 400 * kLimitYear ||
      std::abs(w.second) > 60 * 60 * 24 * 400 * kLimitYear) {
    return std::nullopt;
  }
  int64_t y = w.year + floorDiv(w.month - 1, 12);
  int64_t m = floorMod(w.month - 1, 12) + 1;
  int64_t days = daysFromCivil(y, m, 1) + (w.day - 1);
  int64_t s = days * 86400 + w.hour * 3600 + w.minute * 60 + w.second;
  if (std::abs(static_cast<double>(s)) > kLimitSeconds) return std::nullopt;
  return s;
}

bool inRange(Date d) { return std::isfinite(d.sinceEpoch) && std::abs(d.sinceEpoch) <= kLimitSeconds; }

// Zone lock held.
long offsetAt(int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return 0;
  return tm.tm_gmtoff;
}

// Zone lock held. The instant showing this wall time: the first of a repeated one; a skipped one moves forward
// by the length of the gap (read with the offset in force before it).
int64_t resolveLocked(int64_t wall) {
  const long before = offsetAt(wall - 86400);
  const long after = offsetAt(wall + 86400);
  const bool beforeFits = offsetAt(wall - before) == before;
  const bool afterFits = after != before && offsetAt(wall - after) == after;
  if (beforeFits && afterFits) return std::min(wall - before, wall - after);
  if (afterFits) return wall - after;
  return wall - before;
}

std::optional<Date> calendarResolve(const Wall& w) {
  auto wall = calendarWallSeconds(w);
  if (!wall) return std::nullopt;
  ZoneLock lock;
  return Date{static_cast<double>(resolveLocked(*wall))};
}

// Local wall fields of a date (seconds truncated toward the past); nullopt when out of range.
std::optional<Wall> wallOf(Date d) {
  if (!inRange(d)) return std::nullopt;
  std::time_t t = static_cast<std::time_t>(std::floor(d.sinceEpoch));
  std::tm tm{};
  {
    ZoneLock lock;
    if (!localtime_r(&t, &tm)) return std::nullopt;
  }
  return Wall{int64_t{tm.tm_year} + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool isSafeZoneName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '/' || name.find("..") != std::string_view::npos) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '+' || c == '/';
  });
}

std::filesystem::path zoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/usr/share/zoneinfo");
}

std::string systemZone() {
  if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
  std::error_code ec;
  auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
  if (!ec) {
    if (auto at = target.find("zoneinfo/"); at != std::string::npos) return target.substr(at + 9);
  }
  std::ifstream file("/etc/timezone");
  std::string name;
  if (file >> name && isSafeZoneName(name)) return name;
  return "UTC";
}

const char* unitName(Unit u) {
  switch (u) {
    case Unit::Second: return "second";
    case Unit::Minute: return "minute";
    case Unit::Hour: return "hour";
    case Unit::Day: return "day";
    case Unit::Month: return "month";
    case Unit::Year: return "year";
  }
  return "?";
}

int clampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- TimeZone ----

bool TimeZone::setCurrent(std::string_view iana) {
  const bool builtin = iana == "UTC" || iana == "GMT";
  std::error_code ec;
  if (!isSafeZoneName(iana) ||
      (!builtin && !std::filesystem::is_regular_file(zoneDirectory() / std::string(iana), ec))) {
    logError("TimeZone: unknown zone \"" + std::string(iana) + "\"; the zone is unchanged");
    return false;
  }
  std::lock_guard lock(zoneMutex());
  chosenZone() = std::string(iana);
  setenv("TZ", chosenZone().c_str(), 1);
  tzset();
  return true;
}

std::string TimeZone::current() {
  std::lock_guard lock(zoneMutex());
  if (!chosenZone().empty()) return chosenZone();
  return systemZone();
}

// ---- Calendar ----

Calendar Calendar::current() { return Calendar{}; }

DateComponents Calendar::components(Date date) const {
  DateComponents c;
  auto w = wallOf(date);
  if (!w) {
    logWarning("Calendar: no components for a date out of range");
    return c;
  }
  c.year = static_cast<int>(w->year);
  c.month = static_cast<int>(w->month);
  c.day = static_cast<int>(w->day);
  c.hour = static_cast<int>(w->hour);
  c.minute = static_cast<int>(w->minute);
  c.second = static_cast<int>(w->second);
  // 1970-01-01 was a Thursday (5 when Sunday is 1).
  c.weekday = static_cast<int>(floorMod(daysFromCivil(w->year, w->month, w->day) + 4, 7)) + 1;
  return c;
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
  Wall w{c.year.value_or(1), c.month.value_or(1),  c.day.value_or(1),
         c.hour.value_or(0), c.minute.value_or(0), c.second.value_or(0)};
  auto d = calendarResolve(w);
  if (!d) logWarning("Calendar: components out of range");
  return d;
}

Date Calendar::startOfDay(Date date) const {
  auto w = wallOf(date);
  if (!w) return date;
  w->hour = w->minute = w->second = 0;
  return calendarResolve(*w).value_or(date);
}

Date Calendar::adding(Date date, Unit unit, int amount) const {
  switch (unit) {
    case Unit::Second: return date + amount;
    case Unit::Minute: return date + 60.0 * amount;
    case Unit::Hour: return date + 3600.0 * amount;
    case Unit::Day:
    case Unit::Month:
    case Unit::Year: break;
  }
  auto w = wallOf(date);
  if (!w) return date;
  const double fraction = date.sinceEpoch - std::floor(date.sinceEpoch);
  if (unit == Unit::Day) {
    w->day += amount;
  } else {
    int64_t months = w->year * 12 + (w->month - 1) + (unit == Unit::Month ? amount : int64_t{amount} * 12);
    w->year = floorDiv(months, 12);
    w->month = floorMod(months, 12) + 1;
    if (std::abs(w->year) > kLimitYear) {
      logWarning(std::string("Calendar: adding ") + unitName(unit) + "s leaves the supported range");
      return date;
    }
    w->day = std::min<int64_t>(w->day, daysInMonth(w->year, w->month));
  }
  auto result = calendarResolve(*w);
  if (!result) {
    logWarning(std::string("Calendar: adding ") + unitName(unit) + "s leaves the supported range");
    return date;
  }
  return *result + fraction;
}

std::optional<Date> Calendar::setting(Date date, int hour, int minute, int second) const {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  auto w = wallOf(date);
  if (!w) return std::nullopt;
  w->hour = hour;
  w->minute = minute;
  w->second = second;
  return calendarResolve(*w);
}

DateComponents Calendar::difference(Date from, Date to, std::initializer_list<Unit> units) const {
  DateComponents out;
  if (!inRange(from) || !inRange(to)) {
    logWarning("Calendar: no difference between dates out of range");
    return out;
  }
  const std::set<Unit> wanted(units.begin(), units.end());
  const bool forward = to >= from;
  const int64_t sign = forward ? 1 : -1;
  Date cur = from;
  for (Unit unit : {Unit::Year, Unit::Month, Unit::Day, Unit::Hour, Unit::Minute, Unit::Second}) {
    if (!wanted.count(unit)) continue;
    int64_t n = 0;
    if (unit == Unit::Hour || unit == Unit::Minute || unit == Unit::Second) {
      const double length = unit == Unit::Hour ? 3600 : unit == Unit::Minute ? 60 : 1;
      n = static_cast<int64_t>(std::trunc((to - cur) / length));
      cur = cur + static_cast<double>(n) * length;
    } else {
      // Estimate from the fields, then settle on the largest count that does not pass `to`.
      auto a = wallOf(cur);
      auto b = wallOf(to);
      if (unit == Unit::Year) {
        n = b->year - a->year;
      } else if (unit == Unit::Month) {
        n = (b->year * 12 + b->month) - (a->year * 12 + a->month);
      } else {
        n = static_cast<int64_t>(std::trunc((to - cur) / 86400));
      }
      n = clampToInt(n);
      auto passes = [&](int64_t k) {
        Date r = adding(cur, unit, clampToInt(k));
        return forward ? r > to : r < to;
      };
      for (int i = 0; i < 64 && n != 0 && passes(n); ++i) n -= sign;
      for (int i = 0; i < 64 && !passes(n + sign); ++i) n += sign;
      cur = adding(cur, unit, clampToInt(n));
    }
    const int value = clampToInt(n);
    switch (unit) {
      case Unit::Year: out.year = value; break;
      case Unit::Month: out.month = value; break;
      case Unit::Day: out.day = value; break;
      case Unit::Hour: out.hour = value; break;
      case Unit::Minute: out.minute = value; break;
      case Unit::Second: out.second = value; break;
    }
  }
  return out;
}

// ---- DateFormatter ----

DateFormatter::DateFormatter(std::string pattern) : pattern_(std::move(pattern)) {
  auto addLiteral = [&](std::string_view text) {
    if (tokens_.empty() || tokens_.back().field != 0) tokens_.push_back(Token{});
    tokens_.back().literal += text;
  };
  std::string unsupported;
  const std::string& p = pattern_;
  for (size_t i = 0; i < p.size();) {
    const char c = p[i];
    if (c == '\'') {
      if (i + 1 < p.size() && p[i + 1] == '\'') {  // '' is a quote
        addLiteral("'");
        i += 2;
        continue;
      }
      size_t j = i + 1;
      std::string quoted;
      while (j < p.size()) {
        if (p[j] == '\'') {
          if (j + 1 < p.size() && p[j + 1] == '\'') {
            quoted += '\'';
            j += 2;
            continue;
          }
          break;
        }
        quoted += p[j++];
      }
      addLiteral(quoted);
      i = j + 1;  // past the closing quote (or the end when unterminated)
      continue;
    }
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter) {
      addLiteral(std::string_view(&p[i], 1));
      ++i;
      continue;
    }
    size_t j = i;
    while (j < p.size() && p[j] == c) ++j;
    const int width = static_cast<int>(std::min<size_t>(j - i, 9));
    if (std::string_view("yMdHms").find(c) != std::string_view::npos) {
      tokens_.push_back(Token{c, width, {}});
    } else {
      addLiteral(std::string_view(&p[i], j - i));
      unsupported += c;
    }
    i = j;
  }
  if (!unsupported.empty()) {
    logWarning("DateFormatter: pattern letters \"" + unsupported + "\" of \"" + pattern_ +
               "\" are not supported and stay literal");
  }
}

std::string DateFormatter::format(Date date) const {
  auto w = wallOf(date);
  if (!w) {
    logWarning("DateFormatter: cannot format a date out of range");
    return {};
  }
  std::string out;
  for (const Token& t : tokens_) {
    if (t.field == 0) {
      out += t.literal;
      continue;
    }
    int64_t v = 0;
    switch (t.field) {
      case 'y': v = t.width == 2 ? floorMod(w->year, 100) : w->year; break;
      case 'M': v = w->month; break;
      case 'd': v = w->day; break;
      case 'H': v = w->hour; break;
      case 'm': v = w->minute; break;
      case 's': v = w->second; break;
    }
    if (v < 0) out += '-';
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < static_cast<size_t>(t.width)) out.append(t.width - digits.size(), '0');
    out += digits;
  }
  return out;
}

std::optional<Date> DateFormatter::parse(std::string_view text) const {
  constexpr size_t kMaxDigits = 9;  // fits an int; longer numbers are rejected
  Wall w;
  size_t pos = 0;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const Token& t = tokens_[i];
    if (t.field == 0) {
      if (text.substr(pos).substr(0, t.literal.size()) != t.literal) return std::nullopt;
      pos += t.literal.size();
      continue;
    }
    const bool adjacent = i + 1 < tokens_.size() && tokens_[i + 1].field != 0;
    const size_t maxDigits = adjacent ? static_cast<size_t>(t.width) : kMaxDigits;
    const size_t start = pos;
    int64_t v = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
      v = v * 10 + (text[pos] - '0');
      ++pos;
    }
    const size_t digits = pos - start;
    if (digits == 0) return std::nullopt;
    if (!adjacent && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return std::nullopt;
    switch (t.field) {
      case 'y':
        if (t.width == 2 && digits <= 2) {
          // Two-digit years fall in the century window from 80 years ago to 20 years ahead.
          auto nowWall = wallOf(plat::now());
          const int64_t base = (nowWall ? nowWall->year : 2000) - 80;
          v = base + floorMod(v - base, 100);
        }
        w.year = v;
        break;
      case 'M': w.month = v; break;
      case 'd': w.day = v; break;
      case 'H': w.hour = v; break;
      case 'm': w.minute = v; break;
      case 's': w.second = v; break;
    }
  }
  if (pos != text.size()) return std::nullopt;
  if (w.year > kLimitYear || w.month < 1 || w.month > 12 || w.day < 1 || w.day > daysInMonth(w.year, w.month) ||
      w.hour > 23 || w.minute > 59 || w.second > 59) {
    return std::nullopt;
  }
  return calendarResolve(w);
}

}  // namespace plat
