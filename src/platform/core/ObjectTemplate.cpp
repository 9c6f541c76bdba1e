#include "platform/core/ObjectTemplate.h"

#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonTypes.h"

namespace eng {

namespace {

struct PendingLoad {
  Component* component;
  GameObject* object;
  TemplateSite site;         // the component's entry, which holds its fields
  const FieldTable* fields;  // those fields found once, or null for data outside the content cache
};

// Content errors name their place only when thrown, so a good template builds without making texts.
[[noreturn]] void Fail(const TemplateSite& site, std::string_view field, const std::string& expected) {
  throw ContentError(site.File(), site.Where() + std::string(field), expected);
}

// The pending-load lists of finished builds, kept for the next: a scene is dozens of builds, some
// nested in others' hooks, and each list would otherwise grow from nothing.
std::vector<std::vector<PendingLoad>>& SpareLoadLists() {
  static std::vector<std::vector<PendingLoad>> spare;
  return spare;
}

// The members of one template node, found once: a round's set-up builds hundreds of nodes, and
// finding each member by name (and checking for unknown ones) every time was most of its cost.
// Only nodes of the content cache are kept, which live until the cache is emptied.
struct NodeMembers {
  const nlohmann::json *name = nullptr, *tag = nullptr, *layer = nullptr, *position = nullptr, *rotation = nullptr,
                       *scale = nullptr, *active = nullptr, *components = nullptr, *children = nullptr,
                       *templateRef = nullptr;
  const std::string* unknown = nullptr;                 // the first member that is none of those
  std::vector<const ComponentRegistry::Maker*> makers;  // per component entry; null where its type is bad
  std::vector<FieldTable> fields;                       // per component entry
  // The pose and flags as read and checked by the first build, so later ones convert nothing.
  bool decoded = false;
  int layerValue = 0;
  Vec2 positionValue, scaleValue;
  float rotationValue = 0;
  bool activeValue = true;
  // Where the next build goes from here without a search: the template it starts from and the
  // members of that template and of each child, once a build has been there.
  const std::pair<const std::string, nlohmann::json>* templateEntry = nullptr;
  NodeMembers* templateMembers = nullptr;
  std::vector<NodeMembers*> childMembers;
  // The entries of the two lists, so a rebuild reads no JSON array.
  std::vector<const nlohmann::json*> componentEntries, childEntries;
  bool componentsOk = true, childrenOk = true;  // absent or a list
};

void ReadMembers(const nlohmann::json& node, bool withMakers, NodeMembers& m) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json* v = &*it;
    if (key == "name")
      m.name = v;
    else if (key == "tag")
      m.tag = v;
    else if (key == "layer")
      m.layer = v;
    else if (key == "position")
      m.position = v;
    else if (key == "rotation")
      m.rotation = v;
    else if (key == "scale")
      m.scale = v;
    else if (key == "active")
      m.active = v;
    else if (key == "components")
      m.components = v;
    else if (key == "children")
      m.children = v;
    else if (key == "template")
      m.templateRef = v;
    else if (key != "comment" && !m.unknown)
      m.unknown = &key;
  }
  if (withMakers && m.components && m.components->is_array())
    for (const auto& c : *m.components) {
      auto type = c.is_object() ? c.find("type") : c.end();
      bool named = type != c.end() && type->is_string();
      m.makers.push_back(named ? ComponentRegistry::Global().Find(type->get_ref<const std::string&>()) : nullptr);
      static const nlohmann::json kNoFields = nlohmann::json::object();
      m.fields.emplace_back(c.is_object() ? c : kNoFields);
    }
  m.componentsOk = !m.components || m.components->is_array();
  m.childrenOk = !m.children || m.children->is_array();
  if (m.components && m.components->is_array())
    for (const auto& c : *m.components) m.componentEntries.push_back(&c);
  if (m.children && m.children->is_array()) {
    if (withMakers) m.childMembers.assign(m.children->size(), nullptr);
    for (const auto& c : *m.children) m.childEntries.push_back(&c);
  }
}

