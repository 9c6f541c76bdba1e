/*
 * Exercises a typed key-value store kept in SQLite or in memory. Changes live in the open store
 * until Save, so the disk tests set values, save, close and reopen the file to see what lasted. A
 * file that is damaged or has another schema must be moved aside whole, with an empty store opened
 * in its place, while a locked or unusable path gives a store in memory. Several tests go around
 * the store with their own SQLite connection or raw bytes, to prepare a file or see exactly what
 * it holds.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <variant>

#include "TempFolder.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/KeyValueStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// A variant holds one alternative at a time, so exactly one of these branches runs.
void Set(KeyValueStore& store, const std::string& key, const Value& value) {
  if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Reads with the type of `def`.
Value Get(const KeyValueStore& store, const std::string& key, const Value& def) {
  if (auto* i = std::get_if<int>(&def)) return store.GetInt(key, *i);
  if (auto* f = std::get_if<float>(&def)) return store.GetFloat(key, *f);
  return store.GetString(key, std::get<std::string>(def));
}

struct TypedCase {
  const char* what;
  std::vector<Value> sets;  // applied in order to key "k"
  Value readDefault;        // read "k" as this type with this default
  Value expected;
  // Whether the key exists under any type, so it is true even where a read of another type falls
  // back to its default.
  bool hasKey;
};

TEST(KeyValueStore, TypedGetSetDefaultAndReplace) {
  // A getter never converts: "12" read as an int with default 3 gives 3. Setting a key replaces
  // its type as well as its value, so an int overwritten by a string no longer reads as an int.
  const std::vector<TypedCase> cases = {
      {"missing int", {}, 9, 9, false},
      {"missing float", {}, 1.5f, 1.5f, false},
      {"missing string", {}, std::string("d"), std::string("d"), false},
      {"int as int", {5}, 0, 5, true},
      {"int as float", {5}, 1.5f, 1.5f, true},
      {"int as string", {5}, std::string("d"), std::string("d"), true},
      {"float as float", {2.5f}, 0.0f, 2.5f, true},
      {"float as int is the default", {2.5f}, 7, 7, true},
      {"float as string", {2.5f}, std::string("d"), std::string("d"), true},
      {"string as string", {std::string("x")}, std::string("d"), std::string("x"), true},
      {"string as int", {std::string("12")}, 3, 3, true},
      {"empty string is a value", {std::string("")}, std::string("d"), std::string(""), true},
      {"int replaced by string", {5, std::string("s")}, std::string(""), std::string("s"), true},
      {"int replaced by string, read as int", {5, std::string("s")}, 0, 0, true},
      {"string replaced by float", {std::string("s"), 0.25f}, 0.0f, 0.25f, true},
      {"int replaced by int", {5, -6}, 0, -6, true},
      {"int min", {std::numeric_limits<int>::min()}, 0, std::numeric_limits<int>::min(), true},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a store of its own, since they all use the key "k".
    auto store = KeyValueStore::InMemory();
    for (const Value& v : c.sets) Set(*store, "k", v);
    EXPECT_EQ(Get(*store, "k", c.readDefault), c.expected);
    EXPECT_EQ(store->HasKey("k"), c.hasKey);
  }
}

TEST(KeyValueStore, DeleteKeyAndDeleteAll) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("a");
  // Deleting a key that does not exist must do nothing.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_TRUE(store->List().empty());
}

TEST(KeyValueStore, ListIsSortedWithTypesAndText) {
  auto store = KeyValueStore::InMemory();
  store->SetString("b", "hello");
  store->SetFloat("a", 0.1f);
  store->SetInt("c", -3);
  std::vector<StoreEntry> entries = store->List();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].type, ValueType::Float);
  // The text is the short form of the float; widened to double and printed in full, 0.1f would
  // show as 0.100000001 and more.
  EXPECT_EQ(entries[0].value, "0.1");
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_EQ(entries[1].type, ValueType::String);
  EXPECT_EQ(entries[1].value, "hello");
  EXPECT_EQ(entries[2].key, "c");
  EXPECT_EQ(entries[2].type, ValueType::Int);
  EXPECT_EQ(entries[2].value, "-3");
}

TEST(KeyValueStore, SaveAndReopenKeepsEveryKindOfValue) {
  TempFolder dir;
  // Neither folder exists yet, so Open has to create them.
  const fs::path file = dir.Path() / "new" / "folders" / "store.db";
  const std::string longKey(100000, 'k');
  const std::string longValue(3 << 20, 'v');
  // The length is given because the constructor would otherwise stop at the NUL and keep only "a".
  const std::string withNul("a\0b", 3);
  const std::string unicode = "Schwert \xe5\x89\xa3 \xf0\x9f\x97\xa1\xef\xb8\x8f";
  std::string message;
  {
    auto store = KeyValueStore::Open(file, message);
    EXPECT_EQ(message, "");
    ASSERT_FALSE(store->IsInMemory());
    store->SetString("", "empty key");
    store->SetString(longKey, longValue);
    store->SetString(withNul, withNul);
    store->SetString(unicode, unicode);
    store->SetString("'; DROP TABLE kv; --", "quotes \" and ' are data");
    store->SetString("empty", "");
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetFloat("pi", 3.14159274f);
    store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a real into NULL, so this value does not survive as an ordinary
    // number column would.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetInt("deleted", 1);
    store->SetInt("replaced", 1);
    // The first save puts "deleted" and "replaced" on disk, so the second has to remove one row
    // and change another, not just add new ones.
    ASSERT_TRUE(store->Save());
    store->DeleteKey("deleted");
    store->SetString("replaced", "now text");
    ASSERT_TRUE(store->Save());
    // Left unsaved on purpose: closing the store must not write it.
    store->SetInt("never saved", 1);
  }
  auto store = KeyValueStore::Open(file, message);
  EXPECT_EQ(message, "");
  EXPECT_EQ(store->GetString("", "?"), "empty key");
  EXPECT_EQ(store->GetString(longKey), longValue);
  EXPECT_EQ(store->GetString(withNul), withNul);
  EXPECT_EQ(store->GetString(unicode), unicode);
  EXPECT_EQ(store->GetString("'; DROP TABLE kv; --"), "quotes \" and ' are data");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "?"), "");
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetFloat("pi"), 3.14159274f);
  EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
  // NaN is not equal to itself, so it cannot be checked with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_FALSE(store->HasKey("deleted"));
  // The old int must be gone, not stored beside the new string, so reading it as an int gives the
  // default.
  EXPECT_EQ(store->GetInt("replaced", -1), -1);
  EXPECT_EQ(store->GetString("replaced"), "now text");
  EXPECT_FALSE(store->HasKey("never saved"));
  // Thirteen keys were saved at first and one was deleted; the replaced key still counts once.
  EXPECT_EQ(store->List().size(), 12u);

  // Deleting everything and then setting a key go into one save, which must clear the old rows
  // without losing the new key.
  store->DeleteAll();
  store->SetInt("after delete all", 1);
  ASSERT_TRUE(store->Save());
  // Closed first, because the assignment alone would open the file again while the old store still
  // held it.
  store.reset();
  store = KeyValueStore::Open(file, message);
  ASSERT_EQ(store->List().size(), 1u);
  EXPECT_EQ(store->GetInt("after delete all"), 1);
}

TEST(KeyValueStore, SavedValueSurvivesKill9) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  // The child reports through this pipe once its save has returned, so the kill cannot come before
  // the commit.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string message;
    auto store = KeyValueStore::Open(file, message);
    store->SetString("survives", "yes");
    store->SetInt("count", 42);
    // The child makes no test assertions, since their failures would be lost with the process; it
    // sends 'S' if the store opened on disk and saved, and 'F' otherwise.
    char byte = message.empty() && !store->IsInMemory() && store->Save() ? 'S' : 'F';
    // _exit leaves without running the exit handlers and buffers copied from the parent by fork.
    if (::write(pipeFds[1], &byte, 1) != 1) ::_exit(3);
    for (;;) ::pause();  // killed here, with the database still open
  }
  ::close(pipeFds[1]);
  // With the parent's write end closed, a child that dies early ends the pipe, and the read
  // returns 0 at once. Only a child that hangs uses up the 30 seconds, and both cases leave byte
  // at 0.
  pollfd ready{pipeFds[0], POLLIN, 0};
  char byte = 0;
  if (::poll(&ready, 1, 30000) == 1 && ::read(pipeFds[0], &byte, 1) != 1) byte = 0;
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  // The child is collected before the reported byte is checked, so a failure there leaves no
  // process behind.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(byte, 'S') << "the child could not open and save the store";
  // Proves that the child was still running when killed and had not closed the store by exiting on
  // its own.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The commit still sits in the write-ahead log, so reopening exercises recovery.
  EXPECT_TRUE(fs::exists(file.string() + "-wal"));

  std::string message;
  auto store = KeyValueStore::Open(file, message);
  EXPECT_EQ(message, "");
  EXPECT_EQ(store->GetString("survives"), "yes");
  EXPECT_EQ(store->GetInt("count"), 42);
}

// Finds the copies moved aside by their name prefix alone; the rest of the name is left to the
// store.
std::vector<fs::path> CorruptFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& name : TempFolder::Names(folder)) {
    if (name.starts_with("store.db.corrupt-")) found.push_back(folder / name);
  }
  return found;
}

void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends and the
  // next open sees all the bytes.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Builds repeatable bytes that are not a database: a line of text where SQLite expects its header,
// then the top byte of each step of a generator that wraps at 32 bits. The same size and seed give
// the same bytes, so a test can build them again to compare. The result is never shorter than the
// text, whatever size is asked for.
std::vector<uint8_t> Garbage(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes;
  for (char c : std::string("this is not a database ")) bytes.push_back(static_cast<uint8_t>(c));
  while (bytes.size() < size) {
    seed = seed * 1664525u + 1013904223u;
    bytes.push_back(static_cast<uint8_t>(seed >> 24));
  }
  return bytes;
}

TEST(KeyValueStore, GarbageFileIsMovedAsideAndAnEmptyStoreReturned) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  const std::vector<uint8_t> garbage = Garbage(5000, 1);
  WriteFile(file, garbage);

  std::string message;
  auto store = KeyValueStore::Open(file, message);
  std::vector<fs::path> aside = CorruptFiles(dir.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
  EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
  // The copy must match byte for byte, so that whatever was in the file can still be recovered.
  EXPECT_EQ(ReadFileBytes(aside[0]), garbage);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_TRUE(store->List().empty());
  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Save());
  store.reset();

  store = KeyValueStore::Open(file, message);
  // The same string held the earlier warning, so an open that succeeds must also clear it.
  EXPECT_EQ(message, "");
  EXPECT_EQ(store->GetInt("fresh"), 1);
}

TEST(KeyValueStore, RepeatedCorruptionNeverOverwritesAnEarlierCopy) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  for (uint32_t round = 1; round <= 3; ++round) {
    // Each round overwrites the new store left by the last one with different garbage, so the
    // three copies can be told apart.
    WriteFile(file, Garbage(3000, round));
    std::string message;
    auto store = KeyValueStore::Open(file, message);
    EXPECT_FALSE(message.empty());
  }
  std::vector<fs::path> aside = CorruptFiles(dir.Path());
  // The rounds follow each other at once, so a name built only from a coarse time would clash and
  // lose a copy.
  ASSERT_EQ(aside.size(), 3u);
  // Compared as a set because the listing order need not follow the rounds.
  std::set<std::vector<uint8_t>> contents;
  for (const fs::path& p : aside) contents.insert(*ReadFileBytes(p));
  EXPECT_EQ(contents, (std::set{Garbage(3000, 1), Garbage(3000, 2), Garbage(3000, 3)}));
}

// Prepares a database without going through the store. A failed ASSERT returns only from this
// helper, not from the test that called it.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(KeyValueStore, DatabasesOfAnotherSchemaAreMovedAside) {
  // The first file has a foreign table and the default user_version of 0, the second a version the
  // store does not know, and the third the expected version but other column names, which shows
  // only when the columns are used.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"CREATE TABLE other(x);", "another kind"},
      {"CREATE TABLE kv(key, type, value); PRAGMA user_version = 7;", "unknown schema version 7"},
      {"CREATE TABLE kv(name, data); PRAGMA user_version = 1;", "no such column"},
  };
  for (const auto& [sql, reason] : cases) {
    SCOPED_TRACE(sql);
    TempFolder dir;
    const fs::path file = dir.Path() / "store.db";
    RunSql(file, sql);
    // Read before the store opens the file, so the copy moved aside can be compared with what was
    // there.
    const auto original = ReadFileBytes(file);
    std::string message;
    auto store = KeyValueStore::Open(file, message);
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    std::vector<fs::path> aside = CorruptFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileBytes(aside[0]), original);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_TRUE(store->List().empty());
  }
}

TEST(KeyValueStore, DamagedPagesAreMovedAside) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  std::string message;
  {
    auto store = KeyValueStore::Open(file, message);
    // 2000 values of 50 bytes are about 100 KB before keys, well over the three pages the damage
    // needs.
    for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'x'));
    ASSERT_TRUE(store->Save());
  }
  // Read after the store has closed, when SQLite has moved the write-ahead log into the main file,
  // so the bytes hold the saved rows.
  std::vector<uint8_t> bytes = *ReadFileBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Overwrites bytes 4196 to 12287. The first 4096 stay whole, so the file still starts as a valid
  // database and the damage shows only when later pages are read.
  std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 3 * 4096, 0xA5);
  WriteFile(file, bytes);

  auto store = KeyValueStore::Open(file, message);
  std::vector<fs::path> aside = CorruptFiles(dir.Path());
  ASSERT_EQ(aside.size(), 1u) << message;
  EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;
  EXPECT_EQ(ReadFileBytes(aside[0]), bytes);
  EXPECT_FALSE(store->IsInMemory());
}

TEST(KeyValueStore, StoreLockedByAnotherProcessIsLeftUntouched) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  std::string message;
  // The temporary store creates the file and closes at the end of the statement; the value is
  // never saved and does not matter here.
  KeyValueStore::Open(file, message)->SetInt("x", 1);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // A second connection in this process stands in for another program, as SQLite's locks apply
  // between connections too.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  auto store = KeyValueStore::Open(file, message);
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_NE(message.find("left untouched"), std::string::npos) << message;
  // A locked file is not a damaged one: moving it aside would take the data from the program that
  // is using it.
  EXPECT_TRUE(CorruptFiles(dir.Path()).empty());
  sqlite3_close(holder);
}

TEST(KeyValueStore, UnusableFolderGivesAWorkingInMemoryStore) {
  TempFolder dir;
  // An ordinary file takes the place of a folder, so the store's folder cannot be created.
  WriteFile(dir.Path() / "a-file", {1, 2, 3});
  std::string message;
  auto store = KeyValueStore::Open(dir.Path() / "a-file" / "store.db", message);
  EXPECT_TRUE(store->IsInMemory());
  EXPECT_NE(message.find("in memory"), std::string::npos) << message;
  store->SetInt("session", 5);
  // In memory there is nothing to write, yet Save reports success, so callers need no special case
  // for it.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->GetInt("session"), 5);
  EXPECT_EQ(ReadFileBytes(dir.Path() / "a-file"), (std::vector<uint8_t>{1, 2, 3}));
}

// Runs SQL on the store file through a connection of its own, as another program would.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The type of the value column and its bytes, as stored.
std::pair<int, std::string> RawValue(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // Returned as it stands when no row has the key, so a missing key cannot be mistaken for a
  // stored value.
  std::pair<int, std::string> raw{SQLITE_NULL, "missing"};
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    // SQLite gives a null pointer for an empty blob, hence the "" in its place. The length comes
    // from SQLite, so bytes after a NUL are kept.
    raw = {sqlite3_column_type(stmt, 0), std::string(bytes ? bytes : "", sqlite3_column_bytes(stmt, 0))};
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return raw;
}

TEST(KeyValueStore, AValueOfTheWrongSqliteTypeIsKeptAsStoredAndCopiedExactly) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  std::string message;
  // Creates the file and its table, so the rows can be added from outside.
  KeyValueStore::Open(file, message)->Save();
  // The type column says string and int, but the values are a blob and a real too large for any
  // int.
  Exec(file, "INSERT INTO kv VALUES ('paragon', 'string', x'7b00ff'), ('n', 'int', 1e300)");

  auto store = KeyValueStore::Open(file, message);
  EXPECT_TRUE(store->HasKey("paragon"));
  // The key exists, yet its value cannot be given as a string, so the caller gets the default.
  EXPECT_EQ(store->GetString("paragon", "?"), "?");
  std::optional<StoreEntry> entry = store->Entry("paragon");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->type, ValueType::Unreadable);
  EXPECT_NE(entry->value.find("a blob of 3 bytes"), std::string::npos) << entry->value;
  EXPECT_EQ(store->Entry("n")->type, ValueType::Unreadable);

  // The copy takes the stored value as it is, not what GetString would return, so it stays exact
  // when the original is overwritten next.
  ASSERT_TRUE(store->CopyKey("paragon", "paragon_backup"));
  store->SetString("paragon", "{}");
  ASSERT_TRUE(store->Save());
  store.reset();
  // The blob 7b 00 ff comes back as a blob with the same three bytes, including the NUL in the
  // middle.
  EXPECT_EQ(RawValue(file, "paragon_backup"), (std::pair<int, std::string>{SQLITE_BLOB, std::string("{\0\xff", 3)}));
  EXPECT_EQ(RawValue(file, "paragon"), (std::pair<int, std::string>{SQLITE_TEXT, "{}"}));
  EXPECT_EQ(KeyValueStore::Open(file, message)->Entry("paragon_backup")->type, ValueType::Unreadable);
}

TEST(KeyValueStore, AFailedSaveReportsSqlitesOwnErrorAndKeepsTheChangesForTheNextSave) {
  TempFolder dir;
  const fs::path file = dir.Path() / "store.db";
  std::string message;
  auto store = KeyValueStore::Open(file, message);
  ASSERT_TRUE(store->Save());
  // As a full disk would, every write fails until the trigger goes.
  Exec(file, "CREATE TRIGGER full BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
  store->SetInt("coins", 7);
  // The trigger aborts every insert into kv, so this save fails although the file can still be
  // opened and read.
  EXPECT_FALSE(store->Save());
  EXPECT_NE(store->lastError().find("database or disk is full"), std::string::npos) << store->lastError();
  // "not an error" is SQLite's message for a success code; it would appear if the message were
  // fetched after a later call had succeeded.
  EXPECT_EQ(store->lastError().find("not an error"), std::string::npos);
  Exec(file, "DROP TRIGGER full");
  // Nothing is set again: the failed save must have kept "coins" pending for this one to write.
  EXPECT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(KeyValueStore::Open(file, message)->GetInt("coins"), 7);
}

TEST(KeyValueStore, InspectingChangesNothingOnDisk) {
  TempFolder dir;
  std::string message;
  const fs::path missing = dir.Path() / "none" / "store.db";
  EXPECT_FALSE(KeyValueStore::OpenToInspect(missing, message));
  EXPECT_NE(message.find("no saved data"), std::string::npos) << message;
  // Looking for a missing store must not even create its folder.
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  const fs::path file = dir.Path() / "store.db";
  const std::vector<uint8_t> garbage = Garbage(5000, 3);
  WriteFile(file, garbage);
  EXPECT_FALSE(KeyValueStore::OpenToInspect(file, message));
  EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
  EXPECT_NE(message.find("Nothing was changed"), std::string::npos) << message;
  // Only the original name may be listed: no copy moved aside and no SQLite side files.
  EXPECT_EQ(TempFolder::Names(dir.Path()), std::vector<std::string>{"store.db"});
  EXPECT_EQ(ReadFileBytes(file), garbage);

  // The garbage is removed first, so Open makes a new store without moving anything aside.
  fs::remove(file);
  {
    auto store = KeyValueStore::Open(file, message);
    store->SetInt("kept", 3);
    ASSERT_TRUE(store->Save());
    // Inspecting must work beside an open store, so a store in normal use cannot keep the file
    // locked for itself.
    auto inspected = KeyValueStore::OpenToInspect(file, message);  // while the game has it open
    ASSERT_TRUE(inspected) << message;
    EXPECT_EQ(inspected->GetInt("kept"), 3);
  }
}

TEST(KeyValueStore, MainIsInMemoryUntilSet) {
  KeyValueStore::Main().SetInt("m", 1);
  EXPECT_TRUE(KeyValueStore::Main().IsInMemory());
  EXPECT_EQ(KeyValueStore::Main().GetInt("m"), 1);
  auto replacement = KeyValueStore::InMemory();
  replacement->SetInt("m", 2);
  KeyValueStore::SetMain(std::move(replacement));
  EXPECT_EQ(KeyValueStore::Main().GetInt("m"), 2);
  // Setting null drops the replacement, and the next Main() is a store without "m" from either
  // earlier one. This also keeps the test's values out of later tests in the same process.
  KeyValueStore::SetMain(nullptr);
  EXPECT_FALSE(KeyValueStore::Main().HasKey("m"));
}

}  // namespace
}  // namespace eng
