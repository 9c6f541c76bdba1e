/*
 * Owns the game objects and drives them frame by frame: input, physics steps, frame hooks, timers,
 * routines, late work and rendering. Destruction has two phases: objects are first marked and
 * queued, then freed by FlushDestroyed, at the end of the frame or at once outside one. Scene
 * loads asked for during a frame wait for its end too. Two sorted hook lists hold the components
 * to call, and Relist keeps them in line with each component's state. Hooks may change objects
 * while a pass runs, so loops go by index and check state again after calls.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/ContentError.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
Engine* current = nullptr;

// Sums of 0.02 s frames drift in the last bits; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

namespace detail {
// Notes when a wait began or ends; WaitIsOver does the comparing. A frame wait begun in frame 7
// stores 7 and is over once the count reads 8. An Until wait needs nothing here, since its
// condition is polled.
void BeginWait(Routine::promise_type& p, Routine::Wait kind, double seconds) {
  Engine& e = Engine::Get();
  p.wait = kind;
  switch (kind) {
    case Routine::Wait::Scaled:
      p.until = e.time.time + seconds;
      break;
    case Routine::Wait::Real:
      p.until = e.time.realTime + seconds;
      break;
    case Routine::Wait::Frame:
      p.mark = e.time.frameCount;
      break;
    case Routine::Wait::Step:
      p.mark = e.time.stepCount;
      break;
    default:
      break;
  }
}
}  // namespace detail

Engine::Engine(Options options) : random(options.seed), options_(options) {
  // Room for a busy scene, so activations during play do not allocate.
  stepHooks_.items.reserve(1024);
  frameHooks_.items.reserve(1024);
  propagation_.reserve(256);
  if (current) Log::Warn("a second engine was created; the first is no longer reachable through Engine::Get");
  current = this;
  realStart_ = WallSeconds();
}

Engine::~Engine() {
  // Shutdown runs component hooks, so it comes while the systems still exist.
  Shutdown();
  systems_.clear();
  if (current == this) current = nullptr;
}

Engine& Engine::Get() {
  return *current;
}
bool Engine::Exists() {
  return current != nullptr;
}

// Objects ----------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = o.get();
  raw->id_ = nextObjectId_++;
  objects_.push_back(std::move(o));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
    // A new object under an inactive parent starts inactive, so EndBuild does not awaken it.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  // Inside a batch the object stays unawake, which holds back its hooks until EndBuild, when its
  // fields have been set.
  if (buildDepth_ > 0)
    unawakened_.push_back(raw);
  else
    raw->awake_ = true;
  return raw;
}

void Engine::EndBuild() {
  // Batches nest, and only the outermost one awakens objects: going from depth 2 to 1 returns
  // here.
  if (--buildDepth_ > 0) return;
  // Awakening can create more objects (immediately awake, as the batch is closed).
  std::vector<GameObject*> batch;
  batch.swap(unawakened_);
  // The whole batch is marked before the first hook runs, so a hook that switches a later object
  // on or off takes effect at once. Awaken skips what has been done by then.
  for (GameObject* o : batch) o->awake_ = true;
  // Objects destroyed by these hooks stay allocated until every one of them has run. A hook that
  // throws (bad content) must not leave the hold on.
  ++holdFlush_;
  try {
    for (GameObject* o : batch)
      if (!o->destroyed_ && o->activeInHierarchy()) Awaken(*o);
  } catch (...) {
    --holdFlush_;
    throw;
  }
  --holdFlush_;
  if (!inFrame_ && !holdFlush_) FlushDestroyed();
}

// Runs OnCreated even for disabled components, but activates only enabled ones. The size is read
// again on each turn because a hook may add components to this object.
void Engine::Awaken(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_ || !o.activeInHierarchy()) continue;
    if (!c.created_) {
      c.created_ = true;
      c.OnCreated();
    }
    // OnCreated may have destroyed, disabled or already activated the component, so the state is
    // read afresh.
    if (!c.destroyed_ && c.enabled_ && !c.live_ && o.activeInHierarchy()) ActivateComponent(c);
  }
}

void Engine::ActivateComponent(Component& c) {
  // Set before the hook, so that a component disabling itself in OnActivated counts as live and
  // gets its OnDeactivated.
  c.live_ = true;
  Relist(c);
  c.OnActivated();
}

void Engine::DeactivateComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  Relist(c);
  c.OnDeactivated();
}

// Brings both hook lists in line with the component's state; call it after changing live_,
// started_ or destroyed_.
void Engine::Relist(Component& c) {
  auto place = [&](HookList& list, uint8_t hook) {
    // An unstarted component goes on both lists, so that whichever pass comes first can run
    // OnFirstFrame. Once started, one that overrides only OnFrame leaves the step list.
    bool want = c.live_ && !c.destroyed_ && ((c.hooks_ & hook) || !c.started_);
    if (want == ((c.listed_ & hook) != 0)) return;
    // A scene being built adds its components in order, each after every listed one.
    bool last = !list.items.empty() && (want ? ComesBefore(list.items.back(), &c) : list.items.back() == &c);
    // Adding at the tail inserts at end, and removing the tail erases end minus one; other places
    // are found by binary search, which needs the list sorted by ComesBefore.
    auto at = last ? list.items.end() - (want ? 0 : 1)
                   : std::lower_bound(list.items.begin(), list.items.end(), &c, ComesBefore);
    if (want) {
      list.items.insert(at, &c);
      c.listed_ |= hook;
    } else {
      list.items.erase(at);
      c.listed_ &= ~hook;
    }
    // RunHook compares this number to learn that its index may no longer fit.
    ++list.version;
  };
  place(stepHooks_, Component::kStepHook);
  place(frameHooks_, Component::kFrameHook);
}

void Engine::Index(Component& c) {
  if (c.owner_->destroyed_) return;  // added to an object on its way out: nothing finds it
  if (c.class_ >= byClass_.size()) byClass_.resize(c.class_ + 1);
  std::vector<Component*>& list = byClass_[c.class_];
  c.classSlot_ = static_cast<uint32_t>(list.size());
  list.push_back(&c);
}

// Fills the gap with the last entry, so removal takes constant time but does not keep the list's
// order. A second call for the same component does nothing.
void Engine::Unindex(Component& c) {
  if (c.classSlot_ == Component::kNotIndexed) return;
  std::vector<Component*>& list = byClass_[c.class_];
  Component* last = list.back();
  list[c.classSlot_] = last;
  last->classSlot_ = c.classSlot_;
  list.pop_back();
  // This must come last: when c is itself the last entry, the swap above has just written its old
  // slot back.
  c.classSlot_ = Component::kNotIndexed;
}

// Updates the flags of the whole subtree without calling hooks, so hooks that run later see a
// consistent tree. Where the flag does not change, the children cannot change either and the walk
// stops.
void Engine::RefreshHierarchy(GameObject& o) {
  bool active = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  if (active == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = active;
  for (GameObject* c : o.children_) RefreshHierarchy(*c);
}

void Engine::SetActive(GameObject& o, bool active) {
  if (o.activeSelf_ == active || o.destroyed_) return;
  bool was = o.activeInHierarchy();
  o.activeSelf_ = active;
  RefreshHierarchy(o);
  // Under an inactive parent only activeSelf_ changes, and no hook runs.
  if (was != o.activeInHierarchy()) PropagateActivation(o, !was);
}

void Engine::PropagateActivation(GameObject& o, bool active) {
  // Hooks may change the tree; re-check the state of each object when its turn comes.
  if (o.destroyed_ || o.activeInHierarchy() != active) return;
  // An object still in an open build batch gets no hooks here; EndBuild awakens it if it is active
  // by then.
  if (o.awake_) {
    if (active) {
      Awaken(o);
    } else {
      // Routines end before the OnDeactivated hooks, and AddRoutine refuses new ones because the
      // object is already inactive.
      EndRoutinesOf(o);
      for (size_t i = 0; i < o.components_.size(); ++i) DeactivateComponent(*o.components_[i]);
    }
  }
  // The children as they are now, on a shared stack read by index: hooks may change the tree and
  // nested activations push their own children on top.
  size_t from = propagation_.size();
  // With 3 entries on the stack and two children, this call reads slots 3 and 4. Nested calls push
  // from slot 5 and shrink the stack back to 5 before returning.
  propagation_.insert(propagation_.end(), o.children_.begin(), o.children_.end());
  size_t to = propagation_.size();
  for (size_t i = from; i < to; ++i)
    if (GameObject* c = propagation_[i]; c->activeSelf_) PropagateActivation(*c, active);
  propagation_.resize(from);
}

void Engine::Reparent(GameObject& o, GameObject* parent, bool keepWorld) {
  if (parent == o.parent_ || parent == &o) return;
  // Walking up from the new parent and meeting o would mean a cycle, on which the recursive walks
  // would not end.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == &o) {
      Log::Warn("object '{}' cannot become a child of its own descendant '{}'", o.name_, parent->name_);
      return;
    }
  // The world pose has to be read before the parent changes, as keepWorld puts it back afterwards.
  Vec2 pos = o.transform_.Position();
  float rot = o.transform_.Rotation();
  bool was = o.activeInHierarchy();
  if (o.parent_) std::erase(o.parent_->children_, &o);
  o.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&o);
    // Persistence is asked only of roots in DestroyRoots, so a child lives and dies with its
    // parent.
    o.persistent_ = false;
  }
  if (keepWorld)
    o.transform_.SetWorldPose(pos, rot);
  else
    o.transform_.SetLocalPosition(o.transform_.localPosition());
  RefreshHierarchy(o);
  if (was != o.activeInHierarchy()) PropagateActivation(o, !was);
}

// Marks the subtree without running hooks or freeing memory. Resetting life_ lets timers and
// routines see that their owner is gone.
void Engine::MarkDestroyed(GameObject& o) {
  o.destroyed_ = true;
  o.life_.reset();
  for (auto& c : o.components_) {
    Unindex(*c);
    c->destroyed_ = true;
    c->life_.reset();
    timersCancelled_ = true;  // its timers, if any, go at the next sweep
    Relist(*c);               // a child made awake inside an unfinished batch can still be live here
  }
  for (GameObject* c : o.children_) MarkDestroyed(*c);
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  if (object->activeInHierarchy() && object->awake_) {
    // Deactivated hooks first, as when the object is switched off.
    object->activeSelf_ = false;
    RefreshHierarchy(*object);
    PropagateActivation(*object, false);
  }
  // A hook run by the deactivation may have destroyed this object already; going on would queue it
  // twice.
  if (object->destroyed_) return;
  EndRoutinesOf(*object);
  MarkDestroyed(*object);
  // Only the top object is queued; FlushDestroyed gathers its descendants.
  destroyQueue_.push_back(object);
  // Outside a frame or a hold the object is freed before this returns, so the caller's pointer is
  // dead afterwards.
  if (!inFrame_ && !holdFlush_) FlushDestroyed();
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // OnDeactivated comes first, while the component still counts as alive.
  DeactivateComponent(*component);
  EndRoutinesOf(*component);
  CancelTimersOf(*component);
  Unindex(*component);
  component->destroyed_ = true;
  component->life_.reset();
  componentDestroyQueue_.push_back(component);
  if (!inFrame_ && !holdFlush_) FlushDestroyed();
}

void Engine::DestroyRoots(bool includePersistent) {
  // Hooks may create objects, so walk by index over the roots that exist now.
  ++holdFlush_;
  // The hold keeps objects_ from shrinking during the walk, so the indexes stay valid. Roots made
  // by the hooks land past n and are not visited.
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* o = objects_[i].get();
    if (!o->parent_ && (includePersistent || !o->persistent_)) Destroy(o);
  }
  --holdFlush_;
  FlushDestroyed();
}

void Engine::FlushDestroyed() {
  // OnDestroyed may destroy more: those wait for the next turn of the loop, which runs until settled.
  // The lists are members, so tearing a scene down reuses the last one's.
  struct Hold {
    int& depth;
    // While the depth is raised, Destroy calls from hooks only queue. Otherwise they would
    // re-enter this function and clear the lists it is walking. The destructor lowers it even when
    // a hook throws.
    explicit Hold(int& d) : depth(d) { ++depth; }
    ~Hold() { --depth; }
  } hold(holdFlush_);
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    flushComponents_.clear();
    flushComponents_.swap(componentDestroyQueue_);
    for (Component* c : flushComponents_) {
      // A component whose object was never active had no OnCreated, so it gets no OnDestroyed.
      if (c->created_) c->OnDestroyed();
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    flushRoots_.clear();
    flushRoots_.swap(destroyQueue_);
    flushDead_.clear();
    for (GameObject* r : flushRoots_) {
      // Walks the tree with a stack, so an object lands in flushDead_ before its own children.
      flushStack_.assign(1, r);
      while (!flushStack_.empty()) {
        GameObject* o = flushStack_.back();
        flushStack_.pop_back();
        flushDead_.push_back(o);
        for (GameObject* c : o->children_) flushStack_.push_back(c);
      }
      // A child queued before its parent is unlinked here, so the parent's walk does not meet it
      // again and run its hooks twice.
      if (r->parent_) std::erase(r->parent_->children_, r);
      r->parent_ = nullptr;
    }
    for (GameObject* o : flushDead_)
      for (auto& c : o->components_)
        if (c->created_) c->OnDestroyed();
    // The test reads the objects, so this list has to be cleaned before they are freed.
    std::erase_if(unawakened_, [&](GameObject* o) { return o->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
}

// Names need not be unique: the first match in creation order wins. The search is linear over the
// objects.
GameObject* Engine::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

void Engine::LayerChanged(GameObject& o) {
  for (auto& s : systems_) s->LayerChanged(o);
}

// Scenes -----------------------------------------------------------------------

void Engine::RegisterScene(std::string name, std::function<void()> builder) {
  scenes_[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(std::string name) {
  if (!HasScene(name)) {
    Log::Error("no scene named '{}' is registered; staying in '{}'", name, activeScene_);
    return;
  }
  // During a frame the request waits for EndOfFrame, and a later request in the same frame
  // replaces it.
  if (inFrame_)
    pendingScene_ = std::move(name);
  else
    LoadSceneNow(name);
}

void Engine::LoadSceneNow(const std::string& name) {
  // The old objects go while activeScene_ still names their scene; persistent roots stay.
  DestroyRoots(false);
  for (auto& s : systems_) s->SceneUnloaded();
  activeScene_ = name;
  // The batch spans the builder call, so components awaken after the builder has finished.
  BuildBatch batch(*this);
  scenes_[name]();
}

// Timers and routines ----------------------------------------------------------

int Engine::AddTimer(Component& owner, std::function<void()> fn, float delay, float interval) {
  // Timers and routines draw ids from the same counter. A negative interval means one call; due is
  // in scaled time, so pausing the game holds timers back.
  int id = nextId_++;
  timers_.push_back(
      std::make_unique<Timer>(Timer{id, &owner, owner.Life(), std::move(fn), time.time + delay, interval}));
  if (!(timers_.back()->due >= nextDue_)) nextDue_ = timers_.back()->due;  // a NaN due keeps the sweep on
  return id;
}

void Engine::CancelTimersOf(const Component& c) {
  for (auto& t : timers_)
    if (t->owner == &c) t->cancelled = true;
  timersCancelled_ = true;
}

void Engine::RunTimers() {
  if (!timersCancelled_ && nextDue_ > time.time + kTimeEpsilon) return;  // none due, none to drop
  // Cleared before the callbacks run, so a cancellation made by one of them brings about another
  // sweep next time.
  timersCancelled_ = false;
  // Timers added by a callback lie past n and wait for the next call.
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer& t = *timers_[i];
    if (t.cancelled || t.life.expired()) {
      t.cancelled = true;
      continue;
    }
    if (t.due > time.time + kTimeEpsilon) continue;
    // The timer is settled before its callback runs. The next due time counts from the planned
    // one: due 10.0 with interval 0.5, run at 10.01, gives 10.5, so lateness does not add up. A
    // timer far behind catches up one call per frame.
    if (t.interval < 0)
      t.cancelled = true;
    else
      t.due += t.interval;
    t.fn();
  }
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled || t->life.expired(); });
  // Recomputed from what is left; AddTimer can only lower it.
  nextDue_ = std::numeric_limits<double>::infinity();
  for (const auto& t : timers_)
    if (!(t->due >= nextDue_)) nextDue_ = t->due;
}

// Runs the routine at once up to its first wait. Returns 0 when none was started.
int Engine::AddRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  int id = nextId_++;
  routines_.push_back(std::make_unique<RoutineRecord>(RoutineRecord{id, &owner, owner.Life(), h}));
  if (owner.destroyed_ || !owner.gameObject().activeInHierarchy()) {
    // As engines do: a routine cannot start on an inactive object.
    Log::Warn("routine not started: object '{}' is inactive", owner.gameObject().name());
    // The record is kept but dead, so that the next ResumeRoutines destroys the coroutine.
    routines_.back()->dead = true;
    return 0;
  }
  Resume(*routines_.back());
  return id;
}

void Engine::EndRoutinesOf(const GameObject& o) {
  for (auto& r : routines_)
    // The owner may be gone already (destroyed this frame): ask its life before touching it.
    if (!r->life.expired() && &r->owner->gameObject() == &o) r->dead = true;
}

void Engine::EndRoutinesOf(const Component& c) {
  for (auto& r : routines_)
    if (r->owner == &c) r->dead = true;
}

void Engine::Resume(RoutineRecord& r) {
  r.running = true;
  // Clears the finished wait, so it cannot be taken for a new one.
  r.handle.promise().wait = Routine::Wait::None;
  r.handle.resume();
  r.running = false;
  if (auto err = r.handle.promise().error) {
    r.handle.promise().error = nullptr;
    try {
      std::rethrow_exception(err);
    } catch (const ContentError&) {
      // Bad content stops the game with its message, wherever it was built from.
      r.dead = true;
      throw;
    } catch (const std::exception& e) {
      Log::Error("routine stopped by an exception: {}", e.what());
    }
  }
  if (r.handle.done()) r.dead = true;
}

// Step waits end only in the pass after a physics step, the other kinds only in the frame pass. An
// Until condition is called once per frame pass.
bool Engine::WaitIsOver(const Routine::promise_type& p, bool afterStep) const {
  if (afterStep) return p.wait == Routine::Wait::Step && time.stepCount > p.mark;
  switch (p.wait) {
    case Routine::Wait::Scaled:
      return time.time >= p.until - kTimeEpsilon;
    case Routine::Wait::Real:
      return time.realTime >= p.until - kTimeEpsilon;
    case Routine::Wait::Frame:
      return time.frameCount > p.mark;
    case Routine::Wait::Until:
      return p.condition();
    default:
      return false;
  }
}

void Engine::ResumeRoutines(bool afterStep) {
  // Routines started while others resume have already run to their first wait, so they are left
  // for the next pass.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *routines_[i];
    if (r.dead || r.life.expired()) {
      r.dead = true;
      continue;
    }
    if (WaitIsOver(r.handle.promise(), afterStep)) Resume(r);
  }
  auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineRecord>& r) {
    // Destroying a coroutine that is not suspended is undefined, so a dead one still running stays
    // for a later sweep.
    if (!r->dead || r->running) return false;
    r->handle.destroy();
    return true;
  });
  routines_.erase(it, routines_.end());
}

// Frames -----------------------------------------------------------------------

void Engine::Frame(double unscaledDelta) {
  // A stall of 2 s counts as 0.25 s, and a negative delta as zero.
  unscaledDelta = std::clamp(unscaledDelta, 0.0, 0.25);
  accumulator_ += unscaledDelta;
  int steps = 0;
  while (accumulator_ >= Time::kFixedStep && steps < 5) {
    accumulator_ -= Time::kFixedStep;
    ++steps;
  }
  // After five steps at most one step of backlog is kept: with eight due, five run and the other
  // three shrink to one. The game slows down rather than falling ever further behind.
  if (steps == 5) accumulator_ = std::min(accumulator_, static_cast<double>(Time::kFixedStep));
  RunFrame(unscaledDelta, steps);
}

// One step per 0.02 s frame, whatever the wall clock says, makes runs repeatable in their timing.
void Engine::FrameHeadless() {
  RunFrame(0.02, 1);
}

// Takes the step count and real time as given, bypassing the clamp and the accumulator.
void Engine::FrameAsRecorded(double unscaledDelta, int steps, double realTime) {
  RunFrame(unscaledDelta, steps, realTime);
}

void Engine::RunSeconds(double seconds) {
  // Counts scaled time: at timeScale 0.5 a frame adds 0.01 s, so one second takes 100 frames. The
  // epsilon keeps rounding from adding an extra frame.
  double end = time.time + seconds - kTimeEpsilon;
  while (time.time < end && !quitRequested_) FrameHeadless();
}

void Engine::RunFrame(double unscaledDelta, int steps, std::optional<double> realTime) {
  // From here on destroyed objects stay allocated and scene loads wait, until EndOfFrame clears
  // the flag.
  inFrame_ = true;
  time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  time.unscaledTime += unscaledDelta;
  time.realTime = realTime ? *realTime : options_.headless ? time.unscaledTime : WallSeconds() - realStart_;
  time.frameLength = unscaledDelta;
  time.frameSteps = steps;
  float frameDelta = static_cast<float>(unscaledDelta * time.timeScale);
  // Advanced once before the physics steps, so all steps of a frame see the same time.
  time.time += unscaledDelta * time.timeScale;
  ++time.frameCount;

  for (auto& s : systems_) s->PollInput();
  for (int i = 0; i < steps; ++i) PhysicsStep();

  // Set after the steps, because PhysicsStep leaves its own delta here.
  time.deltaTime = frameDelta;
  RunHook<Component::kFrameHook>(frameHooks_);
  RunTimers();
  ResumeRoutines(false);
  for (auto& s : systems_) s->LateFrame();
  for (auto& s : systems_) s->Render();
  EndOfFrame();
}

template <uint8_t Hook>
void Engine::RunHook(HookList& list) {
  // Objects made during the pass wait for the next one; first-frame hooks run just before a
  // component's first step or frame hook. Hooks may add, remove, enable or disable anything, so
  // after an edit of the list the pass resumes just after the component it called last.
  long long firstNew = nextObjectId_;
  size_t i = 0;
  while (i < list.items.size()) {
    Component& c = *list.items[i];
    GameObject& o = *c.owner_;
    // The walk's cost is waiting for components and their objects to arrive from memory: the next
    // ones are fetched while this hook runs.
    if (i + 2 < list.items.size()) __builtin_prefetch(list.items[i + 2]);
    if (i + 1 < list.items.size()) __builtin_prefetch(list.items[i + 1]->owner_);
    // Stopping here instead of skipping counts on object ids rising along the list.
    if (o.id_ >= firstNew) break;
    if (o.destroyed_ || !o.activeInHierarchy_) {
      ++i;
      continue;
    }
    // Taken before Relist and the hooks, so edits made by either are noticed below.
    uint32_t version = list.version;
    if (!c.started_) {
      c.started_ = true;
      Relist(c);
      c.OnFirstFrame();
    }
    // OnFirstFrame may have disabled or destroyed the component, so its state is checked again.
    if ((c.hooks_ & Hook) && c.live_ && !c.destroyed_ && !o.destroyed_ && o.activeInHierarchy_) {
      if constexpr (Hook == Component::kStepHook)
        c.OnStep();
      else
        c.OnFrame();
    }
    if (list.version == version) {
      ++i;
      continue;
    }
    // If c stood at index 4 and was removed, its successor is now at 4 and a plain increment would
    // skip it. The search works even with c off the list, since c stays allocated until the frame
    // ends.
    i = std::upper_bound(list.items.begin(), list.items.end(), &c, ComesBefore) - list.items.begin();
  }
}

void Engine::PhysicsStep() {
  if (time.timeScale <= 0) return;
  // Slow motion shortens the step rather than running fewer: timeScale 0.5 gives steps of half the
  // length.
  time.stepDeltaTime = Time::kFixedStep * time.timeScale;
  time.deltaTime = time.stepDeltaTime;
  time.inPhysicsStep = true;
  RunHook<Component::kStepHook>(stepHooks_);
  for (auto& s : systems_) s->PhysicsStep(time.stepDeltaTime);
  // Counted before routines resume, so a step wait begun in OnStep ends after this same step.
  ++time.stepCount;
  ResumeRoutines(true);
  time.inPhysicsStep = false;
}

void Engine::EndOfFrame() {
  inFrame_ = false;
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Emptied before loading, as a moved-from string may still hold text and the scene would load
    // again next frame.
    pendingScene_.clear();
    LoadSceneNow(name);
  }
}

void Engine::NotifyPause(bool paused) {
  // Sizes are read on each turn because a hook may create objects or add components.
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
      Component& c = *objects_[i]->components_[k];
      if (c.live_) c.OnApplicationPause(paused);
    }
}

void Engine::Shutdown() {
  if (shutDown_) return;
  // Set first, so a hook that calls Shutdown again, or the destructor later, finds nothing to do.
  shutDown_ = true;
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
      Component& c = *objects_[i]->components_[k];
      if (c.live_) c.OnApplicationQuit();
    }
  inFrame_ = false;
  DestroyRoots(true);
  // The objects are gone by now; destroying the handles frees the coroutine frames that are left.
  for (auto& r : routines_) r->handle.destroy();
  routines_.clear();
  timers_.clear();
}

}  // namespace eng
