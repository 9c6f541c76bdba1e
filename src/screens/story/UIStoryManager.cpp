/*
 * Runs the story screen: pages of world maps with a coming-soon page at the end, level choice,
 * boss dialogue and the star reward track. Load checks the layout strictly, and later code relies
 * on that when it indexes maps, levels and button children. OnCreated binds the widgets and then
 * refreshes the maps and the track. Choosing a level writes its opponent and difficulty to Manager
 * and GameManager, from which the fight button starts the match. indexMapSelect is the page in
 * view, while Manager's indexMapSelected is the map of the chosen level; the fight button shows
 * only where the two agree.
 */
#include "screens/story/UIStoryManager.h"

#include <algorithm>
#include <cmath>

#include "duel/match/GameManager.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Atlas.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "screens/common/AnimationPopup.h"
#include "screens/common/BackkeyManager.h"
#include "screens/common/ResourceManager.h"
#include "screens/common/ScreenBinding.h"
#include "screens/common/ScreenNames.h"
#include "screens/splash/LoadingAnim.h"
#include "services/AdsManager.h"
#include "services/Constant.h"
#include "services/RemoteConfigControl.h"
#include "session/GameParameter.h"
#include "session/Manager.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kScreen = "ui/StoryMode.json";
constexpr const char* kComingSoonLabel = "ZERAV 2";
constexpr int kFirstTrackSize = 4;  // milestones on the first track; the rest are on the second
constexpr float kPopupSeconds = 0.25f;

// The hand pointer sits on the chosen level, its art above the button.
constexpr eng::Vec2 kPointerBoss{0, -126.1f}, kPointerBossArt{0, 376.7f};
constexpr eng::Vec2 kPointer{0, -97.3f}, kPointerArt{0, 226.3f};

eng::KeyValueStore& Store() {
  return eng::KeyValueStore::Main();
}

// Levels count from 0, so the bosses are the fifth and tenth of a map.
bool IsBoss(int level) {
  return level == 4 || level == 9;
}

// Accepts a null parent and returns null past the end, so calls can be nested, as for the glow in
// RefreshRewardTrack.
eng::GameObject* Child(eng::GameObject* o, size_t i) {
  if (!o || i >= o->children().size()) return nullptr;
  return o->children()[i];
}

}  // namespace

