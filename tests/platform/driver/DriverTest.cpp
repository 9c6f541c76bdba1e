/*
 * Runs a headless engine and checks the driver that presses buttons, moves sticks, checks labels
 * and takes screenshots. The fixture installs rendering, input, UI and the driver on one engine,
 * and the tests then either call the driver directly or start a parsed script and run frames until
 * it has finished. Both ways add to the same failures() list, and exitCode() reads 1 in the tests
 * that have recorded a failure. Screenshots are written below a folder made for the running test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/GalleryScene.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/driver/DriverModule.h"
#include "platform/driver/DriverScript.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/store/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiRect.h"

namespace eng {
namespace {

// The process id and test name keep runs side by side out of each other's files, and remove_all
// clears what an earlier run with the same id left behind. A test must be running, since its name
// is read from current_test_info().
std::filesystem::path FreshFolder() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  auto path = std::filesystem::path(::testing::TempDir()) /
              ("skirmora-driver-" + std::to_string(::getpid()) + "-" + test->name());
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

class DriverTest : public ::testing::Test {
 protected:
  // The members below are initialized before this body runs, so the modules are already installed
  // here. The scene has to be registered before a test calls LoadScene("gallery").
  DriverTest() {
    RegisterRenderComponents();
    RegisterUiComponents();
    skirmora::RegisterGalleryScene(engine);
  }
  ~DriverTest() override { std::filesystem::remove_all(folder); }

  // Declaration order matters: InstallDriver reads folder, and the Install calls need engine to be
  // built. The raw pointers are not deleted by the fixture.
  std::filesystem::path folder = FreshFolder();
  Engine engine;
  RenderSystem* render = InstallRender(engine, RenderOptions{});
  Input* input = InstallInput(engine, true);
  EventSystem* ui = InstallUi(engine);
  Driver* driver = InstallDriver(engine, {folder, false});

  // Runs a script to its end, as --script does.
  void RunScript(const std::string& text) {
    // A failed ASSERT returns from RunScript only, so the calling test carries on after a parse
    // error.
    DriverScript::Result script = DriverScript::Parse(text, "flow.txt");
    ASSERT_TRUE(script.ok()) << script.error;
    driver->Start(script.commands, "flow.txt");
    // The driver moves on only as frames run. Reaching the 5000 frame cap is not reported here;
    // the checks that follow have to notice it.
    for (int i = 0; i < 5000 && !driver->finished(); ++i) engine.FrameHeadless();
  }
};

TEST_F(DriverTest, TheGalleryScriptPassesHeadlessAndLeavesAScreenshot) {
  driver = InstallDriver(engine, {folder, true});  // the one that runs the script quits at its end
  engine.LoadScene("gallery");
  ASSERT_TRUE(driver->LoadScript(eng::Content::PathOf("scripts/gallery.txt")));
  int frames = 0;
  while (!engine.quitRequested() && frames < 5000) {
    engine.FrameHeadless();
    ++frames;
  }
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(driver->exitCode(), 0) << (driver->failures().empty() ? "" : driver->failures().front());
  std::optional<Image> shot = Png::Load(folder / "gallery.png");
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, 1280);
  EXPECT_EQ(shot->height, 720);
}

TEST_F(DriverTest, FlowCallsPressButtonsAndReportWhatWentWrong) {
  engine.LoadScene("gallery");
  EXPECT_TRUE(driver->ExpectScene("gallery"));
  // This one click is what the cases below build on: the label still reads "Clicks: 1" in the
  // fourth case because the press on the disabled button added nothing.
  EXPECT_TRUE(driver->Press("Button Normal"));
  EXPECT_TRUE(driver->ExpectText("Clicks", "Clicks: 1"));

  struct Case {
    bool ok;
    std::string error;
  };
  // Braced initializers are evaluated left to right, so the driver calls run in this order while
  // the array is built. That is why the failure at index i belongs to case i.
  const Case cases[] = {
      {driver->Press("Button Disabled"), "button 'Button Disabled' is not interactable"},
      {driver->Press("Play"), "no object 'Play'"},
      {driver->Press("Clicks"), "'Clicks' has no button"},
      {driver->ExpectText("Clicks", "Clicks: 7"), "expected 'Clicks' to read \"Clicks: 7\" but it reads \"Clicks: 1\""},
      {driver->ExpectActive("Nowhere"), "expected 'Nowhere' to be active, but there is no such object"},
      {driver->ExpectScene("Menu1"), "expected the scene 'Menu1' but it is 'gallery'"},
      {driver->Screenshot("../out.png"),
       "a screenshot goes to a relative .png path without '..' or '\\', not '../out.png'"},
  };
  std::vector<std::string> errors = driver->failures();
  ASSERT_EQ(errors.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(cases[i].ok) << cases[i].error;
    EXPECT_EQ(errors[i], cases[i].error);
  }
  EXPECT_EQ(driver->exitCode(), 1);
  EXPECT_TRUE(driver->Press("Button Normal"));  // failures do not stop later calls
  EXPECT_TRUE(driver->ExpectText("Clicks", "Clicks: 2"));
}

TEST_F(DriverTest, ScriptsGoOnAfterAFailedExpectationButStopAtAnImpossibleCommand) {
  engine.LoadScene("gallery");
  RunScript("expect-text Clicks nope\npress Button Normal\nexpect-text Clicks \"Clicks: 1\"");
  ASSERT_EQ(driver->failures().size(), 1u);
  // rfind with position 0 tests for a prefix: the source name, the line number counted from 1,
  // then the message.
  EXPECT_EQ(driver->failures()[0].rfind("flow.txt:1: expected 'Clicks'", 0), 0u);
  EXPECT_EQ(engine.Find("Clicks")->GetComponent<Label>()->text, "Clicks: 1");

  RunScript("press Missing\npress Button Normal");
  ASSERT_EQ(driver->failures().size(), 2u);
  EXPECT_EQ(driver->failures()[1], "flow.txt:1: no object 'Missing'");
  EXPECT_EQ(engine.Find("Clicks")->GetComponent<Label>()->text, "Clicks: 1");
  EXPECT_EQ(driver->exitCode(), 1);
}

TEST_F(DriverTest, AScreenshotCannotLeaveTheOutputFolderThroughASymlink) {
  // Appending to the string makes a sibling of folder, not a child, so the fixture's destructor
  // does not remove it and the test does so itself.
  std::filesystem::path outside = folder.string() + "-outside";
  std::filesystem::create_directories(outside);
  // Two ways out are tried: a linked directory in the middle of the path, and a link in place of
  // the file itself.
  std::filesystem::create_directory_symlink(outside, folder / "link");
  std::filesystem::create_symlink(outside / "target.png", folder / "file.png");
  { std::ofstream(outside / "target.png") << "kept"; }
  engine.LoadScene("gallery");
  EXPECT_FALSE(driver->Screenshot("link/escape.png"));
  EXPECT_FALSE(driver->Screenshot("file.png"));
  // The folder "inside" does not exist yet, so success also means that the driver creates missing
  // folders.
  EXPECT_TRUE(driver->Screenshot("inside/shot.png"));
  EXPECT_EQ(driver->failures().size(), 2u);
  EXPECT_NE(driver->lastError().find("outside"), std::string::npos) << driver->lastError();
  // The four bytes are the word "kept"; an image written through the link would have changed the
  // size.
  EXPECT_EQ(std::filesystem::file_size(outside / "target.png"), 4u);
  EXPECT_FALSE(std::filesystem::exists(outside / "escape.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "inside" / "shot.png"));
  std::filesystem::remove_all(outside);
}

TEST_F(DriverTest, ARunThatEndsEarlyNamesTheFirstLineThatDidNotRun) {
  engine.LoadScene("gallery");
  DriverScript::Result script = DriverScript::Parse("wait 0.1\nwait 600\nexpect-scene Menu1\nquit", "flow.txt");
  driver->Start(script.commands, "flow.txt");
  for (int i = 0; i < 20; ++i) engine.FrameHeadless();
  driver->ReportUnfinished();
  ASSERT_EQ(driver->failures().size(), 1u);
  EXPECT_EQ(driver->failures()[0], "flow.txt:2: the run ended before this line had run to its end");
  // Reporting also ends the run, so a loop waiting on finished() would stop.
  EXPECT_TRUE(driver->finished());
  EXPECT_EQ(driver->exitCode(), 1);

  RunScript("wait 0.1");
  driver->ReportUnfinished();  // a finished script has nothing to report
  EXPECT_EQ(driver->failures().size(), 1u);
}

TEST_F(DriverTest, ACoveredButtonIsNotPressed) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  int clicks = 0;
  GameObject* play = engine.CreateObject("Play", canvas);
  play->AddComponent<UiRect>()->sizeDelta = {300, 100};
  play->AddComponent<Panel>();
  play->AddComponent<Button>()->AddListener([&] { ++clicks; });
  // Created after Play on the same canvas and stretched over all of it, this panel lies on top and
  // takes the press.
  GameObject* cover = engine.CreateObject("Loading Screen", canvas);
  cover->AddComponent<UiRect>()->Stretch();
  cover->AddComponent<Panel>();
  EXPECT_FALSE(driver->Press("Play"));
  EXPECT_EQ(driver->lastError(), "button 'Play' is covered by 'Loading Screen'");
  // An inactive object no longer covers anything. The single click counted below also proves that
  // the refused press never reached the listener.
  cover->SetActive(false);
  EXPECT_TRUE(driver->Press("Play"));
  EXPECT_EQ(clicks, 1);
}

// Keeps the position of each pointer event by kind, so the test can check where a drag began,
// where it went and that it was released once.
struct StickRecorder : Component, PointerHandler {
  std::vector<Vec2> downs, drags, ups;
  void OnPointerDown(const PointerEvent& e) override { downs.push_back(e.position); }
  void OnDrag(const PointerEvent& e) override { drags.push_back(e.position); }
  void OnPointerUp(const PointerEvent& e) override { ups.push_back(e.position); }
};

TEST_F(DriverTest, SticksDragTheJoystickOrDriveThePlayersPad) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* stick = engine.CreateObject("Left Joystick", canvas);
  stick->AddComponent<UiRect>()->sizeDelta = {300, 300};
  stick->transform().SetLocalPosition({-600, -300});
  stick->AddComponent<Panel>();
  auto* recorder = stick->AddComponent<StickRecorder>();
  EXPECT_TRUE(driver->Stick(false, {1, 0}, 0.5f));
  // Canvas (-600, -300) is pixel (240, 560); a 300-unit stick reaches 100 pixels to each side.
  ASSERT_EQ(recorder->downs.size(), 1u);
  // Canvas units shrink by 2/3 on the 1280x720 output: -600 is 400 pixels left of 640, and -300 is
  // 200 pixels below 360, because pixel y grows downwards.
  EXPECT_EQ(recorder->downs[0], Vec2(240, 560));
  ASSERT_FALSE(recorder->drags.empty());
  // A full push to the right moves the pointer by the whole 100 pixel reach, 240 + 100 = 340.
  EXPECT_EQ(recorder->drags[0], Vec2(340, 560));
  EXPECT_EQ(recorder->ups.size(), 1u);

  // No right joystick on screen: the second player's pad stick is held for the time asked.
  DriverCommand hold;
  hold.kind = DriverCommand::Kind::Stick;
  hold.point = {0, 2};
  hold.seconds = 0.5f;
  hold.rightStick = true;
  driver->Start({hold}, "");
  int held = 0;
  while (!driver->finished()) {
    engine.FrameHeadless();
    if (input->GamepadStick(1, 0) == Vec2(0, 1)) ++held;  // longer than 1 is cut to the unit disc
  }
  // Half a second comes to about 25 headless frames; the range leaves room for the frames in which
  // the hold starts and ends.
  EXPECT_GE(held, 24);
  EXPECT_LE(held, 27);
  // The driver lets go of the stick when the command ends, so the push does not linger in later
  // frames.
  EXPECT_EQ(input->GamepadStick(1, 0), Vec2(0, 0));
}

}  // namespace
}  // namespace eng
