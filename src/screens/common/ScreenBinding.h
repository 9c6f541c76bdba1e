#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// How screens reach the objects of their templates: by the fixed object names the screen and its
// template agree on. A missing name is a ContentError naming the screen and the object.
namespace screens {

eng::GameObject& Need(eng::GameObject& root, const std::string& name, const std::string& screen);

struct ButtonBinding {
  const char* object;
  std::function<void()> onClick;
};
// A click handler that calls a screen's own operation while the screen lives: the handle inside it
// empties when the screen is destroyed, so a late click does nothing.
template <typename Screen>
std::function<void()> Call(Screen* screen, void (Screen::*operation)()) {
  eng::Ref<Screen> self = screen;
  return [self, operation] {
    if (self) (self.get()->*operation)();
  };
}
// The click sound of a button, or of the back key and closing buttons.
void Click(bool back = false);
// Adds each button's listener; every listed object must carry a Button.
void BindButtons(eng::GameObject& root, const std::string& screen, std::initializer_list<ButtonBinding> bindings);
// The same through a screen's own look-up (an index of its names instead of a search of the tree for
// each button); find returns the object or throws the screen's ContentError.
void BindButtons(const std::function<eng::GameObject&(const char*)>& find, const std::string& screen,
                 std::initializer_list<ButtonBinding> bindings);
// A template field holding a list of object paths.
std::vector<eng::GameObject*> ReadObjectList(eng::FieldReader& fields, const std::string& key);

}  // namespace screens
