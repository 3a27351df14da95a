// The daily challenge: one course a day for every player, chosen by the
// date in UTC, so players anywhere on the same day fly the same levels.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace plinkastrovenor::game {

// A calendar day written as the number YYYYMMDD (20261218 for the 18th of
// December 2026); 0 stands for no day.
using CalendarDay = uint32_t;

// The day in UTC at the given moment, whatever the local time zone.
CalendarDay utcDayOf(std::time_t moment);

// Today in UTC.
CalendarDay utcToday();

// The course number of the day's challenge: the same for everyone on that
// day, another one on every other day.
uint32_t dailyCourse(CalendarDay day);

// "2026-12-18".
std::string dayText(CalendarDay day);

}  // namespace plinkastrovenor::game
