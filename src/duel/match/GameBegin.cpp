/*
 * Prepares a round when its scene object is created and releases the fighters when the countdown
 * ends. OnCreated reads the options held by GameManager and the session Manager, settles on one
 * map index, then BuildArena turns that index into an arena and dresses the scene through the
 * kMaps table. The chosen index is written back to the session, so later code can tell which map
 * was played. OnStep then counts physics steps, and near the end unfreezes the two bodies and
 * switches the shared game state to Playing. Most references and the GameManager may be absent,
 * and the set-up skips or defaults what is missing.
 */
#include "duel/match/GameBegin.h"

#include "duel/fighter/FighterOutline.h"
#include "duel/match/GameManager.h"
#include "duel/match/cameraDualJoystick.h"
#include "duel/match/endgame.h"
#include "platform/core/Color.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/physics/AreaEffector.h"
#include "platform/physics/PointEffector.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "session/Manager.h"

namespace {

using Entry = GameBegin::MapEntry;
// Index -> arena template, background number and extras.
constexpr Entry kMaps[GameBegin::kMapCount] = {
    {"Map1", 0},
    {"Map2", 1, true, true},
    {"Map3", 1, true, true, true},
    {"Map4", 2},
    {"Map5", 2, true, true, true},
    {"Map16", 1},
    {"Map7", 3, true, true, true},
    {"Map8", 2, true, true, true},
    {"Map9", 1},
    {"Map10", 1, true, true, true},
    {"Map11", 2},
    {"Map12", 3},
    {"Map13", 1},
    {"Map17", 3},
    {"Map15", 2},
    {"Map6", 1, true, true, true},
    {"Map14", 1},
    {"Map18", 0},
    {"Map19", 3},
    {"Map20", 2},
    {"Map21", 3},
    {nullptr, 0},  // 21: the code for "random"
    {"Map22", 3},
    {"Map23", 3, true, true, true},
    {"Map24", 3},
    {"Map25", 1},
    {"Map26", 3},
    {"Map27", 1, true, false},
    {"Map28", 4},
    {"Map29", 3},
    {"Map31", 3},
    {"Map30", 1},
    {"Map32", 1},
    {"Map33", 2},
    {"Map34", 3},
    {"Map35", 4},
    {"Map36", 0},
    {"Map37", 1},
    {"Map38", 0},
    {"Map39", 3},
};

// Each number serves both as an object's layer and as a bit position in a collider mask, so layer
// 8 is the bit 1u << 8 = 256. The values must stay below 32.
constexpr int kPlayer1Body = 8, kPlayer1Weapon = 9, kPlayer2Body = 11, kPlayer2Weapon = 12, kPlayer1Power = 18,
              kPlayer2Power = 19;
// The backdrop line runs from this teal at its start to white at its end.
constexpr eng::Color kLineStart{54 / 255.0f, 95 / 255.0f, 101 / 255.0f, 1};
constexpr eng::Vec2 kLineScale{5, 420};

// A mask that reacted to the blue side's layers reacts to the red side's instead.
uint32_t AimAtRed(uint32_t mask) {
  // Clears the bit `from` and sets the bit `to`, but only if `from` was set; other layers keep
  // their bits. A mask of 0x300 (layers 8 and 9) becomes 0x1800 (layers 11 and 12). No target
  // layer is also a source, so the three moves cannot feed one another.
  auto move = [&](int from, int to) {
    if (eng::InMask(mask, from)) mask = (mask & ~(1u << from)) | (1u << to);
  };
  move(kPlayer1Body, kPlayer2Body);
  move(kPlayer1Weapon, kPlayer2Weapon);
  move(kPlayer1Power, kPlayer2Power);
  return mask;
}

// A null object is skipped. The object is shown even when no label is found under it.
void SetLabel(eng::GameObject* o, int value) {
  if (!o) return;
  o->SetActive(true);
  if (auto* label = o->GetComponentInChildren<eng::Label>(true)) label->SetText(std::to_string(value));
}

}  // namespace

// An index outside the table, kSurvivalMap included, yields the static kNone row, so the reference
// stays valid and callers test templateName for null. Row 21 has a null name as well.
const GameBegin::MapEntry& GameBegin::Entry(int map) {
  static constexpr MapEntry kNone{nullptr, 0};
  return map >= 0 && map < kMapCount ? kMaps[map] : kNone;
}

// The row decides the file, not the number in the template's name: map 5 gives
// "arenas/Map16.json". The result is empty for 21 and for any index outside the table, including
// -1; BuildArena takes the survival path from the SurvivalMap field instead.
std::string GameBegin::TemplatePath(int map) {
  const MapEntry& e = Entry(map);
  return e.templateName ? std::string("arenas/") + e.templateName + ".json" : std::string();
}

// Rejecting and drawing again keeps the remaining maps equally likely. The range must hold at
// least one permitted map or the loop never ends. With minMap at -1, kSurvivalMap is among the
// possible results.
int GameBegin::DrawRandomMap(int minMap, bool healthBar) {
  eng::Random& random = eng::Engine::Get().random;
  for (;;) {
    int m = random.Range(minMap, kMapCount);
    if (m != kRandomMap && (healthBar || m != kHealthMap)) return m;
  }
}