// Data in memory may be gone by the next build, so its members are read into the caller's own.
NodeMembers& Members(const TemplateSite& site, NodeMembers& uncached) {
  if (!site.contentPath) {
    ReadMembers(*site.node, false, uncached);
    return uncached;
  }
  static std::unordered_map<const nlohmann::json*, NodeMembers> known;
  static uint64_t generation = 0;
  if (generation != Content::Generation()) {
    known.clear();
    generation = Content::Generation();
  }
  auto it = known.find(site.node);
  if (it == known.end()) {
    it = known.emplace(site.node, NodeMembers{}).first;
    ReadMembers(*site.node, true, it->second);
  }
  return it->second;
}

class Builder {
 public:
  explicit Builder(Engine& e) : engine_(e) {
    auto& spare = SpareLoadLists();
    if (!spare.empty()) {
      loads_ = std::move(spare.back());
      spare.pop_back();
    }
  }
  ~Builder() {
    loads_.clear();
    SpareLoadLists().push_back(std::move(loads_));
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // known, when given, is where the members of this node of the content cache are kept once found.
  GameObject* Node(const TemplateSite& site, GameObject* parent, int depth, NodeMembers** known = nullptr) {
    if (depth > 32) Fail(site, "", "templates nested more than 32 deep (a template including itself?)");
    NodeMembers uncached;
    NodeMembers* found = known ? *known : nullptr;
    if (!found) {
      if (!site.node->is_object()) Fail(site, "", "expected an object");
      found = &Members(site, uncached);
      if (known && site.contentPath) *known = found;
    }
    NodeMembers& m = *found;
    bool cached = found != &uncached;
    GameObject* o = nullptr;
    if (const nlohmann::json* ref = m.templateRef) {
      const std::pair<const std::string, nlohmann::json>* entry = m.templateEntry;
      if (!entry) {
        if (!ref->is_string()) Fail(site, ".template", "expected a content path");
        entry = &Content::JsonEntry(ref->get_ref<const std::string&>());
        if (cached) m.templateEntry = entry;
      }
      const auto& [path, data] = *entry;
      o = Node({.file = path, .contentPath = true, .rootLabel = "", .fileRoot = &data, .node = &data}, parent,
               depth + 1, cached ? &m.templateMembers : nullptr);
    } else {
      o = engine_.CreateObject(m.name ? StrRef(site, *m.name, ".name") : std::string("GameObject"), parent);
      if (!root_) root_ = o;
    }
    // Assigned in place from the template's own text: no copy to make on the way.
    if (m.name && m.templateRef) o->SetName(StrRef(site, *m.name, ".name"));
    if (m.tag) o->SetTag(StrRef(site, *m.tag, ".tag"));
    if (!m.decoded) Decode(site, m);
    if (m.layer) o->SetLayer(m.layerValue);
    if (m.position) o->transform().SetLocalPosition(m.positionValue);
    if (m.rotation) o->transform().SetLocalRotation(m.rotationValue);
    if (m.scale) o->transform().SetLocalScale(m.scaleValue);
    if (m.active) o->SetActive(m.activeValue);
    o->Reserve(m.componentEntries.size(), m.childEntries.size());
    if (m.components) {
      if (!m.componentsOk) Fail(site, ".components", "expected a list");
      for (size_t i = 0; i < m.componentEntries.size(); ++i) {
        const nlohmann::json& c = *m.componentEntries[i];
        TemplateSite at = site.At(c);
        const ComponentRegistry::Maker* maker = i < m.makers.size() ? m.makers[i] : nullptr;
        if (!maker) {
          auto type = c.is_object() ? c.find("type") : c.end();
          if (!c.is_object() || type == c.end() || !type->is_string())
            Fail(at, "", "expected an object with a \"type\" naming a component class");
          const std::string& name = type->get_ref<const std::string&>();
          maker = ComponentRegistry::Global().Find(name);
          if (!maker) Fail(at, ".type", "no component class named '" + name + "' is registered");
        }
        loads_.push_back({(*maker)(*o), o, at, i < m.fields.size() ? &m.fields[i] : nullptr});
      }
    }
    if (m.children) {
      if (!m.childrenOk) Fail(site, ".children", "expected a list");
      for (size_t i = 0; i < m.childEntries.size(); ++i)
        Node(site.At(*m.childEntries[i]), o, depth + 1, i < m.childMembers.size() ? &m.childMembers[i] : nullptr);
    }
    if (m.unknown) Fail(site, "." + *m.unknown, "unknown object field");
    return o;
  }

  void LoadFields() {
    for (auto& p : loads_) {
      FieldReader reader(*p.site.node, *p.object, *root_, p.site, p.fields);
      p.component->Load(reader);
      reader.CheckAllRead({"type", "comment"});
    }
  }

  GameObject* root_ = nullptr;

 private:
  // Checks the pose and flags; a node that fails is not marked, so every build reports it.
  static void Decode(const TemplateSite& site, NodeMembers& m) {
    if (m.layer) {
      m.layerValue = Get<int>(site, *m.layer, ".layer");
      if (m.layerValue < 0 || m.layerValue > 31) Fail(site, ".layer", "expected a layer from 0 to 31");
    }
    if (m.position) m.positionValue = Pose<Vec2>(site, *m.position, ".position");
    if (m.rotation) m.rotationValue = Pose<float>(site, *m.rotation, ".rotation");
    if (m.scale) m.scaleValue = Pose<Vec2>(site, *m.scale, ".scale");
    if (m.active) m.activeValue = Get<bool>(site, *m.active, ".active");
    m.decoded = true;
  }

  template <typename T>
  static T Get(const TemplateSite& site, const nlohmann::json& value, std::string_view field) {
    try {
      return value.get<T>();
    } catch (const nlohmann::json::exception& e) {
      Fail(site, field, e.what());
    }
  }
  // A pose value that physics and drawing can use: finite (a JSON number past a float's range
  // reads as infinity) and within kMaxPose.
  template <typename T>
  static T Pose(const TemplateSite& site, const nlohmann::json& value, std::string_view field) {
    T v = Get<T>(site, value, field);
    bool ok;
    if constexpr (std::is_same_v<T, Vec2>)
      ok = std::fabs(v.x) <= kMaxPose && std::fabs(v.y) <= kMaxPose;  // false for NaN too
    else
      ok = std::fabs(v) <= kMaxPose;
    if (!ok)
      Fail(site, field,
           "expected values from -" + std::to_string(static_cast<int>(kMaxPose)) + " to " +
               std::to_string(static_cast<int>(kMaxPose)) + ", not " + value.dump());
    return v;
  }
  static constexpr float kMaxPose = 1000000;

  static const std::string& StrRef(const TemplateSite& site, const nlohmann::json& value, std::string_view field) {
    if (!value.is_string()) Get<std::string>(site, value, field);  // fails with the library's own words
    return value.get_ref<const std::string&>();
  }
  static std::string Str(const TemplateSite& site, const char* key, const std::string& def) {
    auto it = site.node->find(key);
    if (it == site.node->end()) return def;
    return Get<std::string>(site, *it, std::string(".") + key);
  }

  Engine& engine_;
  std::vector<PendingLoad> loads_;
};

}  // namespace

