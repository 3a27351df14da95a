// Work done ahead on one helper thread while the main thread opens the
// window and builds the GL objects: reading and decoding the files a start
// needs. One thread, so that the main thread keeps a core of its own on a
// two-core machine; work the helper has not started yet when its result is
// wanted is done by the thread that wants it, so neither core waits while
// the other has work queued.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace plinkastrovenor::core {

// Queues `job` to run on the read-ahead thread after every job queued
// before it. A job still waiting when the process ends is dropped unrun;
// the one running is waited for.
void queueReadAhead(std::function<void()> job);

// The result of work queued on the read-ahead thread (see readAhead).
template <typename Result>
class Ahead {
 public:
  Ahead() = default;
  explicit Ahead(std::function<Result()> work) : shared_(std::make_shared<Shared>()) {
    shared_->work = std::move(work);
    future_ = shared_->promise.get_future();
    queueReadAhead([shared = shared_] { shared->runUnlessClaimed(); });
  }

  // Whether there is a result to take.
  bool valid() const { return shared_ != nullptr; }

  // The result: waited for if the read-ahead thread is at it or done with
  // it, else worked out here and now (the helper then passes it over).
  // Once only.
  Result take() {
    std::shared_ptr<Shared> shared = std::move(shared_);
    if (!shared->claimed.exchange(true)) {
      return shared->work();
    }
    return future_.get();
  }

 private:
  struct Shared {
    void runUnlessClaimed() {
      if (claimed.exchange(true)) {
        return;
      }
      try {
        promise.set_value(work());
      } catch (...) {
        promise.set_exception(std::current_exception());
      }
    }

    std::atomic<bool> claimed{false};
    std::function<Result()> work;
    std::promise<Result> promise;
  };

  std::shared_ptr<Shared> shared_;
  std::future<Result> future_;
};

// Queues `work` on the read-ahead thread; its result is taken from the
// returned Ahead.
template <typename Work>
auto readAhead(Work work) -> Ahead<decltype(work())> {
  return Ahead<decltype(work())>(std::function<decltype(work())()>(std::move(work)));
}

}  // namespace plinkastrovenor::core
