/*
 * Loads an image's fields and draws it in its frame. Draw takes its rectangle from DrawnRect and
 * its sprite from shownSprite, so an override changes both the picture and the aspect it is fitted
 * to.
 */
#include "platform/ui/UiImage.h"

#include <string>

#include "platform/core/FieldReader.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UiPainter.h"

namespace eng {

void UiImage::Load(FieldReader& reader) {
  LoadGraphic(reader);
  Atlas::ReadField(reader, "sprite", sprite);
  reader.Read("preserveAspect", preserveAspect);
  std::string method;
  if (reader.Read("fillMethod", method)) {
    if (method == "none")
      fill.method = FillMethod::None;
    else if (method == "horizontal")
      fill.method = FillMethod::Horizontal;
    else if (method == "radial360")
      fill.method = FillMethod::Radial360;
    else
      reader.Fail("fillMethod", "one of \"none\", \"horizontal\", \"radial360\"");
  }
  reader.Read("fillAmount", fill.amount);
  reader.Read("fillOrigin", fill.origin);
  reader.Read("fillClockwise", fill.clockwise);
  reader.Read("textureOffset", textureOffset);
  // The range check waits until the method has been read, because the number of origins depends on
  // it.
  int origins = fill.method == FillMethod::Radial360 ? 4 : 2;
  if (fill.origin < 0 || fill.origin >= origins)
    reader.Fail("fillOrigin", "0..1 for horizontal, 0..3 for radial fills");
  fill.amount = Clamp01(fill.amount);
}

void UiImage::SetSprite(const std::string& atlasPath) {
  sprite = Atlas::Lookup(atlasPath);
}

void UiImage::SetFillAmount(float amount) {
  fill.amount = Clamp01(amount);
}

void UiImage::DrawnRect(const UiFrame& frame, Vec2& min, Vec2& max) const {
  min = frame.Min();
  max = frame.Max();
  const Sprite* s = shownSprite();
  // Without a positive size on both sides there is no ratio to keep, so the whole frame is used
  // and the divisions below never see a zero.
  if (!preserveAspect || !s || s->size.x <= 0 || s->size.y <= 0 || frame.size.x <= 0 || frame.size.y <= 0) return;
  float aspect = s->size.x / s->size.y;
  Vec2 drawn = frame.size;
  // The tighter side decides: a 100x50 sprite in a 300x100 frame has aspect 2 against 3, so the
  // width shrinks to 200 and the height stays 100.
  if (frame.size.x / frame.size.y > aspect)
    drawn.x = frame.size.y * aspect;
  else
    drawn.y = frame.size.x / aspect;
  // Centred in the rectangle rather than on the local origin, which is the pivot and may be
  // off-centre.
  Vec2 centre = frame.At({0.5f, 0.5f});
  min = centre - drawn * 0.5f;
  max = centre + drawn * 0.5f;
}

void UiImage::Draw(UiPainter& painter, const UiFrame& frame) {
  Vec2 min, max;
  DrawnRect(frame, min, max);
  SpriteDrawOptions options;
  options.fill = fill;
  options.textureOffset = textureOffset;
  const Sprite* s = shownSprite();
  painter.DrawSprite(s ? *s : UiPainter::WhiteBox(), frame, min, max, DrawColor(), options);
}

}  // namespace eng
