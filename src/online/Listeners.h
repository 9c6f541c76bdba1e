#pragma once
#include <functional>
#include <utility>
#include <vector>

// Parameterless notifications that listeners register with and unregister from; Add returns the
// id Remove takes. Changed and told on the main thread only.
class Listeners {
 public:
  int Add(std::function<void()> fn) {
    list_.emplace_back(++last_, std::move(fn));
    return last_;
  }
  void Remove(int id) {
    std::erase_if(list_, [id](const auto& entry) { return entry.first == id; });
  }
  void Notify() const {
    auto copy = list_;  // a listener may unregister while being told
    for (const auto& [id, fn] : copy) fn();
  }
  size_t size() const { return list_.size(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> list_;
  int last_ = 0;
};
