#pragma once
#include <string>

#include "duel/net/NetMessage.h"
#include "platform/input/DeviceStick.h"
#include "platform/input/Input.h"
#include "platform/render/FrameLimiter.h"

namespace eng {
class Engine;
}

// The window of a network duel between the match's steps: this machine's own stick from its own
// devices (the match itself sees only the two sticks both machines agreed on), the frames drawn
// while nothing can step, the pace of 50 steps a second, and a status line over the picture.
class NetDuelScreen {
 public:
  explicit NetDuelScreen(eng::Engine& engine);
  ~NetDuelScreen();
  NetDuelScreen(const NetDuelScreen&) = delete;
  NetDuelScreen& operator=(const NetDuelScreen&) = delete;

  // Reads the devices; the stick to send for this machine's fighter.
  StickInput LocalStick();
  // How many steps the clock allows now (a stall is caught up by at most a few steps).
  int StepsDue();
  void Stepped() { due_ -= kStep; }
  // Whether the next step's frame is drawn: of several steps caught up at once only the last is.
  void DrawNextStep(bool draw);
  // The line shown over the picture; empty hides it.
  void Say(const std::string& line);
  // A frame in which the match did not step: drawn, then held to the window's rate.
  void Idle();
  // After a step's own frame: held to the window's rate.
  void Pace() { limiter_.Wait(); }
  // The player's back key (Escape) since the last read of the devices: leaving the duel.
  bool BackPressed() const { return devices_.KeyPressed("back"); }
  // Shows `line` for a few seconds, or until the window closes or a key or touch ends it.
  void Linger(const std::string& line);

 private:
  static constexpr double kStep = 0.02;

  eng::Engine& engine_;
  eng::Input devices_{eng::Input::Detached{}};
  eng::Input* input_;
  eng::DeviceStick stick_;
  eng::FrameLimiter limiter_;
  double last_, due_ = 0;
  std::string line_;
};
