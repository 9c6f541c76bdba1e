#include "platform/core/ObjectTemplate.h"

#include <cmath>
#include <type_traits>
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
  const nlohmann::json* fields;
  GameObject* object;
  std::string file;
  std::string where;
};

class Builder {
 public:
  explicit Builder(Engine& e) : engine_(e) {}

  GameObject* Node(const nlohmann::json& node, const std::string& file, const std::string& where, GameObject* parent,
                   int depth) {
    if (depth > 32)
      throw ContentError(file, where, "templates nested more than 32 deep (a template including itself?)");
    if (!node.is_object()) throw ContentError(file, where, "expected an object");
    GameObject* o = nullptr;
    if (node.contains("template")) {
      const auto& ref = node["template"];
      if (!ref.is_string()) throw ContentError(file, where + ".template", "expected a content path");
      std::string path = ref.get<std::string>();
      o = Node(Content::Json(path), Content::PathOf(path).string(), "", parent, depth + 1);
    } else {
      o = engine_.CreateObject(Str(node, "name", file, where, "GameObject"), parent);
      if (!root_) root_ = o;
    }
    if (node.contains("name")) o->SetName(Str(node, "name", file, where, o->name()));
    if (node.contains("tag")) o->SetTag(Str(node, "tag", file, where, o->tag()));
    if (node.contains("layer")) {
      int layer = Get<int>(node, "layer", file, where);
      if (layer < 0 || layer > 31) throw ContentError(file, where + ".layer", "expected a layer from 0 to 31");
      o->SetLayer(layer);
    }
    if (node.contains("position")) o->transform().SetLocalPosition(Pose<Vec2>(node, "position", file, where));
    if (node.contains("rotation")) o->transform().SetLocalRotation(Pose<float>(node, "rotation", file, where));
    if (node.contains("scale")) o->transform().SetLocalScale(Pose<Vec2>(node, "scale", file, where));
    if (node.contains("active")) o->SetActive(Get<bool>(node, "active", file, where));
    if (node.contains("components")) {
      const auto& list = node["components"];
      if (!list.is_array()) throw ContentError(file, where + ".components", "expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        std::string at = where + ".components[" + std::to_string(i) + "]";
        const auto& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          throw ContentError(file, at, "expected an object with a \"type\" naming a component class");
        std::string type = c["type"].get<std::string>();
        Component* comp = ComponentRegistry::Global().Make(type, *o);
        if (!comp) throw ContentError(file, at + ".type", "no component class named '" + type + "' is registered");
        loads_.push_back({comp, &c, o, file, at});
      }
    }
    if (node.contains("children")) {
      const auto& list = node["children"];
      if (!list.is_array()) throw ContentError(file, where + ".children", "expected a list");
      for (size_t i = 0; i < list.size(); ++i)
        Node(list[i], file, where + ".children[" + std::to_string(i) + "]", o, depth + 1);
    }
    for (const auto& [key, value] : node.items())
      if (key != "name" && key != "tag" && key != "layer" && key != "position" && key != "rotation" && key != "scale" &&
          key != "active" && key != "components" && key != "children" && key != "template" && key != "comment")
        throw ContentError(file, where + "." + key, "unknown object field");
    return o;
  }

  void LoadFields() {
    for (auto& p : loads_) {
      FieldReader reader(*p.fields, *p.object, *root_, p.file, p.where);
      p.component->Load(reader);
      reader.CheckAllRead({"type", "comment"});
    }
  }

  GameObject* root_ = nullptr;

 private:
  template <typename T>
  static T Get(const nlohmann::json& node, const char* key, const std::string& file, const std::string& where) {
    try {
      return node[key].get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(file, where + "." + key, e.what());
    }
  }
  // A pose value that physics and drawing can use: finite (a JSON number past a float's range
  // reads as infinity) and within kMaxPose.
  template <typename T>
  static T Pose(const nlohmann::json& node, const char* key, const std::string& file, const std::string& where) {
    T v = Get<T>(node, key, file, where);
    bool ok;
    if constexpr (std::is_same_v<T, Vec2>)
      ok = std::fabs(v.x) <= kMaxPose && std::fabs(v.y) <= kMaxPose;  // false for NaN too
    else
      ok = std::fabs(v) <= kMaxPose;
    if (!ok)
      throw ContentError(file, where + "." + key,
                         "expected values from -" + std::to_string(static_cast<int>(kMaxPose)) + " to " +
                             std::to_string(static_cast<int>(kMaxPose)) + ", not " + node[key].dump());
    return v;
  }
  static constexpr float kMaxPose = 1000000;

  static std::string Str(const nlohmann::json& node, const char* key, const std::string& file, const std::string& where,
                         const std::string& def) {
    if (!node.contains(key)) return def;
    return Get<std::string>(node, key, file, where);
  }

  Engine& engine_;
  std::vector<PendingLoad> loads_;
};

}  // namespace

GameObject* ObjectTemplate::Instantiate(const std::string& contentPath, GameObject* parent) {
  return Build(Content::Json(contentPath), Content::PathOf(contentPath).string(), parent);
}

GameObject* ObjectTemplate::Instantiate(const std::string& contentPath, Vec2 position, float rotation,
                                        GameObject* parent) {
  return Build(Content::Json(contentPath), Content::PathOf(contentPath).string(), parent, &position, rotation);
}

GameObject* ObjectTemplate::Build(const nlohmann::json& data, const std::string& sourceName, GameObject* parent,
                                  const Vec2* position, float rotation) {
  Engine& engine = Engine::Get();
  Engine::BuildBatch batch(engine);
  Builder builder(engine);
  GameObject* root = nullptr;
  try {
    root = builder.Node(data, sourceName, "$", parent, 0);
    if (position) root->transform().SetWorldPose(*position, rotation);
    builder.LoadFields();
  } catch (...) {
    if (builder.root_) engine.Destroy(builder.root_);
    throw;
  }
  return root;
}

}  // namespace eng
