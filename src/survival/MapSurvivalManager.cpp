#include "survival/MapSurvivalManager.h"

#include <algorithm>
#include <map>

#include "duel/fighter/barre.h"
#include "duel/match/GameBegin.h"
#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/Rigidbody.h"
#include "session/Manager.h"
#include "survival/AISurvival.h"
#include "survival/ContentMapSurvival.h"
#include "survival/ISurvivalScreen.h"

namespace {
eng::Ref<MapSurvivalManager> current;

// Where the player's head stands relative to a layout's origin when a round starts.
constexpr eng::Vec2 kPosStartPlayer{-7.74f, 4.8f};
constexpr float kHealItem = 0.15f;
constexpr int kShieldSteps = 500;     // 10 s
constexpr int kItemBackSteps = 1500;  // 30 s until a taken pickup is back
constexpr float kNextRoundDelay = 2.25f;
constexpr float kPlayerFallDepth = 30;  // below the layout's origin the player has fallen off

barre* BarOf(eng::GameObject* o) {
  return o ? o->GetComponentInChildren<barre>(true) : nullptr;
}
}  // namespace

MapSurvivalManager* MapSurvivalManager::Instance() {
  return current.get();
}

const std::vector<CustomMap>& MapSurvivalManager::WaveTable(const std::string& path) {
  static std::map<std::string, std::vector<CustomMap>> parsed;
  auto it = parsed.find(path);
  if (it == parsed.end()) it = parsed.emplace(path, CustomMap::ParseTable(eng::Content::Text(path), path)).first;
  return it->second;
}

void MapSurvivalManager::Load(eng::FieldReader& f) {
  if (const nlohmann::json* list = f.Raw("listMapSurvival")) {
    if (!list->is_array()) f.Fail("listMapSurvival", "a list of layout paths");
    for (const auto& path : *list) {
      eng::GameObject* o = path.is_string() ? f.Resolve(path.get<std::string>()) : nullptr;
      if (!o || !o->GetComponent<ContentMapSurvival>())
        f.Fail("listMapSurvival", "paths of layouts with a ContentMapSurvival; '" + path.dump() + "' is not one");
      listMapSurvival.push_back(o);
    }
  }
  if (listMapSurvival.empty()) f.Fail("listMapSurvival", "at least one layout");
  f.Read("listPrefabAI", listPrefabAI);
  if (listPrefabAI.empty()) f.Fail("listPrefabAI", "the enemy template of each level");
  f.Read("textCustomMap", textCustomMap);
  f.ReadObject("itemHeal", itemHeal);
  f.ReadObject("itemShield", itemShield);
  f.ReadObject("effectShield", effectShield);
  f.Read("roundScreen", roundScreen);
  customMap = WaveTable(textCustomMap);
  for (const CustomMap& row : customMap)
    if (row.numberAI > static_cast<int>(listPrefabAI.size()))
      f.Fail("listPrefabAI",
             "a template for each of the " + std::to_string(row.numberAI) + " levels the wave table asks for");
}

void MapSurvivalManager::OnCreated() {
  current = this;
  if (!roundScreen.empty()) eng::ObjectTemplate::Instantiate(roundScreen);
  for (size_t i = 0; i < listPrefabAI.size(); ++i) listAISurvival.push_back({static_cast<int>(i) + 1, {}});
  for (auto& layout : listMapSurvival)
    if (layout) layout->SetActive(false);
}

void MapSurvivalManager::OnDestroyed() {
  if (current.get() == this) current = nullptr;
}

void MapSurvivalManager::OnFirstFrame() {
  // The fighters and their bars are all made by now.
  if (auto* round = engine().FindObjectOfType<GameBegin>()) {
    hpPlayer = BarOf(round->BarreGauche.get());
    hpPlayer2 = BarOf(round->BarreDroite.get());
    bool twoPlayers = round->Player2 && round->Player2->activeSelf();
    // Alone, player 2's bar is not in play: nothing may hurt it or end the run through it.
    if (!twoPlayers && round->BarreDroite) round->BarreDroite->SetActive(false);
    if (!twoPlayers) hpPlayer2 = nullptr;
    // Survival keeps no round score.
    for (auto& plate : {round->ScoreGauche, round->ScoreDroite})
      if (plate) plate->SetActive(false);
  }
  corps_ = engine().Find("Corps");
  Manager* session = Manager::Instance();
  currentRound = std::max(session->currentRound, 1);
  for (barre* bar : {hpPlayer.get(), hpPlayer2.get()}) {
    if (!bar) continue;
    bar->SurvivalModeOff = false;
    bar->Hp = std::clamp(session->currentHeal, 0.0f, 1.0f);
  }
  if (hpPlayer) hpPlayer->TimeRecord = static_cast<float>(session->currentKill);
  posCreateMap = HeadPosition() - kPosStartPlayer;
  CreateRound();
}

