#include "survival/SurvivorMapGeneration.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"

namespace {
constexpr float kEnd = 240;        // the course ends where every cursor has passed this
constexpr float kStride = 17.66f;  // one stair's stretch of the ground line
constexpr float kStairY = 1.5f, kGroundBoosterY = 7.67f;
constexpr float kBoosterSpread = 8;  // a booster stands up to this far either side of its spot
constexpr float kRowFirst = -10;     // the upper rows start between here and kStride
constexpr std::array<float, 3> kRowY{15, 30, 45};
constexpr std::array<float, 3> kRowBoosterY{20.6f, 35.6f, 50.6f};
constexpr float kBoosterTurn = 90;  // a booster's push runs along its length: turned, it lifts
}  // namespace

void SurvivorMapGeneration::Load(eng::FieldReader& f) {
  f.Read("EscalierStable", EscalierStable);
  f.Read("Propulseur", Propulseur);
  f.Read("Plateform", Plateform);
  if (EscalierStable.empty() || Propulseur.empty() || Plateform.empty())
    f.Fail("EscalierStable", "the three piece templates: EscalierStable, Propulseur and Plateform");
}

void SurvivorMapGeneration::Place(const std::string& piece, eng::Vec2 at, float rotation) {
  eng::GameObject* o = eng::ObjectTemplate::Instantiate(piece, &gameObject());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalRotation(rotation);
  ++piecesPlaced;
}

void SurvivorMapGeneration::OnCreated() {
  eng::Random& random = engine().random;
  // The ground line: a stretch of plain ground, a stair with most often a booster by it, a gap.
  float cursor = kStride;
  int state = 1;
  while (!(cursor >= kEnd && state == 2)) {
    if (state == 1) {
      cursor += kStride;
      state = 2;
    } else if (state == 2) {
      Place(EscalierStable, {cursor, kStairY});
      state = 3;
      if (random.Range(0, 6) > 0)
        Place(Propulseur, {cursor + random.Range(-kBoosterSpread, kBoosterSpread), kGroundBoosterY}, kBoosterTurn);
      cursor += kStride;
    } else {
      cursor += static_cast<float>(random.Range(30, 60));
      state = 1;
    }
  }
  // The upper rows, each with its own cursor; a round of draws may place in one row or in none.
  std::array<float, 3> row{};
  row[0] = random.Range(kRowFirst, kStride);
  row[1] = random.Range(kRowFirst, kStride) + row[0] / 2;
  row[2] = random.Range(kRowFirst, kStride) + row[1] / 2;
  while (std::any_of(row.begin(), row.end(), [](float x) { return x < kEnd; })) {
    int a = random.Range(0, 3);
    int r = random.Range(0, 4);
    if (r == 0) continue;
    float& x = row[r - 1];
    if (x >= kEnd) continue;
    Place(Plateform, {x, kRowY[r - 1]});
    if (a != 1)
      Place(Propulseur, {x + random.Range(-kBoosterSpread, kBoosterSpread), kRowBoosterY[r - 1]}, kBoosterTurn);
    x += static_cast<float>(random.Range(30, 70));
  }
}
