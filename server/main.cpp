// skirmora-server: the leaderboard server the game's online client talks to.
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "CountryTable.h"
#include "LeaderboardServer.h"
#include "LeaderboardService.h"
#include "SqliteStore.h"
#include "TokenVerifier.h"
#ifdef SKIRMORA_SERVER_POSTGRES
#include "PostgresStore.h"
#endif
#include "platform/core/Content.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Printed to standard output for --help and to standard error after a bad command line. The
// defaults quoted here are plain text, so a change to an Options initialiser, a srv::ServerLimits
// default or a range in ParseArguments has to be repeated here by hand.
constexpr const char* kUsage = R"(usage: skirmora-server [options]
  --host ADDR          address to listen on (default 127.0.0.1; 0.0.0.0 or :: for every interface)
  --port N             port to listen on, 0 picks a free one (default 8080)
  --data-dir DIR       folder of the leaderboard database leaderboard.db
                       (default $XDG_DATA_HOME/skirmora-server, else ~/.local/share/skirmora-server)
  --database URL       keep the leaderboard in PostgreSQL instead (postgresql://USER@HOST:PORT/DB;
                       a password is better given in ~/.pgpass or $PGPASSWORD than on the command line)
  --connections N      PostgreSQL connections for ranking reads (default twice the cores this server
                       may run on, at most 16), and one more for posts; all servers together need
                       fewer than PostgreSQL's max_connections
  --countries FILE     address-to-country table, "ADDRESS/BITS CODE" per line
                       (default server/countries.txt in the game's content)
  --trusted-proxy ADDR address of a reverse proxy in front; its X-Forwarded-For gives the client
  --avatar-url URL     picture address of a player, {userID} replaced by its id (default none)
  --verify-url URL     the identity provider's profile address: every post must then carry the
                       poster's access token, checked there (default none: tokens are ignored)
  --rate N             requests a second allowed per client address (default 20)
  --burst N            requests a client address may send at once (default 40)
  --max-body BYTES     largest request body accepted (default 4096)
  --read-timeout MS    silence after which a client is cut off (default 2000)
  --workers N          requests served at the same time (default 32)
  --help               this text
)";

// What the command line asks for, preset with defaults so that ParseArguments only overwrites what
// was given. An empty database selects the SQLite file, and an empty verifyUrl leaves the service
// without a token verifier.
struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  fs::path dataDir;
  std::string database;
  int connections = 0;  // 0: from the cores
  fs::path countries;
  std::string avatarUrl;
  std::string verifyUrl;
  std::string trustedProxy;
  srv::ServerLimits limits;
};

fs::path DefaultDataDir() {
  // Only an absolute path counts, so an empty or relative XDG_DATA_HOME falls through to HOME.
  // With XDG_DATA_HOME=data and HOME=/home/sam the result is
  // /home/sam/.local/share/skirmora-server.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return fs::path(xdg) / "skirmora-server";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return fs::path(home) / ".local" / "share" / "skirmora-server";
  // With neither variable usable, the data goes under the folder the server was started from, so
  // starting it elsewhere opens a different database.
  return fs::current_path() / "skirmora-server-data";
}

#ifdef SKIRMORA_SERVER_POSTGRES
// Enough statements in flight to keep this server's cores busy while others wait on PostgreSQL.
int DefaultConnections() {
  cpu_set_t cores;
  // The affinity mask counts the cores this process may run on, which can be fewer than the
  // machine has. If it can't be read, 4 is assumed.
  int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 4;
  // One core gives 2 connections, 4 cores give 8, and 12 cores would give 24 but are held to 16.
  return std::clamp(2 * count, 2, 16);
}
#endif

// Reads a plain decimal number within min and max, both included; nothing is returned for any
// other text, and the caller reports it.
std::optional<long long> Number(const std::string& text, long long min, long long max) {
  // Digits only, so signs, spaces and fractions are refused. At most 12 digits always fit a long
  // long, so stoll below can't throw.
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  long long value = std::stoll(text);
  if (value < min || value > max) return {};
  return value;
}

