// What drawing costs per frame: a busy match scene drawn off-screen (sprites, lines, particles,
// labels), the same scene headless without a screenshot (which should cost next to nothing), text
// that repeats every frame, and the clipping behind radial fills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/render/Affine.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/ScratchDataFolder.h"
#include "platform/ui/Button.h"
#include "screens/gameplay/UIGamePlayManager.h"
#include "screens/menu/UIMenuManager.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"
#include "session/Manager.h"

namespace {

using namespace eng;

class Labels : public Component, public OverlayDrawable {
 public:
  void DrawOverlay(Renderer& r) override {
    for (int i = 0; i < 40; ++i)
      r.Text(i % 2 ? "开始回合 " + std::to_string(i % 3) : "Coins: " + std::to_string(1200 + i % 5),
             {20.0f + (i % 4) * 300, 20.0f + (i / 4) * 60}, 24, {1, 1, 1, 1});
  }
};

// 300 sprites, 10 lines, 4 particle systems and 40 labels.
void BuildScene(Engine& e) {
  RegisterRenderComponents();
  e.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 6;
  const char* sprites[] = {"ui/star", "ui/coin", "ui/gem", "ui/heart", "basic/rounded", "fx/cloud"};
  for (int i = 0; i < 300; ++i) {
    GameObject* o = e.CreateObject("s");
    o->transform().SetPosition({-10.0f + (i % 30) * 0.7f, -5.0f + (i / 30) * 1.0f});
    o->transform().SetRotation(i * 7.0f);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = &Atlas::Require(sprites[i % 6]);
  }
  for (int i = 0; i < 10; ++i) {
    auto* l = e.CreateObject("l")->AddComponent<LineRenderer>();
    l->positions = {{-8, i * 0.5f}, {0, i * 0.5f + 1}, {8, i * 0.5f}};
  }
  for (int i = 0; i < 4; ++i) {
    auto* ps = e.CreateObject("p")->AddComponent<ParticleSystem>();
    ps->looping = true;
    ps->rateOverTime = 100;
  }
  e.CreateObject("hud")->AddComponent<Labels>();
}

void BM_DrawBusyFrame(benchmark::State& state) {
  Engine e;
  RenderSystem* render = InstallRender(e, {.headless = true});
  BuildScene(e);
  e.RunFrames(50);
  // 0: the same frame again (the frame cache only copies its picture); 1: a step between frames, so
  // the particles move and what they cover is drawn again.
  int steps = static_cast<int>(state.range(0));
  for (auto _ : state) {
    e.RunFrames(steps);
    benchmark::DoNotOptimize(render->Capture().rgba.data());
  }
  state.counters["redrawnShare"] = render->frameCache()->redrawnShare();
}
BENCHMARK(BM_DrawBusyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameWithoutScreenshot(benchmark::State& state) {
  Engine e;
  InstallRender(e, {.headless = true});
  BuildScene(e);
  for (auto _ : state) e.FrameHeadless();
}
BENCHMARK(BM_HeadlessFrameWithoutScreenshot)->Unit(benchmark::kMicrosecond);

void BM_RepeatedLabel(benchmark::State& state) {
  auto r = SdlRenderer::Offscreen(1280, 720);
  for (auto _ : state) {
    r->Text("X<size=45>2</size> REWARD", {100, 100}, 30, {1, 1, 1, 1});
    r->Present();
  }
}
BENCHMARK(BM_RepeatedLabel)->Unit(benchmark::kMicrosecond);

void BM_RadialFillShape(benchmark::State& state) {
  const Sprite& s = Atlas::Require("ui/button_round");
  SpriteDrawOptions o;
  o.fill = {FillMethod::Radial360, 0.7f, 2, true};
  for (auto _ : state) benchmark::DoNotOptimize(s.Shaped(o).indices.size());
}
BENCHMARK(BM_RadialFillShape)->Unit(benchmark::kMicrosecond);

// The same 300 sprites of about 48 pixels drawn as their triangles, or as quads of textures made once
// from them: which is cheaper decides whether atlases should cache their vector sprites as textures.
// Argument 0 draws off-screen in software; 1 into a window (under Xvfb, Mesa's rasteriser behind
// SDL's OpenGL renderer, as a GPU-less desktop plays), skipped without a display.
struct Target {
  std::unique_ptr<Window> window;
  std::unique_ptr<SdlRenderer> renderer;
  explicit Target(bool windowed) {
    if (!windowed) {
      renderer = SdlRenderer::Offscreen(1280, 720);
      return;
    }
    window = Window::Open({});
    if (window) renderer = SdlRenderer::ForWindow(window->sdl(), {1280, 720});
  }
};
constexpr const char* kCacheSprites[] = {"ui/star", "ui/coin", "ui/gem", "ui/heart", "basic/rounded", "fx/cloud"};
constexpr float kSpritePixels = 48;

Affine SpritePlace(const Sprite& s, int i) {
  float scale = kSpritePixels / std::max(s.size.x, s.size.y);
  return Affine::Translate({40.0f + (i % 30) * 41, 40.0f + (i / 30) * 66}) * Affine::Rotate(i * 7.0f) *
         Affine::Scale({scale, -scale});
}

void BM_SpritesAsTriangles(benchmark::State& state) {
  Target target(state.range(0) == 1);
  SdlRenderer* r = target.renderer.get();
  if (!r) return state.SkipWithError("no display");
  for (auto _ : state) {
    r->Clear({0.2f, 0.3f, 0.4f, 1});
    for (int i = 0; i < 300; ++i) {
      const Sprite& s = Atlas::Require(kCacheSprites[i % 6]);
      s.Draw(*r, SpritePlace(s, i), {1, 1, 1, 1});
    }
    r->Present();
  }
}
BENCHMARK(BM_SpritesAsTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SpritesFromCachedTextures(benchmark::State& state) {
  Target target(state.range(0) == 1);
  SdlRenderer* r = target.renderer.get();
  if (!r) return state.SkipWithError("no display");
  std::shared_ptr<Texture> cached[6];
  for (int k = 0; k < 6; ++k) {
    const Sprite& s = Atlas::Require(kCacheSprites[k]);
    auto paint = SdlRenderer::Offscreen(64, 64);
    paint->Clear({0, 0, 0, 0});
    s.DrawInRect(*paint, {0, 0, 64, 64}, {1, 1, 1, 1});
    cached[k] = r->CreateTexture(paint->ReadPixels());
  }
  const int quad[] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    r->Clear({0.2f, 0.3f, 0.4f, 1});
    for (int i = 0; i < 300; ++i) {
      const Sprite& s = Atlas::Require(kCacheSprites[i % 6]);
      Affine m = SpritePlace(s, i);
      Vec2 lo = s.boxMin(), hi = s.boxMax();
      Vertex v[4] = {{m.Apply({lo.x, hi.y}), {1, 1, 1, 1}, {0, 0}},
                     {m.Apply({hi.x, hi.y}), {1, 1, 1, 1}, {1, 0}},
                     {m.Apply({hi.x, lo.y}), {1, 1, 1, 1}, {1, 1}},
                     {m.Apply({lo.x, lo.y}), {1, 1, 1, 1}, {0, 1}}};
      r->Triangles(v, quad, cached[i % 6].get());
    }
    r->Present();
  }
}
BENCHMARK(BM_SpritesFromCachedTextures)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The main menu after the tutorial, as a window shows it: its frame hooks and a software-drawn frame.
// With coinTimer the eight-hour free coins were just taken, so the menu counts their wait down.
struct MenuScene {
  explicit MenuScene(bool match, bool coinTimer = false) : engine({.seed = 1, .headless = true}) {
    eng::KeyValueStore::SetMain(eng::KeyValueStore::InMemory());
    skirmora::InstallGame(engine, true);
    GameObject* services = engine.CreateObject("Services");
    services->DontDestroyOnLoad();
    services->AddComponent<RemoteConfigControl>();
    services->AddComponent<TrackerController>();
    services->AddComponent<AdsManager>();
    Manager::Instance();
    Manager::database->isFirstTut = true;
    eng::KeyValueStore::Main().SetInt("CountShowPopupFreeVipWeapon", 2);  // no offer over the first round
    if (coinTimer)
      eng::KeyValueStore::Main().SetString("DateTimeFreeCoin", UIMenuManager::FormatLocalTime(std::time(nullptr)));
    render = RenderSystem::Get();
    if (!match) {
      engine.LoadScene("Menu1");
    } else {
      Manager::Instance()->gameMode = GameMode::QuickPlay;
      engine.LoadScene("GamePlay");
    }
    engine.RunFrames(150);  // scene set-up, first frames, and the banner ad coming up once loaded
  }
  // A click on the named button, as a tap gives it.
  void Press(std::string_view button) {
    GameObject* o = engine.Find(button);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) {
      std::fprintf(stderr, "no button '%.*s'\n", static_cast<int>(button.size()), button.data());
      std::abort();
    }
    b->OnPointerClick({});
  }
  ~MenuScene() {
    engine.Shutdown();
    Manager::database.reset();
  }
  eng::ScratchDataFolder scratch;  // the analytics lines go there, not to the player's data folder
  Engine engine;
  RenderSystem* render = nullptr;
};

void BM_MenuFrame(benchmark::State& state) {
  MenuScene menu(false);
  double redrawn = 0;
  for (auto _ : state) {
    menu.engine.FrameHeadless();
    benchmark::DoNotOptimize(menu.render->Capture().rgba.data());
    redrawn += menu.render->frameCache()->redrawnShare();
  }
  state.counters["redrawnShare"] = redrawn / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// Heap allocations per frame of an idle screen after the first seconds, over 500 frames (ten seconds),
// counting its hooks alone (newPerFrame) and with each frame drawn and presented as a window does it
// (newPerDrawnFrame, after a first second of drawing; the picture each capture hands back is not
// counted).
void CountIdleAllocations(benchmark::State& state, MenuScene& scene) {
  constexpr int kFrames = 500;
  constexpr int kFirstDrawnSecond = 50;
  auto drawFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.engine.FrameHeadless();
      benchmark::DoNotOptimize(scene.render->Capture().rgba.data());
      scene.render->renderer().Present();
    }
  };
  for (auto _ : state) {
    long long before = bench::heapAllocations;
    scene.engine.RunFrames(kFrames);
    state.counters["newPerFrame"] = static_cast<double>(bench::heapAllocations - before) / kFrames;
    drawFrames(kFirstDrawnSecond);
    before = bench::heapAllocations;
    drawFrames(kFrames);
    state.counters["newPerDrawnFrame"] = static_cast<double>(bench::heapAllocations - before - kFrames) / kFrames;
  }
}

// The menu with the free coins' wait ticking once a second, then its collection and story screens.
void BM_MenuIdleAllocations(benchmark::State& state) {
  MenuScene menu(false, true);
  CountIdleAllocations(state, menu);
}
BENCHMARK(BM_MenuIdleAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CollectionIdleAllocations(benchmark::State& state) {
  MenuScene menu(false, true);
  menu.Press("ButtonCollection");
  menu.engine.RunFrames(150);
  CountIdleAllocations(state, menu);
}
BENCHMARK(BM_CollectionIdleAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoryMapIdleAllocations(benchmark::State& state) {
  MenuScene menu(false, true);
  menu.Press("ButtonStory");
  menu.engine.RunFrames(150);
  CountIdleAllocations(state, menu);
}
BENCHMARK(BM_StoryMapIdleAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PausePopupAllocations(benchmark::State& state) {
  MenuScene match(true);
  match.engine.FindObjectOfType<UIGamePlayManager>()->ButtonPause();
  match.engine.RunFrames(100);  // the pause's interstitial, if one shows, and the popup's animation
  CountIdleAllocations(state, match);
}
BENCHMARK(BM_PausePopupAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
