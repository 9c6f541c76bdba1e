/*
 * Keeps typed values in memory and mirrors them to a SQLite table. Opening loads each usable row
 * into values_; reads are then served from that map alone, while changes go to both values_ and
 * pending_. Save writes pending_ in one transaction and empties it only on success. A store
 * without a connection (db_ null) behaves the same for its callers, but nothing reaches the disk.
 * StoreOpener decides whether a file is ours, and Open uses its verdict to load it, leave it alone
 * or move it aside.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/store/StoreLog.h"

namespace eng {

namespace fs = std::filesystem;

// The first three names are also what the type column stores, so they must agree with the CHECK in
// kCreateSchema and the comparisons in Load. Renaming one makes existing rows unreadable.
std::string_view ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Int:
      return "int";
    case ValueType::Float:
      return "float";
    case ValueType::String:
      return "string";
    case ValueType::Unreadable:
      return "unreadable";
  }
  return "?";
}

namespace {

// Must equal the user_version set at the end of kCreateSchema. If they differ, a store created in
// this run is refused and moved aside at the next open.
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps exactly what is bound. SQLite cannot store
// NaN and binds it as NULL; a float row with a NULL value therefore reads back as NaN.
constexpr const char* kCreateSchema =
    "CREATE TABLE kv("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// Owns a prepared statement, so early returns finalise it too. It can't be copied, as two owners
// would finalise it twice. After a failed prepare the pointer stays null, which sqlite3_finalize
// accepts.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int PrepareResult() const { return rc_; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // Text is fetched before its byte count, so the count is that of the UTF-8 form. Using the count
  // keeps any NUL bytes inside the text. A NULL column becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// What a value column holds, for messages about a row that does not match its type.
std::string Holds(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return "the whole number " + std::to_string(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return "the number " + std::to_string(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
      return "a text of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
    case SQLITE_BLOB:
      return "a blob of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
    default:
      return "no value";
  }
}

// Reads one row of a pragma that returns a single value.
int PragmaText(sqlite3* db, const char* sql, std::string& result) {
  Statement statement(db, sql);
  if (statement.PrepareResult() != SQLITE_OK) return statement.PrepareResult();
  int rc = sqlite3_step(statement.Get());
  // Finishing without a row is a success code for SQLite but leaves no value here, so it is turned
  // into an error. Further rows are ignored.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  result = ColumnText(statement.Get(), 0);
  return SQLITE_OK;
}

// quick_check reports many lines under a "*** in database main ***" banner; one is enough.
std::string FirstProblem(std::string report) {
  const size_t banner = report.find('\n');
  // For a banner line followed by "A" and "B" on lines of their own, the banner is dropped and the
  // result is "A ...". A report of a single line comes back whole.
  if (report.starts_with("***") && banner != std::string::npos) report.erase(0, banner + 1);
  const size_t end = report.find('\n');
  return end == std::string::npos ? report : report.substr(0, end) + " ...";
}

// Local time to the second; two moves within one second get the same text, which MoveAside's
// counter resolves.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

// Looks at the links themselves rather than their targets, so a dangling symlink counts as taken
// too; rename would replace it.
bool AnyExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) return true;
  for (const char* sidecar : kSidecars) {
    if (fs::exists(fs::symlink_status(WithSuffix(file, sidecar), ec))) return true;
  }
  return false;
}

// Moves the store and its journal files aside without replacing anything; they belong together,
// and a journal left behind would be replayed into the fresh store.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + Timestamp();
  fs::path aside = base;
  // Tries base, base-1, base-2 and so on until neither the name nor any of its journal names is in
  // use.
  for (int counter = 1; AnyExists(aside); ++counter) aside = base + "-" + std::to_string(counter);
  std::error_code ec;
  // The main file goes first: if this rename fails, nothing has been moved yet.
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* sidecar : kSidecars) {
    fs::path from = WithSuffix(file, sidecar);
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, WithSuffix(aside, sidecar), ec);
    if (ec) {
      // Counts as a failure although the main file has moved, so that Open doesn't start a fresh
      // store beside the leftover journal.
      error = "the store was moved to " + aside.string() + " but " + from.string() + " was not: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace

// Why a store couldn't be opened. The flag steers Open: an unreadable file is moved aside, while
// one that is merely unavailable, for example locked by another process, stays where it is.
struct OpenFailure {
  bool unreadable = false;  // the file is not a usable store of ours, as opposed to unavailable now
  std::string reason;
};

// Opens a database file and fills a KeyValueStore from it. On failure the connection is closed and
// values_ is emptied, so the same store can be used in memory or tried again.
struct StoreOpener {
  // Reads the store read-only and closes it again; nothing on disk changes.
  static std::optional<OpenFailure> Inspect(KeyValueStore& store, const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::optional<OpenFailure> failure;
    if (rc != SQLITE_OK) {
      // SQLite usually returns a handle even when opening fails, and the message lives in it; the
      // handle is null only when it couldn't be allocated. The text is copied into the failure
      // before the close below.
      failure = OpenFailure{false, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    } else {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, 2000);
      failure = Check(db, store, false);
    }
    // The store never receives this connection, so a later Save on it writes nothing to the file.
    sqlite3_close(db);
    if (failure) store.values_.clear();
    return failure;
  }

  static std::optional<OpenFailure> TryOpen(KeyValueStore& store, const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::optional<OpenFailure> failure;
    if (rc != SQLITE_OK) {
      failure = OpenFailure{false, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    } else {
      sqlite3_extended_result_codes(db, 1);
      // Waits up to two seconds for another connection's lock before giving up as busy. The
      // setting stays with the connection, so it covers later saves too.
      sqlite3_busy_timeout(db, 2000);
      failure = Prepare(db, store);
    }
    if (failure) {
      sqlite3_close(db);
      store.values_.clear();
      return failure;
    }
    // From here the store owns the connection and its destructor closes it.
    store.db_ = db;
    store.file_ = file;
    return std::nullopt;
  }

 private:
  static OpenFailure Failed(sqlite3* db, int rc, bool schemaStage = false) {
    // Extended codes carry the primary code in the low byte: 779 & 0xff is 11, SQLITE_CORRUPT. A
    // plain SQLITE_ERROR counts as unreadable only while reading the table, where it can mean that
    // the table or a column is missing.
    int primary = rc & 0xff;
    bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (schemaStage && primary == SQLITE_ERROR);
    return OpenFailure{unreadable, sqlite3_errmsg(db)};
  }

  // Checks the file only by reading it, so a file that is not ours is moved aside unchanged; only
  // then does it switch to WAL, which writes the header.
  static std::optional<OpenFailure> Prepare(sqlite3* db, KeyValueStore& store) {
    if (auto failure = Check(db, store, true)) return failure;

    // WAL with synchronous=FULL syncs the log at every commit, so a returned Save is durable.
    // Where WAL is unavailable SQLite stays in rollback mode, which needs EXTRA for the same.
    std::string text;
    if (int rc = PragmaText(db, "PRAGMA journal_mode = WAL", text); rc != SQLITE_OK) return Failed(db, rc);
    const char* sync = text == "wal" ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = EXTRA";
    if (int rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr); rc != SQLITE_OK) return Failed(db, rc);
    return std::nullopt;
  }

  // Checks the file and loads its values; an empty file gets our schema only when `create`.
  static std::optional<OpenFailure> Check(sqlite3* db, KeyValueStore& store, bool create) {
    std::string text;
    if (int rc = PragmaText(db, "PRAGMA quick_check", text); rc != SQLITE_OK) return Failed(db, rc);
    if (text != "ok") return OpenFailure{true, "integrity check failed: " + FirstProblem(text)};

    if (int rc = PragmaText(db, "PRAGMA user_version", text); rc != SQLITE_OK) return Failed(db, rc);
    const int version = std::atoi(text.c_str());
    // Zero is SQLite's default, so the file is either brand new or was made by something that
    // doesn't set a version; counting the schema's entries tells the two apart.
    if (version == 0) {
      std::string tables;
      if (int rc = PragmaText(db, "SELECT count(*) FROM sqlite_master", tables); rc != SQLITE_OK) {
        return Failed(db, rc);
      }
      if (tables != "0") return OpenFailure{true, "it is a database of another kind"};
      // An empty database counts as a valid store without values when it is only being inspected.
      if (!create) return std::nullopt;
      if (int rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return Failed(db, rc);
      }
      return std::nullopt;
    }
    // Any other version, older or newer, is treated as unreadable; there is no upgrade step, so
    // Open moves such a file aside.
    if (version != kSchemaVersion) {
      return OpenFailure{
          true, "unknown schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion)};
    }
    return Load(db, store);
  }

  // Fills values_ directly instead of through Set, so loaded values are not marked as pending and
  // a Save right after opening writes nothing.
  static std::optional<OpenFailure> Load(sqlite3* db, KeyValueStore& store) {
    Statement select(db, "SELECT key, type, value FROM kv");
    if (select.PrepareResult() != SQLITE_OK) return Failed(db, select.PrepareResult(), true);
    sqlite3_stmt* stmt = select.Get();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        // Such a row never enters values_, so it can't be read or deleted by key; it stays on disk
        // until DeleteAll is saved.
        StoreLog("skipping a stored value whose key is not text");
        continue;
      }
      std::string key = ColumnText(stmt, 0);
      std::string type = ColumnText(stmt, 1);
      int valueType = sqlite3_column_type(stmt, 2);
      if (type == "int" && valueType == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        // A whole number that doesn't fit an int falls through to the unreadable case: 3000000000
        // is kept as "stored as 'int' but holding the whole number 3000000000".
        if (value >= INT32_MIN && value <= INT32_MAX) {
          store.values_[key] = static_cast<int>(value);
          continue;
        }
      } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
        double value = valueType == SQLITE_NULL ? NAN : sqlite3_column_double(stmt, 2);
        // Infinities and NaN convert to float unchanged. A finite double beyond the float range,
        // such as 1e39, doesn't, so it is kept as unreadable.
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max()) {
          store.values_[key] = static_cast<float>(value);
          continue;
        }
      } else if (type == "string" && valueType == SQLITE_TEXT) {
        store.values_[key] = ColumnText(stmt, 2);
        continue;
      }
      // Kept exactly as stored, so whoever reads the key can keep a copy before replacing it; it reads
      // as the default, and the reader that cares says so.
      std::string what = "stored as '" + type + "' but holding " + Holds(stmt, 2);
      // The column's value is only valid until the next step, so it is duplicated. The shared
      // pointer frees the duplicate once the last copy of the entry is gone.
      std::shared_ptr<sqlite3_value> raw(sqlite3_value_dup(sqlite3_column_value(stmt, 2)), sqlite3_value_free);
      store.values_[key] = KeyValueStore::Unreadable{type, std::move(raw), std::move(what)};
    }
    // The loop also ends on an error partway through; the callers then discard the rows already
    // loaded.
    if (rc != SQLITE_DONE) return Failed(db, rc, true);
    return std::nullopt;
  }
};

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

// Always returns a usable store. An empty message means the file was opened normally; otherwise
// the message says what happened and whether values will last. Only an unreadable file is moved,
// and only after that move succeeds is a new one created in its place.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, std::string& message) {
  message.clear();
  auto store = InMemory();
  const std::string name = file.string();
  const std::string inMemory = "; values are kept in memory for this session only.";
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    message = "The folder for the store " + name + " could not be created (" + ec.message() + ")" + inMemory;
  } else if (auto failure = StoreOpener::TryOpen(*store, file); !failure) {
    return store;
  } else if (!failure->unreadable) {
    message = "The store " + name + " could not be opened (" + failure->reason + "); it was left untouched" + inMemory;
  } else {
    std::string error;
    auto aside = MoveAside(file, error);
    if (!aside) {
      message = "The store " + name + " could not be read (" + failure->reason + ") and could not be moved aside (" +
                error + ")" + inMemory;
    } else {
      message = "The store " + name + " could not be read (" + failure->reason + "). It was moved to " +
                aside->string() + " and ";
      // Reusing the same object is fine, since the failed first attempt left it empty and without
      // a connection.
      if (auto fresh = StoreOpener::TryOpen(*store, file); !fresh) {
        message += "an empty store was started.";
      } else {
        message += "a new store could not be created (" + fresh->reason + ")" + inMemory;
      }
    }
  }
  return store;
}

// Unlike Open, returns null on failure, with the reason in message, and never creates or moves
// anything.
std::unique_ptr<KeyValueStore> KeyValueStore::OpenToInspect(const fs::path& file, std::string& message) {
  message.clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    message = "There is no saved data at " + file.string() + ".";
    return nullptr;
  }
  auto store = InMemory();
  if (auto failure = StoreOpener::Inspect(*store, file)) {
    message = "The store " + file.string() + " could not be read (" + failure->reason +
              "). Nothing was changed; the game, or store set or delete, " +
              (failure->unreadable ? "moves it aside and starts an empty store." : "tries again.");
    return nullptr;
  }
  return store;
}

// A static inside a function is built on first use, so it is ready even for code that runs during
// static initialisation.
static std::unique_ptr<KeyValueStore>& MainSlot() {
  static std::unique_ptr<KeyValueStore> slot;
  return slot;
}

// Before SetMain, or after it was given null, this creates an in-memory store. The reference is
// valid only until the next SetMain, which destroys the store it points to.
KeyValueStore& KeyValueStore::Main() {
  auto& slot = MainSlot();
  if (!slot) slot = InMemory();
  return *slot;
}

void KeyValueStore::SetMain(std::unique_ptr<KeyValueStore> store) {
  MainSlot() = std::move(store);
}

// Closes without saving: changes made since the last successful Save are lost.
KeyValueStore::~KeyValueStore() {
  if (db_) sqlite3_close(db_);
}

// The getters don't convert between types: a key holding the int 5 gives def here, as does a
// missing or unreadable one.
std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* value = std::get_if<std::string>(&it->second)) return *value;
  }
  return std::string(def);
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* value = std::get_if<int>(&it->second)) return *value;
  }
  return def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* value = std::get_if<float>(&it->second)) return *value;
  }
  return def;
}

void KeyValueStore::Set(std::string_view key, Value value) {
  // Copies into values_ first and moves into pending_ second; the other way round, values_ would
  // receive a moved-from value.
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}
void KeyValueStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

// True for unreadable values as well, even though the getters return their default for them.
bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

bool KeyValueStore::CopyKey(std::string_view from, std::string_view to) {
  auto it = values_.find(from);
  if (it == values_.end()) return false;
  // The copy keeps the type, and an unreadable value keeps its raw content, so this can back up
  // such a key before it is overwritten.
  Set(to, Value(it->second));
  return true;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // An empty optional marks a deletion to be written. It replaces any unsaved Set of the same key,
  // so only the last change per key reaches the disk.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  // Earlier changes are pointless once everything goes. Those made after this call gather in
  // pending_ again and are written after the delete.
  pending_.clear();
  pendingDeleteAll_ = true;
}

bool KeyValueStore::Save() {
  // Without a database values_ already holds everything; clearing the queue keeps it from growing
  // for the whole session.
  if (!db_) {
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
  }
  if (pending_.empty() && !pendingDeleteAll_) return true;
  lastError_.clear();
  if (!WritePending()) {
    StoreLog("saving " + file_.string() + " failed: " + lastError_ + "; the changes are kept for the next save");
    // lastError_ is already a copy, so this call can't disturb it. If BEGIN itself failed there is
    // nothing to roll back, and the resulting error is ignored.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  return true;
}

// SQLite's message describes the last call on the connection: read it before anything else runs,
// finalising a statement included.
bool KeyValueStore::Failed(const char* step) {
  lastError_ = std::string(sqlite3_errmsg(db_)) + " (" + step + ")";
  return false;
}

bool KeyValueStore::WritePending() {
  // IMMEDIATE takes the write lock up front, so a busy database shows here rather than midway
  // through the changes.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Failed("begin");
  // Must run before the loop, or it would wipe the values set after DeleteAll.
  if (pendingDeleteAll_ && sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return Failed("delete all");
  }
  Statement upsert(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?1, ?2, ?3)");
  if (upsert.PrepareResult() != SQLITE_OK) return Failed("prepare");
  Statement remove(db_, "DELETE FROM kv WHERE key = ?1");
  if (remove.PrepareResult() != SQLITE_OK) return Failed("prepare");
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert.Get() : remove.Get();
    // A statement that has been stepped must be reset before SQLite accepts new bindings.
    sqlite3_reset(stmt);
    // SQLITE_STATIC makes SQLite use the bytes in place, which holds because pending_ doesn't
    // change until the loop is over.
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    // Writes back the original type and raw value, so a copied unreadable entry loads as the same
    // unreadable entry.
    if (auto* unreadable = value ? std::get_if<Unreadable>(&*value) : nullptr) {
      const std::string& type = unreadable->type;
      sqlite3_bind_text64(stmt, 2, type.data(), type.size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_bind_value(stmt, 3, unreadable->value.get());
    } else if (value) {
      // The cast relies on the variant listing its alternatives in the order of ValueType; Entry
      // relies on it too.
      std::string_view type = ValueTypeName(static_cast<ValueType>(value->index()));
      sqlite3_bind_text64(stmt, 2, type.data(), type.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (auto* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(stmt, 3, *i);
      } else if (auto* f = std::get_if<float>(&*value)) {
        if (std::isnan(*f)) {
          sqlite3_bind_null(stmt, 3);
        } else {
          sqlite3_bind_double(stmt, 3, *f);
        }
      } else {
        const auto& s = std::get<std::string>(*value);
        sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
    }
    // Deleting a key that never reached the disk matches no row and still ends in SQLITE_DONE.
    if (sqlite3_step(stmt) != SQLITE_DONE) return Failed(value ? "write" : "delete");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return Failed("commit");
  return true;
}

// Gives the shortest text that reads back as the same float, so 0.1f becomes "0.1" and not its
// longer double form. to_chars writes no terminator; result.ptr marks the end.
static std::string ToText(float value) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::optional<StoreEntry> KeyValueStore::Entry(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const Value& value = it->second;
  StoreEntry entry{it->first, static_cast<ValueType>(value.index()), {}};
  if (auto* i = std::get_if<int>(&value)) {
    entry.value = std::to_string(*i);
  } else if (auto* f = std::get_if<float>(&value)) {
    entry.value = ToText(*f);
  } else if (auto* s = std::get_if<std::string>(&value)) {
    entry.value = *s;
  } else {
    // An unreadable entry shows its description, not its raw content.
    entry.value = std::get<Unreadable>(value).what;
  }
  return entry;
}

std::vector<StoreEntry> KeyValueStore::List() const {
  std::vector<StoreEntry> entries;
  entries.reserve(values_.size());
  // Entry can't come back empty here, because each key is taken from values_ itself.
  for (const auto& item : values_) entries.push_back(*Entry(item.first));
  return entries;
}

}  // namespace eng