void UIStoryManager::Load(eng::FieldReader& fields) {
  if (const nlohmann::json* maps = fields.Raw("listDataEnemies")) {
    if (!maps->is_array()) fields.Fail("listDataEnemies", "a list of world maps");
    for (const nlohmann::json& m : *maps) {
      DataEnemies d;
      auto object = [&](const nlohmann::json& path) {
        // A path that is not a string is treated like one that leads nowhere. Load counts on Fail
        // not returning, since it goes on to use the values it has just checked.
        eng::GameObject* o = path.is_string() ? fields.Resolve(path.get<std::string>()) : nullptr;
        if (!o) fields.Fail("listDataEnemies", "object paths that exist, not " + path.dump());
        return o;
      };
      // The keys are checked first because operator[] on a const json object must not be given a
      // missing key.
      if (!m.is_object() || !m.contains("worldMap") || !m.contains("listUIEnemies") || !m.contains("listIDEnemies") ||
          !m.contains("worldName") || !m.contains("textWorldName"))
        fields.Fail("listDataEnemies", "maps with worldMap, listUIEnemies, listIDEnemies, worldName and textWorldName");
      d.worldMap = object(m["worldMap"]);
      for (const nlohmann::json& b : m["listUIEnemies"]) d.listUIEnemies.push_back(object(b));
      for (const nlohmann::json& id : m["listIDEnemies"]) {
        if (!id.is_string()) fields.Fail("listDataEnemies", "character ids in listIDEnemies");
        d.listIDEnemies.push_back(id.get<std::string>());
      }
      if (!m["worldName"].is_string()) fields.Fail("listDataEnemies", "a text key in worldName");
      d.worldName = m["worldName"].get<std::string>();
      d.textWorldName = object(m["textWorldName"])->GetComponent<eng::Label>();
      if (!d.textWorldName) fields.Fail("listDataEnemies", "a Label at textWorldName");
      // Optional: a map without this list keeps the default of 1 for its ten levels.
      if (m.contains("toughness")) {
        const nlohmann::json& t = m["toughness"];
        auto good = [](const nlohmann::json& v) {
          return v.is_number() && v.get<double>() >= 0.25 && v.get<double>() <= 8;
        };
        if (!t.is_array() || t.size() != 10 || !std::all_of(t.begin(), t.end(), good))
          fields.Fail("listDataEnemies", "a toughness list of ten values from 0.25 to 8, one per level");
        for (size_t l = 0; l < 10; ++l) d.toughness[l] = t[l].get<float>();
      }
      // The number ten is fixed across this class: levels are looped from 0 to 9 and numbered as
      // map * 10 + level.
      if (d.listUIEnemies.size() != 10 || d.listIDEnemies.size() != 10)
        fields.Fail("listDataEnemies", "ten level buttons and ten opponents per map");
      // RefreshLevel reads the children by position: 0 and 1 are the looks below and at three
      // stars, 2 the number, 3 the star row and 4 the boss portrait.
      for (const eng::Ref<eng::GameObject>& b : d.listUIEnemies)
        if (b->children().size() < 5) fields.Fail("listDataEnemies", "level buttons with five children");
      if (d.worldMap->children().size() < 4) fields.Fail("listDataEnemies", "map pages with a lock as child 3");
      listDataEnemies.push_back(std::move(d));
    }
  }
  if (const nlohmann::json* rewards = fields.Raw("listDataRewards")) {
    if (!rewards->is_array()) fields.Fail("listDataRewards", "a list of milestones");
    // Starting from 0 forces the first target to be at least 1, and each later one must be
    // strictly higher: 5 followed by 5 is refused. RefreshRewardTrack walks the milestones in this
    // order.
    int previous = 0;
    for (const nlohmann::json& r : *rewards) {
      RewardStoryMode m;
      if (!r.is_object() || !r.contains("index") || !r.contains("type") || !r.contains("target") ||
          !r["index"].is_number_integer() || !r["type"].is_number_integer() || !r["target"].is_number_integer())
        fields.Fail("listDataRewards", "milestones of whole numbers index, type and target");
      m.index = r["index"].get<int>();
      int type = r["type"].get<int>();
      m.target = r["target"].get<int>();
      // Checked before the cast, because the type also picks an entry of the five reward panels.
      if (type < 0 || type > 4) fields.Fail("listDataRewards", "a type from 0 (coins) to 4 (wing)");
      if (m.index < 0 || m.target <= previous)
        fields.Fail("listDataRewards", "a non-negative index and targets rising from 1");
      m.type = static_cast<TypeReward>(type);
      previous = m.target;
      listDataRewards.push_back(m);
    }
  }
  fields.Read("listXPositionContent", listXPositionContent);
  fields.Read("listDataString", listDataString);
  fields.ReadNumber("distanceSwipe", distanceSwipe, 1, 2000);
  fields.ReadNumber("timeSwipe", timeSwipe, 0, 5);
  fields.ReadNumber("timeWaitAnim", timeWaitAnim, 0, 5);
  fields.Read("activeStart", activeStart);
  fields.Read("notActiveStart", notActiveStart);
  for (eng::GameObject* o : screens::ReadObjectList(fields, "listUIReward")) listUIReward_.push_back(o);
  // The second track starts at index 4, and RefreshRewardTrack reads that entry, so four
  // milestones would not be enough.
  if (listDataRewards.size() <= kFirstTrackSize) fields.Fail("listDataRewards", "at least five milestones");
  if (listUIReward_.size() != listDataRewards.size())
    fields.Fail("listUIReward", "one track object for each milestone of listDataRewards");
  // Three maps, for example, need four positions; the last index is the coming-soon page, which
  // has no entry in listDataEnemies.
  if (listXPositionContent.size() != listDataEnemies.size() + 1)
    fields.Fail("listXPositionContent", "one position per map and one for the coming-soon page");
  if (listDataString.size() != 2 * listDataEnemies.size()) fields.Fail("listDataString", "two dialogue lines per map");
}

