/*
 * A node of the object tree: path and name searches follow the parent and child links here, while
 * activation and reparenting are handed to the engine. Destroyed objects may still be linked under
 * a parent, so the downward searches skip them.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warn("object '{}': layer {} is outside 0..31; kept {}", name_, layer, layer_);
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  engine_.LayerChanged(*this);
}

void GameObject::SetActive(bool active) {
  engine_.SetActive(*this, active);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  engine_.Reparent(*this, parent, keepWorld);
}

// From an object, "../a/b" goes to its parent, then to child a, then to b. An empty path returns
// the object itself, and ".." above a root gives null. Among children of the same name the first
// wins.
GameObject* GameObject::FindChild(std::string_view path) {
  GameObject* at = this;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    auto it = std::find_if(at->children_.begin(), at->children_.end(),
                           [&](GameObject* c) { return !c->destroyed_ && c->name_ == part; });
    at = it == at->children_.end() ? nullptr : *it;
  }
  return at;
}

// Depth first: a child's whole subtree is searched before its next sibling.
GameObject* GameObject::FindDescendant(std::string_view name) {
  for (GameObject* c : children_) {
    if (c->destroyed_) continue;
    if (c->name_ == name) return c;
    if (GameObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

void GameObject::DontDestroyOnLoad() {
  root()->persistent_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = this;
  // Owner and serial are set before Index because the engine orders components by them.
  ref.serial_ = ++engine_.nextComponentSerial_;
  components_.push_back(std::move(c));
  engine_.Index(ref);
  if (awake_ && activeInHierarchy()) {
    // A hook that destroys this object must not free it while this call still uses it.
    ++engine_.holdFlush_;
    ref.created_ = true;
    ref.OnCreated();
    // OnCreated may have destroyed or disabled the component or deactivated its object, so the
    // state is read afresh.
    if (!ref.destroyed_ && ref.enabled_ && activeInHierarchy()) engine_.ActivateComponent(ref);
    --engine_.holdFlush_;
    // Only the outermost hold flushes, and only between frames. The flush may free this object, so
    // nothing may touch it afterwards.
    if (!engine_.inFrame_ && !engine_.holdFlush_) engine_.FlushDestroyed();
  }
}

}  // namespace eng
