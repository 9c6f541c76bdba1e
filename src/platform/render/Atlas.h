#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace eng {

class FieldReader;

// A file content/atlases/<name>.json of named vector sprites:
//   { "sprites": { "<name>": { "size": [w, h], "pivot": [px, py], "shapes": [ ... ] } } }
// size is in world units, pivot a fraction of it (default the centre). Shape coordinates are world
// units from the box's bottom-left corner, y up; every shape has an optional "color" (default white):
//   { "polygon": [[x, y], ...] }                  filled, concave allowed
//   { "circle": [cx, cy], "radius": r }
//   { "rect": [x, y, w, h], "radius": r }         corner radius optional
//   { "line": [[x, y], ...], "width": w, "closed": false, "round": false }
// Shapes are drawn in order, later ones on top.
class Atlas {
 public:
  // Loads and caches; a missing or malformed atlas is a ContentError naming the file and sprite.
  static const Atlas& Get(const std::string& name);
  // "atlas/sprite" as content writes it; a ContentError when either is missing.
  static const Sprite& Require(std::string_view path);
  // "atlas/sprite" asked for at run time (icons by id): null and a log line when missing.
  static const Sprite* Lookup(const std::string& path);
  // A template field written "atlas/sprite"; a missing sprite fails the template, naming both files.
  static bool ReadField(FieldReader& fields, std::string_view key, const Sprite*& out);
  // Reads atlas data; file names it in error messages.
  static Atlas Parse(const nlohmann::json& data, const std::string& name, const std::string& file);

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }
  // Null and a log line when the atlas has no such sprite.
  const Sprite* Find(const std::string& sprite) const;

 private:
  std::string name_;
  std::string file_;
  std::map<std::string, Sprite, std::less<>> sprites_;  // found by a view of "atlas/sprite"
};

}  // namespace eng
