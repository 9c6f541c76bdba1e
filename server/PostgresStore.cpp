#include "PostgresStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

namespace srv {
namespace {

using Json = nlohmann::ordered_json;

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
    // A batch of posts as one call: one round trip and one commit instead of one statement per post
    // inside a transaction. Posts are applied in the order given, each as the single-post upsert was.
    // Their rank counts change at the end, summed and in key order: batches written at the same
    // time (by one server or several) then lock count rows in one order and cannot deadlock, and a
    // count several posts of a batch move is written once.
    R"sql(
CREATE OR REPLACE FUNCTION rank_counts_keep() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF current_setting('skirmora.batch', true) = 'on' THEN
    IF TG_OP = 'UPDATE' AND OLD.total_survival > 0 THEN
      INSERT INTO pending_ranks VALUES(0, OLD.max_round, -1);
    END IF;
    IF NEW.total_survival > 0 THEN
      INSERT INTO pending_ranks VALUES(0, NEW.max_round, 1);
    END IF;
    IF TG_OP = 'UPDATE' AND OLD.online_total > 0 THEN
      INSERT INTO pending_ranks VALUES(1, OLD.online_win, -1);
    END IF;
    IF NEW.online_total > 0 THEN
      INSERT INTO pending_ranks VALUES(1, NEW.online_win, 1);
    END IF;
    RETURN NULL;
  END IF;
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
CREATE FUNCTION post_batch(posts jsonb) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  p jsonb;
BEGIN
  CREATE TEMP TABLE IF NOT EXISTS pending_ranks(board INTEGER, value BIGINT, delta BIGINT) ON COMMIT DELETE ROWS;
  PERFORM set_config('skirmora.batch', 'on', true);
  FOR p IN SELECT e FROM jsonb_array_elements(posts) WITH ORDINALITY AS a(e, n) ORDER BY n LOOP
    IF (p->>'k')::int = 0 THEN
      INSERT INTO players(user_id, name, country, score) VALUES(p->>'u', p->>'n', p->>'c', (p->>'a')::bigint)
        ON CONFLICT(user_id) DO UPDATE SET
          name = CASE WHEN excluded.name <> '' THEN excluded.name ELSE players.name END,
          country = CASE WHEN excluded.country <> '' THEN excluded.country ELSE players.country END,
          score = GREATEST(players.score, excluded.score);
    ELSIF (p->>'k')::int = 1 THEN
      INSERT INTO players(user_id, country, top_character, top_weapon, online_total, online_win)
        VALUES(p->>'u', p->>'c', p->>'t', (p->>'w')::bigint, (p->>'a')::bigint, (p->>'b')::bigint)
        ON CONFLICT(user_id) DO UPDATE SET
          country = CASE WHEN excluded.country <> '' THEN excluded.country ELSE players.country END,
          top_character = excluded.top_character, top_weapon = excluded.top_weapon,
          online_total = GREATEST(players.online_total, excluded.online_total),
          online_win = GREATEST(players.online_win, excluded.online_win);
    ELSE
      INSERT INTO players(user_id, country, top_character, top_weapon, max_round, total_survival)
        VALUES(p->>'u', p->>'c', p->>'t', (p->>'w')::bigint, (p->>'a')::bigint, (p->>'b')::bigint)
        ON CONFLICT(user_id) DO UPDATE SET
          country = CASE WHEN excluded.country <> '' THEN excluded.country ELSE players.country END,
          top_character = excluded.top_character, top_weapon = excluded.top_weapon,
          max_round = GREATEST(players.max_round, excluded.max_round),
          total_survival = GREATEST(players.total_survival, excluded.total_survival);
    END IF;
  END LOOP;
  PERFORM set_config('skirmora.batch', 'off', true);
  INSERT INTO rank_counts AS r
    SELECT board, value, SUM(delta) FROM pending_ranks GROUP BY board, value HAVING SUM(delta) <> 0
    ORDER BY board, value
    ON CONFLICT(board, value) DO UPDATE SET players = r.players + excluded.players;
  INSERT INTO rank_buckets AS r
    SELECT board, value >> 6, SUM(delta) FROM pending_ranks GROUP BY board, value >> 6 HAVING SUM(delta) <> 0
    ORDER BY board, value >> 6
    ON CONFLICT(board, bucket) DO UPDATE SET players = r.players + excluded.players;
  DELETE FROM pending_ranks;
END $$;
)sql",
};

