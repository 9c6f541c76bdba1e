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

// Posts of many threads written together: whoever posts while a writer is free writes every post
// queued so far in one transaction, and the posts queued meanwhile, up to a few batches; the others
// wait for it. Each caller returns only
// after the transaction holding its post committed, so an answered post is a stored post, and the
// per-commit cost (the write lock, the log write, a flush where the database makes one) is shared.
class GroupCommit {
 public:
  struct Entry {
    const StorePost* post = nullptr;
    // Set by the writer when this post was not stored.
    std::exception_ptr error;
    bool taken = false;  // in a batch being written
    bool done = false;
  };
  // Stores a batch in one transaction and sets `error` on the entries it could not store.
  using WriteBatch = std::function<void(const std::vector<Entry*>& batch)>;

  // `writers`: batches written at the same time; while all are busy, posts gather for the next one.
  explicit GroupCommit(WriteBatch write, int writers = 1) : write_(std::move(write)), writers_(writers) {}

  // Returns once the post is committed; throws the writer's error for it otherwise.
  void Submit(const StorePost& post);

 private:
  WriteBatch write_;
  std::mutex mutex_;
  std::condition_variable written_;
  std::vector<Entry*> queue_;
  static constexpr int kRounds = 4;
  const int writers_;
  int writing_ = 0;
};

}  // namespace srv
