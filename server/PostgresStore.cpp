#include "PostgresStore.h"

#include <algorithm>
#include <pqxx/pqxx>

namespace srv {
namespace {

// Each entry moves the schema one version up; entries are never edited once released. The tables
// match the SQLite store's; rank_counts is kept by a trigger that only touches the counts a post
// changes, so concurrent posts rarely wait on the same count row, and its pages keep room for
// updates in place, since every post rewrites a count.
const char* const kPostgresMigrations[] = {
    R"sql(
CREATE TABLE players(
  id BIGSERIAL PRIMARY KEY,
  user_id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  top_character TEXT NOT NULL DEFAULT '',
  top_weapon BIGINT NOT NULL DEFAULT 0,
  score BIGINT NOT NULL DEFAULT 0,
  max_round BIGINT NOT NULL DEFAULT 0,
  total_survival BIGINT NOT NULL DEFAULT 0,
  online_total BIGINT NOT NULL DEFAULT 0,
  online_win BIGINT NOT NULL DEFAULT 0);
CREATE INDEX survival_rank ON players(max_round DESC, id) WHERE total_survival > 0;
CREATE INDEX online_rank ON players(online_win DESC, id) WHERE online_total > 0;
CREATE INDEX named_players ON players(id) WHERE name <> '';
CREATE TABLE rank_counts(
  board INTEGER NOT NULL,
  value BIGINT NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY(board, value)) WITH (fillfactor = 50);
CREATE FUNCTION rank_counts_keep() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND (OLD.max_round, OLD.total_survival > 0) IS NOT DISTINCT FROM
                          (NEW.max_round, NEW.total_survival > 0) THEN
    NULL;
  ELSE
    IF TG_OP = 'UPDATE' AND OLD.total_survival > 0 THEN
      UPDATE rank_counts SET players = players - 1 WHERE board = 0 AND value = OLD.max_round;
    END IF;
    IF NEW.total_survival > 0 THEN
      INSERT INTO rank_counts VALUES(0, NEW.max_round, 1)
        ON CONFLICT(board, value) DO UPDATE SET players = rank_counts.players + 1;
    END IF;
  END IF;
  IF TG_OP = 'UPDATE' AND (OLD.online_win, OLD.online_total > 0) IS NOT DISTINCT FROM
                          (NEW.online_win, NEW.online_total > 0) THEN
    NULL;
  ELSE
    IF TG_OP = 'UPDATE' AND OLD.online_total > 0 THEN
      UPDATE rank_counts SET players = players - 1 WHERE board = 1 AND value = OLD.online_win;
    END IF;
    IF NEW.online_total > 0 THEN
      INSERT INTO rank_counts VALUES(1, NEW.online_win, 1)
        ON CONFLICT(board, value) DO UPDATE SET players = rank_counts.players + 1;
    END IF;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER rank_counts_keep AFTER INSERT OR UPDATE ON players
  FOR EACH ROW EXECUTE FUNCTION rank_counts_keep();
)sql",
    // A board has as many counts as distinct values (thousands of win counts), and an own position
    // summed them all. rank_buckets holds the players of 64 values at a time, so a position sums the
    // buckets above and the values above within its own bucket.
    R"sql(
CREATE TABLE rank_buckets(
  board INTEGER NOT NULL,
  bucket BIGINT NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY(board, bucket)) WITH (fillfactor = 50);
INSERT INTO rank_buckets SELECT board, value >> 6, SUM(players) FROM rank_counts GROUP BY board, value >> 6;
CREATE OR REPLACE FUNCTION rank_counts_keep() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND (OLD.max_round, OLD.total_survival > 0) IS NOT DISTINCT FROM
                          (NEW.max_round, NEW.total_survival > 0) THEN
    NULL;
  ELSE
    IF TG_OP = 'UPDATE' AND OLD.total_survival > 0 THEN
      UPDATE rank_counts SET players = players - 1 WHERE board = 0 AND value = OLD.max_round;
      UPDATE rank_buckets SET players = players - 1 WHERE board = 0 AND bucket = OLD.max_round >> 6;
    END IF;
    IF NEW.total_survival > 0 THEN
      INSERT INTO rank_counts VALUES(0, NEW.max_round, 1)
        ON CONFLICT(board, value) DO UPDATE SET players = rank_counts.players + 1;
      INSERT INTO rank_buckets VALUES(0, NEW.max_round >> 6, 1)
        ON CONFLICT(board, bucket) DO UPDATE SET players = rank_buckets.players + 1;
    END IF;
  END IF;
  IF TG_OP = 'UPDATE' AND (OLD.online_win, OLD.online_total > 0) IS NOT DISTINCT FROM
                          (NEW.online_win, NEW.online_total > 0) THEN
    NULL;
  ELSE
    IF TG_OP = 'UPDATE' AND OLD.online_total > 0 THEN
      UPDATE rank_counts SET players = players - 1 WHERE board = 1 AND value = OLD.online_win;
      UPDATE rank_buckets SET players = players - 1 WHERE board = 1 AND bucket = OLD.online_win >> 6;
    END IF;
    IF NEW.online_total > 0 THEN
      INSERT INTO rank_counts VALUES(1, NEW.online_win, 1)
        ON CONFLICT(board, value) DO UPDATE SET players = rank_counts.players + 1;
      INSERT INTO rank_buckets VALUES(1, NEW.online_win >> 6, 1)
        ON CONFLICT(board, bucket) DO UPDATE SET players = rank_buckets.players + 1;
    END IF;
  END IF;
  RETURN NULL;
END $$;
)sql",
};

