#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng

// Paints a survival enemy with a character's look: head, the two body pieces, upper and lower
// hands, upper and lower feet from the character atlas, and the extra hair of the one character
// that wears it. The template names the parts and the character its enemy wears.
class LoadSkinBossSurvival : public eng::Component {
 public:
  // Template values.
  std::string charAtlas = "characters";
  std::string id;  // the look put on at creation; empty keeps the template's sprites
  eng::Ref<eng::GameObject> head, body1, body2, wonderHair;
  std::vector<eng::Ref<eng::GameObject>> hand1, hand2, foot1, foot2;

  // Missing sprites keep the part's current one, so a character without some piece still shows.
  void LoadSkin(const std::string& id);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
};