void GameBegin::Load(eng::FieldReader& fields) {
  fields.ReadComponent("rbjoueur1", rbjoueur1);
  fields.ReadComponent("rbjoueur2", rbjoueur2);
  fields.Read("count", count);
  fields.Read("MapSelection", MapSelection);
  fields.Read("minMap", minMap);
  fields.Read("SurvivalMap", SurvivalMap);
  fields.ReadObject("SwordCharge", SwordCharge);
  fields.ReadObject("NuageSystem", NuageSystem);
  fields.ReadObject("Soleil", Soleil);
  if (const nlohmann::json* list = fields.Raw("LimiteDeLaMap")) {
    if (!list->is_array()) fields.Fail("LimiteDeLaMap", "a list of object paths");
    // The list keeps its order from the content, because BuildArena picks the third entry by
    // position.
    LimiteDeLaMap.reserve(list->size());
    for (const auto& path : *list) {
      // The type is tested first because get_ref throws on a value that is not a string. Such a
      // value then fails like an unresolved path, and dump() can print it whatever its type.
      eng::GameObject* o = path.is_string() ? fields.Resolve(path.get_ref<const std::string&>()) : nullptr;
      if (!o) fields.Fail("LimiteDeLaMap", "object paths that resolve; '" + path.dump() + "' does not");
      LimiteDeLaMap.push_back(o);
    }
  }
  fields.ReadObject("BarreGauche", BarreGauche);
  fields.ReadObject("BarreDroite", BarreDroite);
  fields.ReadObject("ScoreGauche", ScoreGauche);
  fields.ReadObject("ScoreDroite", ScoreDroite);
  fields.ReadObject("Player1", Player1);
  fields.ReadObject("Player2", Player2);
  fields.ReadComponent("cameraController", cameraController);
}

void GameBegin::OnCreated() {
  Manager* session = Manager::Instance();
  GameManager* gm = GameManager::instance.get();
  session->gameState = GameState::CountDown;
  bool survival = gm && gm->Survival;
  if (survival) {
    TotalMap = 0;
    minMap = -1;
    SetUpSurvivalSides();
  }
  for (auto* rb : {rbjoueur1.get(), rbjoueur2.get()})
    if (rb) rb->SetConstraints(eng::RigidbodyConstraints::FreezeAll);

  // Outside survival the controller's map replaces the value loaded from the scene; without a
  // controller the round falls back to a random map.
  if (!survival) MapSelection = gm ? gm->map : kRandomMap;
  int map = survival ? kSurvivalMap : MapSelection;
  if (MapSelection == kRandomMap) map = DrawRandomMap(minMap, gm && gm->HealthBar);

  if (map == kSurvivalMap) {
    ColourBackdropLine();
    if (SwordCharge) SwordCharge->transform().SetLocalScale(kLineScale);
    for (auto& o : LimiteDeLaMap)
      if (o) o->SetActive(false);
  } else {
    bool bars = gm && gm->HealthBar;
    if (BarreGauche) BarreGauche->SetActive(bars);
    if (BarreDroite) BarreDroite->SetActive(bars);
    SetLabel(ScoreGauche.get(), session->playerBo);
    SetLabel(ScoreDroite.get(), session->enemyBo);
  }
  ApplyOutlines();

  // From here each later rule overrides the earlier ones: menu scene, then the session's cached
  // map, then the tutorial. The score labels, bars and boundaries above were already set from the
  // index as it stood before these overrides.
  if (engine().activeSceneName() == kMenuScene) map = kHealthMap;
  // The cached map is used once: the flag is cleared here, while the last line of this method
  // stores the current map so that raising the flag again replays it.
  if (session->isCacheMap) {
    map = session->cacheMapRevivalStoryOnce;
    session->isCacheMap = false;
  }
  // While isFirstTut is false the tutorial map wins over every other choice. Without a database
  // this rule is skipped.
  if (Manager::database && !Manager::database->isFirstTut) map = kTutorialMap;

  // BuildArena reads mapPlayed, so it must be set first. The search for the fall-out zone follows
  // the build so that a zone belonging to the new arena can be found.
  mapPlayed = map;
  BuildArena();
  firstFallOutZone = engine().FindObjectOfType<endgame>();
  session->idMap = map;
  session->cacheMapRevivalStoryOnce = map;
}

void GameBegin::SetUpSurvivalSides() {
  GameManager* gm = GameManager::instance.get();
  if (!(gm && gm->TwoPlayerSurvival)) {
    if (Player2) Player2->SetActive(false);
    return;
  }
  // Player 2 joins player 1's side against the survival enemies.
  for (auto& o : engine().objects()) {
    // An object marked destroyed can still be in the engine's list.
    if (o->destroyed()) continue;
    int layer = o->layer();
    if (layer == kPlayer2Body) {
      o->SetLayer(kPlayer1Body);
    } else if (layer == kPlayer2Power) {
      o->SetLayer(kPlayer1Power);
    } else if (layer == kPlayer2Weapon) {
      // The weapon's effectors must be turned round along with its layer; otherwise player 2's
      // weapon would go on acting on the side it has just joined.
      for (auto* f : o->GetComponents<eng::Effector>()) f->SetColliderMask(AimAtRed(f->colliderMask()));
      o->SetLayer(kPlayer1Weapon);
    }
  }
}

