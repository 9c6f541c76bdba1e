/*
 * Turns a list of object paths into sleeping pool entries, in list order, stopping at the first
 * entry that is not a string or does not resolve.
 */
#include "weapons/special/ReadPool.h"

#include "platform/core/FieldReader.h"
#include "weapons/ProjectilePool.h"

void ReadPool(eng::FieldReader& fields, const std::string& key, ProjectilePool& pool) {
  const nlohmann::json* list = fields.Raw(key);
  // Fail must not return: the loop below dereferences list.
  if (!list || !list->is_array() || list->empty()) fields.Fail(key, "expected a list of the pool's objects");
  for (const auto& path : *list) {
    if (!path.is_string()) fields.Fail(key, "expected object paths");
    eng::GameObject* o = fields.Resolve(path.get<std::string>());
    if (!o) fields.Fail(key, "no object '" + path.get<std::string>() + "'");
    o->SetActive(false);
    pool.Add(o);
  }
}
