#include "GroupCommit.h"

namespace srv {

void GroupCommit::Submit(const StorePost& post) {
  Entry mine;
  mine.post = &post;
  std::unique_lock lock(mutex_);
  queue_.push_back(&mine);
  written_.wait(lock, [&] { return mine.done || (!mine.taken && writing_ < writers_); });
  if (!mine.done) {
    // A writer is free and this post is still queued: write it with all queued so far, and then
    // whatever queued meanwhile, a few batches at most so this caller's answer is not held long.
    // Waking another thread to write costs a scheduling delay on a busy machine.
    ++writing_;
    for (int round = 0; round < kRounds && !queue_.empty(); ++round) {
      std::vector<Entry*> batch;
      batch.swap(queue_);
      for (Entry* e : batch) e->taken = true;
      lock.unlock();
      try {
        write_(batch);
      } catch (...) {
        for (Entry* e : batch)
          if (!e->error) e->error = std::current_exception();
      }
      lock.lock();
      for (Entry* e : batch) e->done = true;
      written_.notify_all();
    }
    --writing_;
    written_.notify_all();
  }
  if (mine.error) std::rethrow_exception(mine.error);
}

}  // namespace srv
