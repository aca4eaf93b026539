#pragma once

#include <ctime>
#include <string>

namespace velkor {

// Times and dates as the log and the result list show them, in English and
// with the same digits whatever the user's locale.

// The local time now.
std::tm LocalTimeNow();
// "14:05:09: ", the prefix of a log line.
std::string FormatLogTime(const std::tm& time);
// "[14:05] ", the prefix of a result's list entry.
std::string FormatListTime(const std::tm& time);
// "Monday, January 05, 2009".
std::string FormatLongDate(const std::tm& time);

}  // namespace velkor
