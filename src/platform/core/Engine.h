#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace eng {

// Owns objects, scenes, time, timed callbacks, routines and the platform systems, and runs the frame:
// input, physics steps (step hooks, physics, contact events), frame hooks, timers and routines,
// late frame (tweens), render, then destroys and scene loads requested during the frame.
// One engine exists at a time and is reached with Engine::Get().
class Engine {
 public:
  struct Options {
    uint64_t seed = 1;
    bool headless = true;
  };

  explicit Engine(Options options);
  Engine() : Engine(Options{}) {}
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  Time time;
  Random random;
  bool headless() const { return options_.headless; }
  void SetTimeScale(float scale) { time.timeScale = scale < 0 ? 0 : scale; }

  // Objects ------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // The handle reads empty at once; hooks OnDeactivated now and OnDestroyed at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  GameObject* Find(std::string_view name) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  // Both look only at the classes whose components can be a T, so they cost what they find; the
  // order is object order, then attach order, as a walk over every object would give.
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    Component* first = nullptr;
    VisitOfType<T>(includeInactive, [&](Component* c) {
      if (!first || ComesBefore(c, first)) first = c;
    });
    return first ? CastTo<T>(first) : nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    typeScratch_.clear();
    VisitOfType<T>(includeInactive, [&](Component* c) { typeScratch_.push_back(c); });
    std::sort(typeScratch_.begin(), typeScratch_.end(), ComesBefore);
    std::vector<T*> out;
    out.reserve(typeScratch_.size());
    for (Component* c : typeScratch_) out.push_back(CastTo<T>(c));
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Objects made while a batch is open get their OnCreated/OnActivated only when the outermost
  // batch closes, so code and templates can fill in fields and references first.
  // Closing a batch runs OnCreated hooks, which may throw a content error: it reaches the caller
  // like a load error, so the destructor may throw, unless the stack already unwinds for another
  // error (that first one is the one reported).
  class BuildBatch {
   public:
    explicit BuildBatch(Engine& e) : engine_(e), uncaught_(std::uncaught_exceptions()) { ++engine_.buildDepth_; }
    ~BuildBatch() noexcept(false) {
      if (std::uncaught_exceptions() == uncaught_) {
        engine_.EndBuild();
        return;
      }
      try {
        engine_.EndBuild();
      } catch (...) {
      }
    }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Engine& engine_;
    int uncaught_;
  };

  // Scenes -------------------------------------------------------------------
  void RegisterScene(std::string name, std::function<void()> builder);
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
  // Takes effect at the end of the current frame (at once when called between frames).
  void LoadScene(std::string name);
  const std::string& activeSceneName() const { return activeScene_; }

