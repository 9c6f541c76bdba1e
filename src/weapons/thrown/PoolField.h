#pragma once
#include <string>

#include "platform/core/FieldReader.h"
#include "weapons/ProjectilePool.h"

// A pool given in a template as the list of its copies' object paths (one path for a single copy).
inline void ReadPool(eng::FieldReader& fields, const std::string& key, ProjectilePool& pool, const char* what) {
  const nlohmann::json* raw = fields.Raw(key);
  if (!raw) fields.Fail(key, std::string("expected ") + what);
  nlohmann::json paths = raw->is_string() ? nlohmann::json::array({*raw}) : *raw;
  if (!paths.is_array() || paths.empty()) fields.Fail(key, std::string("expected a list of paths to ") + what);
  for (const auto& p : paths) {
    if (!p.is_string()) fields.Fail(key, std::string("expected a list of paths to ") + what);
    eng::GameObject* copy = fields.Resolve(p.get<std::string>());
    if (!copy) fields.Fail(key, "no object at path '" + p.get<std::string>() + "'");
    pool.Add(copy);
  }
}