// Empty with a message printed when the command line is wrong.
std::optional<Options> ParseArguments(int argc, char** argv, bool& help) {
  Options options;
  // Defaults that need a look-up are filled in before the loop, so an option given later replaces
  // them.
  options.dataDir = DefaultDataDir();
  options.countries = eng::Content::PathOf("server/countries.txt");
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Tested before the check for a value, because help is the one option that takes none. It ends
    // parsing at once, so arguments after it are not looked at.
    if (arg == "--help" || arg == "-h") {
      help = true;
      return options;
    }
    if (i + 1 >= argc) {
      std::cerr << "skirmora-server: " << arg << (arg.starts_with("--") ? " needs a value" : ": unknown option")
                << "\n";
      return {};
    }
    // Takes the next argument whatever it looks like and moves i past it. An option given twice
    // keeps its last value.
    std::string value = argv[++i];
    // Prints the message itself when the value is unfit, so each caller only has to return empty.
    auto number = [&](long long min, long long max) {
      auto n = Number(value, min, max);
      if (!n)
        std::cerr << "skirmora-server: " << arg << " expects a whole number from " << min << " to " << max << ", got \""
                  << value << "\"\n";
      return n;
    };
    std::optional<long long> n;
    if (arg == "--host") {
      options.host = value;
    } else if (arg == "--port") {
      // The upper bound also keeps the cast to int exact. 0 is let through for Bind, whose result
      // is the port that gets logged.
      if (!(n = number(0, 65535))) return {};
      options.port = static_cast<int>(*n);
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--database") {
      options.database = value;
    } else if (arg == "--connections") {
      // The minimum is 1 because 0 in Options means the option was not given and the number comes
      // from the cores.
      if (!(n = number(1, 256))) return {};
      options.connections = static_cast<int>(*n);
    } else if (arg == "--countries") {
      options.countries = value;
    } else if (arg == "--trusted-proxy") {
      options.trustedProxy = value;
    } else if (arg == "--avatar-url") {
      options.avatarUrl = value;
    } else if (arg == "--verify-url") {
      options.verifyUrl = value;
    } else if (arg == "--rate") {
      if (!(n = number(1, 1000000))) return {};
      options.limits.requestsPerSecond = static_cast<double>(*n);
    } else if (arg == "--burst") {
      if (!(n = number(1, 1000000))) return {};
      options.limits.burst = static_cast<double>(*n);
    } else if (arg == "--max-body") {
      // The upper bound is 1048576 bytes.
      if (!(n = number(256, 1 << 20))) return {};
      options.limits.maxBodyBytes = static_cast<size_t>(*n);
    } else if (arg == "--read-timeout") {
      if (!(n = number(10, 600000))) return {};
      options.limits.readTimeout = std::chrono::milliseconds(*n);
    } else if (arg == "--workers") {
      if (!(n = number(1, 1024))) return {};
      options.limits.workers = static_cast<int>(*n);
    } else {
      std::cerr << "skirmora-server: unknown option " << arg << "\n";
      return {};
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  bool help = false;
  auto options = ParseArguments(argc, argv, help);
  // Help comes first, since ParseArguments returns filled options with it too. Exit codes: 0 for
  // help or a clean stop, 2 for a wrong command line, 1 for a failure to start or to serve.
  if (help) {
    std::cout << kUsage;
    return 0;
  }
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }

  std::string error;
  // Loaded before the store is opened, so a bad table ends the run before a data folder or
  // database is created.
  auto countries = srv::CountryTable::Load(options->countries, error);
  if (!countries) {
    std::cerr << "skirmora-server: country table " << error << "\n";
    return 1;
  }
  // Declared ahead of the service and the server, so it is destroyed after both; the service is
  // built on a reference to it.
  std::unique_ptr<srv::LeaderboardStore> store;
  std::string where;
  try {
    if (!options->database.empty()) {
#ifdef SKIRMORA_SERVER_POSTGRES
      store = std::make_unique<srv::PostgresStore>(
          options->database, options->connections > 0 ? options->connections : DefaultConnections());
      where = "PostgreSQL";  // the address may hold a password: never logged
#else
      // Asking for PostgreSQL in a build without it ends the start rather than quietly keeping the
      // scores in a local file.
      std::cerr << "skirmora-server: this build has no PostgreSQL support (libpqxx was missing)\n";
      return 1;
#endif
    } else {
      std::error_code ec;
      // The error_code form doesn't throw a filesystem error, which the catch below would not
      // take. A folder that already exists is no error.
      fs::create_directories(options->dataDir, ec);
      if (ec) {
        std::cerr << "skirmora-server: cannot create the data folder " << options->dataDir << ": " << ec.message()
                  << "\n";
        return 1;
      }
      where = (options->dataDir / "leaderboard.db").string();
      store = std::make_unique<srv::SqliteStore>(options->dataDir / "leaderboard.db");
    }
  } catch (const srv::StoreError& e) {
    std::cerr << "skirmora-server: " << e.what() << "\n";
    return 1;
  }

  srv::LeaderboardService service(*store, *countries, options->avatarUrl);
  std::optional<srv::TokenVerifier> verifier;
  if (!options->verifyUrl.empty()) {
    // Built in place because its mutex makes it impossible to copy or move. The service gets its
    // address, so the optional must not be reset or refilled while requests are served.
    verifier.emplace(options->verifyUrl);
    service.SetTokenVerifier(&*verifier);
  }
  srv::LeaderboardServer server(service, options->limits, options->trustedProxy);
  // Binding comes before the stopper thread starts, so a failure can simply return with no thread
  // to join. For port 0 the return value is the port really in use, and the log line prints that
  // one.
  int port = server.Bind(options->host, options->port);
  if (port < 0) {
    std::cerr << "skirmora-server: cannot listen on " << options->host << " port " << options->port << "\n";
    return 1;
  }

  // SIGINT and SIGTERM are taken by one thread, so a stop is never run inside a signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before the stopper is created, because a new thread inherits the mask. A thread left
  // with these signals unblocked could take one, and its default action would end the process
  // without Stop. A signal that arrives before sigwait is reached stays pending and is not lost.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Captures the signal set and the server by reference, so it has to be joined before main
  // returns.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    eng::Log::Info("skirmora-server: stopping");
    server.Stop();
  });

  eng::Log::Info("skirmora-server: listening on http://{}:{}{} (data in {})", options->host, port,
                 srv::LeaderboardServer::kServicePath, where);
  // Blocks while requests are served, until Stop is called or listening fails.
  bool served = server.Listen();
  // Listen may end without a signal (a failed accept); wake the stopper so it can be joined.
  if (stopper.joinable()) {
    // Aimed at the stopper alone, whose sigwait takes it. After a real signal the thread has
    // already passed sigwait, and its handle stays usable until the join.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  return served ? 0 : 1;
}
