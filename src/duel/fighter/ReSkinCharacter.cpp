/*
 * Dresses a fighter for a match: body sprites, hair, character effects, wing and pet. OnCreated
 * calls Start, which resolves the character through CharacterOf and the sprite set through LookId,
 * then calls setupWing and SetupPet. Choices come from the saved record, the session and the game
 * mode, with isB telling player 1 from player 2. For a quick-play opponent the wing and pet are
 * drawn at random while curBo is 0 and cached in the session, so later calls show the same ones.
 */
#include "duel/fighter/ReSkinCharacter.h"

#include "duel/fighter/WingController.h"
#include "duel/fighter/barre.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "services/RemoteConfigControl.h"
#include "session/Manager.h"
#include "weapons/pets/PetMove.h"

namespace {
constexpr int kTutorialPet = 3;  // the third pet, given in the tutorial match
constexpr int kPetCount = 6;
// The computer wears a wing or brings a pet when a draw from 1 to 99 stays below 16.
constexpr int kOnlineExtraChance = 16;
constexpr const char* kRival = "_rival";

bool Tutorial() {
  return Manager::database && !Manager::database->isFirstTut;
}

void SetAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool active) {
  for (const auto& o : list)
    if (o) o->SetActive(active);
}

void ReadList(eng::FieldReader& fields, const char* key, std::vector<eng::Ref<eng::GameObject>>& out) {
  const nlohmann::json* list = fields.Raw(key);
  if (!list) return;
  if (!list->is_array()) fields.Fail(key, "a list of object paths");
  for (const auto& path : *list) {
    // A null keeps its place as an empty reference, because position matters: setupWing compares
    // the index in listWings with the wing number.
    if (path.is_null()) {
      out.emplace_back();
      continue;
    }
    eng::GameObject* o = path.is_string() ? fields.Resolve(path.get<std::string>()) : nullptr;
    if (!o) fields.Fail(key, "object paths that resolve (or null); '" + path.dump() + "' does not");
    out.emplace_back(o);
  }
}
}  // namespace

void ReSkinCharacter::Load(eng::FieldReader& fields) {
  fields.Read("isB", isB);
  fields.ReadComponent("sprHead", sprHead);
  fields.ReadComponent("than", than);
  fields.ReadComponent("than1", than1);
  fields.ReadComponent("tayphai", tayphai);
  fields.ReadComponent("taytrai", taytrai);
  fields.ReadComponent("tayphai1", tayphai1);
  fields.ReadComponent("taytrai1", taytrai1);
  fields.ReadComponent("chanphai", chanphai);
  fields.ReadComponent("chantrai", chantrai);
  fields.ReadComponent("chanphai1", chanphai1);
  fields.ReadComponent("chantrai1", chantrai1);
  fields.Read("charAtlas", charAtlas);
  fields.ReadObject("wonderHair", wonderHair);
  ReadList(fields, "listWings", listWings);
  fields.ReadObject("animPet", animPet);
  fields.Read("petLooks", petLooks);
  ReadList(fields, "listFxGoku", listFxGoku);
  ReadList(fields, "listFxLuffy", listFxLuffy);
  ReadList(fields, "listFxNaruto", listFxNaruto);
}

void ReSkinCharacter::OnCreated() {
  Start();
}

std::string ReSkinCharacter::CharacterId() const {
  return CharacterOf(isB);
}

std::string ReSkinCharacter::CharacterOf(bool playerOne) const {
  Manager* session = Manager::Instance();
  const auto& record = Manager::database;
  std::string id;
  if (playerOne) {
    // isTryCharacer says a trial is running and isTryCharacer1 says whose it is: true for player
    // 1, false for player 2. The side not on trial falls back to its usual choice.
    id = session->isTryCharacer && session->isTryCharacer1 ? session->idTempCharacter
                                                           : (record ? record->idCharacter : std::string());
  } else if (session->gameMode != GameMode::TwoPlayer) {
    id = session->idCurEnemyStory;
  } else {
    id = session->isTryCharacer && !session->isTryCharacer1 ? session->idTempCharacter
                                                            : (record ? record->idCharacter2 : std::string());
  }
  // Runs after the choices above, so it overrides trial and saved characters alike. The empty
  // check follows, so a missing record or unset id still ends in the default.
  if (session->isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0) id = "char_default";
  if (id.empty()) id = session->setting.idCharacterDefault;
  return id;
}

std::string ReSkinCharacter::LookId() const {
  std::string id = CharacterId();
  if (isB || Manager::Instance()->gameMode != GameMode::TwoPlayer || id != CharacterOf(true)) return id;
  std::string rival = id + kRival;
  try {
    // The head stands for the whole set: if both players have char_goku and the atlas holds
    // char_goku_rival_head, every part of player 2 uses the rival name.
    if (eng::Atlas::Get(charAtlas).Find(rival + "_head")) return rival;
  } catch (const eng::ContentError&) {
    // No atlas: SetSkin says so for every part.
  }
  return id;
}

void ReSkinCharacter::SetSkin(eng::SpriteRenderer* part, const std::string& id, const char* suffix) const {
  if (!part) return;
  // An id the atlas lacks keeps the part's current look; the lookup says which sprite is missing.
  if (const eng::Sprite* s = eng::Atlas::Lookup(charAtlas + "/" + id + suffix)) part->sprite = s;
}