eng::GameObject* UIStoryManager::Find(const char* name) {
  return &screens::Need(gameObject(), name, kScreen);
}

void UIStoryManager::OnCreated() {
  content_ = Find("Content");
  backdrop_ = Find("Backdrop")->GetComponent<eng::UiRect>();
  buttonFight_ = Find("ButtonStartStoryMode");
  buttonPrev_ = Find("ButtonPrevMap");
  buttonNext_ = Find("ButtonNextMap");
  handPointer_ = Find("handPointer");
  popupReward_ = Find("popupReward");
  contentPopupReward_ = Find("contentPopupReward");
  reward1_ = Find("reward1");
  reward2_ = Find("reward2");
  dialogue_ = Find("Dialogue");
  // The order must match the values of TypeReward, since panels are picked by casting the type to
  // an index.
  const char* panels[] = {"panelRewardCoin", "panelRewardGem", "panelRewardWeapon", "panelRewardCharacter",
                          "panelRewardWing"};
  for (int i = 0; i < 5; ++i) panelReward_[i] = Find(panels[i]);
  // Just coins and gems show an amount, and their enum values 0 and 1 are the indices used here.
  amountReward_[0] = Find("panelRewardCoin Amount")->GetComponent<eng::Label>();
  amountReward_[1] = Find("panelRewardGem Amount")->GetComponent<eng::Label>();
  slider_ = Find("slider")->GetComponent<eng::UiImage>();
  dialogueAnimator_ = dialogue_->GetComponent<eng::Animator>();
  dialogueCharacter_ = Find("Dialogue Character")->GetComponent<eng::Figure>();
  textDialogue_ = Find("textDialogue")->GetComponent<eng::Label>();
  // Missing components stop the screen here, because later methods use these pointers without
  // checking them.
  if (!slider_ || !dialogueAnimator_ || !dialogueCharacter_ || !textDialogue_ || !amountReward_[0] || !amountReward_[1])
    throw eng::ContentError(kScreen, "", "the slider image, the dialogue animator, figure and label, the amounts");
  Find("textComingSoon")->GetComponent<eng::Label>()->SetText(kComingSoonLabel);

  eng::Ref<UIStoryManager> self = this;
  auto call = [this](void (UIStoryManager::*fn)()) { return screens::Call(this, fn); };
  screens::BindButtons(gameObject(), kScreen,
                       {
                           {"ButtonStartStoryMode", call(&UIStoryManager::ButtonStartStoryMode)},
                           {"ButtonCloseStoryMode", call(&UIStoryManager::ButtonCloseStoryMode)},
                           {"ButtonClosePopupReward", call(&UIStoryManager::ClosePopupReward)},
                           {"ButtonCloseComingSoon", call(&UIStoryManager::CloseComingSoon)},
                           {"ButtonPrevMap",
                            [self] {
                              // No bounds check is needed here or in the next handler: ShowPage
                              // ignores an index outside the pages.
                              if (self) self->ShowPage(self->indexMapSelect - 1);
                            }},
                           {"ButtonNextMap",
                            [self] {
                              if (self) self->ShowPage(self->indexMapSelect + 1);
                            }},
                       });
  for (size_t m = 0; m < listDataEnemies.size(); ++m)
    for (int l = 0; l < 10; ++l)
      if (auto* b = listDataEnemies[m].listUIEnemies[l]->GetComponent<eng::Button>())
        b->AddListener([self, m, l] {
          // A button answers only on the page shown, as the other pages are off screen.
          if (self && self->indexMapSelect == static_cast<int>(m)) self->ButtonSelectLevel(l);
        });

  if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
  BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::MenuStoryMode);
  // Hidden before RefreshMaps, which may choose the current level and show both again. The other
  // order would hide that choice.
  buttonFight_->SetActive(false);
  handPointer_->SetActive(false);
  RefreshMaps();
  RefreshRewardTrack();
}