// Without a controller both fighters get a white outline. A switched-off outline is still passed
// to Apply, so the fighter is told to drop it.
void GameBegin::ApplyOutlines() {
  GameManager* gm = GameManager::instance.get();
  auto apply = [](eng::GameObject* fighter, bool on, eng::Color colour) {
    if (auto* outline = fighter ? fighter->GetComponent<FighterOutline>() : nullptr) outline->Apply(on, colour);
  };
  apply(Player1.get(), !gm || gm->Outline1, gm ? gm->skinColor : FighterOutline::kWhite);
  apply(Player2.get(), !gm || gm->Outline2, gm ? gm->skinColor2 : FighterOutline::kWhite);
}

void GameBegin::ColourBackdropLine() {
  if (!SwordCharge) return;
  // The template's transparency stays: the line is a soft glow behind the arena.
  if (auto* line = SwordCharge->GetComponent<eng::LineRenderer>()) {
    // Only the colour is replaced and the alpha is taken from the line itself, so calling this
    // more than once gives the same result.
    line->startColor = kLineStart.WithAlpha(line->startColor.a);
    line->endColor = eng::Color{1, 1, 1, line->endColor.a};
  }
}

// When the path is empty or the build fails, `arena` is not assigned and the background, clouds,
// sun and boundaries stay as they were.
void GameBegin::BuildArena() {
  std::string path = mapPlayed == kSurvivalMap ? SurvivalMap : TemplatePath(mapPlayed);
  if (path.empty()) {
    eng::Log::Error("GameBegin: map {} has no arena", mapPlayed);
    return;
  }
  try {
    arena = eng::ObjectTemplate::Instantiate(path);
  } catch (const eng::ContentError& e) {
    // A broken arena must not end the session; the round runs without it and says why.
    eng::Log::Error("GameBegin: arena {} could not be built: {}", path, e.what());
    return;
  }
  // The survival map has no table row; going on would apply kNone's background 0 and switch off
  // the clouds and the sun.
  if (mapPlayed == kSurvivalMap) return;
  const MapEntry& e = Entry(mapPlayed);
  cameraDualJoystick* camera = cameraController.get();
  if (camera) camera->ChangeBG(e.background);
  if (NuageSystem) NuageSystem->SetActive(e.clouds);
  if (Soleil) {
    Soleil->SetActive(e.sun);
    if (e.sunOffset) {
      // These draws come from the same engine generator as DrawRandomMap, so adding, removing or
      // reordering draws changes the later results for a given seed.
      eng::Random& r = engine().random;
      float dx = r.Range(-5.0f, 5.0f), dy = r.Range(-5.0f, 5.0f);
      Soleil->transform().SetLocalPosition(Soleil->transform().localPosition() + eng::Vec2{dx, dy});
    }
  }
  // Maps 32 to 39 keep the line colours the scene gave them.
  if (mapPlayed <= 31) ColourBackdropLine();
  // The size check guards the fixed index 2. The number is the table index, so 16 means the
  // template "Map14".
  if (mapPlayed == 16 && LimiteDeLaMap.size() > 2 && LimiteDeLaMap[2]) {
    eng::Transform& t = LimiteDeLaMap[2]->transform();
    t.SetLocalPosition(t.localPosition() + eng::Vec2{0, 5});
  }
  // HideBG has to come after the ChangeBG call above, which has already selected this map's
  // background.
  if (mapPlayed == 28) {
    if (SwordCharge) {
      SwordCharge->transform().SetLocalScale({50, 548});
      SwordCharge->transform().SetLocalPosition({11, 116});
    }
    if (camera) camera->HideBG();
  }
  if (mapPlayed == 28 || mapPlayed == 29)
    for (auto& o : LimiteDeLaMap)
      if (o) o->SetActive(false);
}

// The count must start at 2 or more, since play begins only on the step that finds exactly 2. From
// 150 that is the 149th step; the count then runs down to 0 and the method does nothing more.
void GameBegin::OnStep() {
  if (count <= 0) return;
  if (count == 2) {
    Manager::Instance()->gameState = GameState::Playing;
    for (auto* rb : {rbjoueur1.get(), rbjoueur2.get()})
      if (rb) rb->SetConstraints(eng::RigidbodyConstraints::None);
  }
  --count;
}

// The answer is saved before anything else happens, and "no" counts as answered too. Only "no"
// brings the joysticks back here; they are looked up among inactive objects because they may be
// hidden.
void GameBegin::OnClickRate(bool isYes) {
  eng::KeyValueStore::Main().SetInt("hasRated", 1);
  eng::KeyValueStore::Main().Save();
  if (isYes) {
    GameManager::OpenStorePage();
    return;
  }
  for (const char* name : {"Left Joystick", "Right Joystick"})
    if (eng::GameObject* o = engine().FindIncludingInactive(name)) o->SetActive(true);
}
