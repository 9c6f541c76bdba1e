#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "survival/CustomMap.h"
#include "survival/ItemSurvival.h"

namespace eng {
class FieldReader;
class GameObject;
}  // namespace eng
class AISurvival;
class barre;

// The survival rounds of one match scene: each round shows one of the prepared layouts around
// the player, spawns the wave its row of the wave table asks for from per-level pools, and is won
// when the wave's last enemy is removed. Also the two pickups and the pause while the player is down.
class MapSurvivalManager : public eng::Component {
 public:
  struct ListAISurvival {
    int level = 0;
    std::vector<eng::Ref<eng::GameObject>> listAI;
  };

  // Template values.
  std::vector<eng::Ref<eng::GameObject>> listMapSurvival;
  std::vector<std::string> listPrefabAI;  // element L - 1: template of enemy level L
  std::string textCustomMap = "survival/waves.txt";
  eng::Ref<eng::GameObject> itemHeal, itemShield, effectShield;
  std::string roundScreen;  // the round screen's template, made with the manager

  // State.
  std::vector<CustomMap> customMap;
  std::vector<ListAISurvival> listAISurvival;
  std::vector<eng::Ref<eng::GameObject>> listAiCurrentRound;
  eng::Ref<barre> hpPlayer, hpPlayer2;
  int currentMap = -1;
  int currentRound = 1;
  int sumEnemy = 0;        // enemies of the current wave, left or not
  eng::Vec2 posCreateMap;  // where the next layout's origin goes
  int shieldSteps = 0;     // bites do nothing while it runs
  int felled = 0;          // enemies felled by the players this match
  bool fellOff = false;    // the player's run ended by falling off the layout

  // The scene's manager, or null outside a survival scene.
  static MapSurvivalManager* Instance();
  // Parses a wave table once per path; a bad one throws ContentError naming file and line.
  static const std::vector<CustomMap>& WaveTable(const std::string& path);

  void CreateMap(int index = -1);
  void CreateRound();
  void NextRound();
  void ResetRound();
  void RemoveAIListCurrentRound(eng::GameObject& enemy);
  void RemoveAllListCurrentAI();
  // Puts a standing enemy back at one of the layout's spawn points.
  void PlaceAtSpawn(AISurvival& enemy);
  void ItemHealing();
  void ItemShield();
  void ReloadItem(TypeItem type);
  bool Paused() const { return paused_; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnStep() override;
  void OnDestroyed() override;

 private:
  void SpawnWave();
  eng::GameObject* TakeEnemy(int level);
  void WinRound();
  eng::Vec2 HeadPosition() const;

  bool paused_ = false;
  bool roundWon_ = false;
  bool winPending_ = false;          // the wave emptied while the player was down
  int itemBackSteps_[2] = {0, 0};    // per TypeItem: steps until a taken pickup is back
  eng::Ref<eng::GameObject> corps_;  // player 1's torso
};
