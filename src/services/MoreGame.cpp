/*
 * Runs a button that promotes one game picked from a content list. At creation it hides itself if
 * the remote switch is off or no entry is usable; otherwise it picks a game, sets its picture and
 * connects the click. The click logs an event and opens the store page in the desktop's browser.
 */
#include "services/MoreGame.h"

#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/Constant.h"
#include "services/RemoteConfigControl.h"

extern char** environ;

namespace {

// These characters need no escaping in a link: "com.a_b" passes, "a&b" does not. The cast matters
// because std::isalnum is undefined for negative char values.
bool IsPackageName(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
  });
}

}  // namespace

std::string MoreGame::StoreLink(const std::string& package) {
  return "https://play.google.com/store/apps/details?id=" + package + "&referrer=utm_source%3Dparagon";
}

void MoreGame::OnCreated() {
  if (RemoteConfigControl::Current(&RemoteConfigControl::more_game) <= 0) {
    gameObject().SetActive(false);
    return;
  }
  // A desktop has none of the promoted phone games installed, so every one may be shown.
  std::vector<std::string> pictures;
  for (const auto& game : eng::Content::Json("online/more_games.json").at("games")) {
    std::string id = game.value("package", "");
    if (!IsPackageName(id)) continue;
    // Both lists grow together, so one index finds a game and its picture even after skipped
    // entries.
    packageName.push_back(id);
    pictures.push_back(game.value("picture", ""));
  }
  if (packageName.empty()) {
    gameObject().SetActive(false);
    return;
  }
  size_t pick = static_cast<size_t>(engine().random.Range(0, static_cast<int>(packageName.size())));
  chosenPackage = packageName[pick];
  if (auto* image = gameObject().GetComponent<eng::UiImage>(); image && !pictures[pick].empty())
    image->SetSprite(pictures[pick]);
  if (auto* button = gameObject().GetComponent<eng::Button>()) {
    // The listener checks this reference, as the button may outlive the component.
    eng::Ref<MoreGame> self = this;
    button->AddListener([self] {
      if (self) self->OnClickBt();
    });
  }
}

void MoreGame::OnClickBt() {
  if (chosenPackage.empty()) return;
  std::string url = StoreLink(chosenPackage);
  Tessera::Constant::LogFirebaseEvent("More_Game", {Tessera::Constant::MakeParam("packageName", chosenPackage)});
  // Tested after the event is logged, so a headless run still logs the click.
  if (engine().headless()) {
    eng::Log::Info("More games: {} (not opened in a headless run)", url);
    return;
  }
  // Handed over as an argument, never through a shell.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // A result other than 0 is an error number. After a successful start, waitpid blocks until
  // xdg-open exits and collects it, leaving no zombie process.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    eng::Log::Warn("More games: could not open {}", url);
  else
    waitpid(pid, nullptr, 0);
}
