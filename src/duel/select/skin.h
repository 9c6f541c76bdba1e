#pragma once
#include "platform/core/Component.h"

namespace eng {
class FieldReader;
}

// Marks an accessory drawn on the selection screen, with its unlock entry: the side's list entry
// (`SkinBleu` for player 1, `SkinRouge` for player 2) of accessory `num`. While a locked one is drawn
// the match does not start.
class skin : public eng::Component {
 public:
  int num = 0;
  int UnlockNum = 0;  // videos needed to unlock it
  bool Accessible = true;
  bool isB = true;  // player 1's (SkinBleu) or player 2's (SkinRouge)

  // Its picture is shown: the object is active and its image or sprite enabled.
  bool Drawn() const;

  void Load(eng::FieldReader& fields) override;
};