bool UIStoryManager::RestrictedIos() const {
  return Manager::Instance()->isIos && RemoteConfigControl::Current(&RemoteConfigControl::ios) == 0;
}

// Expects a map and level in range. While RestrictedIos holds, the default character stands for
// whichever opponent was asked for.
std::string UIStoryManager::OpponentId(int map, int level) const {
  return RestrictedIos() ? "char_default" : listDataEnemies[map].listIDEnemies[level];
}

// Opening ---------------------------------------------------------------------------------

void UIStoryManager::RefreshMaps() {
  Manager* s = Manager::Instance();
  const DataStory& story = s->dataStory;
  int maps = static_cast<int>(listDataEnemies.size());
  // The upper bound is maps, not maps - 1: a player past the last map opens on the coming-soon
  // page.
  indexMapSelect = std::clamp(story.curWorldMap, 0, maps);
  for (int m = 0; m < maps; ++m) {
    DataEnemies& d = listDataEnemies[m];
    d.textWorldName->SetText(ResourceManager::GetString(d.worldName));
    // With curWorldMap at 1, maps 0 and 1 are open and the later ones show their lock.
    if (eng::GameObject* lock = Child(d.worldMap.get(), 3)) lock->SetActive(m > story.curWorldMap);
    for (int l = 0; l < 10; ++l) RefreshLevel(m, l);
  }
  // Once the story has ended no level is chosen in advance; the player picks one that still lacks
  // stars.
  if (Store().GetInt(GameParameter::end_story, 0) == 1) {
    levelChosen_ = false;
    buttonFight_->SetActive(false);
    handPointer_->SetActive(false);
  } else if (story.curWorldMap >= 0 && story.curWorldMap < maps) {
    // This works on indexMapSelect, which was set above to the same map. It may still choose
    // nothing, when the level already has three stars.
    ButtonSelectLevel(story.curProgress);
  }
  // Comes after the choice because PlaceContent decides from levelChosen_ whether the fight button
  // shows. Zero seconds places the page without a slide.
  PlaceContent(0);
}

void UIStoryManager::RefreshLevel(int m, int l) {
  int stars = Manager::Instance()->StoryStars(m, l);
  eng::GameObject* button = listDataEnemies[m].listUIEnemies[l].get();
  Child(button, 0)->SetActive(stars < 3);
  Child(button, 1)->SetActive(stars >= 3);
  // Numbers run on from map to map: map 2, level 4 reads 25.
  if (auto* number = Child(button, 2)->GetComponent<eng::Label>()) number->SetText(std::to_string(m * 10 + l + 1));
  eng::GameObject* starRow = Child(button, 3);
  // The first stars in the row light up: with 2 stars, positions 0 and 1 are lit and 2 is not.
  for (int k = 0; k < 3; ++k)
    if (auto* star = Child(starRow, k) ? Child(starRow, k)->GetComponent<eng::UiImage>() : nullptr)
      star->SetSprite(k < stars ? activeStart : notActiveStart);
  eng::GameObject* portrait = Child(button, 4);
  portrait->SetActive(IsBoss(l));
  if (!IsBoss(l)) return;
  auto* image = portrait->GetComponent<eng::UiImage>();
  if (!image) return;
  std::string id = OpponentId(m, l);
  const Manager* s = Manager::Instance();
  // A beaten boss shows its faded portrait: the atlas's own when it has one, else a grey tint.
  const eng::Sprite* faded = stars >= 3 ? eng::Atlas::Lookup(s->characterAtlas + "/" + id + "_disable") : nullptr;
  image->sprite = faded ? faded : s->GetAvatarSprite(id);
  // White leaves the sprite's own colours and also undoes an earlier tint; the grey is for a
  // beaten boss without a faded sprite.
  image->color = stars >= 3 && !faded ? eng::Color{0.45f, 0.45f, 0.5f, 1} : eng::Color{1, 1, 1, 1};
}

