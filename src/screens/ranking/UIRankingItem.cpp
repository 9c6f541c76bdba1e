/*
 * Fills one ranking row for either tab from a user record. Texts and sprites go through small
 * helpers that skip parts the row lacks, then the rank becomes a medal or a number. The avatar
 * comes last because it may need a download, whose callback writes to the row's own copy of the
 * user and to the image.
 */
#include "screens/ranking/UIRankingItem.h"

#include "online/FacebookManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "session/Manager.h"

namespace {

template <typename T>
T* Part(eng::GameObject& root, const char* name) {
  // Null covers both a missing object and a missing component, so callers need one test.
  eng::GameObject* o = root.FindDescendant(name);
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(eng::GameObject& root, const char* name, const std::string& text) {
  if (auto* l = Part<eng::Label>(root, name)) l->SetText(text);
}

void SetSprite(eng::GameObject& root, const char* name, const eng::Sprite* sprite) {
  eng::GameObject* o = root.FindDescendant(name);
  if (!o) return;
  if (auto* image = o->GetComponent<eng::UiImage>()) image->sprite = sprite;
  // Without a sprite the whole object is hidden rather than left showing an empty image.
  o->SetActive(sprite != nullptr);
}

}  // namespace

void UIRankingItem::Init(const FacebookUser& user, bool isOnline, bool isUser) {
  data = user;
  eng::GameObject& root = gameObject();
  SetText(root, "textName", user.userName);
  if (isOnline) {
    // Both tabs share these two labels: online shows the total and a rate such as "57%", survival
    // the highest round and the survival total.
    SetText(root, "textTotal", std::to_string(user.onlineTotal));
    SetText(root, "textWinrate", std::to_string(user.onlineWinrate) + "%");
  } else {
    SetText(root, "textTotal", std::to_string(user.maxRound));
    SetText(root, "textWinrate", std::to_string(user.totalSurvival));
  }
  SetSprite(root, "imgFlag", user.countryCode.empty() ? nullptr : FacebookManager::Flag(user.countryCode));
  Manager* session = Manager::Instance();
  SetSprite(root, "imgCharacter", user.topCharacter.empty() ? nullptr : session->GetAvatarSprite(user.topCharacter));
  // Zero is a valid weapon index; only negative values mean none.
  SetSprite(root, "imgWeapon", user.topWeapon >= 0 ? session->GetAvatarWeapon(user.topWeapon) : nullptr);

  // Rank 2 activates the medal at index 1 and leaves the number blank. Rank 12 shows "12", and
  // zero or less shows "-" with no medal.
  int rank = !isUser ? user.position : isOnline ? user.positionOnline : user.positionSurvival;
  if (eng::GameObject* medals = root.FindDescendant("indexRanking"))
    for (size_t i = 0; i < medals->children().size(); ++i)
      medals->children()[i]->SetActive(static_cast<int>(i) == rank - 1);
  SetText(root, "textRank", rank >= 1 && rank <= 3 ? "" : rank > 0 ? std::to_string(rank) : "-");

  // The cached picture, else a download that lands on the user and on this row if it still exists.
  auto* avatar = Part<eng::RawImage>(root, "imgAvatar");
  if (!avatar) return;
  if (data.avatar && !data.avatar->rgba.empty()) {
    avatar->SetImage(*data.avatar);
    avatar->gameObject().SetActive(true);
    return;
  }
  // Hidden so that the row shows no picture while a download is pending or when there is no URL.
  avatar->gameObject().SetActive(false);
  if (data.avatarURL.empty()) return;
  eng::Ref<UIRankingItem> self = this;
  FacebookManager::DownloadPicture(data.avatarURL, [self](std::shared_ptr<eng::Image> picture) {
    if (!self) return;
    self->data.avatar = picture;
    if (auto* image = Part<eng::RawImage>(self->gameObject(), "imgAvatar")) {
      image->SetImage(*picture);
      image->gameObject().SetActive(true);
    }
  });
}
