#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class FieldReader;
class GameObject;
class Rigidbody;
}  // namespace eng
class barre;
class cameraDualJoystick;
class endgame;
class GameManager;

// Round set-up, on one object of every "GamePlay" scene: picks and builds the arena, holds both
// torsos frozen through the countdown, then starts play.
class GameBegin : public eng::Component {
 public:
  // One row of the map table: which arena template a map index builds and what goes with it.
  struct MapEntry {
    const char* templateName;  // "Map1" ... (content/arenas/<name>.json); null for 21, the random code
    int background;
    bool clouds = false;
    bool sun = false;
    bool sunOffset = false;  // sun moved by a random offset in [-5, 5] on x and y
  };
  static constexpr int kMapCount = 40;
  static constexpr int kRandomMap = 21;
  static constexpr int kHealthMap = 22;
  static constexpr int kTutorialMap = 38;
  static constexpr int kSurvivalMap = -1;
  static const MapEntry& Entry(int map);
  // Content path of a map's arena template ("arenas/Map1.json"); the survival arena for -1.
  static std::string TemplatePath(int map);
  // The random draw: uniform in [minMap, 40) until neither 21 nor, without health bars, 22.
  static int DrawRandomMap(int minMap, bool healthBar);

  eng::Ref<eng::Rigidbody> rbjoueur1, rbjoueur2;  // the two torsos
  int count = 150;                                // countdown length in physics steps
  int MapSelection = 21;
  int minMap = 0;
  int TotalMap = 40;
  eng::Ref<eng::GameObject> SwordCharge;  // the backdrop line
  std::string SurvivalMap = "arenas/MapSurvival.json";
  eng::Ref<eng::GameObject> NuageSystem;                 // clouds
  eng::Ref<eng::GameObject> Soleil;                      // sun
  std::vector<eng::Ref<eng::GameObject>> LimiteDeLaMap;  // the arena's boundary objects
  eng::Ref<eng::GameObject> BarreGauche, BarreDroite;
  eng::Ref<eng::GameObject> ScoreGauche, ScoreDroite;
  eng::Ref<eng::GameObject> Player1, Player2;  // "Perso", "Perso 2"
  eng::Ref<cameraDualJoystick> cameraController;

  // Set up by the round: the map index played and the arena built for it.
  int mapPlayed = 0;
  eng::Ref<eng::GameObject> arena;
  eng::Ref<endgame> firstFallOutZone;

  // The answer to the rate prompt.
  void OnClickRate(bool isYes);

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnStep() override;

 private:
  void SetUpSurvivalSides();
  void BuildArena();
  void ColourBackdropLine();
  void ApplyOutlines();
};
