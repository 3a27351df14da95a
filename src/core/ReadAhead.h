// Work done ahead on one helper thread while the main thread opens the
// window and builds the GL objects: reading and decoding the files a start
// needs. One thread, so that the main thread keeps a core of its own on a
// two-core machine.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace plinkastrovenor::core {

// Queues `job` to run on the read-ahead thread after every job queued
// before it. A job still waiting when the process ends is dropped unrun;
// the one running is waited for.
void queueReadAhead(std::function<void()> job);

// Runs `work` on the read-ahead thread and hands its result over through
// the future. If the work is dropped unrun (the process is ending), the
// future's get() throws std::future_error: the taker then does the work
// itself.
template <typename Work>
auto readAhead(Work work) -> std::future<decltype(work())> {
  using Result = decltype(work());
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
  std::future<Result> result = task->get_future();
  queueReadAhead([task] { (*task)(); });
  return result;
}

}  // namespace plinkastrovenor::core
