#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"
#include "screens/story/DataEnemies.h"
#include "screens/story/RewardStoryMode.h"

namespace eng {
class Animator;
class Figure;
class GameObject;
class Label;
class UiImage;
class UiRect;
}  // namespace eng

// The story map "StoryMode": world maps as pages of ten levels with their stars and locks, the
// frontier, swiping between maps, the closing coming-soon page, the star reward track with its
// claims, the boss dialogues, and the start of a level's match.
class UIStoryManager : public eng::Singleton<UIStoryManager> {
 public:
  // Scene values.
  std::vector<DataEnemies> listDataEnemies;
  std::vector<RewardStoryMode> listDataRewards;
  std::vector<float> listXPositionContent;  // one per map, then the coming-soon page
  std::vector<std::string> listDataString;  // dialogue text keys: two per map (fifth, tenth level)
  float distanceSwipe = 160;                // canvas units
  float timeSwipe = 0.45f;
  float timeWaitAnim = 0.5f;
  std::string activeStart = "ui/star", notActiveStart = "ui/star_empty";

  int indexMapSelect = 0;  // the page shown

  void ButtonSelectLevel(int index);
  void ButtonStartStoryMode();
  void ButtonCloseStoryMode();
  void ClosePopupReward();
  void CloseComingSoon();
  // Shows page index (a map, or the coming-soon page after the last one); out of range does nothing.
  void ShowPage(int index);

  bool dialogueOpen() const { return dialogueOpen_; }
  bool rewardShown() const;
  // The milestone the open reward popup pays; -1 when none.
  int shownReward() const { return shownReward_; }

  void Load(eng::FieldReader& fields) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  void RefreshMaps();
  void RefreshLevel(int map, int level);
  void RefreshRewardTrack();
  void StartDialogue(const std::string& textKey, const std::string& idEnemy);
  void CloseDialogue();
  void Swipe();
  void PlaceContent(float seconds);
  std::string OpponentId(int map, int level) const;
  bool RestrictedIos() const;
  eng::GameObject* Find(const char* name);

  eng::Ref<eng::GameObject> content_, buttonFight_, buttonPrev_, buttonNext_, handPointer_, popupReward_,
      contentPopupReward_, reward1_, reward2_, dialogue_;
  std::vector<eng::Ref<eng::GameObject>> listUIReward_;
  eng::Ref<eng::GameObject> panelReward_[5];
  eng::Ref<eng::Label> amountReward_[2];
  eng::Ref<eng::UiImage> slider_;
  eng::Ref<eng::UiRect> backdrop_;
  eng::Ref<eng::Animator> dialogueAnimator_;
  eng::Ref<eng::Figure> dialogueCharacter_;
  eng::Ref<eng::Label> textDialogue_;
  bool levelChosen_ = false;  // a level is selected: the fight button shows on its page
  bool dialogueOpen_ = false;
  std::string dialogueLine_;
  size_t typed_ = 0;
  float typeWait_ = 0;
  int shownReward_ = -1;
  std::optional<eng::Vec2> pressAt_;  // canvas point of the press being held
  bool starting_ = false;             // a match or the menu was chosen: later taps wait
};