// Levels --------------------------------------------------------------------------------------

void UIStoryManager::ButtonSelectLevel(int l) {
  int m = indexMapSelect;
  // The coming-soon page has no map behind it, so its index ends here.
  if (m < 0 || m >= static_cast<int>(listDataEnemies.size()) || l < 0 || l >= 10) return;
  Manager* s = Manager::Instance();
  const DataStory& story = s->dataStory;
  int stars = s->StoryStars(m, l);
  bool ended = Store().GetInt(GameParameter::end_story, 0) == 1;
  // Map and level are compared as one running number. With curWorldMap 1 and curProgress 3 the
  // limit is 13: map 1 level 3 passes, map 1 level 4 does not, and all of map 0 does.
  bool reached = m * 10 + l <= story.curWorldMap * 10 + story.curProgress;
  // A level with three stars cannot be chosen again, even after the story has ended. The ending
  // lifts the progress limit, not this one.
  if (stars >= 3 || !(ended || reached)) return;

  levelChosen_ = true;
  buttonFight_->SetActive(true);
  handPointer_->SetActive(true);
  eng::GameObject* button = listDataEnemies[m].listUIEnemies[l].get();
  // Added after the five looks of the button, so their positions stay as the screen reads them.
  handPointer_->SetParent(button, false);
  // Set after the change of parent, as the position is measured from the button that now holds the
  // pointer.
  handPointer_->transform().SetLocalPosition(IsBoss(l) ? kPointerBoss : kPointer);
  if (eng::GameObject* art = Child(handPointer_.get(), 0))
    art->transform().SetLocalPosition(IsBoss(l) ? kPointerBossArt : kPointerArt);

  s->idCurEnemyStory = OpponentId(m, l);
  // The level's toughness scales the opponent's resistance, so the campaign ramps up on top of the
  // stars already won.
  s->factorHealthStory = listDataEnemies[m].toughness[l] * (1 + 0.15f * stars);
  // PlaceContent compares this with the page in view to decide whether the fight button belongs
  // there.
  s->indexMapSelected = m;
  s->indexLevelSelected = l;
  // Levels 0 to 3 start from 1, levels 4 to 8 from 2 and level 9 from 3. Each map adds 2, so map 1
  // level 9 gets 5, and 9 is the ceiling: map 4 level 1 already reaches it.
  int base = l < 4 ? 1 : l < 9 ? 2 : 3;
  GameManager::Ensure()->AiLevel = std::min(9, base + 2 * m);
  // Written for ordinary levels too, or the value from a boss chosen earlier would stay in the
  // database.
  if (Manager::database) Manager::database->idWing2 = IsBoss(l) ? 1 : 0;
  if (IsBoss(l))
    StartDialogue(listDataString[2 * m + (l == 4 ? 0 : 1)], listDataEnemies[m].listIDEnemies[l]);
  else
    CloseDialogue();
}

// Dialogue ------------------------------------------------------------------------------------

void UIStoryManager::StartDialogue(const std::string& textKey, const std::string& idEnemy) {
  dialogueAnimator_->Play("In Dialogue");
  dialogueCharacter_->SetSkin("Char/" + (RestrictedIos() ? std::string("char_default") : idEnemy));
  dialogueCharacter_->SetToSetupPose();
  dialogueOpen_ = true;
  dialogueLine_ = ResourceManager::GetString(textKey);
  // The box stays blank while the opening animation plays; OnFrame begins typing once typeWait_
  // has run out.
  textDialogue_->SetText("");
  // Counts bytes of dialogueLine_, not characters. Starting a new dialogue over an open one
  // restarts the typing from here.
  typed_ = 0;
  typeWait_ = timeWaitAnim;
}

void UIStoryManager::CloseDialogue() {
  // Choosing an ordinary level and turning a page both call this, so without the check the closing
  // animation would play with no dialogue open.
  if (!dialogueOpen_) return;
  dialogueAnimator_->Play("In Dialogue_Reversed");
  dialogueOpen_ = false;
}