constexpr const char* kPostgresColumns =
    "user_id, name, country, top_character, top_weapon, score, max_round, total_survival, online_total, online_win";

// Any number that fits the migration lock; every server process uses the same one.
constexpr int64_t kMigrationLock = 0x536b69726d6f7261;

// The own rank on a board, from the buckets above the own value and the values above it in its bucket.
std::string Position(int board, const char* column) {
  std::string b = std::to_string(board), v = std::string("p.") + column;
  return "(SELECT COALESCE(SUM(players), 0) FROM rank_buckets WHERE board = " + b + " AND bucket > " + v +
         " >> 6) + (SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE board = " + b + " AND value > " + v +
         " AND value < (((" + v + " >> 6) + 1) << 6)) + 1";
}

// Both lists and the own row with its two ranks in one statement: a ranking read is one round trip.
// Column 0 names the part (0 survival, 1 online, 2 the own row), 1 and 2 order the rows.
std::string RankingQuery() {
  std::string columns = kPostgresColumns;
  return "SELECT * FROM ("
         "(SELECT 0 AS part, max_round AS key, id, " +
         columns +
         ", 0::bigint, 0::bigint FROM players "
         "WHERE total_survival > 0 ORDER BY max_round DESC, id LIMIT $1) "
         "UNION ALL (SELECT 1, online_win, id, " +
         columns +
         ", 0, 0 FROM players "
         "WHERE online_total > 0 ORDER BY online_win DESC, id LIMIT $1) "
         "UNION ALL (SELECT 2, 0, id, " +
         columns + ", " + Position(0, "max_round") + ", " + Position(1, "online_win") +
         " FROM players p WHERE $2 <> '' AND user_id = $2)"
         ") AS rows ORDER BY part, key DESC, id";
}

// Statements every connection prepares once, after the schema is in place.
const std::pair<const char*, std::string> kStatements[] = {
    {"ranking", RankingQuery()},
    {"own", "SELECT 2, 0, id, " + std::string(kPostgresColumns) + ", " + Position(0, "max_round") + ", " +
                Position(1, "online_win") + " FROM players p WHERE user_id = $1"},
    {"post_batch", "SELECT post_batch($1::jsonb)"},
    {"max_id", "SELECT COALESCE(MAX(id), 0) FROM players"},
    {"named_from",
     std::string("SELECT ") + kPostgresColumns + " FROM players WHERE name <> '' AND id >= $1 ORDER BY id LIMIT 1"},
};

// `r` from column `at` on holds kPostgresColumns.
PlayerRecord Player(const pqxx::row& r, int at = 0) {
  PlayerRecord p;
  p.userID = r[at].c_str();
  p.userName = r[at + 1].c_str();
  p.countryCode = r[at + 2].c_str();
  p.topCharacter = r[at + 3].c_str();
  p.topWeapon = r[at + 4].as<int64_t>();
  p.score = r[at + 5].as<int64_t>();
  p.maxRound = r[at + 6].as<int64_t>();
  p.totalSurvival = r[at + 7].as<int64_t>();
  p.onlineTotal = r[at + 8].as<int64_t>();
  p.onlineWin = r[at + 9].as<int64_t>();
  return p;
}

// A post as the batch function reads it: k kind, u user, n name, c country, t top character,
// w top weapon, a and b the kind's two counters.
Json PostJson(const StorePost& any) {
  if (auto* post = std::get_if<ScorePost>(&any))
    return {{"k", 0}, {"u", post->userID}, {"n", post->name}, {"c", post->countryCode}, {"a", post->score}};
  if (auto* post = std::get_if<OnlinePost>(&any))
    return {{"k", 1},
            {"u", post->userID},
            {"c", post->countryCode},
            {"t", post->topCharacter},
            {"w", post->topWeapon},
            {"a", post->total},
            {"b", post->totalWin}};
  const auto& post = std::get<SurvivalPost>(any);
  return {{"k", 2},
          {"u", post.userID},
          {"c", post.countryCode},
          {"t", post.topCharacter},
          {"w", post.topWeapon},
          {"a", post.maxRound},
          {"b", post.totalSurvival}};
}

}  // namespace

struct PostgresStore::Connection {
  // Empty after it was lost, until the next use opens a new one.
  std::unique_ptr<pqxx::connection> db;
};

namespace {

void Prepare(pqxx::connection_base& c) {
  for (const auto& [name, sql] : kStatements) {
    c.prepare(name, sql);
    c.prepare_now(name);
  }
}

}  // namespace

