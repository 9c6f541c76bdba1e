#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "RunCommand.h"
#include "platform/core/Content.h"

namespace {

std::string Folder() {
  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("skirmora-app-" + std::to_string(::getpid()))).string();
  return folder;
}

std::string WriteFile(const std::string& name, const std::string& text) {
  std::filesystem::create_directories(Folder());
  std::string path = Folder() + "/" + name;
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return path;
}

using Result = CommandResult;

// Runs the real executable with a private data folder; stderr is folded into the output.
// `env` goes before the command (e.g. "DISPLAY=:99").
Result RunGame(const std::string& args, const std::string& env = "", const std::string& exe = SKIRMORA_EXE) {
  bool sim = args.rfind("sim ", 0) == 0;  // sim touches no saved data and takes no --data-dir
  return RunCommand(env + " " + exe + (sim ? "" : " --data-dir " + Folder()) + " " + args + " 2>&1");
}

TEST(AppTest, ExitCodesOfTheCommandLine) {
  EXPECT_EQ(RunGame("--help").code, 0);
  Result unknown = RunGame("--frobnicate");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.output.find("--frobnicate"), std::string::npos);
  EXPECT_EQ(RunGame("--headless --scene nowhere").code, 2);
  Result noMode = RunGame("--ai-level 3");
  EXPECT_EQ(noMode.code, 2);
  EXPECT_NE(noMode.output.find("need --mode"), std::string::npos) << noMode.output;
}

TEST(AppTest, ContentThatFailsWhileASceneIsBuiltIsReportedAsBadContent) {
  // A weapon template cut short is only read when the loadout builds the weapon, inside the scene.
  // The game reads the content beside its executable: a copy of both, with that file damaged.
  std::filesystem::path bin = Folder() + "/bin", content = bin / "content";
  std::filesystem::remove_all(bin);
  std::filesystem::create_directories(bin);
  std::filesystem::copy(eng::Content::Root(), content, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(SKIRMORA_EXE, bin / "skirmora");
  std::filesystem::resize_file(content / "weapons" / "melee" / "Sword1.json", 300);
  for (const char* args :
       {"--headless --mode quickplay --weapons 1,1 --frames 50", "sim --matches 1 --p1 5 --p2 5 --weapons 1,1"}) {
    Result run = RunGame(args, "", (bin / "skirmora").string());
    EXPECT_EQ(run.code, 1) << args << "\n" << run.output;
    EXPECT_NE(
        run.output.find("skirmora: bad game content: " + (content / "weapons" / "melee" / "Sword1.json").string()),
        std::string::npos)
        << run.output;
  }
  std::filesystem::remove_all(bin);
}

TEST(AppTest, ADisplayWithNoServerFallsBackToHeadless) {
  Result run = RunGame(
      "--frames 5", "DISPLAY=:99 WAYLAND_DISPLAY= LSAN_OPTIONS=suppressions=" SKIRMORA_APP_TESTDATA "/dbus-leak.supp");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("no display found: running headless"), std::string::npos) << run.output;
}

TEST(AppTest, AScriptCutShortByTheEndOfTheRunFails) {
  std::string script = WriteFile("unfinished.txt", "wait 600\nexpect-scene Menu1\nquit\n");
  for (const char* ending : {"", "--frames 20"}) {  // the demo ends by itself, or --frames stops it
    Result run = RunGame("--headless --scene demo --script " + script + " " + ending);
    EXPECT_EQ(run.code, 1) << ending;
    EXPECT_NE(run.output.find("unfinished.txt:1: the run ended before this line had run to its end"), std::string::npos)
        << run.output;
  }
}

TEST(AppTest, TheScreenshotIsWrittenAtTheEndOrTheRunFails) {
  std::string shot = Folder() + "/late.png";
  std::filesystem::remove(shot);
  Result late = RunGame("--headless --scene demo --frames 400 --screenshot " + shot);  // the demo ends at 200
  EXPECT_EQ(late.code, 0) << late.output;
  EXPECT_TRUE(std::filesystem::exists(shot));

  Result unwritable = RunGame("--headless --frames 3 --screenshot /proc/skirmora.png");
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.output.find("could not write the screenshot '/proc/skirmora.png': cannot create"),
            std::string::npos)
      << unwritable.output;
  EXPECT_EQ(unwritable.output.find("[store]"), std::string::npos) << unwritable.output;
}

TEST(AppTest, StoreCommandEditsTheSavedDataOfTheDataFolder) {
  EXPECT_EQ(RunGame("store set coin int 250").code, 0);
  Result got = RunGame("store get coin");
  EXPECT_EQ(got.code, 0);
  EXPECT_EQ(got.output, "250\n");
  EXPECT_EQ(RunGame("store set coin int lots").code, 2);
  EXPECT_EQ(RunGame("store delete coin").code, 0);
  EXPECT_EQ(RunGame("store get coin").code, 1);
}

TEST(AppTest, HeadlessDemoRunsAndReports) {
  Result demo = RunGame("--headless --scene demo --frames 200");
  EXPECT_EQ(demo.code, 0) << demo.output;
}

TEST(AppTest, AHeadlessLaunchIsTheRealGame) {
  std::filesystem::remove_all(Folder());
  // A first launch goes through the splash into the tutorial, headless as in a window.
  std::string first = WriteFile("first.txt", "wait 1.5\nexpect-scene GamePlay\nquit\n");
  Result tutorial = RunGame("--headless --script " + first);
  EXPECT_EQ(tutorial.code, 0) << tutorial.output;
}

}  // namespace
