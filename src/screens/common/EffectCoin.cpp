/*
 * Moves a reward piece across its canvas with real-time tweens and hides it when it lands. The two
 * midpoint entry points share one flight and differ only in a flag, which picks the screen whose
 * counter pulses on landing. The one-target SetUp makes a single straight move and pulses nothing.
 */
#include "screens/common/EffectCoin.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/UiFrame.h"
#include "screens/common/ScreenNames.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/menu/UIMenuManager.h"

void EffectCoin::SetUp(eng::Vec2 posMid, eng::Vec2 posEnd) {
  Fly(posMid, posEnd, false);
}

void EffectCoin::SetUpInGame(eng::Vec2 posMid, eng::Vec2 posEnd) {
  Fly(posMid, posEnd, true);
}

void EffectCoin::Fly(eng::Vec2 posMid, eng::Vec2 posEnd, bool inGame) {
  eng::GameObject& o = gameObject();
  o.SetActive(true);
  eng::Tweens& tweens = eng::Tweens::Get();
  // A piece sent off again in mid-flight drops its earlier tweens first, so that two flights do
  // not pull on it at once.
  tweens.Kill(o);
  eng::Ref<eng::GameObject> ref = &o;
  tweens.MoveLocal(o, posMid, 0.6f)
      .SetRealTime()
      .SetEase(eng::Easing::QuadOut)
      .Then(tweens.MoveLocal(o, posEnd, 0.4f).SetRealTime().SetEase(eng::Easing::QuadIn))
      .OnComplete([ref, inGame] {
        // The piece may be destroyed during the flight; the handle is then empty and nothing is
        // touched.
        if (!ref) return;
        ref->SetActive(false);
        eng::Engine& e = eng::Engine::Get();
        // The scene is read on landing, not at the start, because it can change during the second
        // of flight (0.6 s + 0.4 s).
        if (!inGame && e.activeSceneName() == scenes::kMenu) {
          if (auto* menu = e.FindObjectOfType<UIMenuManager>()) menu->ScaleIconCoin();
        } else if (inGame && e.activeSceneName() == scenes::kGamePlay) {
          if (auto* game = e.FindObjectOfType<UIGamePlayManager>()) game->ScaleIconCoin();
        }
      });
}

void EffectCoin::SetUp(eng::Vec2 posEnd) {
  eng::GameObject& o = gameObject();
  o.SetActive(true);
  eng::Ref<eng::GameObject> ref = &o;
  eng::Tweens::Get().MoveLocal(o, posEnd, 0.5f).SetRealTime().OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

eng::Vec2 EffectCoin::CanvasPoint(const eng::GameObject& element) {
  return eng::UiFrame::Of(element).toCanvas.Apply({0, 0});
}