// Frames --------------------------------------------------------------------------------------

void UIStoryManager::OnFrame() {
  if (dialogueOpen_ && typed_ < dialogueLine_.size()) {
    // A timeWaitAnim of 0 skips this branch, and typing starts on the first frame.
    if (typeWait_ > 0) {
      typeWait_ -= static_cast<float>(engine().time.deltaTime);
      if (typeWait_ <= 0) textDialogue_->SetText("");
    } else {
      // One character a frame, whole UTF-8 sequences at a time so CJK lines never show half a glyph.
      ++typed_;
      // Continuation bytes have 10 as their top two bits. For a three-byte character the step
      // above passes the lead byte and this loop the other two, so the cut falls between
      // characters.
      while (typed_ < dialogueLine_.size() && (static_cast<unsigned char>(dialogueLine_[typed_]) & 0xC0) == 0x80)
        ++typed_;
      textDialogue_->SetText(dialogueLine_.substr(0, typed_));
    }
  }
  Swipe();
}

void UIStoryManager::Swipe() {
  eng::Input* in = eng::Input::Get();
  // Pages stay put while the reward popup is up, which includes the time its closing animation
  // takes.
  if (!in || rewardShown()) return;
  // Pointer positions in canvas units, through the backdrop that fills the screen and never moves.
  eng::UiRect* rect = backdrop_.get();
  for (const eng::Touch& t : in->touches()) {
    // While a press is being followed, touches other than id 0 are skipped unless they are ending.
    if (t.id != 0 && pressAt_ && t.phase != eng::TouchPhase::Ended) continue;
    std::optional<eng::Vec2> at = rect ? rect->ScreenToLocal(t.position) : std::nullopt;
    if (!at) continue;
    if (t.phase == eng::TouchPhase::Began) pressAt_ = at;
    if (t.phase == eng::TouchPhase::Ended && pressAt_) {
      // A drag from x = 300 to x = 100 gives -200: the content is pulled left, so the next page
      // comes in. The drag must cover at least distanceSwipe to count.
      float dx = at->x - pressAt_->x;
      // Cleared even when the drag was too short, so the next swipe needs a new press.
      pressAt_.reset();
      if (std::abs(dx) >= distanceSwipe) ShowPage(indexMapSelect + (dx > 0 ? -1 : 1));
    }
  }
  // The arrows move the button focus, so pages turn with the page keys, Q and E, and the shoulders.
  bool previous = in->KeyPressed("pageup") || in->KeyPressed("q");
  bool next = in->KeyPressed("pagedown") || in->KeyPressed("e");
  for (int pad = 0; pad < in->GamepadCount(); ++pad) {
    previous = previous || in->GamepadButtonPressed(pad, "leftshoulder");
    next = next || in->GamepadButtonPressed(pad, "rightshoulder");
  }
  // Asking for both directions in the same frame cancels out.
  if (previous != next) ShowPage(indexMapSelect + (next ? 1 : -1));
}

void UIStoryManager::ShowPage(int index) {
  // The list of positions includes the coming-soon page. Asking for the page already in view
  // changes nothing, so its dialogue stays open.
  if (index < 0 || index >= static_cast<int>(listXPositionContent.size()) || index == indexMapSelect) return;
  indexMapSelect = index;
  // The dialogue and the fight button belong to the chosen level: they leave with its page.
  CloseDialogue();
  PlaceContent(timeSwipe);
}

