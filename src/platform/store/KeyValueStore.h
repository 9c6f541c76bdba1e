#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace eng {

// Unreadable: a stored row whose value does not match its type (a blob, say, written by another
// program). It reads as no value of any type but is kept exactly as stored.
enum class ValueType { Int, Float, String, Unreadable };

// "int", "float", "string" or "unreadable": the words the store command and the database use.
std::string_view ValueTypeName(ValueType type);

struct StoreEntry {
  std::string key;
  ValueType type = ValueType::String;
  std::string value;  // as text: ints in decimal, floats in the shortest form that reads back exactly;
                      // for an unreadable row, what was found
};

// Player preferences: typed values by key, read and changed in memory, written by Save().
// A key holds one typed value; setting it with another type replaces it, and reading it as another
// type gives the default (a float read as int is the default, not a conversion).
// Not thread-safe: use it from the game's main thread. Changes not saved when the store is destroyed
// are lost.
class KeyValueStore {
 public:
  // Opens or creates the store at `file`, creating folders as needed; never fails and never throws.
  // `message` is empty when all went well. A file that is not a readable store of ours (not a
  // database, corrupt, unknown schema) is moved aside to "<name>.corrupt-YYYYMMDD-HHMMSS" and an
  // empty store is returned. When no store file can be used at all (for example the folder cannot
  // be created or the file is locked by another process), the store returned lives in memory for
  // this session and `message` says why.
  // The problem is only described in `message`, never logged here: the caller says it once.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string& message);
  // Reads an existing store without changing anything on disk: no folder or file is created, nothing
  // is moved aside or repaired. Null, with `message` saying why, when there is no store or it cannot
  // be read. The store returned lives in memory.
  static std::unique_ptr<KeyValueStore> OpenToInspect(const std::filesystem::path& file, std::string& message);
  static std::unique_ptr<KeyValueStore> InMemory();

  // The process-wide store. Until SetMain is called, Main() is an in-memory store, so tests and
  // headless tools work without a data folder. SetMain destroys the previous main store.
  static KeyValueStore& Main();
  static void SetMain(std::unique_ptr<KeyValueStore> store);

  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::string GetString(std::string_view key, std::string_view def = {}) const;
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  // The key's entry as List() gives it; nullopt when there is no such key.
  std::optional<StoreEntry> Entry(std::string_view key) const;
  // Gives `to` the value of `from` exactly as stored, whatever its type (an unreadable row too);
  // false when `from` is absent.
  bool CopyKey(std::string_view from, std::string_view to);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes every pending change in one transaction; when it returns true the values survive the
  // process being killed. On failure nothing is written, the changes stay pending for the next
  // Save, and SQLite's reason is logged and kept in lastError(). An in-memory store has nothing to
  // write and returns true.
  bool Save();
  const std::string& lastError() const { return lastError_; }

  // Every key, sorted by key (byte order).
  std::vector<StoreEntry> List() const;

  bool IsInMemory() const { return db_ == nullptr; }
  const std::filesystem::path& File() const { return file_; }  // empty for an in-memory store

 private:
  struct Unreadable {
    std::string type;                      // the type column as stored
    std::shared_ptr<sqlite3_value> value;  // the value column as stored
    std::string what;                      // for List(): what was found
  };
  using Value = std::variant<int, float, std::string, Unreadable>;  // index matches ValueType

  KeyValueStore() = default;
  void Set(std::string_view key, Value value);
  bool WritePending();
  bool Failed(const char* step);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: delete the key
  bool pendingDeleteAll_ = false;
  std::string lastError_;

  friend struct StoreOpener;
};

}  // namespace eng