  // Systems ------------------------------------------------------------------
  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Frames -------------------------------------------------------------------
  // Windowed: steps come from an accumulator of unscaled time (at most 5 per frame).
  void Frame(double unscaledDelta);
  // Headless: exactly one physics step and a frame time of 0.02 s, so a seeded run repeats exactly.
  void FrameHeadless();
  // A frame as a recording saw it: its length, its physics steps and its wall-clock reading, so a
  // windowed run plays back exactly, headless or not.
  void FrameAsRecorded(double unscaledDelta, int steps, double realTime);
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) FrameHeadless();
  }
  // Headless convenience: frames until scaled game time has advanced by seconds.
  void RunSeconds(double seconds);
  bool inFrame() const { return inFrame_; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void NotifyPause(bool paused);
  // Quit hooks, then every object is destroyed; safe to call twice.
  void Shutdown();

 private:
  friend class GameObject;
  friend class Component;
  friend void detail::BeginWait(Routine::promise_type&, Routine::Wait, double);

  // Timers and routine records are made mid-fight (a poison's ticks and their end): from the
  // block pool, they take the room earlier ones gave back instead of reaching the heap.
  struct Timer {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
    int id;
    Component* owner;
    std::weak_ptr<const char> life;
    std::function<void()> fn;
    double due;
    float interval;  // < 0: once
    bool cancelled = false;
  };
  struct RoutineRecord {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
    int id;
    Component* owner;
    std::weak_ptr<const char> life;
    Routine::Handle handle;
    bool running = false;
    bool dead = false;
  };

  // The live components a per-step or per-frame pass visits, in object order, then attach order:
  // those whose class has the hook, and those whose first-frame hook has not run yet.
  struct HookList {
    std::vector<Component*> items;
    uint32_t version = 0;  // bumped by every insertion or removal, so a pass notices edits
  };

  // Object order is creation order, which object ids follow; within an object, attach order.
  static bool ComesBefore(const Component* a, const Component* b) {
    long long oa = a->owner_->id_, ob = b->owner_->id_;
    return oa != ob ? oa < ob : a->serial_ < b->serial_;
  }
  template <typename T>
  static T* CastTo(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // an interface beside Component
  }
  // Calls f for each live component that is a T, class by class.
  template <typename T, typename F>
  void VisitOfType(bool includeInactive, F&& f) const {
    // Per class: 0 not yet known, 1 a T, -1 not. A class's answer never changes, so one of its
    // components asked once stands for all of them. The table is static storage, so a first look-up
    // for a T, even mid-fight, allocates nothing; classes past its room are asked every time.
    static std::array<int8_t, kKnownClasses> isT{};
    for (size_t k = 0; k < byClass_.size(); ++k) {
      const std::vector<Component*>& list = byClass_[k];
      if (list.empty()) continue;
      int8_t known = k < isT.size() ? isT[k] : 0;
      if (known == 0) known = dynamic_cast<T*>(list.front()) ? 1 : -1;
      if (k < isT.size()) isT[k] = known;
      if (known < 0) continue;
      for (Component* c : list)
        if (includeInactive || c->owner_->activeInHierarchy_) f(c);
    }
  }
  void Index(Component& c);
  void Unindex(Component& c);

  void RunFrame(double unscaledDelta, int steps, std::optional<double> realTime = std::nullopt);
  void PhysicsStep();
  template <uint8_t Hook>
  void RunHook(HookList& list);
  // Puts a component on the hook lists it belongs on now and takes it off the others.
  void Relist(Component& c);
  void RefreshHierarchy(GameObject& o);
  void EndBuild();
  void Awaken(GameObject& o);
  void SetActive(GameObject& o, bool active);
  void Reparent(GameObject& o, GameObject* parent, bool keepWorld);
  void PropagateActivation(GameObject& o, bool active);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void MarkDestroyed(GameObject& o);
  void EndOfFrame();
  void FlushDestroyed();
  void DestroyRoots(bool includePersistent);
  void LoadSceneNow(const std::string& name);
  void EndRoutinesOf(const GameObject& o);
  void EndRoutinesOf(const Component& c);
  void CancelTimersOf(const Component& c);
  void ResumeRoutines(bool afterStep);
  void RunTimers();
  bool WaitIsOver(const Routine::promise_type& p, bool afterStep) const;
  int AddTimer(Component& owner, std::function<void()> fn, float delay, float interval);
  int AddRoutine(Component& owner, Routine routine);
  void Resume(RoutineRecord& r);
  void LayerChanged(GameObject& o);

  Options options_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> unawakened_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> propagation_;  // children still to visit, shared by nested activations
  // The components not destroyed, by class (ClassIdOf), in no set order.
  static constexpr size_t kKnownClasses = 1024;  // well above the game's component classes
  std::vector<std::vector<Component*>> byClass_;
  mutable std::vector<Component*> typeScratch_;
  HookList stepHooks_;
  HookList frameHooks_;
  std::vector<Component*> componentDestroyQueue_;
  // Scratch lists of FlushDestroyed.
  std::vector<Component*> flushComponents_;
  std::vector<GameObject*> flushRoots_, flushDead_, flushStack_;
  std::vector<std::unique_ptr<Timer>> timers_;
  // The earliest due time of the timers; the list needs a sweep before then only when one may
  // have been cancelled or lost its owner (so it is dropped as soon as before).
  double nextDue_ = std::numeric_limits<double>::infinity();
  bool timersCancelled_ = false;
  std::vector<std::unique_ptr<RoutineRecord>> routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::string, std::function<void()>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  int buildDepth_ = 0;
  int holdFlush_ = 0;
  int nextId_ = 1;
  long long nextObjectId_ = 1;
  uint64_t nextComponentSerial_ = 0;
  double accumulator_ = 0;
  double realStart_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace eng