PostgresStore::PostgresStore(const std::string& address, int connections) : address_(address) {
  try {
    for (auto [pool, size] : {std::pair{&writes_, kWriters}, {&reads_, std::max(1, connections)}})
      for (int i = 0; i < size; ++i) {
        pool->idle.push_back(std::make_unique<Connection>());
        pool->idle.back()->db = std::make_unique<pqxx::connection>(address_);
      }
  } catch (const std::exception& e) {
    // libpq's message names host and port, never the password.
    throw StoreError(std::string("PostgreSQL: cannot connect: ") + e.what());
  }
  Migrate();
  try {
    for (Pool* pool : {&writes_, &reads_})
      for (auto& c : pool->idle) Prepare(*c->db);
  } catch (const std::exception& e) {
    throw StoreError(std::string("PostgreSQL: ") + e.what());
  }
}

PostgresStore::~PostgresStore() = default;

int PostgresStore::SchemaVersion() {
  return static_cast<int>(std::size(kPostgresMigrations));
}

std::unique_ptr<PostgresStore::Connection> PostgresStore::Pool::Take() {
  std::unique_lock lock(mutex);
  returned.wait(lock, [&] { return !idle.empty(); });
  auto c = std::move(idle.back());
  idle.pop_back();
  return c;
}

void PostgresStore::Pool::Give(std::unique_ptr<Connection> c) {
  {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(c));
  }
  returned.notify_one();
}

void PostgresStore::RunIn(Pool& pool, const std::function<void(pqxx::connection_base&)>& work, bool prepared) {
  std::unique_ptr<Connection> c = pool.Take();
  // The slot goes back to the pool however this ends, its connection open or lost.
  struct Back {
    Pool& pool;
    std::unique_ptr<Connection>& c;
    ~Back() { pool.Give(std::move(c)); }
  } back{pool, c};
  RunOn(*c, work, prepared);
}

