#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace eng {

class Engine;

// A scene object: name, tag, layer, active flag, parent and children, transform and components.
// Objects are made and destroyed through the Engine, which owns them.
class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ENG_POOLED_ALLOCATION

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_.assign(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_.assign(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0..31; physics re-filters the object's existing contacts.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Cached; the engine refreshes it for a whole subtree whenever an active flag or a parent changes.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activated and deactivated hooks run once for every object whose active-in-hierarchy changes.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  // Lists from the block pool, so a rebuilt scene reuses the last one's.
  using ChildList = std::vector<GameObject*, PoolAllocator<GameObject*>>;
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
  const ChildList& children() const { return children_; }
  GameObject* root();
  // Keeps the world pose unless keepWorld is false.
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Child by name, or a path of names separated by '/'; ".." steps up.
  GameObject* FindChild(std::string_view path);
  // Depth-first search of the whole subtree for a name.
  GameObject* FindDescendant(std::string_view name);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->hooks_ = Component::HooksOf<T>();
    raw->class_ = Component::ClassIdOf<T>();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Fills a caller's list, so code that runs every step can reuse one and never allocate.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    CollectInChildren(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() {
    for (GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const ComponentList& components() const { return components_; }
  // Room for the components and children a template is about to add, so neither list grows in steps.
  void Reserve(size_t components, size_t children) {
    components_.reserve(components_.size() + components);
    children_.reserve(children_.size() + children);
  }

  // Only root objects can survive; a child marks its root, as engines do.
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }
  bool destroyed() const { return destroyed_; }
  Engine& engine() const { return engine_; }
  LifeToken Life() const { return life_; }
  long long id() const { return id_; }

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (GameObject* c : children_) c->CollectInChildren(out, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  bool awake_ = false;  // false while a build batch is still filling it in
  long long id_ = 0;
  GameObject* parent_ = nullptr;
  ChildList children_;
  ComponentList components_;
  Transform transform_;
  LifeToken life_ = MakeLifeToken();
};

}  // namespace eng
