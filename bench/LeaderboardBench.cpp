// Load run of the leaderboard server on loopback: fills a SQLite leaderboard with many players, then
// measures the ranking request one at a time (percentiles) and a mixed load of posts and ranking
// reads from several clients (requests a second).
//   build/bench/LeaderboardBench [--players N] [--requests N] [--clients N] [--seconds N] [--servers N]
//                                [--dir DIR | --database POSTGRESQL-URL] [--posts PERCENT]
//                                [--ports PORT,PORT...]
// --servers runs that many servers, each with its own store on the one database, the clients spread
// over them (as several server processes would be). --ports loads skirmora-server processes already
// running on 127.0.0.1 over the same database instead, so the server can be pinned to its own cores
// (start them with a high --rate and --burst: every client here has the one address).
// --posts is the share of posts in the mixed load (default 50).
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CountryTable.h"
#include "LeaderboardServer.h"
#include "LeaderboardService.h"
#include "SqliteStore.h"
#ifdef SKIRMORA_SERVER_POSTGRES
#include <pqxx/pqxx>

#include "PostgresStore.h"
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Gives 0 when the file does not open or has no players table, so a caller filling up to a target
// starts from the first id.
int64_t CountPlayers(const fs::path& file) {
  sqlite3* db = nullptr;
  int64_t count = 0;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM players", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return count;
}

// Bulk rows straight into the schema the store made; its triggers keep the rank counts.
void Fill(const fs::path& file, int64_t from, int64_t to) {
  // Rows cover from up to but not including to, and row i gets id 100000000 + i. With 1000 players
  // stored and 5000 wanted, this adds 1000 to 4999 and meets no existing id.
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // One transaction holds all the rows; otherwise SQLite would commit after each insert, which is
  // far slower.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO players(user_id, name, country, top_character, top_weapon, score, max_round, "
                     "total_survival, online_total, online_win) VALUES(?1, ?2, 'VN', 'char_default', ?3, ?4, ?5, "
                     "?6, ?7, ?8)",
                     -1, &insert, nullptr);
  // Seeded by the first index, so filling the same range again gives the same rows.
  std::mt19937_64 random(from);
  for (int64_t i = from; i < to; ++i) {
    std::string id = std::to_string(100000000 + i), name = "Player " + std::to_string(i);
    int64_t total = random() % 2000, rounds = random() % 300;
    // SQLITE_TRANSIENT has SQLite copy the text. The binding outlives the reset below, while these
    // strings die at the end of the pass.
    sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 3, random() % 45);
    sqlite3_bind_int64(insert, 4, random() % 100000);
    sqlite3_bind_int64(insert, 5, rounds);
    // A player with no best round gets no survival games either; the others get 1 to 100.
    sqlite3_bind_int64(insert, 6, rounds ? 1 + random() % 100 : 0);
    sqlite3_bind_int64(insert, 7, total);
    // Wins stay within the games played: the + 1 lets a total of 7 draw 0 to 7.
    sqlite3_bind_int64(insert, 8, total ? random() % (total + 1) : 0);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

#ifdef SKIRMORA_SERVER_POSTGRES
int64_t CountPlayers(const std::string& database) {
  pqxx::connection c(database);
  return pqxx::nontransaction(c).exec("SELECT COUNT(*) FROM players")[0][0].as<int64_t>();
}

// Row by row the rank-count trigger would take minutes; the counts are rebuilt once at the end.
void Fill(const std::string& database, int64_t from, int64_t to) {
  pqxx::connection c(database);
  pqxx::work t(c);
  // Switching the trigger off, the insert and the rebuilt counts share one transaction, so an
  // exception before the commit rolls all of it back and leaves the trigger on.
  t.exec("ALTER TABLE players DISABLE TRIGGER rank_counts_keep");
  // Values are worked out from i, so no random state is needed: i = 3 gives score 23757, best
  // round 87, 4 survival games and 93 wins out of 1589. The bigint casts matter, since i *
  // 15485863 passes the 32-bit range from i = 139.
  t.exec_params(
      "INSERT INTO players(user_id, name, country, top_character, top_weapon, score, max_round, total_survival, "
      "online_total, online_win) SELECT (100000000 + i)::text, 'Player ' || i, 'VN', 'char_default', i % 45, "
      "(i * 7919) % 100000, r, CASE WHEN r > 0 THEN 1 + i % 100 ELSE 0 END, n, CASE WHEN n > 0 THEN (i * 31) % (n + 1) "
      "ELSE 0 END FROM (SELECT i, (i * 104729) % 300 AS r, (i * 15485863) % 2000 AS n "
      "FROM generate_series($1::bigint, $2::bigint - 1) AS i) AS g",
      from, to);
  t.exec("ALTER TABLE players ENABLE TRIGGER rank_counts_keep");
  // The old counts cover only the rows from before this fill, so both boards are counted afresh
  // over the whole table: 0 by best survival round, 1 by online wins. Players with no games on a
  // board are left out of it.
  t.exec("DELETE FROM rank_counts");
  t.exec(
      "INSERT INTO rank_counts SELECT 0, max_round, COUNT(*) FROM players WHERE total_survival > 0 GROUP BY max_round");
  t.exec(
      "INSERT INTO rank_counts SELECT 1, online_win, COUNT(*) FROM players WHERE online_total > 0 GROUP BY online_win");
  t.exec("DELETE FROM rank_buckets");
  // Each bucket sums 64 neighbouring values, so 0 to 63 fall in bucket 0 and 130 in bucket 2. It
  // reads rank_counts, which therefore has to be rebuilt first.
  t.exec("INSERT INTO rank_buckets SELECT board, value >> 6, SUM(players) FROM rank_counts GROUP BY board, value >> 6");
  t.commit();
  // VACUUM refuses to run inside a transaction block, so it waits for the commit. The FULL form
  // rewrites the two count tables without the dead rows the deletes left.
  pqxx::nontransaction after(c);
  after.exec("VACUUM ANALYZE players");
  after.exec("VACUUM FULL ANALYZE rank_counts");
  after.exec("VACUUM FULL ANALYZE rank_buckets");
}
#endif

