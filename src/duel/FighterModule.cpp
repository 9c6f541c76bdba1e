#include "duel/FighterModule.h"

#include "duel/Ai_HP.h"
#include "duel/ColideResetJump.h"
#include "duel/DistanceCorrection.h"
#include "duel/DualJoystickTouchContoller.h"
#include "duel/Equilibre.h"
#include "duel/FighterOutline.h"
#include "duel/HeadDirection.h"
#include "duel/Jambe.h"
#include "duel/LeftJoystick.h"
#include "duel/Pied.h"
#include "duel/PlayerDirection.h"
#include "duel/RightJoystick.h"
#include "duel/RightJoystickTouchContoller.h"
#include "duel/SkinOrientation.h"
#include "duel/barre.h"
#include "platform/core/ComponentRegistry.h"
#include "weapons/BouclierAbility.h"
#include "weapons/DestroyInTime.h"

void RegisterFighterComponents() {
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
