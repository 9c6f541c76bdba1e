#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  skirmora::CommandLine commandLine = skirmora::CommandLine::Parse(args);
  if (!commandLine.error.empty()) {
    std::cerr << "skirmora: " << commandLine.error << "\n";
    return 2;
  }
  return skirmora::RunApp(commandLine);
}
