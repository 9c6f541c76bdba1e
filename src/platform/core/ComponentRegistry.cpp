/*
 * Keeps one process-wide table from class name to maker function; making a component looks its
 * name up and yields null when the name is unknown.
 */
#include "platform/core/ComponentRegistry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry registry;
  return registry;
}

Component* ComponentRegistry::Make(const std::string& name, GameObject& object) const {
  auto it = makers_.find(name);
  return it == makers_.end() ? nullptr : it->second(object);
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, maker] : makers_) out.push_back(name);
  return out;
}

}  // namespace eng
