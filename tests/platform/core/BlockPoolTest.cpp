#include <gtest/gtest.h>

#include "platform/core/BlockPool.h"
#include "platform/core/Engine.h"

namespace eng {
namespace {

struct Counter : Component {
  int hits = 0;
};

// A rebuilt scene takes the memory its last one gave back; handles to the old objects and
// components must still read empty, whoever lives at their address now.
TEST(BlockPoolTest, HandlesToDestroyedObjectsStayEmptyWhenTheirMemoryIsReused) {
  Engine engine;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Counter>> counters;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = engine.CreateObject("Round");
    objects.push_back(o);
    counters.push_back(o->AddComponent<Counter>());
  }
  for (auto& o : objects) engine.Destroy(o.get());
  for (int i = 0; i < 20; ++i) engine.CreateObject("Round")->AddComponent<Counter>();
  for (auto& o : objects) EXPECT_FALSE(o);
  for (auto& c : counters) EXPECT_FALSE(c);
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 20u);
}

TEST(BlockPoolTest, AGivenBackBlockServesTheNextRequestOfItsSize) {
  if (BlockPool::HeapOnly()) GTEST_SKIP() << "under the address sanitizer every block comes from the heap";
  void* a = BlockPool::Allocate(40);
  BlockPool::Free(a, 40);
  void* b = BlockPool::Allocate(48);  // the same 16-byte step
  EXPECT_EQ(a, b);
  BlockPool::Free(b, 48);
  void* big = BlockPool::Allocate(BlockPool::kMaxBlock + 1);  // past the pool: the heap's own
  BlockPool::Free(big, BlockPool::kMaxBlock + 1);
}

}  // namespace
}  // namespace eng
