#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Result {
  int code;
  std::string output;
};

// Runs the real executable with a private data folder; stderr is folded into the output.
Result RunGame(const std::string& args) {
  static const std::string dataDir =
      (std::filesystem::temp_directory_path() / ("skirmora-app-" + std::to_string(::getpid()))).string();
  std::string command = std::string(SKIRMORA_EXE) + " --data-dir " + dataDir + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(AppTest, ExitCodesOfTheCommandLine) {
  EXPECT_EQ(RunGame("--help").code, 0);
  Result unknown = RunGame("--frobnicate");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.output.find("--frobnicate"), std::string::npos);
  EXPECT_EQ(RunGame("--headless --scene nowhere").code, 2);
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
  Result demo = RunGame("--headless --frames 200");
  EXPECT_EQ(demo.code, 0) << demo.output;
}

}  // namespace
