/*
 * Keeps one row per player in SQLite and answers rankings from it. Posts of every kind go through
 * commits_, which calls WriteBatch; that leases the writer connection and applies the batch in one
 * transaction. Triggers in the schema move the per-value and per-bucket counts within that same
 * transaction, so PositionOf can add up counts that agree with the players table. Reads lease a
 * connection together with its lock, and the lease must outlive the statements made on it. The
 * constructor migrates the schema before it opens the readers.
 */
#include "SqliteStore.h"

#include <string>

namespace srv {
namespace {

// Each entry moves the schema one version up; entries are never edited once released.
// rank_counts holds how many listed players have each best round (board 0) and each number of
// wins (board 1), kept by triggers, so an own position is a sum over distinct values above it
// instead of a walk over every better player.
const char* const kMigrations[] = {
    R"sql(
CREATE TABLE players(
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  top_character TEXT NOT NULL DEFAULT '',
  top_weapon INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  max_round INTEGER NOT NULL DEFAULT 0,
  total_survival INTEGER NOT NULL DEFAULT 0,
  online_total INTEGER NOT NULL DEFAULT 0,
  online_win INTEGER NOT NULL DEFAULT 0);
CREATE INDEX survival_rank ON players(max_round DESC, id) WHERE total_survival > 0;
CREATE INDEX online_rank ON players(online_win DESC, id) WHERE online_total > 0;
CREATE INDEX named_players ON players(id) WHERE name != '';
CREATE TABLE rank_counts(
  board INTEGER NOT NULL,
  value INTEGER NOT NULL,
  players INTEGER NOT NULL,
  PRIMARY KEY(board, value)) WITHOUT ROWID;
CREATE TRIGGER rank_counts_insert AFTER INSERT ON players BEGIN
  INSERT INTO rank_counts SELECT 0, NEW.max_round, 1 WHERE NEW.total_survival > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
  INSERT INTO rank_counts SELECT 1, NEW.online_win, 1 WHERE NEW.online_total > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER rank_counts_update AFTER UPDATE OF max_round, total_survival, online_win, online_total ON players
BEGIN
  UPDATE rank_counts SET players = players - 1 WHERE board = 0 AND value = OLD.max_round AND OLD.total_survival > 0;
  DELETE FROM rank_counts WHERE board = 0 AND value = OLD.max_round AND players = 0;
  INSERT INTO rank_counts SELECT 0, NEW.max_round, 1 WHERE NEW.total_survival > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
  UPDATE rank_counts SET players = players - 1 WHERE board = 1 AND value = OLD.online_win AND OLD.online_total > 0;
  DELETE FROM rank_counts WHERE board = 1 AND value = OLD.online_win AND players = 0;
  INSERT INTO rank_counts SELECT 1, NEW.online_win, 1 WHERE NEW.online_total > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
END;
)sql",
    // Every commit empties the other connections' page caches, so a ranking read fetches each page
    // it touches again. Lists read from indexes that hold the whole row touch a few pages instead of
    // one table page per row.
    R"sql(
DROP INDEX survival_rank;
DROP INDEX online_rank;
CREATE INDEX survival_rank_rows ON players(max_round DESC, id, user_id, name, country, top_character, top_weapon,
  score, total_survival, online_total, online_win) WHERE total_survival > 0;
CREATE INDEX online_rank_rows ON players(online_win DESC, id, user_id, name, country, top_character, top_weapon,
  score, max_round, total_survival, online_total) WHERE online_total > 0;
)sql",
    // A board has as many counts as distinct values (thousands of win counts), and an own position
    // summed them all. rank_buckets holds the players of 64 values at a time, so a position sums
    // the buckets above and the values above within its own bucket.
    R"sql(
CREATE TABLE rank_buckets(
  board INTEGER NOT NULL,
  bucket INTEGER NOT NULL,
  players INTEGER NOT NULL,
  PRIMARY KEY(board, bucket)) WITHOUT ROWID;
INSERT INTO rank_buckets SELECT board, value >> 6, SUM(players) FROM rank_counts GROUP BY board, value >> 6;
CREATE TRIGGER rank_buckets_insert AFTER INSERT ON players BEGIN
  INSERT INTO rank_buckets SELECT 0, NEW.max_round >> 6, 1 WHERE NEW.total_survival > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
  INSERT INTO rank_buckets SELECT 1, NEW.online_win >> 6, 1 WHERE NEW.online_total > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER rank_buckets_update AFTER UPDATE OF max_round, total_survival, online_win, online_total ON players
BEGIN
  UPDATE rank_buckets SET players = players - 1
    WHERE board = 0 AND bucket = OLD.max_round >> 6 AND OLD.total_survival > 0;
  INSERT INTO rank_buckets SELECT 0, NEW.max_round >> 6, 1 WHERE NEW.total_survival > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
  UPDATE rank_buckets SET players = players - 1
    WHERE board = 1 AND bucket = OLD.online_win >> 6 AND OLD.online_total > 0;
  INSERT INTO rank_buckets SELECT 1, NEW.online_win >> 6, 1 WHERE NEW.online_total > 0
    ON CONFLICT DO UPDATE SET players = players + 1;
END;
)sql",
};

