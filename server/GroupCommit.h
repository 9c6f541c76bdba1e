#pragma once
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <variant>
#include <vector>

#include "LeaderboardStore.h"

namespace srv {

using StorePost = std::variant<ScorePost, OnlinePost, SurvivalPost>;

// Posts of many threads written together: whoever posts while no batch is being written writes
// every post queued so far in one transaction, the others wait for it. Each caller returns only
// after the transaction holding its post committed, so an answered post is a stored post, and the
// per-commit cost (the write lock, the log write, a flush where the database makes one) is shared.
class GroupCommit {
 public:
  struct Entry {
    const StorePost* post = nullptr;
    // Set by the writer when this post was not stored.
    std::exception_ptr error;
    bool done = false;
  };
  // Stores a batch in one transaction and sets `error` on the entries it could not store.
  using WriteBatch = std::function<void(const std::vector<Entry*>& batch)>;

  explicit GroupCommit(WriteBatch write) : write_(std::move(write)) {}

  // Returns once the post is committed; throws the writer's error for it otherwise.
  void Submit(const StorePost& post);

 private:
  WriteBatch write_;
  std::mutex mutex_;
  std::condition_variable written_;
  std::vector<Entry*> queue_;
  bool writing_ = false;
};

}  // namespace srv