eng::Vec2 MapSurvivalManager::HeadPosition() const {
  eng::GameObject* head = engine().Find("Tete");
  return head ? head->transform().Position() : kPosStartPlayer;
}

void MapSurvivalManager::CreateMap(int index) {
  if (currentMap >= 0 && listMapSurvival[currentMap]) listMapSurvival[currentMap]->SetActive(false);
  int count = static_cast<int>(listMapSurvival.size());
  currentMap = index >= 0 && index < count ? index : engine().random.Range(0, count);
  eng::GameObject* layout = listMapSurvival[currentMap].get();
  if (!layout) return;
  layout->transform().SetPosition(posCreateMap);
  layout->SetActive(true);
  auto* content = layout->GetComponent<ContentMapSurvival>();
  auto place = [&](eng::GameObject* item, eng::Vec2 at) {
    if (!item) return;
    item->transform().SetPosition(posCreateMap + at);
    item->SetActive(true);
  };
  place(itemHeal.get(), content->posItemHeal);
  place(itemShield.get(), content->posItemShield);
}

void MapSurvivalManager::CreateRound() {
  CreateMap(-1);
  SpawnWave();
  if (auto* screen = engine().FindObjectOfType<ISurvivalScreen>()) screen->StartRoundSurvival();
}

void MapSurvivalManager::NextRound() {
  currentRound += 1;
  posCreateMap = HeadPosition() - kPosStartPlayer;
  CreateRound();
}

void MapSurvivalManager::ResetRound() {
  paused_ = false;
  if (fellOff) {
    // Revived after a fall: the layout comes back around the fighter, as between rounds, and the
    // wave starts again from its spawn points; else the paid revival would end in the same fall.
    fellOff = false;
    posCreateMap = HeadPosition() - kPosStartPlayer;
    CreateMap(currentMap);
    for (auto& enemy : listAiCurrentRound)
      if (auto* ai = enemy ? enemy->GetComponent<AISurvival>() : nullptr) PlaceAtSpawn(*ai);
  }
  for (auto& enemy : listAiCurrentRound)
    if (auto* ai = enemy ? enemy->GetComponent<AISurvival>() : nullptr) ai->SetPause(false);
  if (winPending_) {
    winPending_ = false;
    WinRound();
    return;
  }
  if (auto* screen = engine().FindObjectOfType<ISurvivalScreen>()) screen->StartRoundSurvival();
}

void MapSurvivalManager::RemoveAllListCurrentAI() {
  paused_ = true;
  for (auto& enemy : listAiCurrentRound)
    if (auto* ai = enemy ? enemy->GetComponent<AISurvival>() : nullptr) ai->SetPause(true);
}

eng::GameObject* MapSurvivalManager::TakeEnemy(int level) {
  ListAISurvival& pool = listAISurvival[level - 1];
  for (auto& enemy : pool.listAI)
    if (enemy && !enemy->activeSelf()) return enemy.get();
  eng::GameObject* made = eng::ObjectTemplate::Instantiate(listPrefabAI[level - 1], &gameObject());
  made->SetActive(false);
  pool.listAI.push_back(made);
  return made;
}

