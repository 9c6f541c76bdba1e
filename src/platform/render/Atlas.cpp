/*
 * Turns atlas JSON into sprites with ready-made meshes and keeps each parsed atlas in a cache for
 * the rest of the run. A lookup splits "atlas/sprite", takes the atlas from the cache or loads and
 * parses it, then finds the sprite inside. Callers hold plain pointers and references into that
 * cache, so entries must not be erased or replaced. Bad content throws a ContentError naming the
 * file and the place in it; the lookups meant for running code log a warning and return null
 * instead.
 */
#include "platform/render/Atlas.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonTypes.h"
#include "platform/core/Log.h"
#include "platform/render/Shapes.h"

namespace eng {

namespace {

using nlohmann::json;

// Carries the place being read, so that an error can name it. The file name is held by reference
// and must outlive the Reader.
struct Reader {
  const std::string& file;
  std::string where;

  [[noreturn]] void Fail(const std::string& expected) const { throw ContentError(file, where, expected); }

  // A missing key and a value of the wrong type both end in the same error, since at() and get()
  // each throw a json exception. Fail does not return, so no value is needed after the catch.
  template <typename T>
  T Get(const json& j, const char* key, const std::string& expected) const {
    try {
      return j.at(key).get<T>();
    } catch (const json::exception&) {
      Reader{file, where + "." + key}.Fail(expected);
    }
  }
  // The default stands in only for an absent key; a present value of another type is an error.
  float Number(const json& j, const char* key, float def) const {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) Reader{file, where + "." + key}.Fail("a number");
    return j[key].get<float>();
  }
  bool Flag(const json& j, const char* key) const {
    if (!j.contains(key)) return false;
    if (!j[key].is_boolean()) Reader{file, where + "." + key}.Fail("true or false");
    return j[key].get<bool>();
  }
};

// Checks one shape and appends its triangles to the sprite's mesh. Positions are moved by the
// origin, so the pivot ends up at (0, 0); sizes, radii and widths are not.
void AddShape(Mesh& mesh, const json& shape, Vec2 origin, const Reader& r) {
  if (!shape.is_object()) r.Fail("a shape object");
  Color color =
      shape.contains("color") ? r.Get<Color>(shape, "color", "a colour \"#RRGGBB[AA]\" or [r, g, b, a]") : Color{};
  auto points = [&](const char* key) {
    std::vector<Vec2> pts = r.Get<std::vector<Vec2>>(shape, key, "a list of points [[x, y], ...]");
    for (Vec2& p : pts) p -= origin;
    return pts;
  };
  // Each contains() counts as 0 or 1, so a shape with both "circle" and "rect" gives 2 and is
  // refused rather than drawn as whichever branch comes first.
  int kinds = static_cast<int>(shape.contains("polygon")) + shape.contains("circle") + shape.contains("rect") +
              shape.contains("line");
  if (kinds != 1) r.Fail("exactly one of \"polygon\", \"circle\", \"rect\" or \"line\"");
  if (shape.contains("polygon")) {
    std::vector<Vec2> pts = points("polygon");
    if (pts.size() < 3) Reader{r.file, r.where + ".polygon"}.Fail("at least 3 points");
    Shapes::AddPolygon(mesh, pts, color);
  } else if (shape.contains("circle")) {
    Vec2 centre = r.Get<Vec2>(shape, "circle", "a centre [x, y]") - origin;
    // The default of -1 lets a missing radius fail the same check as a zero or negative one.
    float radius = r.Number(shape, "radius", -1);
    if (radius <= 0) Reader{r.file, r.where + ".radius"}.Fail("a radius above 0");
    Shapes::AddCircle(mesh, centre, radius, color);
  } else if (shape.contains("rect")) {
    std::vector<float> rect = r.Get<std::vector<float>>(shape, "rect", "a rectangle [x, y, w, h]");
    if (rect.size() != 4 || rect[2] <= 0 || rect[3] <= 0)
      Reader{r.file, r.where + ".rect"}.Fail("a rectangle [x, y, w, h] with w and h above 0");
    Shapes::AddRoundedRect(mesh, Vec2{rect[0], rect[1]} - origin, {rect[2], rect[3]}, r.Number(shape, "radius", 0),
                           color);
  } else {
    std::vector<Vec2> pts = points("line");
    if (pts.size() < 2) Reader{r.file, r.where + ".line"}.Fail("at least 2 points");
    float width = r.Number(shape, "width", -1);
    if (width <= 0) Reader{r.file, r.where + ".width"}.Fail("a width above 0");
    Shapes::AddPolyline(mesh, pts, width, color, r.Flag(shape, "closed"), r.Flag(shape, "round"));
  }
}

// The name becomes part of a file path. With '/' and '.' refused, it can only pick a file directly
// in the atlases folder.
bool ValidAtlasName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Created on first use. std::less<> lets a string_view be looked up without building a string, and
// the unique_ptr keeps an atlas at one address however many are added.
std::map<std::string, std::unique_ptr<Atlas>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Atlas>, std::less<>> cache;
  return cache;
}

}  // namespace

