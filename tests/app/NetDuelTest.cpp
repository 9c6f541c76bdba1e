#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "RunCommand.h"

namespace {

// A UDP port on loopback that nothing uses at this moment.
int FreePort() {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

struct NetDuelRun {
  std::string folder =
      (std::filesystem::temp_directory_path() / ("skirmora-net-" + std::to_string(::getpid()))).string();
  int port = FreePort();

  NetDuelRun() { std::filesystem::create_directories(folder); }
  ~NetDuelRun() { std::filesystem::remove_all(folder); }
  std::string Script(const std::string& name, const std::string& text) const {
    std::string file = folder + "/" + name;
    std::ofstream(file) << text;
    return file;
  }
  std::string Exe(const std::string& data) const {
    return std::string(SKIRMORA_EXE) + " --headless --data-dir " + folder + "/" + data;
  }
  // Host, then join; `joinTail` may add to the join's shell line (e.g. stop it later).
  // The output holds both processes' output and exit codes.
  CommandResult Play(const std::string& hostArgs, const std::string& joinArgs, const std::string& joinTail = "") const {
    std::string host = Exe("h") + " --host " + std::to_string(port) + " " + hostArgs;
    std::string join = Exe("j") + " --join 127.0.0.1:" + std::to_string(port) + " " + joinArgs;
    // From the folder, so a script's screenshots land there. The joiner starts once the host waits
    // for it, as a player would join: it gives a host 5 s to answer, which a loaded machine's start-up
    // can take.
    std::string hostWaits = "for i in $(seq 600); do grep -q 'Waiting on port' " + folder +
                            "/host.txt 2>/dev/null && break; kill -0 $H 2>/dev/null || break; sleep 0.1; done; ";
    return RunCommand("cd " + folder + " && (" + host + " > " + folder + "/host.txt 2>&1; echo \"host exit $?\" >> " +
                      folder + "/host.txt) & H=$!; " + hostWaits + join + " > " + folder + "/join.txt 2>&1 & J=$!; " +
                      joinTail + " wait $H; wait $J; echo \"join exit $?\" >> " + folder + "/join.txt; cat " + folder +
                      "/host.txt; echo ----; cat " + folder + "/join.txt");
  }
};

nlohmann::json Report(const std::string& output, const char* side) {
  for (size_t at = output.find("{\"netDuel\""); at != std::string::npos; at = output.find("{\"netDuel\"", at + 1)) {
    nlohmann::json j = nlohmann::json::parse(output.substr(at, output.find('\n', at) - at), nullptr, false);
    if (!j.is_discarded() && j["netDuel"]["side"] == side) return j["netDuel"];
  }
  return {};
}

TEST(NetDuel, TwoProcessesPlayOneMatchToTheSameEndAndItPlaysBackAlike) {
  NetDuelRun run;
  // Lost input packets are covered by the copies that ride in the next ones.
  CommandResult r = run.Play("--ai-level 6 --net-loss 10", "--ai-level 4 --net-loss 10");
  nlohmann::json host = Report(r.output, "host"), join = Report(r.output, "join");
  ASSERT_FALSE(host.is_null() || join.is_null()) << r.output;
  EXPECT_EQ(host["end"], "finished");
  EXPECT_EQ(join["end"], "finished");
  EXPECT_NE(host["winner"], "none");
  EXPECT_EQ(host["winner"], join["winner"]);
  EXPECT_EQ(host["steps"], join["steps"]);
  EXPECT_EQ(host["endHash"], join["endHash"]);
  EXPECT_NE(r.output.find("host exit 0"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("join exit 0"), std::string::npos) << r.output;
  // Each side's recording is an ordinary replay that ends on the same state.
  CommandResult replay = RunCommand(std::string(SKIRMORA_EXE) + " --headless --data-dir " + run.folder +
                                    "/r --replay " + join["replay"].get<std::string>() + " 2>&1");
  EXPECT_NE(replay.output.find("the recorded match ended on the same state"), std::string::npos) << replay.output;
}

TEST(NetDuel, AScriptSteersOneMachinesFighterAndBothMachinesSeeItsStick) {
  NetDuelRun run;
  std::string steer = run.Script("steer.txt",
                                 "wait 3\nexpect-active ButtonPause\nstick left 1 0.3 2\nscreenshot mid.png\n"
                                 "stick left 1 -0.2 60\n");
  std::string idle = run.Script("idle.txt", "wait 70\n");
  CommandResult r = run.Play("--seed 5 --script " + steer, "--seed 5 --ai-level 5");
  nlohmann::json host = Report(r.output, "host"), join = Report(r.output, "join");
  ASSERT_FALSE(host.is_null() || join.is_null()) << r.output;
  EXPECT_EQ(host["end"], "finished");
  EXPECT_EQ(host["script"], "ok") << r.output;
  EXPECT_EQ(host["endHash"], join["endHash"]);
  EXPECT_TRUE(std::filesystem::exists(run.folder + "/mid.png"));
  // The same match with the host's fighter left alone ends elsewhere: the script's stick played.
  CommandResult still = run.Play("--seed 5 --script " + idle, "--seed 5 --ai-level 5");
  nlohmann::json stillHost = Report(still.output, "host");
  ASSERT_FALSE(stillHost.is_null()) << still.output;
  EXPECT_NE(stillHost["endHash"], host["endHash"]);
}

TEST(NetDuel, AScriptThatQuitsLeavesTheMatchAndTheOtherMachineIsTold) {
  NetDuelRun run;
  CommandResult r = run.Play("--script " + run.Script("leave.txt", "wait 2\nquit\n"), "--ai-level 5");
  EXPECT_NE(r.output.find("you left the match"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the other player left the match"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("host exit 4"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("join exit 4"), std::string::npos) << r.output;
}

TEST(NetDuel, MachinesGivenDifferentSeedsAreRefusedWithAMessageOnBothSides) {
  NetDuelRun run;
  CommandResult r = run.Play("--seed 3", "--seed 4");
  EXPECT_NE(r.output.find("different seeds (3 here, 4 there)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("different seeds (4 here, 3 there)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("host exit 3"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("join exit 3"), std::string::npos) << r.output;
}

TEST(NetDuel, APeerThatFallsSilentEndsTheMatchAsADisconnect) {
  NetDuelRun run;
  // The joiner is stopped a second into the match, however slowly it started (a loaded machine, a
  // sanitized build); its made-up delay keeps the match going long enough to stop it midway.
  std::string stopMidway = "for i in $(seq 900); do grep -q 'the match begins' " + run.folder +
                           "/join.txt && break; sleep 0.1; done; sleep 1; kill -STOP $J; wait $H; kill -KILL $J;";
  CommandResult r = run.Play("--ai-level 5", "--ai-level 5 --net-delay 40", stopMidway);
  nlohmann::json host = Report(r.output, "host");
  ASSERT_FALSE(host.is_null()) << r.output;
  EXPECT_EQ(host["end"], "disconnected");
  EXPECT_NE(r.output.find("silent for 5 s"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("host exit 4"), std::string::npos) << r.output;
}

TEST(NetDuel, AnInterruptedMachineTellsTheOtherThatItLeft) {
  NetDuelRun run;
  // Ctrl-C on the host a second into the match; the joiner hears it at once, not after 5 s of silence.
  std::string interrupt = "for i in $(seq 900); do grep -q 'the match begins' " + run.folder +
                          "/host.txt && break; sleep 0.1; done; sleep 1; pkill -INT -P $H;";
  CommandResult r = run.Play("--ai-level 5", "--ai-level 5 --net-delay 40", interrupt);
  EXPECT_NE(r.output.find("you left the match"), std::string::npos) << r.output;
  // The goodbye, or on a slow machine the closed connection that follows it at once.
  EXPECT_TRUE(r.output.find("the other player left the match") != std::string::npos ||
              r.output.find("the other machine closed the connection") != std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("silent for 5 s"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("host exit 4"), std::string::npos) << r.output;
}

TEST(NetDuel, FlagsThatDoNotMakeANetworkDuelAreRefused) {
  NetDuelRun run;
  std::string press = run.Script("press.txt", "wait 1\npress ButtonPause\n");
  std::string wait = run.Script("wait.txt", "wait 1\n");
  struct Case {
    std::string args;
    const char* message;
  } cases[] = {
      {"--host --script " + press, "press.txt:2: a network duel's script may wait"},
      {"--host --ai-level 3 --script " + wait, "either --script or --ai-level"},
      {"--host 7 --join 127.0.0.1:7", "either --host"},
      {"--join localhost", "ADDRESS:PORT"},
      {"--host 70000", "port from 1 to 65535"},
      {"--host --mode quickplay", "leave out --mode"},
      {"--host --net-loss 120", "percentage from 0 to 100"},
      {"--host --net-delay 5 --net-jitter 10", "--net-jitter cannot be more"},
  };
  for (const Case& c : cases) {
    CommandResult r = RunCommand(run.Exe("x") + " " + c.args + " 2>&1");
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
  }
  // No host answers: the joiner gives up with a message instead of waiting for ever.
  CommandResult alone = RunCommand(run.Exe("y") + " --join 127.0.0.1:" + std::to_string(run.port) + " 2>&1");
  EXPECT_EQ(alone.code, 4);
  EXPECT_NE(alone.output.find("no answer from 127.0.0.1"), std::string::npos) << alone.output;
}

}  // namespace