void MapSurvivalManager::SpawnWave() {
  listAiCurrentRound.clear();
  roundWon_ = false;
  winPending_ = false;
  const CustomMap& row = CustomMap::ForRound(customMap, currentRound);
  int perLevel = row.CountPerLevel();
  const auto& points = listMapSurvival[currentMap]->GetComponent<ContentMapSurvival>()->listPosCreateAI;
  eng::Random& random = engine().random;
  for (int level = 1; level <= row.numberAI; ++level) {
    for (int i = 0; i < perLevel; ++i) {
      eng::GameObject* enemy = TakeEnemy(level);
      auto* ai = enemy->GetComponent<AISurvival>();
      eng::Vec2 at = posCreateMap + points[random.Range(0, static_cast<int>(points.size()))];
      enemy->SetActive(true);
      if (ai) {
        ai->Place(at);
        ai->ResetHP();
      }
      listAiCurrentRound.push_back(enemy);
    }
  }
  sumEnemy = row.numberAI * perLevel;
  if (listAiCurrentRound.empty()) eng::Log::Warn("Survival: round {} has an empty wave", currentRound);
}

void MapSurvivalManager::PlaceAtSpawn(AISurvival& enemy) {
  if (currentMap < 0 || !listMapSurvival[currentMap]) return;
  const auto& points = listMapSurvival[currentMap]->GetComponent<ContentMapSurvival>()->listPosCreateAI;
  enemy.Place(posCreateMap + points[engine().random.Range(0, static_cast<int>(points.size()))]);
}

void MapSurvivalManager::RemoveAIListCurrentRound(eng::GameObject& enemy) {
  auto it = std::find_if(listAiCurrentRound.begin(), listAiCurrentRound.end(),
                         [&](const eng::Ref<eng::GameObject>& o) { return o.get() == &enemy; });
  if (it == listAiCurrentRound.end()) return;
  listAiCurrentRound.erase(it);
  // A wave that empties while the player is down is won only once he is back up: the revival
  // offer stays the one open popup, and a refusal ends the run without the round.
  if (!listAiCurrentRound.empty()) return;
  if (paused_)
    winPending_ = true;
  else
    WinRound();
}

void MapSurvivalManager::WinRound() {
  if (roundWon_) return;
  roundWon_ = true;
  eng::Log::Info("Survival: round {} won", currentRound);
  if (auto* screen = engine().FindObjectOfType<ISurvivalScreen>()) {
    screen->WinRoundSurvival();  // its popup starts the next round
    return;
  }
  Invoke([this] { NextRound(); }, kNextRoundDelay);
}

void MapSurvivalManager::ItemHealing() {
  if (hpPlayer) hpPlayer->Healing(kHealItem);
  if (auto* screen = engine().FindObjectOfType<ISurvivalScreen>()) screen->ItemHealing();
}

void MapSurvivalManager::ItemShield() {
  shieldSteps = kShieldSteps;
  if (effectShield) effectShield->SetActive(true);
  if (auto* screen = engine().FindObjectOfType<ISurvivalScreen>()) screen->ItemShield();
}

void MapSurvivalManager::ReloadItem(TypeItem type) {
  eng::Ref<eng::GameObject> item = type == TypeItem::Heal ? itemHeal : itemShield;
  if (!item) return;
  item->SetActive(false);
  // Counted down in the step, not a deferred call: a pickup in the middle of a wave allocates nothing.
  itemBackSteps_[static_cast<int>(type)] = kItemBackSteps;
}

void MapSurvivalManager::OnStep() {
  for (int type : {0, 1}) {
    eng::GameObject* item = (type == static_cast<int>(TypeItem::Heal) ? itemHeal : itemShield).get();
    if (itemBackSteps_[type] > 0 && --itemBackSteps_[type] == 0 && item) item->SetActive(true);
  }
  if (shieldSteps > 0 && --shieldSteps == 0 && effectShield) effectShield->SetActive(false);
  if (effectShield && shieldSteps > 0 && corps_) effectShield->transform().SetPosition(corps_->transform().Position());
  // The wave freezes while the player is down and goes on after a revival, which comes first: a
  // revival after a fall brings the layout back before the fall is looked for again.
  bool down = hpPlayer && hpPlayer->Hp <= 0;
  if (down && !paused_) RemoveAllListCurrentAI();
  if (!down && paused_) ResetRound();
  // A fall off the layout ends the player as a wave would.
  if (hpPlayer && hpPlayer->Hp > 0 && corps_ && corps_->transform().Position().y < posCreateMap.y - kPlayerFallDepth) {
    hpPlayer->Hp = 0;
    fellOff = true;
  }
}
