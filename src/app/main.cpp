/*
 * Hands the arguments after the program name to skirmora::Main and returns its exit code.
 */
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  return skirmora::Main(std::vector<std::string>(argv + 1, argv + argc));
}
