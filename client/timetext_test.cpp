/*
 * Checks the log and list time prefixes and the long date, using hand-built tm values.
 */
#include "client/timetext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace velkor {
namespace {

// Takes the calendar year and a month from 1 to 12 and converts them to tm's counting. The weekday
// is passed as is, since the formatting reads it and never computes it.
std::tm MakeTime(int nYear, int nMonth, int nDay, int nWeekday, int nHour, int nMinute,
                 int nSecond) {
  std::tm time{};
  time.tm_year = nYear - 1900;
  time.tm_mon = nMonth - 1;
  time.tm_mday = nDay;
  time.tm_wday = nWeekday;
  time.tm_hour = nHour;
  time.tm_min = nMinute;
  time.tm_sec = nSecond;
  return time;
}

TEST(TimeTextTest, FormatsLogAndListTimesWithTwoDigits) {
  const std::tm time = MakeTime(2009, 1, 5, 1, 4, 5, 9);
  EXPECT_EQ(FormatLogTime(time), "04:05:09: ");
  EXPECT_EQ(FormatListTime(time), "[04:05] ");
  EXPECT_EQ(FormatLogTime(MakeTime(2009, 1, 5, 1, 23, 59, 59)), "23:59:59: ");
}

TEST(TimeTextTest, TheLongDateIsEnglishWhateverTheLocale) {
  const std::string strSaved = std::setlocale(LC_TIME, nullptr);
  // If this locale is not installed, setlocale fails and the current locale stays; either way the
  // text must come out the same, and the saved locale is restored at the end.
  std::setlocale(LC_TIME, "de_DE.UTF-8");
  EXPECT_EQ(FormatLongDate(MakeTime(2009, 1, 5, 1, 0, 0, 0)), "Monday, January 05, 2009");
  EXPECT_EQ(FormatLongDate(MakeTime(2026, 12, 31, 4, 0, 0, 0)), "Thursday, December 31, 2026");
  EXPECT_EQ(FormatLongDate(MakeTime(2024, 9, 15, 0, 0, 0, 0)), "Sunday, September 15, 2024");
  std::setlocale(LC_TIME, strSaved.c_str());
}

}  // namespace
}  // namespace velkor
