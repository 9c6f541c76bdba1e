/*
 * Holds the command-line help as plain data and renders it in two ways. Usage, Summary and
 * Sections each hand out a constant built on first call; Text lays them out in columns for a
 * terminal, and ManPage writes the same three as roff, passing their strings through Roff. Nothing
 * here parses an option, so the wording has to be kept in step by hand with the parsers, such as
 * ParseStorySimOptions.
 */
#include "app/HelpTable.h"

#include <algorithm>
#include <cctype>

namespace skirmora {

// Each entry is one complete command line, printed in this order on a line of its own. The
// returned reference stays valid because the static is built once and not changed.
const std::vector<std::string>& HelpTable::Usage() {
  static const std::vector<std::string> usage = {
      "skirmora [options]",
      "skirmora --mode quickplay|twoplayer [--ai-level N] [--map N] [--weapons P1,P2] [--character ID] [options]",
      "skirmora sim --matches N --p1 LEVEL --p2 LEVEL [--map N|random] [--weapons P1,P2] [--seed S]",
      "skirmora sim --round-robin [--matches N] [--p1 LEVEL --p2 LEVEL] [--map N|random] [--field A,B,...] [--seed S]",
      "skirmora sim --mode survival --p1 LEVEL [--runs N] [--seed S]",
      "skirmora sim --mode story --p1 LEVEL [--seed S] [--data-dir DIR]",
      "skirmora store list | get KEY | set KEY int|float|string VALUE | delete KEY",
      "skirmora odds slot|chest [--draws N] [--seed S] [--video]",
      "skirmora notify [--data-dir DIR]",
  };
  return usage;
}

const std::string& HelpTable::Summary() {
  static const std::string summary =
      "Plays Skirmora, a duel of two stick-figure ragdoll fighters, in a window, or headless when there is no "
      "display or --headless is given. Every launch starts the game at its splash (the tutorial on a first "
      "launch, the menu afterwards), headless and scripted ones too; only a launch with no options at all on "
      "a machine without a display shows the physics demo instead.";
  return summary;
}

const std::vector<HelpTable::Section>& HelpTable::Sections() {
  // A section is a title followed by pairs of synopsis and text, and both outputs keep this order.
  // Leave the final full stop off a text: ManPage adds one, and Text prints it as it stands.
  static const std::vector<Section> sections = {
      {"Options",
       {
           {"--help", "show this text"},
           {"--headless", "run without a window or sound device"},
           {"--seed N",
            "seed the game's random generator (a headless run with the same seed repeats exactly; without it a "
            "window seeds from the clock and logs the seed)"},
           {"--data-dir DIR", "keep saved data in DIR instead of the user's data folder"},
           {"--set KEY=VALUE",
            "override a setting (repeatable), e.g. --set remote_config_url=http://127.0.0.1:8080/rc"},
           {"--scene NAME",
            "start in a scene: demo (physics demo), gallery (the UI toolkit), lineup (the characters side by side) "
            "or GamePlay"},
           {"--script FILE",
            "drive the game from a script of waits, presses, taps, sticks, keys and checks; the run fails when it "
            "ends before the script's last line has run"},
           {"--screenshot FILE", "write a PNG of the frame after --frames N (or at the end of the run)"},
           {"--frames N", "stop after N frames"},
           {"--replay FILE",
            "play back a recorded match (the data folder's replays/ keeps the last 20) and print the state hash at "
            "its end"},
       }},
      {"Matches",
       {
           {"--mode quickplay|twoplayer",
            "start a match at once (against the computer, or two players on one keyboard)"},
           {"--ai-level N", "the computer's level, 1 to 9 (default 5)"},
           {"--map N", "arena 0 to 39, or 'random' (default; 21 also means random)"},
           {"--weapons P1,P2", "weapon numbers 1 to 45 of both fighters, 0 = random (default 0,0)"},
           {"--character ID", "player 1's character id from the catalogue"},
       }},
      {"Network duels",
       {
           {"--host [PORT]",
            "host a two-player match against another machine (default port 47320, UDP)"},
           {"--join ADDRESS:PORT", "join a host by its IPv4 address; --ai-level N lets the computer steer this side"},
           {"--net-delay MS, --net-jitter MS, --net-loss PERCENT",
            "make this side's own packets late, uneven or lost, to try the match under a poor network"},
       }},
      {"Sub-commands",
       {
           {"sim --matches N --p1 LEVEL --p2 LEVEL [--map N|random] [--weapons P1,P2] [--seed S]",
            "computer against computer, headless; one JSON line per match (each round's weapons, power moves, hits "
            "and damage), then a summary"},
           {"sim --round-robin [--matches N] [--p1 LEVEL --p2 LEVEL] [--map N|random] [--field A,B,...] [--seed S]",
            "every playable weapon (or those of --field) against every other, N matches (default 10) each way; "
            "prints the round win-rate matrix as JSON and as a table"},
           {"sim --mode survival --p1 LEVEL [--runs N] [--seed S]",
            "the computer plays survival runs headless; one JSON line per run (rounds reached, enemies felled, "
            "score, how it ended), then a summary"},
           {"sim --mode story --p1 LEVEL [--seed S] [--data-dir DIR]",
            "the story campaign with the computer as the player, on a fresh record unless --data-dir names the "
            "data folder to play on; one JSON line per level, then a summary"},
           {"store ...", "inspect or edit the saved key-value store of the data folder"},
           {"odds slot|chest [--draws N] [--seed S] [--video]",
            "draw N slot spins or chest openings (default 1000000) with the game's own draws, touching no saved "
            "data, and print each outcome's share beside its stated odds"},
           {"notify [--data-dir DIR]",
            "show the reminders that are due through the desktop's notifications (what a user timer runs); a "
            "reminder's Play button starts the game"},
       }},
  };
  return sections;
}

std::string HelpTable::Text(const std::string& footer) {
  std::string out = "Usage: ";
  // The seven spaces match the width of "Usage: ", so the later forms line up under the first.
  for (size_t i = 0; i < Usage().size(); ++i) out += (i ? "       " : "") + Usage()[i] + "\n";
  out += "\n" + Summary() + "\n";
  // Short synopses share one column; a longer one takes its own line above its text.
  const size_t column = 30;
  for (const Section& section : Sections()) {
    out += "\n" + section.title + ":\n";
    for (const Entry& e : section.entries) {
      std::string line = "  " + e.synopsis;
      // The line holds two spaces and the synopsis, and the extra 1 keeps a gap before the text. A
      // synopsis of 27 characters makes 29, and 29 + 1 still fits the 30; one of 28 makes 30 and
      // sends its text to the next line, indented by 30 spaces. Long texts are not wrapped.
      if (line.size() + 1 > column)
        line += "\n" + std::string(column, ' ');
      else
        line.resize(column, ' ');
      out += line + e.text + "\n";
    }
  }
  // An empty footer adds nothing, not even the blank line.
  if (!footer.empty()) out += "\n" + footer + "\n";
  return out;
}

namespace {

// Roff treats a leading dot or quote as a request and a backslash as an escape; hyphens in
// options must be \- so they can be searched for and copied.
std::string Roff(const std::string& text) {
  std::string out;
  // A single pass over the input keeps the backslashes added here from being escaped again: --seed
  // becomes \-\-seed.
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // The \& prefix has no width but stops the line from starting with a dot or quote. It is added
  // after the loop so its own backslash stays intact. Only the first character is tested, so a
  // text must not contain line breaks.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

}  // namespace

// Section 6 of the manual is the one for games. These opening strings are already roff and do not
// go through Roff.
std::string HelpTable::ManPage() {
  std::string out = ".TH SKIRMORA 6\n.SH NAME\nskirmora \\- stick-figure ragdoll duels\n.SH SYNOPSIS\n";
  // The .br ends the line after each form; without it roff would fill the forms together into one
  // paragraph.
  for (const std::string& u : Usage()) out += ".B " + Roff(u) + "\n.br\n";
  out += ".SH DESCRIPTION\n" + Roff(Summary()) + "\n";
  for (const Section& section : Sections()) {
    std::string title = section.title;
    // Works on a copy, as the table is constant. The unsigned char parameter matters because
    // toupper is undefined for negative character values.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    out += ".SH " + Roff(title) + "\n";
    // After .TP, the next line is the hanging tag and what follows is the indented body, so a
    // synopsis has to stay on one line.
    for (const Entry& e : section.entries) out += ".TP\n.B " + Roff(e.synopsis) + "\n" + Roff(e.text) + ".\n";
  }
  // These two sections appear only in the manual page and are already roff, so a new hyphen or
  // backslash in them has to be escaped by hand.
  out +=
      ".SH ENVIRONMENT\n.TP\n.B SKIRMORA_CONTENT\nThe game content folder, used when none is found beside the "
      "executable or under the install prefix.\n"
      ".SH FILES\n.TP\n.I $XDG_CONFIG_HOME/skirmora/settings.json\nThe settings.\n"
      ".TP\n.I $XDG_DATA_HOME/skirmora\nThe saved data.\n";
  return out;
}

}  // namespace skirmora
