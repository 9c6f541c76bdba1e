#pragma once
#include "online/OpponentUser.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace eng {
class Label;
class UiImage;
class RawImage;
}  // namespace eng

// The online battle's opponent: a random real player's profile fetched from the leaderboard
// server and shown on the matchmaking screen's opponent card.
class ServicesManager : public eng::Singleton<ServicesManager> {
 public:
  OpponentUser opponent;  // empty until a fetch succeeds; a failed fetch keeps the last one

  // The card the profile goes on; any part may be null.
  void SetCard(eng::Label* name, eng::UiImage* flag, eng::RawImage* avatar);
  void GetRandomOpponent();
  void SetInformation();
  // True once a fetch has answered since the last GetRandomOpponent.
  bool fetched() const { return fetched_; }

  void OnCreated() override;

  static constexpr int kTries = 3;

 private:
  void Fetch(int fetch, int triesLeft);

  eng::Ref<eng::Label> nameLabel_;
  eng::Ref<eng::UiImage> flagImage_;
  eng::Ref<eng::RawImage> avatarImage_;
  bool fetched_ = false;
  int fetch_ = 0;  // counts fetches, so only the newest reply lands
};
