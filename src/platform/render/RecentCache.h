#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// Values kept by text key, most recently used first. A new key takes over the most recently used
// entry that has gone unused for a while (or the oldest, once the cache is full), keeping its
// key's storage and its value for the caller to refill: a countdown's text takes over its own last
// value each second, and texts that stay on screen without being drawn again (an unchanged
// picture is copied) keep theirs.
template <class Value>
class RecentCache {
 public:
  RecentCache(size_t most, long long idleFrames) : most_(most), idleFrames_(idleFrames) {}
  RecentCache(const RecentCache&) = delete;
  RecentCache& operator=(const RecentCache&) = delete;

  // The value kept for key, marked used; null when there is none.
  Value* Find(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->lastUsed = frame_;
    return &it->second->value;
  }

  // A slot for a key Find did not find, marked used: an idle entry's (or the oldest, when full),
  // still holding its old value; else a new, value-initialised one.
  Value& Add(std::string_view key) {
    auto reused = order_.end();
    if (!order_.empty() && order_.size() >= most_) {
      reused = std::prev(order_.end());
    } else {
      // Past the entries used lately (a frame's worth of texts), found on a miss only.
      for (auto it = order_.begin(); it != order_.end(); ++it) {
        if (frame_ - it->lastUsed > idleFrames_) {
          reused = it;
          break;
        }
      }
    }
    if (reused != order_.end()) {
      // Taken out of the index and put back under the new key without a new node.
      auto node = index_.extract(std::string_view(reused->key));
      reused->key.assign(key);
      node.key() = reused->key;
      index_.insert(std::move(node));
      order_.splice(order_.begin(), order_, reused);
    } else {
      order_.emplace_front();
      order_.front().key.assign(key);
      index_.emplace(order_.front().key, order_.begin());
    }
    order_.front().lastUsed = frame_;
    return order_.front().value;
  }

  void EndFrame() { ++frame_; }
  size_t size() const { return order_.size(); }
  template <class F>
  void ForEachValue(F f) {
    for (Entry& e : order_) f(e.value);
  }

 private:
  struct Entry {
    std::string key;
    Value value{};
    long long lastUsed = 0;
  };
  size_t most_;
  long long idleFrames_;
  long long frame_ = 0;
  std::list<Entry> order_;                                                           // most recently used first
  std::unordered_map<std::string_view, typename std::list<Entry>::iterator> index_;  // views into order_'s keys
};

}  // namespace eng
