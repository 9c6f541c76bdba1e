/*
 * Animates a light band over an element with an endless routine timed by the unscaled clock. The
 * band object is made on the first activation and reused after that; the routine only changes its
 * size, position and opacity. Load rejects values that would break the sums, such as a shiningTime
 * of 0, which is a divisor.
 */
#include "screens/common/Shining.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

void Shining::Load(eng::FieldReader& fields) {
  fields.Read("width", width);
  fields.Read("shiningTime", shiningTime);
  if (shiningTime <= 0) fields.Fail("shiningTime", "seconds above 0");
  if (width <= 0 || width > 1) fields.Fail("width", "a share of the element's width, above 0 and at most 1");
}

void Shining::OnActivated() {
  if (!band_) {
    eng::GameObject* o = engine().CreateObject("Shine", &gameObject());
    o->AddComponent<eng::UiRect>();
    auto* image = o->AddComponent<eng::UiImage>();
    image->sprite = eng::Atlas::Lookup("screens/gleam");
    image->raycastTarget = false;
    // Starts fully transparent, so the band does not show before the first sweep places it.
    image->color = {1, 1, 1, 0};
    band_ = image;
  }
  StartRoutine(Sweep());
}

eng::Routine Shining::Sweep() {
  for (;;) {
    double start = engine().time.unscaledTime;
    for (;;) {
      float t = static_cast<float>((engine().time.unscaledTime - start) / shiningTime);
      if (t >= 1 || !band_) break;
      auto* rect = gameObject().GetComponent<eng::UiRect>();
      // The size is read again each frame, so the sweep follows an element that is resized midway.
      eng::Vec2 size = rect ? rect->Size() : eng::Vec2{100, 100};
      auto* bandRect = band_->gameObject().GetComponent<eng::UiRect>();
      bandRect->SetSize({size.x * width, size.y});
      // Keeps the band within the element: at 200 wide with width 0.2, the band is 40 wide and its
      // centre runs from -80 to 80, so its outer edges just reach -100 and 100.
      bandRect->SetAnchoredPosition({(t - 0.5f) * size.x * (1 - width), 0});
      // Faint at the edges, where the band would stand out past the element.
      band_->color.a = 0.55f * std::sin(t * 3.14159265f);
      co_await eng::NextFrame{};
    }
    if (band_) band_->color.a = 0;
    co_await eng::WaitRealSeconds{1};
  }
}
