#pragma once
#include <string>
#include <vector>

namespace skirmora {

// Every way to run the game, once: `--help` and the manual page are both written from it.
class HelpTable {
 public:
  struct Entry {
    std::string synopsis;  // "--seed N"
    std::string text;      // one sentence, no final full stop
  };
  struct Section {
    std::string title;
    std::vector<Entry> entries;
  };

  static const std::vector<std::string>& Usage();
  static const std::string& Summary();
  static const std::vector<Section>& Sections();

  // The --help text; `footer` follows it (where the content was found).
  static std::string Text(const std::string& footer);
  // The manual page skirmora.6 in roff.
  static std::string ManPage();
};

}  // namespace skirmora
