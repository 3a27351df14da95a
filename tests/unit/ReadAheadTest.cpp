// The read-ahead thread: queued work runs one job after the other, in the
// order queued, on one thread that is not the caller's, and hands its
// results over.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/ReadAhead.h"

namespace {

namespace core = plinkastrovenor::core;

TEST(ReadAheadTest, JobsRunInTheirOrderOnOneHelperThread) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::future<std::thread::id>> threads;
  for (int job = 0; job < 5; ++job) {
    threads.push_back(core::readAhead([job, &mutex, &order] {
      const std::lock_guard<std::mutex> lock(mutex);
      order.push_back(job);
      return std::this_thread::get_id();
    }));
  }
  std::vector<std::thread::id> ran;
  for (auto& thread : threads) {
    ran.push_back(thread.get());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_NE(ran[0], std::this_thread::get_id());
  EXPECT_EQ(ran, std::vector<std::thread::id>(ran.size(), ran[0]));
}

TEST(ReadAheadTest, TheResultIsHandedOverWhole) {
  auto text = core::readAhead([] { return std::string(100000, 'x'); });
  EXPECT_EQ(text.get(), std::string(100000, 'x'));
}

}  // namespace
