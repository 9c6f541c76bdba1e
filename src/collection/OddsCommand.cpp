/*
 * Checks the stated reward odds against simulation: the arguments are parsed into options, a
 * generator is seeded from them, and the slot or chest draw function is run the requested number
 * of times. Outcomes are tallied in a list whose stated shares are computed apart from the
 * tallies, and Print sets the two side by side. The parser guarantees at least one draw, which
 * Print divides by.
 */
#include "collection/OddsCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <map>

#include "collection/SlotMachine.h"
#include "collection/UIFreeChestManager.h"
#include "platform/core/Random.h"

namespace {

struct Outcome {
  std::string name;
  double stated;  // percent
  long long seen = 0;
};

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars stops at the first character it can't use, so the end check rejects text such as
  // 12x. For the unsigned seed a minus sign is rejected too.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

void Print(std::ostream& out, const std::string& title, const std::vector<Outcome>& outcomes, long long draws) {
  out << fmt::format("{} over {} draws\n", title, draws);
  out << fmt::format("{:<22} {:>10} {:>10} {:>10}\n", "outcome", "observed%", "stated%", "diff");
  double worst = 0;
  for (const Outcome& o : outcomes) {
    double seen = 100.0 * static_cast<double>(o.seen) / static_cast<double>(draws);
    worst = std::max(worst, std::abs(seen - o.stated));
    out << fmt::format("{:<22} {:>10.4f} {:>10.4f} {:>+10.4f}\n", o.name, seen, o.stated, seen - o.stated);
  }
  out << fmt::format("largest difference: {:.4f} percentage points\n", worst);
}

void Slot(eng::Random& random, long long draws, bool video, std::ostream& out) {
  using R = RewardSlotMachine;
  // The wing row's third reel reads 0..19 (a wing on 19), or 0..20 for a video spin (on 19 and 20).
  double wing = 100.0 / 5 * 2 / 20 * (video ? 2.0 / 21 : 1.0 / 20);
  // Each jackpot share is the product of three reel chances: coins 1/5 * 16/20 * 14/20 = 11.2%,
  // and wings 1/5 * 2/20 * 1/20 = 0.1%, or about 0.19% for video spins. The indices in the switch
  // below rely on the order of this list.
  std::vector<Outcome> outcomes{{"jackpot coin", 11.2}, {"jackpot weapon", 6.0},
                                {"jackpot gem", 2.4},   {"jackpot character", 1.2},
                                {"jackpot wing", wing}, {"no jackpot", 100 - 11.2 - 6.0 - 2.4 - 1.2 - wing}};
  long long paid = 0;
  for (long long i = 0; i < draws; ++i) {
    SlotMachine::Reels reels = SlotMachine::DrawReels(random, video);
    if (reels.Jackpot()) {
      switch (reels.line1) {
        case R::Coin:
          ++outcomes[0].seen;
          break;
        case R::Weapon:
          ++outcomes[1].seen;
          break;
        case R::Gem:
          ++outcomes[2].seen;
          break;
        case R::Character:
          ++outcomes[3].seen;
          break;
        case R::Wing:
          ++outcomes[4].seen;
          break;
      }
    } else {
      ++outcomes[5].seen;
      paid += SlotMachine::DrawPlainPayout(random, reels);
    }
  }
  Print(out, video ? "slot machine, video spins" : "slot machine, free and coin spins", outcomes, draws);
  // A short run may hit only jackpots, and the mean would then divide by zero.
  if (outcomes[5].seen > 0)
    out << fmt::format("mean coins of a spin without a jackpot: {:.1f}\n",
                       static_cast<double>(paid) / static_cast<double>(outcomes[5].seen));
}

void Chest(eng::Random& random, long long draws, std::ostream& out) {
  using K = UIFreeChestManager::ChestKind;
  // Maps a drawn kind and amount to its row. Weapon and character rows use amount 0, and at()
  // below throws for a pair with no row, so the rows must cover whatever DrawChest returns.
  std::map<std::pair<K, int>, size_t> index;
  std::vector<Outcome> outcomes;
  auto add = [&](K kind, int amount, const std::string& name, double stated) {
    index[{kind, amount}] = outcomes.size();
    outcomes.push_back({name, stated});
  };
  // The coin share of 50% is split evenly over three amounts, about 16.67% each, as the 10% for
  // gems is further down.
  for (int coins : {3000, 4000, 5000}) add(K::Coin, coins, fmt::format("coins {}", coins), 50.0 / 3);
  add(K::Weapon, 0, "weapon", 20);
  add(K::Character, 0, "character", 20);
  for (int gems : {10, 15, 20}) add(K::Gem, gems, fmt::format("gems {}", gems), 10.0 / 3);
  for (long long i = 0; i < draws; ++i) {
    UIFreeChestManager::ChestDraw d = UIFreeChestManager::DrawChest(random);
    ++outcomes[index.at({d.kind, d.amount})].seen;
  }
  Print(out, "free chest", outcomes, draws);
}

}  // namespace

std::optional<OddsOptions> ParseOddsOptions(const std::vector<std::string>& args, std::string& error) {
  const char* usage = "usage: skirmora odds slot|chest [--draws N] [--seed S] [--video]";
  if (args.empty() || (args[0] != "slot" && args[0] != "chest")) {
    error = usage;
    return std::nullopt;
  }
  OddsOptions o;
  o.slot = args[0] == "slot";
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    // A value that is absent, unreadable or out of range falls through to the error branch;
    // --video does so as well when the chest was chosen.
    if (a == "--draws" && hasValue && ParseNumber(args[i + 1], o.draws) && o.draws > 0 && o.draws <= 1'000'000'000) {
      ++i;
    } else if (a == "--seed" && hasValue && ParseNumber(args[i + 1], o.seed)) {
      ++i;
    } else if (a == "--video" && o.slot) {
      o.video = true;
    } else {
      error = "odds: bad or unknown argument '" + a + "' (" + usage +
              "; N from 1 to 1000000000, S a whole number of zero or more)";
      return std::nullopt;
    }
  }
  return o;
}

int RunOddsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<OddsOptions> o = ParseOddsOptions(args, error);
  if (!o) {
    err << "skirmora: " << error << "\n";
    return 2;
  }
  eng::Random random(o->seed);
  if (o->slot)
    Slot(random, o->draws, o->video, out);
  else
    Chest(random, o->draws, out);
  return 0;
}
