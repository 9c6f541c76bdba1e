#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/DriverCommand.h"

namespace eng {

// The text form of a driver script, one command per line:
//   wait SECONDS                 let the game run (real seconds, so pauses do not stall it)
//   press NAME                   click the active, interactable button on the object NAME
//   tap X Y | tap world X Y      press and release at canvas units (front canvas) or world units
//   stick left|right X Y SECONDS hold an on-screen stick (or the player's desktop stick) that way
//   key NAME                     press and release a key ("space", "escape", "back", ...)
//   screenshot FILE              write the next frame as a PNG (a relative path ending in .png)
//   expect-scene NAME | expect-active NAME | expect-text NAME TEXT
//   quit
// Blank lines and lines starting with '#' are skipped. A name or text runs to the end of the line;
// wrap it in double quotes (\" and \\ inside) to give surrounding spaces, or a NAME with spaces
// before expect-text's TEXT.
class DriverScript {
 public:
  struct Result {
    std::vector<DriverCommand> commands;
    std::string error;  // "file:line: what is wrong"; empty when the script is good
    bool ok() const { return error.empty(); }
  };

  static Result Parse(std::string_view text, const std::string& file);
  static Result Load(const std::filesystem::path& file);
  // Screenshots from a script stay inside the output folder: relative, no ".." or backslash, a .png
  // name. The driver also checks the real path, so a symlink cannot lead out.
  static bool SafeScreenshotPath(const std::string& path);
  static constexpr const char* kScreenshotRule = "a screenshot goes to a relative .png path without '..' or '\\'";
};

}  // namespace eng
