/*
 * Runs the real executable through the shell, first to record a match into a temporary data folder
 * and then to play that file back. The tests judge by exit codes, printed text and the files left
 * on disk. A recording has to be finished and found in the replays folder before its playback can
 * start. The last test skips recording and writes damaged files by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunCommand.h"

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

// The environment text comes before the executable, where the shell reads NAME=value as a variable
// for that command alone. stderr is folded into the output so that messages on either stream can
// be searched.
Result Skirmora(const std::string& args, const std::string& environment = "") {
  return RunCommand(environment + " " + SKIRMORA_EXE + " " + args + " 2>&1");
}

std::vector<fs::path> Replays(const fs::path& dataDir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error code passed in, a missing replays folder gives an empty list instead of an
  // exception. The order of the entries is unspecified, so callers check that there is exactly one
  // before they use files[0].
  for (const auto& e : fs::directory_iterator(dataDir / "replays", ec)) out.push_back(e.path());
  return out;
}

class ReplayPlayback : public ::testing::Test {
 protected:
  // The process id keeps test programs running side by side apart. Tests within one process share
  // the name, so TearDown has to empty it or the next test would count old recordings.
  fs::path dir = fs::temp_directory_path() / ("skirmora-replay-test-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

// A scripted match with sticks, keys and both fighters fighting, recorded headless, then played back:
// the same state to the bit, and the player's data folder is left as it was.
TEST_F(ReplayPlayback, ARecordedMatchPlaysBackToTheStateItEndedOn) {
  fs::path script = dir / "drive.txt";
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before the game reads it.
  std::ofstream(script) << "wait 3.2\nstick right -1 0.4 1.5\nkey space\nstick right 1 1 1\nkey a\nwait 4\nquit\n";
  std::string data = "--data-dir " + (dir / "data").string();
  Result played =
      Skirmora("--headless --seed 11 --mode quickplay --ai-level 7 " + data + " --script " + script.string());
  ASSERT_EQ(played.code, 0) << played.output;
  std::vector<fs::path> files = Replays(dir / "data");
  ASSERT_EQ(files.size(), 1u) << played.output;
  // Taken after the recorded match, which may itself change saved data, so that any later
  // difference comes from the playback.
  Result storeBefore = Skirmora(data + " store list");

  // Playback gets the same data folder on purpose: a second recording or a changed store entry
  // would show up there.
  Result back = Skirmora("--headless " + data + " --replay " + files[0].string());
  EXPECT_EQ(back.code, 0) << back.output;
  EXPECT_NE(back.output.find("ended on the same state"), std::string::npos) << back.output;
  EXPECT_EQ(Replays(dir / "data").size(), 1u) << "a playback is not recorded again";
  EXPECT_EQ(Skirmora(data + " store list").output, storeBefore.output) << "a playback never touches saved data";

  // --frames stops early and says how far it got.
  Result part = Skirmora("--headless --replay " + files[0].string() + " --frames 100");
  EXPECT_EQ(part.code, 0);
  EXPECT_NE(part.output.find("100 of "), std::string::npos) << part.output;
}

// A launch of the game is recorded from its splash, so matches started from the menu can be watched
// again too.
TEST_F(ReplayPlayback, ALaunchOfTheGameIsRecordedFromItsSplash) {
  fs::path script = dir / "launch.txt";
  std::ofstream(script) << "wait 3\nexpect-scene GamePlay\nstick left 1 0.3 2\nwait 2\nquit\n";
  std::string data = "--data-dir " + (dir / "data").string();
  Result played = Skirmora("--headless " + data + " --script " + script.string());
  ASSERT_EQ(played.code, 0) << played.output;
  std::vector<fs::path> files = Replays(dir / "data");
  ASSERT_EQ(files.size(), 1u) << played.output;
  Result back = Skirmora("--headless --replay " + files[0].string());
  EXPECT_EQ(back.code, 0) << back.output;
  EXPECT_NE(back.output.find("ended on the same state"), std::string::npos) << back.output;
}

TEST_F(ReplayPlayback, TheSimRecordsNothing) {
  fs::path home = dir / "home";
  // The sim is given no data folder, so XDG_DATA_HOME points inside the test's folder, where a
  // recording in the default place would be found.
  Result sim = Skirmora("sim --matches 1 --p1 5 --p2 5 --seed 4", "XDG_DATA_HOME=" + home.string());
  EXPECT_EQ(sim.code, 0) << sim.output;
  EXPECT_FALSE(fs::exists(home / "skirmora" / "replays"));
}

TEST_F(ReplayPlayback, DamagedForeignOrMissingFilesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The last row gets past the version checks and is refused for its only frame, which the message
  // counts from 1.
  const Case cases[] = {
      {"not json at all", "not a replay file"},
      {R"({"replay":1,"game":"skirmora play 0"})", "another version"},
      {R"({"replay":7,"game":"skirmora play 2"})", "another version"},
      {R"({"replay":1,"game":"skirmora play 3","seed":"1","headless":true,"options":{"mode":2,"aiLevel":5,)"
       R"("map":21,"weaponB":0,"weaponR":0,"character":""},"store":[],"settings":[],"frames":[[0.02,1]]})",
       "frame 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::path file = dir / "bad.json";
    std::ofstream(file) << c.text;
    Result r = Skirmora("--headless --replay " + file.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  Result missing = Skirmora("--headless --replay " + (dir / "none.json").string());
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.output.find("no such file"), std::string::npos) << missing.output;
  EXPECT_EQ(Skirmora("--headless --replay x.json --mode quickplay").code, 2);
}

}  // namespace
