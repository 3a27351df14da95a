// The day's course: the UTC date mixed into a course number.
#include "game/DailyChallenge.h"

#include <cstdio>

namespace plinkastrovenor::game {

namespace {

// Keeps the daily courses apart from the small numbers players type after
// --seed, so the day's course is not one someone has practised.
constexpr uint32_t kDailySalt = 0x5DA11E55u;

// A bijective integer mix (the finaliser of MurmurHash3): neighbouring days
// give unrelated course numbers, and no two days give the same one.
uint32_t mixed(uint32_t value) {
  value ^= value >> 16;
  value *= 0x85EBCA6Bu;
  value ^= value >> 13;
  value *= 0xC2B2AE35u;
  value ^= value >> 16;
  return value;
}

}  // namespace

CalendarDay utcDayOf(std::time_t moment) {
  std::tm utc{};
  if (gmtime_r(&moment, &utc) == nullptr) {
    return 0;
  }
  return static_cast<CalendarDay>((utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday);
}

CalendarDay utcToday() { return utcDayOf(std::time(nullptr)); }

uint32_t dailyCourse(CalendarDay day) { return mixed(day ^ kDailySalt); }

std::string dayText(CalendarDay day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", day / 10000, day / 100 % 100, day % 100);
  return text;
}

}  // namespace plinkastrovenor::game
