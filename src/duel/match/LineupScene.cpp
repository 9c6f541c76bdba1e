/*
 * Fills a canvas with a grid of cells, one for each catalogue id, each holding an idle figure and
 * a name label. The grid is sized from the id list, and the shown names come from a second list
 * matched by index.
 */
#include "duel/match/LineupScene.h"

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Figure.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiRect.h"
#include "session/Manager.h"

namespace {

// Ten cells of 190 make 1900, just inside the backdrop's 1920; two rows of 530 make 1060 of its
// 1080.
constexpr int kColumns = 10;
constexpr eng::Vec2 kCell{190, 530};

eng::GameObject* Rect(eng::GameObject* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
  eng::GameObject* o = eng::Engine::Get().CreateObject(name, parent);
  o->AddComponent<eng::UiRect>()->sizeDelta = size;
  o->transform().SetLocalPosition(position);
  return o;
}

}  // namespace

void BuildLineupScene() {
  eng::Engine& engine = eng::Engine::Get();
  eng::Engine::BuildBatch batch(engine);
  const Setting& setting = Manager::Instance()->setting;
  eng::GameObject* canvas = engine.CreateObject("Lineup Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* back = Rect(canvas, "Backdrop", {0, 0}, {1920, 1080})->AddComponent<eng::Panel>();
  back->color = eng::Color::Hex(0x8FB8D8);
  // Rounds up: 23 characters give (23 + 9) / 10 = 3 rows.
  int rows = (static_cast<int>(setting.listIdCharacter.size()) + kColumns - 1) / kColumns;
  for (size_t i = 0; i < setting.listIdCharacter.size(); ++i) {
    const std::string& id = setting.listIdCharacter[i];
    int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Centres the grid on the origin with row 0 on top: column 0 lies at -4.5 * 190 = -855, and
    // two rows lie at 265 and -265.
    eng::Vec2 centre{(column - (kColumns - 1) / 2.0f) * kCell.x, ((rows - 1) / 2.0f - row) * kCell.y};
    eng::GameObject* cell = Rect(canvas, id, centre, kCell);
    auto* figure = Rect(cell, id + " Figure", {0, 30}, {180, 430})->AddComponent<eng::Figure>();
    figure->SetSkin("Char/" + id);
    figure->SetAnimation("Idle/Idle", true);
    auto* name = Rect(cell, id + " Name", {0, -225}, {190, 40})->AddComponent<eng::Label>();
    // The name list may be shorter than the id list; the id is then shown instead.
    name->text = i < setting.listNameCharacter.size() ? setting.listNameCharacter[i] : id;
    name->fontSize = 30;
    name->color = eng::Color::Hex(0x14202E);
  }
}
