// The read-ahead thread: queued work runs one job after the other, in the
// order queued, on one thread that is not the caller's, and hands its
// results over; work whose turn has not come is done by the taker, once.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/ReadAhead.h"

namespace {

namespace core = plinkastrovenor::core;

// Waits until the read-ahead thread has come through every job queued
// before this call, without taking any of them.
void waitForTheHelper() {
  auto passed = std::make_shared<std::promise<void>>();
  std::future<void> done = passed->get_future();
  core::queueReadAhead([passed] { passed->set_value(); });
  done.wait();
}

TEST(ReadAheadTest, JobsRunInTheirOrderOnOneHelperThread) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<core::Ahead<std::thread::id>> jobs;
  for (int job = 0; job < 5; ++job) {
    jobs.push_back(core::readAhead([job, &mutex, &order] {
      const std::lock_guard<std::mutex> lock(mutex);
      order.push_back(job);
      return std::this_thread::get_id();
    }));
  }
  waitForTheHelper();
  std::vector<std::thread::id> ran;
  for (auto& job : jobs) {
    ran.push_back(job.take());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_NE(ran[0], std::this_thread::get_id());
  EXPECT_EQ(ran, std::vector<std::thread::id>(ran.size(), ran[0]));
}

TEST(ReadAheadTest, WorkNotYetBegunIsDoneByTheTakerOnce) {
  // The helper is held busy while the second job is taken.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  auto busy = core::readAhead([released] {
    released.wait();
    return 0;
  });
  std::atomic<int> runs{0};
  auto waiting = core::readAhead([&runs] {
    ++runs;
    return std::this_thread::get_id();
  });
  EXPECT_EQ(waiting.take(), std::this_thread::get_id());
  release.set_value();
  waitForTheHelper();
  EXPECT_EQ(busy.take(), 0);
  EXPECT_EQ(runs.load(), 1) << "the helper passed over the job taken";
}

}  // namespace