namespace {

GameObject* BuildAt(const TemplateSite& site, GameObject* parent, const Vec2* position, float rotation) {
  Engine& engine = Engine::Get();
  Engine::BuildBatch batch(engine);
  Builder builder(engine);
  GameObject* root = nullptr;
  try {
    root = builder.Node(site, parent, 0);
    if (position) root->transform().SetWorldPose(*position, rotation);
    builder.LoadFields();
  } catch (...) {
    if (builder.root_) engine.Destroy(builder.root_);
    throw;
  }
  return root;
}

}  // namespace

GameObject* ObjectTemplate::Instantiate(const std::string& contentPath, GameObject* parent) {
  const auto& [path, data] = Content::JsonEntry(contentPath);
  return BuildAt({.file = path, .contentPath = true, .fileRoot = &data, .node = &data}, parent, nullptr, 0);
}

GameObject* ObjectTemplate::Instantiate(const std::string& contentPath, Vec2 position, float rotation,
                                        GameObject* parent) {
  const auto& [path, data] = Content::JsonEntry(contentPath);
  return BuildAt({.file = path, .contentPath = true, .fileRoot = &data, .node = &data}, parent, &position, rotation);
}

GameObject* ObjectTemplate::Build(const nlohmann::json& data, const std::string& sourceName, GameObject* parent,
                                  const Vec2* position, float rotation) {
  return BuildAt({.file = sourceName, .fileRoot = &data, .node = &data}, parent, position, rotation);
}

}  // namespace eng
