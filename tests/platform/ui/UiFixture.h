#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"

namespace eng {

// A headless engine with input and UI, and one canvas of 1920 x 1080 units on the default
// 1280 x 720 output: a canvas point (x, y) is at pixel (640 + x * 2/3, 360 - y * 2/3).
class UiFixture : public ::testing::Test {
 protected:
  Engine engine;
  Input* input = InstallInput(engine, true);
  EventSystem* events = InstallUi(engine);
  Canvas* canvas = engine.CreateObject("Canvas")->AddComponent<Canvas>();

  static Vec2 Pixel(Vec2 canvasPoint) { return {640 + canvasPoint.x * 2 / 3, 360 - canvasPoint.y * 2 / 3}; }

  GameObject* Element(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* o = engine.CreateObject(name, parent ? parent : &canvas->gameObject());
    o->AddComponent<UiRect>()->sizeDelta = size;
    o->transform().SetLocalPosition(position);
    return o;
  }
  // A panel with a button that counts its clicks.
  Button* MakeButton(const std::string& name, Vec2 position, Vec2 size, int& clicks, GameObject* parent = nullptr) {
    GameObject* o = Element(name, parent, position, size);
    o->AddComponent<Panel>();
    Button* b = o->AddComponent<Button>();
    b->AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Press and release at a canvas point (the release shows one frame after the press).
  void Tap(Vec2 canvasPoint, int touch = 1) {
    input->InjectTouch(touch, Pixel(canvasPoint), TouchPhase::Began);
    input->InjectTouch(touch, Pixel(canvasPoint), TouchPhase::Ended);
    engine.RunFrames(2);
  }
};

}  // namespace eng
