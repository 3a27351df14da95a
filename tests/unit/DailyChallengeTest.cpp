// The daily challenge's course: chosen by the date in UTC alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CourseGrids.h"
#include "app/Options.h"
#include "game/DailyChallenge.h"

namespace app = plinkastrovenor::app;
namespace game = plinkastrovenor::game;

namespace {

// Sets the process's time zone for as long as it lives.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) {
      before_ = before;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (before_) {
      ::setenv("TZ", before_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> before_;
};

}  // namespace

TEST(DailyChallenge, TwoDatesGiveTwoCourses) {
  EXPECT_NE(plinktest::courseGrids(game::dailyCourse(20261218u)), plinktest::courseGrids(game::dailyCourse(20261219u)));
  EXPECT_NE(game::dailyCourse(20261231u), game::dailyCourse(20270101u));
  // A day's course is not the course of the same number typed after --seed.
  EXPECT_NE(game::dailyCourse(20261218u), 20261218u);
}

TEST(DailyChallenge, OneDateOneCourseWhateverTheTimeZone) {
  // 23:30 UTC on 18 December 2026 is already the 19th in Kiritimati (+14)
  // and still the 18th in Pago Pago (-11); the day is the UTC one in both.
  const std::time_t lateEvening = 1797636600;
  const std::time_t justAfterMidnight = lateEvening + 3600;
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "Asia/Kolkata", "<-0930>9:30"}) {
    SCOPED_TRACE(zone);
    const TimeZone local(zone);
    EXPECT_EQ(game::utcDayOf(lateEvening), 20261218u);
    EXPECT_EQ(game::utcDayOf(justAfterMidnight), 20261219u);
    EXPECT_EQ(plinktest::courseGrids(game::dailyCourse(game::utcDayOf(lateEvening))),
              plinktest::courseGrids(game::dailyCourse(20261218u)));
  }
}

TEST(DailyChallenge, DaysWrittenOut) {
  EXPECT_EQ(game::dayText(20261218u), "2026-12-18");
  EXPECT_EQ(game::dayText(20270101u), "2027-01-01");
}

TEST(DailyChallenge, TheDailyOptionAndTheCourseExcludeEachOther) {
  using Request = app::CommandLineOptions::Request;
  EXPECT_TRUE(app::parseOptions({"--daily"}).daily);
  EXPECT_EQ(app::parseOptions({"--daily"}).request, Request::kPlay);
  EXPECT_EQ(app::parseOptions({"--daily=1"}).request, Request::kUsageError);
  const auto both = app::parseOptions({"--daily", "--seed", "4"});
  EXPECT_EQ(both.request, Request::kUsageError);
  EXPECT_EQ(both.error, "options --daily and --seed choose two courses; give one");
  EXPECT_EQ(app::parseOptions({"--seed", "4", "--daily"}).request, Request::kUsageError);
}
