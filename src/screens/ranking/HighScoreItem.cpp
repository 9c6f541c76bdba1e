/*
 * Fills one score row from a user and completes its picture later if need be. Name, score and flag
 * are set at once; the avatar comes from the user's image or from a download whose callback
 * updates the row.
 */
#include "screens/ranking/HighScoreItem.h"

#include "online/FacebookManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"

void HighScoreItem::Init(const FacebookUser& user) {
  // The row keeps its own copy, which the download callback later gives the picture.
  aUser = user;
  eng::GameObject& root = gameObject();
  if (eng::GameObject* o = root.FindDescendant("textName"))
    if (auto* l = o->GetComponent<eng::Label>()) l->SetText(user.userName);
  if (eng::GameObject* o = root.FindDescendant("textScore"))
    if (auto* l = o->GetComponent<eng::Label>()) l->SetText(std::to_string(user.score));
  if (eng::GameObject* o = root.FindDescendant("imgFlag")) {
    const eng::Sprite* flag = FacebookManager::Flag(user.countryCode);
    if (auto* image = o->GetComponent<eng::UiImage>()) image->sprite = flag;
    o->SetActive(flag != nullptr);
  }
  eng::GameObject* avatar = root.FindDescendant("imgAvatar");
  if (!avatar) return;
  // An image without pixels counts as no picture.
  if (aUser.avatar && !aUser.avatar->rgba.empty()) {
    avatar->GetComponent<eng::RawImage>()->SetImage(*aUser.avatar);
    avatar->SetActive(true);
    return;
  }
  // Hidden until a download delivers, and for good if there is no URL.
  avatar->SetActive(false);
  if (aUser.avatarURL.empty()) return;
  eng::Log::Info("Score board picture: {}", aUser.avatarURL);
  eng::Ref<HighScoreItem> self = this;
  FacebookManager::DownloadPicture(aUser.avatarURL, [self](std::shared_ptr<eng::Image> picture) {
    if (!self) return;
    self->aUser.avatar = picture;
    // The avatar object is looked up afresh, since it may have gone during the download.
    if (eng::GameObject* o = self->gameObject().FindDescendant("imgAvatar")) {
      o->GetComponent<eng::RawImage>()->SetImage(*picture);
      o->SetActive(true);
    }
  });
}
