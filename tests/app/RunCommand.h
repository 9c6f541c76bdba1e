#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

// Runs a shell command line and returns its exit code (-1 when it did not exit) with its output.
struct CommandResult {
  int code;
  std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
