// The read-ahead thread and its queue.
#include "core/ReadAhead.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace plinkastrovenor::core {

namespace {

// One for the process, started with the first job. Its destructor drops
// the jobs still waiting and waits for the one in hand, so a run that ends
// early (a missing file) ends cleanly.
class ReadAheadThread {
 public:
  ~ReadAheadThread() {
    std::deque<std::function<void()>> dropped;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      dropped.swap(queue_);
      stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) {
      worker_.join();
    }
  }

  void add(std::function<void()> job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(job));
      if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
      }
    }
    changed_.notify_all();
  }

 private:
  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) {
        return;
      }
      std::function<void()> job = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      job();
      // The job's captures go before the lock is taken again.
      job = nullptr;
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

// One for the whole process, like the files it reads: it holds no game
// state, only reads queued by start-up for the models and the sky far below
// the world that owns the game, so it is reached here, not handed down.
ReadAheadThread& readAheadThread() {
  static ReadAheadThread instance;
  return instance;
}

}  // namespace

void queueReadAhead(std::function<void()> job) { readAheadThread().add(std::move(job)); }

}  // namespace plinkastrovenor::core