constexpr const char* kPostgresColumns =
    "user_id, name, country, top_character, top_weapon, score, max_round, total_survival, online_total, online_win";

constexpr const char* kPostgresKeepCountry =
    "country = CASE WHEN excluded.country <> '' THEN excluded.country ELSE players.country END";

// Any number that fits the migration lock; every server process uses the same one.
constexpr int64_t kMigrationLock = 0x536b69726d6f7261;

PlayerRecord Player(const pqxx::row& r) {
  PlayerRecord p;
  p.userID = r[0].c_str();
  p.userName = r[1].c_str();
  p.countryCode = r[2].c_str();
  p.topCharacter = r[3].c_str();
  p.topWeapon = r[4].as<int64_t>();
  p.score = r[5].as<int64_t>();
  p.maxRound = r[6].as<int64_t>();
  p.totalSurvival = r[7].as<int64_t>();
  p.onlineTotal = r[8].as<int64_t>();
  p.onlineWin = r[9].as<int64_t>();
  return p;
}

std::vector<PlayerRecord> List(pqxx::transaction_base& t, const std::string& sql, int count,
                               int64_t PlayerRecord::*key) {
  std::vector<PlayerRecord> rows;
  for (const auto& r : t.exec_params(sql, count)) {
    PlayerRecord p = Player(r);
    p.position =
        !rows.empty() && rows.back().*key == p.*key ? rows.back().position : static_cast<int64_t>(rows.size()) + 1;
    rows.push_back(std::move(p));
  }
  return rows;
}

// The own rank on a board as a column of the own row's query: one round trip instead of three.
std::string PositionColumn(int board, const char* column) {
  std::string b = std::to_string(board), v = std::string("p.") + column;
  return "(SELECT COALESCE(SUM(players), 0) FROM rank_buckets WHERE board = " + b + " AND bucket > " + v +
         " >> 6) + (SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE board = " + b + " AND value > " + v +
         " AND value < (((" + v + " >> 6) + 1) << 6)) + 1";
}

}  // namespace

struct PostgresStore::Connection {
  std::mutex mutex;
  std::unique_ptr<pqxx::connection> db;
};

