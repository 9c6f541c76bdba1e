#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// The cross-promotion button: shown only while the remote switch more_game is above 0, it shows one
// of the promoted games (content/online/more_games.json) and opens that game's store page.
class MoreGame : public eng::Component {
 public:
  std::vector<std::string> packageName;
  std::string chosenPackage;

  // The store page of a package, with the install referrer the promotion is counted by.
  static std::string StoreLink(const std::string& package);

  void OnClickBt();
  void OnCreated() override;
};
