/*
 * Enters the fighter's components into the global registry, each under a string equal to its class
 * name. RegisterDuelComponents calls this function first, so code that uses that one does not need
 * a separate call here.
 */
#include "duel/FighterModule.h"

#include "duel/controls/DualJoystickTouchContoller.h"
#include "duel/controls/LeftJoystick.h"
#include "duel/controls/RightJoystick.h"
#include "duel/controls/RightJoystickTouchContoller.h"
#include "duel/fighter/Ai_HP.h"
#include "duel/fighter/ColideResetJump.h"
#include "duel/fighter/DistanceCorrection.h"
#include "duel/fighter/Equilibre.h"
#include "duel/fighter/FighterOutline.h"
#include "duel/fighter/HeadDirection.h"
#include "duel/fighter/Jambe.h"
#include "duel/fighter/Pied.h"
#include "duel/fighter/PlayerDirection.h"
#include "duel/fighter/SkinOrientation.h"
#include "duel/fighter/barre.h"
#include "platform/core/ComponentRegistry.h"
#include "weapons/BouclierAbility.h"
#include "weapons/DestroyInTime.h"

void RegisterFighterComponents() {
  // Taken by reference, so the entries go into the shared registry and remain after this function
  // returns.
  auto& r = eng::ComponentRegistry::Global();
  r.Add<PlayerDirection>("PlayerDirection");
  r.Add<Equilibre>("Equilibre");
  r.Add<Jambe>("Jambe");
  r.Add<Pied>("Pied");
  r.Add<HeadDirection>("HeadDirection");
  r.Add<SkinOrientation>("SkinOrientation");
  r.Add<FighterOutline>("FighterOutline");
  r.Add<DistanceCorrection>("DistanceCorrection");
  r.Add<ColideResetJump>("ColideResetJump");
  // LeftJoystick adds nothing to Joystick but still needs its own entry, as each class is
  // registered separately and the base class is not registered here.
  r.Add<LeftJoystick>("LeftJoystick");
  r.Add<RightJoystick>("RightJoystick");
  r.Add<DualJoystickTouchContoller>("DualJoystickTouchContoller");
  r.Add<RightJoystickTouchContoller>("RightJoystickTouchContoller");
  r.Add<barre>("barre");
  r.Add<Ai_HP>("Ai_HP");
  // The shield's lifetime and bubble: weapon components that, in the duel, only the fighter's
  // shield uses so far.
  r.Add<DestroyInTime>("DestroyInTime");
  r.Add<BouclierAbility>("BouclierAbility");
}