// Draws one of the ids Fill makes; players is the divisor and must be above zero.
std::string RankingBody(std::mt19937_64& random, int64_t players) {
  return "action=get_online_new&count=50&userID=" + std::to_string(100000000 + random() % players);
}

// `values` sorted.
double Percentile(const std::vector<double>& values, double p) {
  // With 150 values, p = 0.99 gives 148.5 and so index 148. The min keeps p = 1 on the last value.
  // The list must not be empty, or size() - 1 wraps round.
  return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  int64_t players = 1000000, requests = 20000, clients = 4, seconds = 5, servers = 1;
  fs::path dir = "leaderboard-bench";
  std::string database;
  int64_t postPercent = 50;
  std::vector<int> ports;
  // Options are read in pairs, so a last argument without a partner is not looked at.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i], value = argv[i + 1];
    if (arg == "--players")
      players = std::stoll(value);
    else if (arg == "--requests")
      requests = std::stoll(value);
    else if (arg == "--clients")
      clients = std::stoll(value);
    else if (arg == "--seconds")
      seconds = std::stoll(value);
    else if (arg == "--servers")
      servers = std::max<int64_t>(1, std::stoll(value));
    else if (arg == "--dir")
      dir = value;
    else if (arg == "--database")
      database = value;
    else if (arg == "--posts")
      postPercent = std::clamp<int64_t>(std::stoll(value), 0, 100);
    else if (arg == "--ports")
      for (size_t at = 0; at < value.size();) {
        // For "8081,8082" the first comma is at 4 and the next port starts at 5. No further comma
        // is found, so min gives the length 9, and at = 10 ends the loop.
        size_t comma = std::min(value.find(',', at), value.size());
        ports.push_back(std::stoi(value.substr(at, comma - at)));
        at = comma + 1;
      }
    else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  // Each call opens a separate store, which is how several servers come to share one database.
  auto makeStore = [&]() -> std::unique_ptr<srv::LeaderboardStore> {
#ifdef SKIRMORA_SERVER_POSTGRES
    if (!database.empty()) return std::make_unique<srv::PostgresStore>(database);
#endif
    return std::make_unique<srv::SqliteStore>(dir / "leaderboard.db");
  };
  auto count = [&] {
#ifdef SKIRMORA_SERVER_POSTGRES
    if (!database.empty()) return CountPlayers(database);
#endif
    return CountPlayers(dir / "leaderboard.db");
  };
  fs::create_directories(dir);
  makeStore();  // creates the schema
  setvbuf(stdout, nullptr, _IOLBF, 0);
  // Needs the schema made above: the Postgres count throws when the table is missing.
  int64_t stored = count();
  if (stored < players) {
    auto start = Clock::now();
#ifdef SKIRMORA_SERVER_POSTGRES
    if (!database.empty()) Fill(database, stored, players);
#endif
    if (database.empty()) Fill(dir / "leaderboard.db", stored, players);
    std::printf("filled %lld players in %.1f s\n", static_cast<long long>(players - stored),
                std::chrono::duration<double>(Clock::now() - start).count());
  }
  // Counted again because the database may already hold more players than asked for; the ids drawn
  // below then span them all.
  players = count();

  std::string error;
  auto countries = *srv::CountryTable::Parse("127.0.0.0/8 VN\n", error);
  srv::ServerLimits limits;
  limits.requestsPerSecond = limits.burst = 1e9;  // one address sends everything here
  // Service refers to store and server to service. Members are destroyed in reverse order, so each
  // goes before the one it uses.
  struct Instance {
    std::unique_ptr<srv::LeaderboardStore> store;
    std::unique_ptr<srv::LeaderboardService> service;
    std::unique_ptr<srv::LeaderboardServer> server;
    std::thread thread;
    int port = 0;
  };
  // Sized once and never grown, because each server thread keeps a reference to its element. With
  // --ports it is empty, and the loops over it do nothing.
  std::vector<Instance> instances(ports.empty() ? servers : 0);
  for (Instance& i : instances) {
    i.store = makeStore();
    i.service = std::make_unique<srv::LeaderboardService>(*i.store, countries);
    i.server = std::make_unique<srv::LeaderboardServer>(*i.service, limits);
    // Port 0 lets the system choose a free port, so several servers can start side by side.
    i.port = i.server->Bind("127.0.0.1", 0);
    // Listen holds its thread until Stop, hence a thread per server. The wait below keeps clients
    // from connecting before the server is up.
    i.thread = std::thread([&i] { i.server->Listen(); });
    while (!i.server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (Instance& i : instances) ports.push_back(i.port);
  int port = ports[0];

  // One client, one request at a time: the latency a player sees.
  {
    httplib::Client client("127.0.0.1", port);
    // Reusing the connection keeps the TCP handshake out of most timings, and no-delay stops small
    // packets being held back for an acknowledgement.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::mt19937_64 random(1);
    std::vector<double> ms;
    ms.reserve(requests);
    for (int64_t i = 0; i < requests; ++i) {
      // Built before the clock starts, so only the round trip is timed.
      std::string body = RankingBody(random, players);
      auto start = Clock::now();
      auto reply = client.Post(srv::LeaderboardServer::kServicePath, body, "application/x-www-form-urlencoded");
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!reply || reply->status != 200) {
        std::fprintf(stderr, "ranking request failed\n");
        return 1;
      }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("get_online_new, %lld players, %lld requests: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                static_cast<long long>(players), static_cast<long long>(requests), Percentile(ms, 0.5),
                Percentile(ms, 0.99), ms.back());
  }

  // Several clients, posts and ranking reads mixed, for a fixed time.
  {
    std::atomic<int64_t> done{0}, failed{0};
    std::mutex timesMutex;
    std::vector<double> postMs, readMs;
    // One deadline for all clients, checked before each request; a request already under way is
    // finished and counted.
    auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    for (int64_t c = 0; c < clients; ++c)
      threads.emplace_back([&, c] {
        // Clients take the ports in turn: with 4 clients and 2 ports, 0 and 2 use the first, 1 and
        // 3 the second.
        httplib::Client client("127.0.0.1", ports[c % ports.size()]);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        // A seed per client, so they do not all send the same sequence.
        std::mt19937_64 random(100 + c);
        // Kept per thread, so no lock is taken while the load runs; they are merged once at the
        // end.
        std::vector<double> posts, reads;
        for (int64_t n = 0; Clock::now() < end; ++n) {
          // The draw is 0 to 99, so 0 percent never posts and 100 always does.
          bool isPost = static_cast<int64_t>(random() % 100) < postPercent;
          // Filled totals stop at 1999, so a posted total starting at 2000 is above them. Both
          // figures rise with n, which counts this client's reads too, and wins stay 2000 below
          // the total.
          std::string body = !isPost
                                 ? RankingBody(random, players)
                                 : "action=post_online_mode&userID=" + std::to_string(100000000 + random() % players) +
                                       "&total=" + std::to_string(2000 + n) + "&totalwin=" + std::to_string(n) +
                                       "&top_weapon=3&top_character=char_default";
          auto start = Clock::now();
          auto reply = client.Post(srv::LeaderboardServer::kServicePath, body, "application/x-www-form-urlencoded");
          (isPost ? posts : reads).push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          (reply && reply->status == 200 ? done : failed)++;
        }
        std::lock_guard lock(timesMutex);
        postMs.insert(postMs.end(), posts.begin(), posts.end());
        readMs.insert(readMs.end(), reads.begin(), reads.end());
      });
    // After the joins no thread writes the merged lists, so they are read without the lock.
    for (auto& t : threads) t.join();
    // The rate counts only replies with status 200, while the percentiles below include the times
    // of failed requests.
    std::printf("mixed load, %lld servers, %lld clients, %lld%% posts, %lld s: %.0f requests a second, %lld failed\n",
                static_cast<long long>(ports.size()), static_cast<long long>(clients),
                static_cast<long long>(postPercent), static_cast<long long>(seconds),
                static_cast<double>(done) / static_cast<double>(seconds), static_cast<long long>(failed.load()));
    for (auto [name, ms] : {std::pair{"posts", &postMs}, std::pair{"ranking reads", &readMs}}) {
      // A share of 0 or 100 percent leaves one list empty, which Percentile cannot take.
      if (ms->empty()) continue;
      std::sort(ms->begin(), ms->end());
      std::printf("  %s: p50 %.2f ms, p99 %.2f ms\n", name, Percentile(*ms, 0.5), Percentile(*ms, 0.99));
    }
  }
  for (Instance& i : instances) {
    // Stop lets Listen return so that the join can finish; destroying a thread still joinable
    // would end the process.
    i.server->Stop();
    i.thread.join();
  }
  return 0;
}