// Leaves the cache alone and throws at the first problem, so a caller gets a complete atlas or
// none.
Atlas Atlas::Parse(const json& data, const std::string& name, const std::string& file) {
  Atlas atlas;
  atlas.name_ = name;
  atlas.file_ = file;
  Reader top{file, ""};
  if (!data.is_object() || !data.contains("sprites") || !data["sprites"].is_object())
    top.Fail("an object with \"sprites\": { name: sprite }");
  for (auto& [spriteName, def] : data["sprites"].items()) {
    Reader r{file, "sprites." + spriteName};
    if (!def.is_object()) r.Fail("a sprite object with \"size\" and \"shapes\"");
    Sprite sprite;
    sprite.name = spriteName;
    sprite.atlas = name;
    sprite.size = r.Get<Vec2>(def, "size", "a size [w, h] in world units");
    if (sprite.size.x <= 0 || sprite.size.y <= 0) Reader{file, r.where + ".size"}.Fail("a size with w and h above 0");
    if (def.contains("pivot")) sprite.pivot = r.Get<Vec2>(def, "pivot", "a pivot [px, py] as fractions of the size");
    if (!def.contains("shapes") || !def["shapes"].is_array() || def["shapes"].empty())
      Reader{file, r.where + ".shapes"}.Fail("a non-empty list of shapes");
    // Without this check a misspelt "pivot" would pass unnoticed and the sprite would keep its
    // default pivot.
    for (auto& [key, value] : def.items())
      if (key != "size" && key != "pivot" && key != "shapes")
        Reader{file, r.where + "." + key}.Fail("only \"size\", \"pivot\" and \"shapes\" in a sprite");
    // The pivot is a fraction of the size: size [2, 4] with pivot [0.5, 0.25] gives origin (1, 1),
    // and a shape point at (1, 1) is stored as (0, 0).
    Vec2 origin{sprite.pivot.x * sprite.size.x, sprite.pivot.y * sprite.size.y};
    const json& shapes = def["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i)
      AddShape(sprite.mesh, shapes[i], origin, Reader{file, r.where + ".shapes[" + std::to_string(i) + "]"});
    sprite.mesh.Weld();
    // The bounds start as the sprite's box and only grow: with a box from -1 to 1 in x, a vertex
    // at 1.5 moves the maximum to 1.5 and leaves the minimum at -1.
    sprite.boundsMin = sprite.boxMin();
    sprite.boundsMax = sprite.boxMax();
    for (const MeshVertex& v : sprite.mesh.vertices) {
      sprite.boundsMin = {std::min(sprite.boundsMin.x, v.position.x), std::min(sprite.boundsMin.y, v.position.y)};
      sprite.boundsMax = {std::max(sprite.boundsMax.x, v.position.x), std::max(sprite.boundsMax.y, v.position.y)};
    }
    atlas.sprites_.emplace(spriteName, std::move(sprite));
  }
  return atlas;
}

const Atlas& Atlas::Get(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return *it->second;
  std::string file = "atlases/" + name + ".json";
  if (!ValidAtlasName(name)) throw ContentError(file, "", "an atlas name of letters, digits, '_' and '-'");
  // The atlas is cached only once parsing has succeeded, so a failed load leaves no entry and the
  // next call tries again.
  auto atlas = std::make_unique<Atlas>(Parse(Content::Json(file), name, file));
  return *cache.emplace(name, std::move(atlas)).first->second;
}

const Sprite* Atlas::Find(const std::string& sprite) const {
  auto it = sprites_.find(sprite);
  if (it != sprites_.end()) return &it->second;
  Log::Warn("no sprite '{}' in atlas '{}' ({})", sprite, name_, file_);
  return nullptr;
}

// Splits at the first slash, so "a/b/c" means sprite "b/c" in atlas "a". Unlike Find, it throws
// when the sprite is missing.
const Sprite& Atlas::Require(std::string_view path) {
  auto slash = path.find('/');
  if (slash == std::string::npos) throw ContentError(std::string(path), "", "a sprite written as \"atlas/sprite\"");
  // Templates name the same few atlases over and over: a known one is found without a copy of its name.
  std::string_view atlasName = path.substr(0, slash), sprite = path.substr(slash + 1);
  auto known = Cache().find(atlasName);
  const Atlas& atlas = known != Cache().end() ? *known->second : Get(std::string(atlasName));
  auto it = atlas.sprites_.find(sprite);
  if (it == atlas.sprites_.end())
    throw ContentError(atlas.file_, "sprites", "a sprite named '" + std::string(sprite) + "'");
  return it->second;
}

// Returns false and leaves out untouched when the field is absent, so the caller's default stands.
bool Atlas::ReadField(FieldReader& fields, std::string_view key, const Sprite*& out) {
  const nlohmann::json* path = fields.Raw(key);
  if (!path) return false;
  // Atlases stay loaded, so a sprite found for this field on an earlier build is still the one.
  if (fields.Recall(key, out)) return true;
  // get_ref below needs a string; on another type it would throw a json exception, which the catch
  // for ContentError does not take.
  if (!path->is_string()) {
    std::string text;
    fields.Read(key, text);  // fails, naming the type it found
  }
  try {
    out = &Require(path->get_ref<const std::string&>());
  } catch (const ContentError& e) {
    // Reports the problem against the field that holds the path, with the atlas error as its text.
    fields.Fail(key, e.what());
  }
  fields.Keep(key, out);
  return true;
}

// The forgiving counterpart of Require: a malformed path, an atlas that fails with a ContentError
// or an unknown sprite gives a warning and null, which the caller must check for.
const Sprite* Atlas::Lookup(const std::string& path) {
  auto slash = path.find('/');
  // Without a slash this is the whole path, which the next check then turns away.
  std::string atlasName = path.substr(0, slash);
  if (slash == std::string::npos || !ValidAtlasName(atlasName)) {
    Log::Warn("no sprite '{}': expected \"atlas/sprite\"", path);
    return nullptr;
  }
  try {
    return Get(atlasName).Find(path.substr(slash + 1));
  } catch (const ContentError& e) {
    Log::Warn("no sprite '{}': {}", path, e.what());
    return nullptr;
  }
}

}  // namespace eng