// Player reads these by position, so this order and its column numbers must change together. Both
// list indexes hold all of these columns, which lets a list be read from its index alone; a column
// added here but not there would bring back a table lookup per row.
constexpr const char* kColumns =
    "user_id, name, country, top_character, top_weapon, score, max_round, total_survival, online_total, online_win";

// An empty country keeps the stored one: an address missing from the table says nothing new.
constexpr const char* kKeepCountry =
    "country = CASE WHEN excluded.country != '' THEN excluded.country ELSE country END";

}  // namespace

// A cached prepared statement of one connection, reset for the next use when this goes.
class SqliteStore::Statement {
 public:
  Statement(Connection& c, const std::string& sql) : db_(c.db) {
    // The reference points into the map, so preparing also stores the statement under its SQL
    // text. Values must therefore be bound, not written into the text, or the cache would grow
    // with each new value. Two live Statements with the same text on one connection would share
    // one handle and disturb each other.
    sqlite3_stmt*& cached = c.statements[sql];
    if (!cached && sqlite3_prepare_v2(c.db, sql.c_str(), -1, &cached, nullptr) != SQLITE_OK) {
      c.statements.erase(sql);
      throw StoreError(std::string("cannot prepare a query: ") + sqlite3_errmsg(c.db));
    }
    stmt_ = cached;
  }
  // A statement left standing on a row stays active and keeps its read open, so it is reset even
  // when the caller stopped early. A reset keeps the bound values, hence the second call.
  ~Statement() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  // A copy would reset the shared handle while the other object is still using it.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may be gone before Step.
    // Parameter indexes count from 1, while the columns in Int and Text count from 0.
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  // True while a row is ready.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("query failed: ") + sqlite3_errmsg(db_));
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // SQL NULL comes back as a null pointer and is read as an empty string. The length is asked
    // for after the text, so it counts the bytes of that same converted form.
    return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
  }
  // Reads a row selected with kColumns.
  PlayerRecord Player() const {
    // The position fields are not set here: List and GetRanking work them out.
    PlayerRecord p;
    p.userID = Text(0);
    p.userName = Text(1);
    p.countryCode = Text(2);
    p.topCharacter = Text(3);
    p.topWeapon = Int(4);
    p.score = Int(5);
    p.maxRound = Int(6);
    p.totalSurvival = Int(7);
    p.onlineTotal = Int(8);
    p.onlineWin = Int(9);
    return p;
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw StoreError(std::string("cannot bind a value: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Statements go first, because sqlite3_close refuses to close a connection that still has some.
// Closing a null handle does nothing, so a Connection that never opened can be destroyed too.
SqliteStore::Connection::~Connection() {
  for (auto& [sql, stmt] : statements) sqlite3_finalize(stmt);
  sqlite3_close(db);
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::Open(const std::filesystem::path& file) {
  auto c = std::make_unique<Connection>();
  // NOMUTEX turns off SQLite's own locking of the connection, so threads must be kept apart by the
  // mutex in Connection, which a Lease holds.
  int rc =
      sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // A failed open usually still yields a handle, which carries the message; the destructor of c
  // closes it as the exception leaves.
  if (rc != SQLITE_OK) throw StoreError("cannot open: " + std::string(c->db ? sqlite3_errmsg(c->db) : "out of memory"));
  // Another server process may hold the write lock for a moment.
  sqlite3_busy_timeout(c->db, 5000);
  return c;
}

SqliteStore::SqliteStore(const std::filesystem::path& file) {
  try {
    writer_ = Open(file);
    Exec(*writer_, "PRAGMA journal_mode = WAL");
    // In WAL mode NORMAL keeps every commit through a killed process; only a power cut may drop
    // the last few, which FULL would avoid at one disk flush per post.
    Exec(*writer_, "PRAGMA synchronous = NORMAL");
    Migrate();
    // Each open of ":memory:" makes a separate, empty database, so extra readers would never see
    // the writer's rows. With none, Reader hands out the writer.
    if (file != ":memory:")
      for (int i = 0; i < 4; ++i) readers_.push_back(Open(file));
  } catch (const StoreError& e) {
    throw StoreError(file.string() + ": " + e.what());
  }
}

// commits_ is the last member and so is destroyed first, while the connections its callback uses
// still exist.
SqliteStore::~SqliteStore() = default;

// The version is the number of migrations, so appending an entry raises it by one.
int SqliteStore::SchemaVersion() {
  return static_cast<int>(std::size(kMigrations));
}

// sqlite3_exec runs each statement in the text in turn, as the migration scripts need, and stops
// at the first failure. The error text belongs to SQLite, so it is copied before it is freed.
void SqliteStore::Exec(Connection& c, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(c.db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(c.db);
    sqlite3_free(error);
    throw StoreError(message);
  }
}

void SqliteStore::Migrate() {
  Connection& c = *writer_;
  // Takes the write lock before the version is read. Otherwise two processes starting together
  // could both see the old version and run the same steps; this way the second waits and finds
  // them done.
  Exec(c, "BEGIN IMMEDIATE");
  try {
    int64_t version = 0;
    {
      // The inner block ends this read before the scripts change the schema.
      Statement read(c, "PRAGMA user_version");
      read.Step();
      version = read.Int(0);
    }
    if (version > SchemaVersion())
      throw StoreError("the database has schema version " + std::to_string(version) + ", newer than this server's " +
                       std::to_string(SchemaVersion()));
    // A new file has user_version 0 and runs every entry. With three entries, a file at version 1
    // runs kMigrations[1] and kMigrations[2] and ends at 3.
    for (int64_t v = version; v < SchemaVersion(); ++v) {
      Exec(c, kMigrations[v]);
      Exec(c, ("PRAGMA user_version = " + std::to_string(v + 1)).c_str());
    }
    Exec(c, "COMMIT");
  } catch (...) {
    // Called directly instead of through Exec, so that a failing rollback cannot replace the error
    // being rethrown.
    sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// Blocks until the connection is free. The mutex is not recursive: a thread that already holds
// this lease must not ask again, not even through Reader, which returns this same lease when there
// are no readers.
SqliteStore::Lease SqliteStore::Writer() {
  return {writer_.get(), std::unique_lock(writer_->mutex)};
}

SqliteStore::Lease SqliteStore::Reader() {
  if (readers_.empty()) return Writer();
  for (auto& r : readers_) {
    std::unique_lock lock(r->mutex, std::try_to_lock);
    if (lock) return {r.get(), std::move(lock)};
  }
  // All readers are busy, so wait for one. Taking them in turn spreads the waiting threads, though
  // a thread stays with its pick even if another reader comes free sooner.
  Connection* r = readers_[nextReader_++ % readers_.size()].get();
  return {r, std::unique_lock(r->mutex)};
}

void SqliteStore::PostScore(const ScorePost& post) {
  commits_.Submit(post);
}

void SqliteStore::PostOnline(const OnlinePost& post) {
  commits_.Submit(post);
}

void SqliteStore::PostSurvival(const SurvivalPost& post) {
  commits_.Submit(post);
}

void SqliteStore::WriteBatch(const std::vector<GroupCommit::Entry*>& batch) {
  auto [c, lock] = Writer();
  try {
    // Asking for the write lock here puts any wait for another process before the first post, not
    // in the middle of the batch.
    Exec(*c, "BEGIN IMMEDIATE");
    for (const GroupCommit::Entry* e : batch) Apply(*c, *e->post);
    Exec(*c, "COMMIT");
    return;
  } catch (const StoreError&) {
    sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Trying a single post again would only repeat the work, so its error leaves through the call.
    // In a larger batch, errors go into the entries and the call returns normally.
    if (batch.size() == 1) throw;
  }
  // The rollback left nothing of the batch behind, so each post starts afresh. If the second of
  // three fails, the first and third are still committed and only the second entry gets an error.
  // The writer's lease is held throughout.
  for (GroupCommit::Entry* e : batch) {
    try {
      Exec(*c, "BEGIN IMMEDIATE");
      Apply(*c, *e->post);
      Exec(*c, "COMMIT");
    } catch (const StoreError&) {
      sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
      e->error = std::current_exception();
    }
  }
}

// Each kind of post creates the player's row or merges into it. Scores, rounds and totals merge
// with MAX, so a repeated or late post cannot lower them: with 7 wins stored, a post of 5 leaves
// 7. The character and weapon are simply those of the post applied last.
void SqliteStore::Apply(Connection& c, const StorePost& any) {
  if (auto* post = std::get_if<ScorePost>(&any)) {
    // An empty name keeps the stored one. This update names no ranked column, so the update
    // triggers on the counts do not run, and a player with only scores stays off both boards
    // because the totals default to 0.
    Statement(c, std::string("INSERT INTO players(user_id, name, country, score) VALUES(?1, ?2, ?3, ?4) "
                             "ON CONFLICT(user_id) DO UPDATE SET "
                             "name = CASE WHEN excluded.name != '' THEN excluded.name ELSE name END, ") +
                     kKeepCountry + ", score = MAX(score, excluded.score)")
        .Bind(1, post->userID)
        .Bind(2, post->name)
        .Bind(3, post->countryCode)
        .Bind(4, post->score)
        .Step();
  } else if (auto* post = std::get_if<OnlinePost>(&any)) {
    Statement(c, std::string("INSERT INTO players(user_id, country, top_character, top_weapon, online_total, "
                             "online_win) VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(user_id) DO UPDATE SET ") +
                     kKeepCountry +
                     ", top_character = excluded.top_character, top_weapon = excluded.top_weapon, "
                     "online_total = MAX(online_total, excluded.online_total), "
                     "online_win = MAX(online_win, excluded.online_win)")
        .Bind(1, post->userID)
        .Bind(2, post->countryCode)
        .Bind(3, post->topCharacter)
        .Bind(4, post->topWeapon)
        .Bind(5, post->total)
        .Bind(6, post->totalWin)
        .Step();
  } else if (auto* post = std::get_if<SurvivalPost>(&any)) {
    // Naming max_round and total_survival fires the update triggers, which take the player out of
    // the count for the old value and add it to the one for the new, even when the value stays the
    // same.
    Statement(c, std::string("INSERT INTO players(user_id, country, top_character, top_weapon, max_round, "
                             "total_survival) VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(user_id) DO UPDATE SET ") +
                     kKeepCountry +
                     ", top_character = excluded.top_character, top_weapon = excluded.top_weapon, "
                     "max_round = MAX(max_round, excluded.max_round), "
                     "total_survival = MAX(total_survival, excluded.total_survival)")
        .Bind(1, post->userID)
        .Bind(2, post->countryCode)
        .Bind(3, post->topCharacter)
        .Bind(4, post->topWeapon)
        .Bind(5, post->maxRound)
        .Bind(6, post->totalSurvival)
        .Step();
  }
}

// `key` must be the column that `sql` sorts by, since a tie is found by comparing with the row
// just above. Wins of 9, 7, 7, 4 get positions 1, 2, 2, 4: the last has three rows above it.
std::vector<PlayerRecord> SqliteStore::List(Connection& c, const std::string& sql, int count,
                                            int64_t PlayerRecord::*key) {
  std::vector<PlayerRecord> rows;
  Statement list(c, sql);
  list.Bind(1, static_cast<int64_t>(count));
  while (list.Step()) {
    PlayerRecord p = list.Player();
    // The list starts at the top, so a rank is one more than the rows above unless tied with them.
    p.position =
        !rows.empty() && rows.back().*key == p.*key ? rows.back().position : static_cast<int64_t>(rows.size()) + 1;
    rows.push_back(std::move(p));
  }
  return rows;
}

int64_t SqliteStore::PositionOf(Connection& c, int board, int64_t value) {
  // Counts the players strictly above `value`, so equal players share a position, as in List. For
  // 130 the bucket is 130 >> 6 = 2: the first sum takes buckets from 3 up, the second the values
  // 131 to 191, as (2 + 1) << 6 is 192. SUM over no rows is NULL and would make the whole addition
  // NULL, hence COALESCE.
  Statement above(c,
                  "SELECT (SELECT COALESCE(SUM(players), 0) FROM rank_buckets WHERE board = ?1 AND bucket > ?2 >> 6) + "
                  "(SELECT COALESCE(SUM(players), 0) FROM rank_counts WHERE board = ?1 AND value > ?2 "
                  "AND value < (((?2 >> 6) + 1) << 6))");
  // The query gives one row whatever the tables hold, so the result of Step needs no check.
  above.Bind(1, static_cast<int64_t>(board)).Bind(2, value).Step();
  return above.Int(0) + 1;
}

Ranking SqliteStore::GetRanking(int count, const std::optional<std::string>& userID) {
  auto [c, lock] = Reader();
  Ranking ranking;
  // One read transaction, so the lists and the own row come from the same moment.
  Exec(*c, "BEGIN");
  try {
    // A plain BEGIN takes no snapshot yet; this first SELECT does, and the later reads share it.
    ranking.survival = List(*c,
                            std::string("SELECT ") + kColumns +
                                " FROM players WHERE total_survival > 0 ORDER BY max_round DESC, id LIMIT ?1",
                            count, &PlayerRecord::maxRound);
    ranking.online = List(*c,
                          std::string("SELECT ") + kColumns +
                              " FROM players WHERE online_total > 0 ORDER BY online_win DESC, id LIMIT ?1",
                          count, &PlayerRecord::onlineWin);
    if (userID) {
      Statement own(*c, std::string("SELECT ") + kColumns + " FROM players WHERE user_id = ?1");
      own.Bind(1, *userID);
      // An unknown user is no error: ranking.user stays empty.
      if (own.Step()) {
        PlayerRecord p = own.Player();
        // The same conditions as in the lists and triggers: a player without games on a board is
        // not in its counts, so no position is worked out.
        if (p.totalSurvival > 0) p.positionSurvival = PositionOf(*c, 0, p.maxRound);
        if (p.onlineTotal > 0) p.positionOnline = PositionOf(*c, 1, p.onlineWin);
        ranking.user = std::move(p);
      }
    }
    Exec(*c, "COMMIT");
  } catch (...) {
    sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  return ranking;
}

std::optional<PlayerRecord> SqliteStore::RandomPlayer(uint64_t draw) {
  auto [c, lock] = Reader();
  int64_t maxId = 0;
  {
    Statement last(*c, "SELECT COALESCE(MAX(id), 0) FROM players");
    last.Step();
    maxId = last.Int(0);
  }
  // An empty table gives 0, which must not reach the remainder below.
  if (maxId == 0) return std::nullopt;
  // The first named player at or after a random id, wrapping to the start.
  int64_t from = static_cast<int64_t>(draw % static_cast<uint64_t>(maxId)) + 1;
  // With maxId 10 and draw 23, `from` is 23 % 10 + 1 = 4. Ids from 4 up are tried first; if none
  // of them has a name, the pass from 0 finds the lowest named id. An id without a named player
  // passes its chance to the next named one.
  for (int64_t start : {from, int64_t{0}}) {
    Statement pick(
        *c, std::string("SELECT ") + kColumns + " FROM players WHERE name != '' AND id >= ?1 ORDER BY id LIMIT 1");
    pick.Bind(1, start);
    if (pick.Step()) return pick.Player();
  }
  // Reached when no player has a name.
  return std::nullopt;
}

}  // namespace srv
