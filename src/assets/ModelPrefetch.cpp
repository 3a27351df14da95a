// The helper thread that imports model files ahead of their Model.
#include "assets/ModelPrefetch.h"

#include <assimp/Importer.hpp>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "assets/ImportFlags.h"

namespace plinkastrovenor::assets {

namespace {

// The queue of files to read, what has been read, and the thread reading;
// one for the process. Its destructor waits for the file in hand and drops
// the rest, so a run that ends early (a missing file) ends cleanly.
class Prefetcher {
 public:
  ~Prefetcher() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      queue_.clear();
      stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) {
      worker_.join();
    }
  }

  void add(const std::vector<std::string>& paths) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      for (const std::string& path : paths) {
        if (known_.count(path) == 0) {
          known_[path] = nullptr;
          queue_.push_back(path);
        }
      }
      if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
      }
    }
    changed_.notify_all();
  }

  std::unique_ptr<Assimp::Importer> take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto entry = known_.find(path);
    if (entry == known_.end()) {
      return nullptr;
    }
    changed_.wait(lock, [&] { return entry->second != nullptr || dropped(path); });
    std::unique_ptr<Assimp::Importer> importer = std::move(entry->second);
    known_.erase(entry);
    return importer;
  }

 private:
  // Whether the file will never be read: the queue was dropped before it.
  bool dropped(const std::string& path) const {
    return stopping_ && inHand_ != path;
  }

  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      if (queue_.empty()) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        continue;
      }
      inHand_ = queue_.front();
      queue_.pop_front();
      lock.unlock();
      std::unique_ptr<Assimp::Importer> importer = importModelFile(inHand_);
      lock.lock();
      const auto entry = known_.find(inHand_);
      if (entry != known_.end()) {
        entry->second = std::move(importer);
      }
      inHand_.clear();
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  // Every file started and not yet taken; null until it has been read.
  std::map<std::string, std::unique_ptr<Assimp::Importer>> known_;
  std::string inHand_;
  bool stopping_ = false;
  std::thread worker_;
};

Prefetcher& prefetcher() {
  static Prefetcher instance;
  return instance;
}

}  // namespace

std::unique_ptr<Assimp::Importer> importModelFile(const std::string& path) {
  auto importer = std::make_unique<Assimp::Importer>();
  importer->ReadFile(path, kImportFlags);
  return importer;
}

void prefetchModelFiles(const std::vector<std::string>& paths) { prefetcher().add(paths); }

std::unique_ptr<Assimp::Importer> takePrefetchedModelFile(const std::string& path) {
  return prefetcher().take(path);
}

}  // namespace plinkastrovenor::assets
