/*
 * Connects screens to the objects in their templates and reports a mismatch as a content error
 * that names the screen. Both forms of BindButtons end in the same loop and differ only in how a
 * name is looked up: by searching the tree through Need, or by the caller's own function.
 * ReadObjectList does the same job for objects that a template lists by path.
 */
#include "screens/common/ScreenBinding.h"

#include "platform/core/ContentError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "session/SoundManager.h"
#include "session/TypeSoundClick.h"

namespace screens {

eng::GameObject& Need(eng::GameObject& root, const std::string& name, const std::string& screen) {
  eng::GameObject* o = root.FindDescendant(name);
  if (!o) throw eng::ContentError(screen, "", "an object named '" + name + "'");
  return *o;
}

void BindButtons(eng::GameObject& root, const std::string& screen, std::initializer_list<ButtonBinding> bindings) {
  BindButtons([&](const char* name) -> eng::GameObject& { return Need(root, name, screen); }, screen, bindings);
}

void BindButtons(const std::function<eng::GameObject&(const char*)>& find, const std::string& screen,
                 std::initializer_list<ButtonBinding> bindings) {
  // Bindings are made in order, so when one throws, the listeners before it are already attached.
  for (const ButtonBinding& b : bindings) {
    eng::GameObject& o = find(b.object);
    auto* button = o.GetComponent<eng::Button>();
    if (!button) throw eng::ContentError(screen, b.object, "a Button on the object");
    button->AddListener(b.onClick);
  }
}

std::vector<eng::GameObject*> ReadObjectList(eng::FieldReader& fields, const std::string& key) {
  std::vector<eng::GameObject*> out;
  const nlohmann::json* list = fields.Raw(key);
  // An absent field is allowed and gives an empty list; a field of the wrong type, or a path that
  // finds nothing, is reported as an error.
  if (!list) return out;
  if (!list->is_array()) fields.Fail(key, "a list of object paths");
  for (const auto& path : *list) {
    if (!path.is_string()) fields.Fail(key, "a list of object paths");
    eng::GameObject* o = fields.Resolve(path.get<std::string>());
    if (!o) fields.Fail(key, "an object at '" + path.get<std::string>() + "'");
    out.push_back(o);
  }
  return out;
}

void Click(bool back) {
  SoundManager::Instance()->PlaySoundClickButton(back ? TypeSoundClick::Back : TypeSoundClick::Button);
}

}  // namespace screens
