#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// Values kept by text key, least recently used last. A new key takes over the oldest entry once
// that has gone unused for a while (or the cache is full), keeping its key's storage and its value
// for the caller to refill: a text that changes every second (a countdown) reuses one entry
// instead of allocating a new one each time.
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

  // A slot for a key Find did not find, marked used: the oldest entry's, still holding its old
  // value, when that one is idle or the cache full; else a new, value-initialised one.
  Value& Add(std::string_view key) {
    if (!order_.empty() && (order_.size() >= most_ || frame_ - order_.back().lastUsed > idleFrames_)) {
      // Taken out of the index and put back under the new key without a new node.
      auto node = index_.extract(std::string_view(order_.back().key));
      order_.back().key.assign(key);
      node.key() = order_.back().key;
      node.mapped() = std::prev(order_.end());
      index_.insert(std::move(node));
      order_.splice(order_.begin(), order_, std::prev(order_.end()));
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