void UIStoryManager::PlaceContent(float seconds) {
  int last = static_cast<int>(listXPositionContent.size()) - 1;
  float x = listXPositionContent[std::clamp(indexMapSelect, 0, last)];
  buttonPrev_->SetActive(indexMapSelect > 0);
  buttonNext_->SetActive(indexMapSelect < last);
  // The choice outlives a page turn: the button hides on other pages and returns when the chosen
  // level's map is back in view.
  buttonFight_->SetActive(levelChosen_ && indexMapSelect == Manager::Instance()->indexMapSelected);
  // Page turns can come faster than the slide lasts, and two tweens would pull the content towards
  // different pages.
  eng::Tweens::Get().Kill(*content_);
  // Both ways move the content sideways alone; its height is kept.
  if (seconds <= 0)
    content_->transform().SetLocalPosition({x, content_->transform().localPosition().y});
  else
    eng::Tweens::Get().MoveLocalX(*content_, x, seconds).SetEase(eng::Easing::QuadOut);
}

void UIStoryManager::CloseComingSoon() {
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Back);
  // The last map sits just before the coming-soon page, so this goes one page back.
  ShowPage(static_cast<int>(listDataEnemies.size()) - 1);
}

// Reward track ----------------------------------------------------------------------------------

void UIStoryManager::RefreshRewardTrack() {
  // A reference, not a copy, because the reward index is advanced in it below.
  DataStory& story = Manager::Instance()->dataStory;
  int count = static_cast<int>(listDataRewards.size());
  // The next milestone is shown once its stars are reached; past the last one nothing is owed. Reached
  // rather than equal, so a milestone passed while the screen was closed is still paid.
  if (story.curIndexReward < count && story.progressReward >= listDataRewards[story.curIndexReward].target) {
    // Remembered for ClosePopupReward, which makes the payment. One call shows at most one
    // milestone, even if the stars cover several.
    shownReward_ = story.curIndexReward;
    const RewardStoryMode& r = listDataRewards[shownReward_];
    for (int i = 0; i < 5; ++i) panelReward_[i]->SetActive(i == static_cast<int>(r.type));
    // For the other types index is a place in a catalogue, so there is no amount to print.
    if (r.type == TypeReward::Coin || r.type == TypeReward::Gem)
      amountReward_[static_cast<int>(r.type)]->SetText(std::to_string(r.index));
    popupReward_->SetActive(true);
    AnimationPopup::Instance()->ShowPopup(*contentPopupReward_, TypePopup::Scale, kPopupSeconds);
    // The last milestone moves the index past the track, so it is not paid again at the next opening.
    ++story.curIndexReward;
  }
  // Read after the step above, so the milestone in the popup is already drawn as claimed.
  int next = story.curIndexReward;
  // The fourth claim takes next from 3 to 4 and swaps the first track for the second.
  reward1_->SetActive(next < kFirstTrackSize);
  reward2_->SetActive(next >= kFirstTrackSize);
  for (int i = 0; i < count; ++i) {
    eng::GameObject* node = listUIReward_[i].get();
    bool claimed = i < next;
    if (eng::GameObject* open = Child(node, 0)) open->SetActive(!claimed);
    if (eng::GameObject* done = Child(node, 1)) done->SetActive(claimed);
    if (eng::GameObject* glow = Child(Child(node, 2), 0)) glow->SetActive(!claimed);
  }
  // The second track is measured from its own first target. With first-track targets ending at 40
  // and second-track ones running from 50 to 100, 30 stars fill 0.75 of the first, and 55 stars
  // fill 0.1 of the second.
  int lo = next < kFirstTrackSize ? 0 : listDataRewards[kFirstTrackSize].target;
  int hi = next < kFirstTrackSize ? listDataRewards[kFirstTrackSize - 1].target : listDataRewards.back().target;
  // With exactly five milestones the second track has a single target, so hi equals lo; it counts
  // as full rather than dividing by zero.
  float value = hi > lo ? static_cast<float>(story.progressReward - lo) / static_cast<float>(hi - lo) : 1;
  // Between the tracks the value can be negative, such as 45 stars against a start of 50, and
  // stars can also pass the last target.
  slider_->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

bool UIStoryManager::rewardShown() const {
  return popupReward_ && popupReward_->activeSelf();
}

void UIStoryManager::ClosePopupReward() {
  // A negative shownReward_ means nothing is owed, so a second press on the button pays nothing.
  // Without a database the reward stays pending and the popup open.
  if (shownReward_ < 0 || !Manager::database) return;
  Manager* s = Manager::Instance();
  Database& d = *Manager::database;
  const RewardStoryMode r = listDataRewards[shownReward_];
  // Reset once the reward has been copied, so the rest of the method works from r.
  shownReward_ = -1;
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Button);
  auto unlock = [&](std::vector<CharacterDB>& list, const char* what) {
    // An index beyond the list is logged and the popup still closes; the milestone counts as
    // claimed all the same.
    if (r.index < static_cast<int>(list.size()))
      list[r.index].isUnlock = true;
    else
      eng::Log::Warn("story reward: {} {} is not in the record; nothing unlocked", what, r.index);
  };
  switch (r.type) {
    case TypeReward::Coin:
      d.Coin(d.Coin() + r.index);
      Tessera::Constant::LogCoinFlow("story_reward", "in", r.index);
      break;
    case TypeReward::Gem:
      d.Gem(d.Gem() + r.index);
      Tessera::Constant::LogGemFlow("story_reward", "in", r.index);
      break;
    case TypeReward::Wepon:
      unlock(d.weapons, "weapon");
      break;
    case TypeReward::Character: {
      // Characters go through their id: index picks an id from the settings list, and the record
      // is then looked up by that id, not by position as for weapons and wings.
      const auto& ids = s->setting.listIdCharacter;
      CharacterDB* c = r.index < static_cast<int>(ids.size()) ? d.characters.Find(ids[r.index]) : nullptr;
      if (c)
        c->isUnlock = true;
      else
        eng::Log::Warn("story reward: character {} is not in the record; nothing unlocked", r.index);
      break;
    }
    case TypeReward::Wing:
      unlock(d.wings, "wing");
      break;
  }
  // The reward changed the database, and RefreshRewardTrack had already advanced the index in the
  // story data, so both are saved together.
  s->SaveData();
  s->SaveDataStory();
  AnimationPopup::Instance()->HidePopup(*contentPopupReward_, TypePopup::Scale, kPopupSeconds);
  eng::Ref<eng::GameObject> popup = popupReward_;
  // Switching the popup off at once would cut its closing animation short, so the delay equals the
  // animation's length.
  Invoke(
      [popup] {
        if (popup) popup->SetActive(false);
      },
      kPopupSeconds);
}