void PostgresStore::RunOn(Connection& c, const std::function<void(pqxx::connection_base&)>& work, bool prepared) {
  for (int attempt = 1;; ++attempt) {
    try {
      if (!c.db || !c.db->is_open()) {
        c.db.reset();
        c.db = std::make_unique<pqxx::connection>(address_);
        if (prepared) Prepare(*c.db);
      }
      work(*c.db);
      return;
    } catch (const pqxx::transaction_rollback& e) {
      if (attempt == 3) throw StoreError(std::string("PostgreSQL: ") + e.what());
    } catch (const pqxx::broken_connection& e) {
      c.db.reset();
      if (attempt == 3) throw StoreError(std::string("PostgreSQL: connection lost: ") + e.what());
    } catch (const StoreError&) {
      throw;
    } catch (const std::exception& e) {
      throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
  }
}

void PostgresStore::Migrate() {
  RunIn(
      writes_,
      [](pqxx::connection_base& c) {
        pqxx::work t(c);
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
        t.commit();
      },
      false);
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

void PostgresStore::Write(const std::vector<const StorePost*>& posts) {
  Json array = Json::array();
  for (const StorePost* post : posts) array.push_back(PostJson(*post));
  // The text goes in as a parameter; names are checked UTF-8, anything else is replaced, not sent raw.
  std::string text = array.dump(-1, ' ', false, Json::error_handler_t::replace);
  // One statement outside a transaction block commits on its own, flushed before it returns.
  RunIn(writes_, [&](pqxx::connection_base& c) { pqxx::nontransaction(c).exec_prepared("post_batch", text); });
}

void PostgresStore::WriteBatch(const std::vector<GroupCommit::Entry*>& arrived) {
  // Rows locked in one order by every server process cannot deadlock; a player's own posts keep
  // their order.
  std::vector<GroupCommit::Entry*> batch = arrived;
  auto userOf = [](const GroupCommit::Entry* e) {
    return std::visit([](const auto& post) -> const std::string& { return post.userID; }, *e->post);
  };
  std::stable_sort(batch.begin(), batch.end(), [&](auto* a, auto* b) { return userOf(a) < userOf(b); });
  std::vector<const StorePost*> posts;
  for (const GroupCommit::Entry* e : batch) posts.push_back(e->post);
  try {
    Write(posts);
    ForgetListsAfter(posts);
    return;
  } catch (const StoreError&) {
    if (batch.size() == 1) throw;
  }
  for (GroupCommit::Entry* e : batch) {
    try {
      Write({e->post});
      ForgetListsAfter({e->post});
    } catch (const StoreError&) {
      e->error = std::current_exception();
    }
  }
}

void PostgresStore::ForgetListsAfter(const std::vector<const StorePost*>& posts) {
  std::lock_guard lock(lists_.mutex);
  if (!lists_.filled) return;
  auto listed = [&](const std::string& id) {
    for (const auto* list : {&lists_.survival, &lists_.online})
      for (const PlayerRecord& p : *list)
        if (p.userID == id) return true;
    return false;
  };
  // A post changes a list when its player is in it (a row shows most fields) or when its counter
  // reaches the list's last row or a list shorter than asked for.
  auto reaches = [&](const std::vector<PlayerRecord>& list, int64_t PlayerRecord::*key, int64_t value) {
    return static_cast<int>(list.size()) < lists_.count || value >= list.back().*key;
  };
  for (const StorePost* any : posts) {
    bool changes = std::visit([&](const auto& post) { return listed(post.userID); }, *any);
    if (auto* post = std::get_if<OnlinePost>(any))
      changes = changes || reaches(lists_.online, &PlayerRecord::onlineWin, post->totalWin);
    if (auto* post = std::get_if<SurvivalPost>(any))
      changes = changes || reaches(lists_.survival, &PlayerRecord::maxRound, post->maxRound);
    if (changes) {
      lists_.filled = false;
      ++lists_.generation;
      return;
    }
  }
}

Ranking PostgresStore::GetRanking(int count, const std::optional<std::string>& userID) {
  Ranking ranking;
  uint64_t generation = 0;
  {
    std::lock_guard lock(lists_.mutex);
    generation = lists_.generation;
    if (lists_.filled && count <= lists_.count && Clock::now() - lists_.at < kListsKept) {
      auto prefix = [&](const std::vector<PlayerRecord>& list) {
        return std::vector<PlayerRecord>(list.begin(), list.begin() + std::min<size_t>(count, list.size()));
      };
      ranking.survival = prefix(lists_.survival);
      ranking.online = prefix(lists_.online);
    }
  }
  bool cached = !ranking.survival.empty() || !ranking.online.empty();
  if (cached && !userID) return ranking;
  RunIn(reads_, [&](pqxx::connection_base& c) {
    // A single statement reads one snapshot: no transaction block needed.
    pqxx::nontransaction t(c);
    pqxx::result rows =
        cached ? t.exec_prepared("own", *userID) : t.exec_prepared("ranking", count, userID.value_or(""));
    if (!cached) ranking = {};
    for (const auto& r : rows) {
      int part = r[0].as<int>();
      PlayerRecord p = Player(r, 3);
      if (part == 2) {
        if (p.totalSurvival > 0) p.positionSurvival = r[13].as<int64_t>();
        if (p.onlineTotal > 0) p.positionOnline = r[14].as<int64_t>();
        ranking.user = std::move(p);
        continue;
      }
      auto& list = part == 0 ? ranking.survival : ranking.online;
      int64_t key = r[1].as<int64_t>();
      // Equal values share a rank.
      p.position = !list.empty() && (part == 0 ? list.back().maxRound : list.back().onlineWin) == key
                       ? list.back().position
                       : static_cast<int64_t>(list.size()) + 1;
      list.push_back(std::move(p));
    }
  });
  if (!cached) {
    std::lock_guard lock(lists_.mutex);
    // Not when a post of this server changed the lists while they were read.
    if (generation == lists_.generation && (!lists_.filled || count >= lists_.count)) {
      lists_.survival = ranking.survival;
      lists_.online = ranking.online;
      lists_.count = count;
      lists_.at = Clock::now();
      lists_.filled = true;
    }
  }
  return ranking;
}

std::optional<PlayerRecord> PostgresStore::RandomPlayer(uint64_t draw) {
  std::optional<PlayerRecord> player;
  RunIn(reads_, [&](pqxx::connection_base& c) {
    pqxx::nontransaction t(c);
    player.reset();
    int64_t maxId = t.exec_prepared("max_id")[0][0].as<int64_t>();
    if (maxId == 0) return;
    int64_t from = static_cast<int64_t>(draw % static_cast<uint64_t>(maxId)) + 1;
    for (int64_t start : {from, int64_t{0}}) {
      auto r = t.exec_prepared("named_from", start);
      if (!r.empty()) {
        player = Player(r[0]);
        return;
      }
    }
  });
  return player;
}

}  // namespace srv
