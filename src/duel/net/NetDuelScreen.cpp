/*
 * Runs the window's side of a duel on the wall clock, apart from the match's own. Time gathers in
 * due_, StepsDue reads it as whole steps and Stepped takes one off, while Idle and Pace hold
 * frames to the limiter's rate. Device events are diverted to devices_ for as long as the object
 * lives.
 */
#include "duel/net/NetDuelScreen.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "duel/net/NetComputerPlayer.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Toast.h"

namespace {

constexpr int kCatchUpSteps = 5;
constexpr double kLingerSeconds = 5;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float DragRadius() {
  eng::RenderSystem* render = eng::RenderSystem::Get();
  return render ? render->renderer().OutputSize().y * 0.15f : 100;
}

}  // namespace

NetDuelScreen::NetDuelScreen(eng::Engine& engine)
    : engine_(engine),
      input_(eng::Input::Get()),
      stick_(DragRadius()),
      limiter_(engine.time.targetFrameRate),
      last_(WallSeconds()) {
  // The match's input stops hearing the devices from here on; the destructor has to undo it, since
  // devices_ dies with this object.
  if (input_) input_->DivertDevices(&devices_);
}

NetDuelScreen::~NetDuelScreen() {
  if (input_) input_->DivertDevices(nullptr);
  eng::Toast::Clear();
}

StickInput NetDuelScreen::LocalStick() {
  if (input_) input_->PollDiverted();
  return NetComputerPlayer::Quantise(stick_.Read(devices_));
}

int NetDuelScreen::StepsDue() {
  double now = WallSeconds();
  // The cap of 0.1 s drops the rest of a long stall: after 2 s, 5 steps are due. After 0.07 s, 3
  // are, and once they have run 0.01 s carries over.
  due_ = std::min(due_ + (now - last_), kCatchUpSteps * kStep);
  last_ = now;
  return static_cast<int>(due_ / kStep);
}

void NetDuelScreen::DrawNextStep(bool draw) {
  if (eng::RenderSystem* render = eng::RenderSystem::Get()) render->skipDrawing = !draw;
}

void NetDuelScreen::Say(const std::string& line) {
  // The duel's loop repeats its line turn after turn, and an unchanged one must not start the
  // toast again.
  if (line == line_) return;
  line_ = line;
  if (line.empty()) return eng::Toast::Clear();
  // The protocol's messages are sentences' ends ("the match is refused: ..."); on screen they start one.
  std::string shown = line;
  shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  eng::Toast::Show(shown);
}

void NetDuelScreen::Idle() {
  if (input_) input_->PollDiverted();
  // The toast's clock is the match's, which stands still here: the line stays up while it waits.
  if (eng::RenderSystem* render = eng::RenderSystem::Get()) render->Render();
  limiter_.Wait();
}

void NetDuelScreen::Linger(const std::string& line) {
  Say(line);
  double end = WallSeconds() + kLingerSeconds;
  while (WallSeconds() < end && !engine_.quitRequested()) {
    Idle();
    bool touched = std::any_of(devices_.touches().begin(), devices_.touches().end(),
                               [](const eng::Touch& t) { return t.phase == eng::TouchPhase::Began; });
    if (touched || devices_.KeyPressed("back") || devices_.KeyPressed("return") || devices_.KeyPressed("space")) break;
  }
}
