/*
 * Draws a random opponent from the server and puts the profile on the card set by SetCard.
 * GetRandomOpponent starts a numbered fetch, whose reply fills opponent and calls SetInformation;
 * the picture follows in a second request.
 */
#include "online/ServicesManager.h"

#include "online/FacebookManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"

void ServicesManager::OnCreated() {
  gameObject().DontDestroyOnLoad();
}

void ServicesManager::SetCard(eng::Label* name, eng::UiImage* flag, eng::RawImage* avatar) {
  nameLabel_ = name;
  flagImage_ = flag;
  avatarImage_ = avatar;
}

void ServicesManager::GetRandomOpponent() {
  fetched_ = false;
  // The new number makes replies to earlier calls stale: after a second call, a reply carrying 1
  // no longer matches 2 and is dropped.
  Fetch(++fetch_, kTries);
}

void ServicesManager::Fetch(int fetch, int triesLeft) {
  eng::Ref<ServicesManager> self = this;
  FacebookManager::Send({{"action", "get_opponent"}}, [self, fetch, triesLeft](const eng::HttpRequest& reply) {
    if (!self || fetch != self->fetch_) return;
    std::string error;
    std::optional<OpponentUser> parsed = OpponentUser::Parse(reply.text(), error);
    if (!parsed) {
      eng::Log::Warn("Opponent: {}", error);
      return;
    }
    // The server draws from every player who posted, the player included: meeting oneself is worth
    // another draw or two.
    std::string own = eng::KeyValueStore::Main().GetString("fb_name", "");
    // With kTries at 3, the player's own name is drawn again at 3 and at 2 tries left and accepted
    // at 1, so the loop ends. A redraw keeps its fetch number.
    if (triesLeft > 1 && !own.empty() && parsed->name == own) return self->Fetch(fetch, triesLeft - 1);
    self->opponent = std::move(*parsed);
    self->fetched_ = true;
    self->SetInformation();
  });
}

void ServicesManager::SetInformation() {
  if (nameLabel_) nameLabel_->SetText(opponent.name);
  if (flagImage_) {
    const eng::Sprite* flag = FacebookManager::Flag(opponent.country);
    flagImage_->sprite = flag;
    flagImage_->gameObject().SetActive(flag != nullptr);
  }
  // A picture already downloaded for this opponent is reused, so showing the card again needs no
  // request.
  if (opponent.avatar && !opponent.avatar->rgba.empty()) {
    if (avatarImage_) avatarImage_->SetImage(*opponent.avatar);
    return;
  }
  if (opponent.picture.empty()) return;
  eng::Ref<ServicesManager> self = this;
  std::string picture = opponent.picture;
  FacebookManager::DownloadPicture(picture, [self, picture](std::shared_ptr<eng::Image> image) {
    // Another opponent may have arrived during the download; comparing addresses keeps the old
    // face off the new profile.
    if (!self || self->opponent.picture != picture) return;
    self->opponent.avatar = image;
    if (self->avatarImage_) {
      self->avatarImage_->SetImage(*image);
      self->avatarImage_->gameObject().SetActive(true);
    }
  });
}
