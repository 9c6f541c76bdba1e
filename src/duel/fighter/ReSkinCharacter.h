#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class SpriteRenderer;
}  // namespace eng

// A fighter's looks for the round: its character skin on every body part, its wing, its pet and
// the special characters' effects.
class ReSkinCharacter : public eng::Component {
 public:
  bool isB = true;  // player 1, the blue fighter
  eng::Ref<eng::SpriteRenderer> sprHead;
  eng::Ref<eng::SpriteRenderer> than, than1;                               // body
  eng::Ref<eng::SpriteRenderer> tayphai, taytrai, tayphai1, taytrai1;      // arms
  eng::Ref<eng::SpriteRenderer> chanphai, chantrai, chanphai1, chantrai1;  // legs
  std::string charAtlas = "characters";
  eng::Ref<eng::GameObject> wonderHair;
  std::vector<eng::Ref<eng::GameObject>> listWings;  // index i is wing number i; 0 holds none
  eng::Ref<eng::GameObject> animPet;
  std::string petLooks = "loadout/pet";  // + pet index: the pet's sprite in a match
  std::vector<eng::Ref<eng::GameObject>> listFxGoku, listFxLuffy, listFxNaruto;

  // The character this fighter wears this round.
  std::string CharacterId() const;
  // The sprites it wears: the character's own, or, for player 2 of two players on one device who
  // would look just like player 1, the character's rival look when the atlas draws one.
  std::string LookId() const;
  // Skin, wing, pet and effects; again when survival hands the player a new character.
  void Start();
  void setupWing();

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;

 private:
  void SetupPet();
  void ShowPet(int petNumber);
  std::string CharacterOf(bool playerOne) const;
  void SetSkin(eng::SpriteRenderer* part, const std::string& id, const char* suffix) const;
};
