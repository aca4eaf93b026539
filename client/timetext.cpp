/*
 * Formats times from a broken-down std::tm using its own English name tables and zero padding, so
 * the locale plays no part in the text.
 */
#include "client/timetext.h"

#include <array>

#include "core/platform/numbers.h"

namespace velkor {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// Pads only 0 to 9 with one zero: 4 gives "04", 23 stays "23", and a negative value is left as it
// is.
std::string TwoDigits(int n) {
  std::string text = FormatInt(n);
  if (n >= 0 && n < 10) {
    text.insert(text.begin(), '0');
  }
  return text;
}

template <size_t N>
const char* NameAt(const std::array<const char*, N>& names, int nIndex) {
  // An index outside the table gives "?" instead of reading past the array.
  return nIndex >= 0 && static_cast<size_t>(nIndex) < N ? names[static_cast<size_t>(nIndex)] : "?";
}

}  // namespace

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's struct rather than a shared static one.
  localtime_r(&now, &local);
  return local;
}

std::string FormatLogTime(const std::tm& time) {
  return TwoDigits(time.tm_hour) + ":" + TwoDigits(time.tm_min) + ":" + TwoDigits(time.tm_sec) +
         ": ";
}

std::string FormatListTime(const std::tm& time) {
  std::string text(1, '[');
  text += TwoDigits(time.tm_hour);
  text += ':';
  text += TwoDigits(time.tm_min);
  text += "] ";
  return text;
}

std::string FormatLongDate(const std::tm& time) {
  // tm_year counts from 1900 and tm_mon from 0, so year 109 with month 0 gives "January ... 2009".
  return std::string(NameAt(kWeekdays, time.tm_wday)) + ", " + NameAt(kMonths, time.tm_mon) + " " +
         TwoDigits(time.tm_mday) + ", " + FormatInt(time.tm_year + 1900);
}

}  // namespace velkor
