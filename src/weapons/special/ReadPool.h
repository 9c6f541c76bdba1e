#pragma once
#include <string>

class ProjectilePool;
namespace eng {
class FieldReader;
}

// Reads a list of object paths (copies pre-placed in the weapon's template) into a pool; an empty
// or missing list is a content error naming the field.
void ReadPool(eng::FieldReader& fields, const std::string& key, ProjectilePool& pool);