PostgresStore::PostgresStore(const std::string& address, int connections) : address_(address) {
  try {
    for (int i = 0; i < connections; ++i) {
      connections_.push_back(std::make_unique<Connection>());
      connections_.back()->db = std::make_unique<pqxx::connection>(address_);
    }
  } catch (const std::exception& e) {
    // libpq's message names host and port, never the password.
    throw StoreError(std::string("PostgreSQL: cannot connect: ") + e.what());
  }
  Migrate();
}

PostgresStore::~PostgresStore() = default;

int PostgresStore::SchemaVersion() {
  return static_cast<int>(std::size(kPostgresMigrations));
}

void PostgresStore::Run(const std::function<void(pqxx::transaction_base&)>& work) {
  Connection* c = nullptr;
  std::unique_lock<std::mutex> lock;
  for (auto& candidate : connections_) {
    lock = std::unique_lock(candidate->mutex, std::try_to_lock);
    if (lock) {
      c = candidate.get();
      break;
    }
  }
  if (!c) {
    c = connections_[next_++ % connections_.size()].get();
    lock = std::unique_lock(c->mutex);
  }
  for (int attempt = 1;; ++attempt) {
    try {
      if (!c->db || !c->db->is_open()) c->db = std::make_unique<pqxx::connection>(address_);
      pqxx::work t(*c->db);
      work(t);
      t.commit();
      return;
    } catch (const pqxx::transaction_rollback& e) {
      if (attempt == 3) throw StoreError(std::string("PostgreSQL: ") + e.what());
    } catch (const pqxx::broken_connection& e) {
      c->db.reset();
      if (attempt == 3) throw StoreError(std::string("PostgreSQL: connection lost: ") + e.what());
    } catch (const StoreError&) {
      throw;
    } catch (const std::exception& e) {
      throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
  }
}

void PostgresStore::Migrate() {
  Run([](pqxx::transaction_base& t) {
    // Servers starting together take turns; the second finds the work done.
    t.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
    t.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    auto r = t.exec("SELECT version FROM schema_version");
    int64_t version = r.empty() ? 0 : r[0][0].as<int64_t>();
    if (version > SchemaVersion())
      throw StoreError("PostgreSQL: the database has schema version " + std::to_string(version) +
                       ", newer than this server's " + std::to_string(SchemaVersion()));
    for (int64_t v = version; v < SchemaVersion(); ++v) t.exec(kPostgresMigrations[v]);
    t.exec("DELETE FROM schema_version");
    t.exec_params("INSERT INTO schema_version VALUES($1)", SchemaVersion() > version ? SchemaVersion() : version);
  });
}

void PostgresStore::PostScore(const ScorePost& post) {
  commits_.Submit(post);
}

void PostgresStore::PostOnline(const OnlinePost& post) {
  commits_.Submit(post);
}

void PostgresStore::PostSurvival(const SurvivalPost& post) {
  commits_.Submit(post);
}

void PostgresStore::WriteBatch(const std::vector<GroupCommit::Entry*>& arrived) {
  // Rows locked in one order by every server process cannot deadlock; a player's own posts keep
  // their order.
  std::vector<GroupCommit::Entry*> batch = arrived;
  auto userOf = [](const GroupCommit::Entry* e) {
    return std::visit([](const auto& post) -> const std::string& { return post.userID; }, *e->post);
  };
  std::stable_sort(batch.begin(), batch.end(), [&](auto* a, auto* b) { return userOf(a) < userOf(b); });
  try {
    Run([&](pqxx::transaction_base& t) {
      for (const GroupCommit::Entry* e : batch) Apply(t, *e->post);
    });
    return;
  } catch (const StoreError&) {
    if (batch.size() == 1) throw;
  }
  for (GroupCommit::Entry* e : batch) {
    try {
      Run([&](pqxx::transaction_base& t) { Apply(t, *e->post); });
    } catch (const StoreError&) {
      e->error = std::current_exception();
    }
  }
}

void PostgresStore::Apply(pqxx::transaction_base& t, const StorePost& any) {
  if (auto* post = std::get_if<ScorePost>(&any)) {
    t.exec_params(std::string("INSERT INTO players(user_id, name, country, score) VALUES($1, $2, $3, $4) "
                              "ON CONFLICT(user_id) DO UPDATE SET "
                              "name = CASE WHEN excluded.name <> '' THEN excluded.name ELSE players.name END, ") +
                      kPostgresKeepCountry + ", score = GREATEST(players.score, excluded.score)",
                  post->userID, post->name, post->countryCode, post->score);
  } else if (auto* post = std::get_if<OnlinePost>(&any)) {
    t.exec_params(std::string("INSERT INTO players(user_id, country, top_character, top_weapon, online_total, "
                              "online_win) VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT(user_id) DO UPDATE SET ") +
                      kPostgresKeepCountry +
                      ", top_character = excluded.top_character, top_weapon = excluded.top_weapon, "
                      "online_total = GREATEST(players.online_total, excluded.online_total), "
                      "online_win = GREATEST(players.online_win, excluded.online_win)",
                  post->userID, post->countryCode, post->topCharacter, post->topWeapon, post->total, post->totalWin);
  } else if (auto* post = std::get_if<SurvivalPost>(&any)) {
    t.exec_params(std::string("INSERT INTO players(user_id, country, top_character, top_weapon, max_round, "
                              "total_survival) VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT(user_id) DO UPDATE SET ") +
                      kPostgresKeepCountry +
                      ", top_character = excluded.top_character, top_weapon = excluded.top_weapon, "
                      "max_round = GREATEST(players.max_round, excluded.max_round), "
                      "total_survival = GREATEST(players.total_survival, excluded.total_survival)",
                  post->userID, post->countryCode, post->topCharacter, post->topWeapon, post->maxRound,
                  post->totalSurvival);
  }
}

Ranking PostgresStore::GetRanking(int count, const std::optional<std::string>& userID) {
  Ranking ranking;
  Run([&](pqxx::transaction_base& t) {
    ranking = {};
    ranking.survival = List(t,
                            std::string("SELECT ") + kPostgresColumns +
                                " FROM players WHERE total_survival > 0 ORDER BY max_round DESC, id LIMIT $1",
                            count, &PlayerRecord::maxRound);
    ranking.online = List(t,
                          std::string("SELECT ") + kPostgresColumns +
                              " FROM players WHERE online_total > 0 ORDER BY online_win DESC, id LIMIT $1",
                          count, &PlayerRecord::onlineWin);
    if (!userID) return;
    auto own = t.exec_params(std::string("SELECT ") + kPostgresColumns + ", " + PositionColumn(0, "max_round") + ", " +
                                 PositionColumn(1, "online_win") + " FROM players p WHERE user_id = $1",
                             *userID);
    if (own.empty()) return;
    PlayerRecord p = Player(own[0]);
    if (p.totalSurvival > 0) p.positionSurvival = own[0][10].as<int64_t>();
    if (p.onlineTotal > 0) p.positionOnline = own[0][11].as<int64_t>();
    ranking.user = std::move(p);
  });
  return ranking;
}

std::optional<PlayerRecord> PostgresStore::RandomPlayer(uint64_t draw) {
  std::optional<PlayerRecord> player;
  Run([&](pqxx::transaction_base& t) {
    player.reset();
    int64_t maxId = t.exec("SELECT COALESCE(MAX(id), 0) FROM players")[0][0].as<int64_t>();
    if (maxId == 0) return;
    int64_t from = static_cast<int64_t>(draw % static_cast<uint64_t>(maxId)) + 1;
    for (int64_t start : {from, int64_t{0}}) {
      auto r = t.exec_params(
          std::string("SELECT ") + kPostgresColumns + " FROM players WHERE name <> '' AND id >= $1 ORDER BY id LIMIT 1",
          start);
      if (!r.empty()) {
        player = Player(r[0]);
        return;
      }
    }
  });
  return player;
}

}  // namespace srv