void ReSkinCharacter::Start() {
  // Two names are needed: sprites follow look, which may end in _rival, while hair and effects
  // compare id, so a rival char_goku still gets its effects.
  std::string id = CharacterId();
  std::string look = LookId();
  SetSkin(sprHead.get(), look, "_head");
  SetSkin(than.get(), look, "_body1");
  SetSkin(than1.get(), look, "_body2");
  SetSkin(tayphai.get(), look, "_hand1");
  SetSkin(taytrai.get(), look, "_hand1");
  SetSkin(chanphai.get(), look, "_foot1");
  SetSkin(chantrai.get(), look, "_foot1");
  SetSkin(taytrai1.get(), look, "_hand2");
  SetSkin(tayphai1.get(), look, "_hand2");
  SetSkin(chanphai1.get(), look, "_foot2");
  SetSkin(chantrai1.get(), look, "_foot2");
  if (wonderHair) wonderHair->SetActive(id == "char_wonderwoman");
  setupWing();
  SetupPet();
  SetAll(listFxGoku, id == "char_goku");
  SetAll(listFxLuffy, id == "char_luffy");
  SetAll(listFxNaruto, id == "char_naruto");
}

void ReSkinCharacter::setupWing() {
  Manager* session = Manager::Instance();
  const auto& record = Manager::database;
  GameMode mode = session->gameMode;
  int wanted = -1;  // -1: leave player 2's wings as the scene has them
  if (isB)
    wanted = record ? record->idWing1 : 0;
  else if (mode == GameMode::TwoPlayer || mode == GameMode::Story)
    wanted = record ? record->idWing2 : 0;
  // Slot 0 is never touched, so a wanted of 0 matches nothing and turns off every wing from slot 1
  // up.
  if (wanted >= 0)
    for (size_t i = 1; i < listWings.size(); ++i)
      if (listWings[i]) listWings[i]->SetActive(static_cast<int>(i) == wanted);

  if (!isB && mode == GameMode::QuickPlay && listWings.size() > 1 && listWings[1]) {
    if (session->curBo == 0) {
      int r = engine().random.Range(1, 100);
      // The draw runs from 1 to 99, so <= 15 here and < 16 in the cached flag are the same test.
      listWings[1]->SetActive(r <= 15);
      session->cacheWingOnline = r < kOnlineExtraChance;
    } else {
      listWings[1]->SetActive(session->cacheWingOnline);
    }
  }
  // Each wing heals its own wearer: player 2's bar is the one marked playerOne.
  barre* wearer = nullptr;
  for (barre* b : engine().FindObjectsOfType<barre>(true))
    if (b->playerOne != isB) wearer = b;
  for (const auto& wing : listWings)
    if (wing)
      if (auto* w = wing->GetComponent<WingController>()) w->player = wearer;
}

void ReSkinCharacter::SetupPet() {
  Manager* session = Manager::Instance();
  const auto& record = Manager::database;
  GameMode mode = session->gameMode;
  if (isB) {
    ShowPet(mode == GameMode::QuickPlay && Tutorial() ? kTutorialPet : (record ? record->idPet1 : 0));
  } else if (mode == GameMode::TwoPlayer || mode == GameMode::Story) {
    ShowPet(record ? record->idPet2 : 0);
  } else if (mode == GameMode::QuickPlay && !Tutorial()) {
    if (session->curBo == 0) {
      // The second draw happens only when the first succeeds, 15 numbers out of 99, and picks 1 to
      // 6; otherwise 0 is cached, so later calls also show no pet.
      int a = engine().random.Range(1, 100) < kOnlineExtraChance ? engine().random.Range(1, kPetCount + 1) : 0;
      session->cachePetOnline = a;
    }
    ShowPet(session->cachePetOnline);
  } else {
    // Unlike the wings, the pet is never left as the scene had it: a quick-play opponent in the
    // tutorial, for one, ends here with none.
    ShowPet(0);
  }
}

// Pet number p (1..6) shows the pet playing its own animation state; 0 hides it. How the pet
// moves and attacks belongs to the pet itself.
void ReSkinCharacter::ShowPet(int petNumber) {
  if (!animPet) return;
  const auto& names = Manager::Instance()->setting.listIdAnimationPet;
  // Numbers past the end of the name list hide the pet too, which guards the indexing below.
  if (petNumber <= 0 || petNumber > static_cast<int>(names.size())) {
    animPet->SetActive(false);
    return;
  }
  animPet->SetActive(true);
  // Pets count from 1, sprites and names from 0: pet 3 uses petLooks followed by 2, and names[2].
  if (auto* look = animPet->GetComponent<eng::SpriteRenderer>())
    if (const eng::Sprite* s = eng::Atlas::Lookup(petLooks + std::to_string(petNumber - 1))) look->sprite = s;
  if (auto* animator = animPet->GetComponent<eng::Animator>()) animator->Play(names[petNumber - 1]);
  if (auto* pet = animPet->GetComponent<PetMove>()) {
    // Set before CallStart so that the pet's start can already read which side it is on.
    pet->isPlayer = isB;
    pet->CallStart(names[petNumber - 1], petNumber - 1);
  }
}