// Leaving -------------------------------------------------------------------------------------

void UIStoryManager::ButtonStartStoryMode() {
  // This flag is shared with ButtonCloseStoryMode: whichever is pressed first wins, and the other
  // does nothing while the ad or the scene change is pending.
  if (starting_) return;
  starting_ = true;
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Button);
  // Captures nothing from this screen, so it can run after an ad even if the screen is gone by
  // then.
  auto start = [] {
    Manager* s = Manager::Instance();
    // Set before the loading screen, whose previews depend on the mode: in two-player mode the
    // right side would show the second player, not the opponent.
    s->gameMode = GameMode::Story;
    s->ResetStory();
    LoadingAnim::Instance()->CallStartLoading();
    GameManager::Ensure()->OnSinglePlayClick();
    s->StartStory();
    Tessera::Constant::LogUIInteraction("menu", "click", "play_story_mode");
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(start, Tessera::Constant::FORCEADS_START_STORYMODE);
  else
    start();
}

void UIStoryManager::ButtonCloseStoryMode() {
  if (starting_) return;
  starting_ = true;
  SoundManager::Instance()->PlaySoundClickButton(TypeSoundClick::Back);
  // Like the start handler it holds no reference to this object, which is why it reaches the
  // engine through Engine::Get.
  auto leave = [] {
    BackkeyManager::Instance()->ChangeCurrentPopup(CurrentPopup::Menu);
    eng::Engine::Get().LoadScene(scenes::kMenu);
    Tessera::Constant::LogUIInteraction("menu", "click", "close_story_mode");
  };
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowAdUnit(leave, Tessera::Constant::FORCEADS_CLOSE_STORYMODE);
  else
    leave();
}
