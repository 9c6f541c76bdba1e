/*
 * Runs the store subcommands, writing results to one stream and problems to another, and returns
 * the exit code. The overload taking a file chooses how to open the store from the command words,
 * then passes the same words to the overload taking a store, which checks them and does the work.
 * Edits change the store in memory first and count as done only once Save has succeeded.
 */
#include "platform/store/StoreCommand.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace eng {

namespace {

constexpr const char* kUsage =
    "usage: store list\n"
    "       store get KEY\n"
    "       store set KEY int|float|string VALUE\n"
    "       store delete KEY\n";

// Returns the exit code for bad usage, so a caller can report and leave in one return statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "store: " << problem << "\n" << kUsage;
  return 2;
}

// Backslash is escaped too, which keeps the output reversible: a real tab becomes \t, while a
// backslash followed by the letter t becomes \\t.
std::string Escaped(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        result += "\\\\";
        break;
      case '\t':
        result += "\\t";
        break;
      case '\n':
        result += "\\n";
        break;
      case '\r':
        result += "\\r";
        break;
      default:
        result += c;
    }
  }
  return result;
}

// The whole text must be the number; from_chars accepts no sign '+' and no spaces, which is fine.
template <typename Number>
std::errc Parse(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars succeeds on a leading number and stops there: for "12abc" it reads 12 and leaves
  // ptr at 'a', so the leftover text must be refused here. Empty text already fails inside
  // from_chars.
  if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
  return ec;
}

int Save(KeyValueStore& store, std::ostream& err) {
  if (store.Save()) return 0;
  err << "store: the change could not be saved to " << store.File().string() << ": " << store.lastError() << "\n";
  return 1;
}

// The text is parsed in full before a setter runs, so a refused type or value leaves the store
// unchanged and unsaved.
int Set(const std::string& key, const std::string& type, const std::string& text, KeyValueStore& store,
        std::ostream& err) {
  if (type == "string") {
    store.SetString(key, text);
  } else if (type == "int") {
    int value = 0;
    std::errc ec = Parse(text, value);
    // Tested before the general failure so each gets its own message: "2147483648" is out of
    // range, while "1.5" stops at the point and is not a whole number.
    if (ec == std::errc::result_out_of_range) {
      return Usage(err, "'" + text + "' is out of the int range (-2147483648 to 2147483647)");
    }
    if (ec != std::errc()) return Usage(err, "'" + text + "' is not a whole number");
    store.SetInt(key, value);
  } else if (type == "float") {
    float value = 0;
    std::errc ec = Parse(text, value);
    if (ec == std::errc::result_out_of_range) return Usage(err, "'" + text + "' is out of the float range");
    // from_chars also accepts "inf" and "nan" without an error, so finiteness needs its own test.
    if (ec != std::errc() || !std::isfinite(value)) return Usage(err, "'" + text + "' is not a number");
    store.SetFloat(key, value);
  } else {
    return Usage(err, "unknown type '" + type + "' (use int, float or string)");
  }
  return Save(store, err);
}

}  // namespace

int RunStoreCommand(const std::vector<std::string>& args, KeyValueStore& store, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "missing command");
  const std::string& command = args[0];
  const size_t operands = args.size() - 1;
  if (command == "list") {
    if (operands != 0) return Usage(err, "list takes no arguments");
    for (const StoreEntry& entry : store.List()) {
      out << Escaped(entry.key) << '\t' << ValueTypeName(entry.type) << '\t' << Escaped(entry.value) << '\n';
    }
    return 0;
  }
  if (command == "get") {
    if (operands != 1) return Usage(err, "get takes one KEY");
    std::optional<StoreEntry> entry = store.Entry(args[1]);
    if (!entry) {
      err << "store: no key '" << args[1] << "'\n";
      return 1;
    }
    // Such a key exists, but its text only describes what was found. It goes to err with exit code
    // 1, so a script reading the output cannot mistake it for the value.
    if (entry->type == ValueType::Unreadable) {
      err << "store: the value of key '" << args[1] << "' is unreadable: " << entry->value << "\n";
      return 1;
    }
    out << entry->value << '\n';
    return 0;
  }
  if (command == "set") {
    if (operands != 3) return Usage(err, "set takes KEY, TYPE and VALUE");
    return Set(args[1], args[2], args[3], store, err);
  }
  if (command == "delete") {
    if (operands != 1) return Usage(err, "delete takes one KEY");
    // DeleteKey returns nothing, so a missing key has to be noticed beforehand; this also skips a
    // needless save.
    if (!store.HasKey(args[1])) {
      err << "store: no key '" << args[1] << "'\n";
      return 1;
    }
    store.DeleteKey(args[1]);
    return Save(store, err);
  }
  return Usage(err, "unknown command '" + command + "'");
}

int RunStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& file, std::ostream& out,
                    std::ostream& err) {
  std::string message;
  const bool inspect = !args.empty() && (args[0] == "list" || args[0] == "get");
  std::unique_ptr<KeyValueStore> store;
  if (inspect) {
    store = KeyValueStore::OpenToInspect(file, message);
    if (!store) {
      err << "store: " << message << "\n";
      return 1;
    }
  } else if ((args.size() == 4 && args[0] == "set") || (args.size() == 2 && args[0] == "delete")) {
    store = KeyValueStore::Open(file, message);
    // A message does not always mean failure: after a bad file was moved aside, the new store is
    // usable and the command goes on.
    if (!message.empty()) err << "store: " << message << "\n";
    // A store that could not be opened would take the edit and drop it: refuse instead.
    if (store->IsInMemory()) {
      err << "store: the saved data in " << file.parent_path().string() << " is not available\n";
      return 1;
    }
  } else {
    store = KeyValueStore::InMemory();  // a usage error, reported without touching the store
  }
  return RunStoreCommand(args, *store, out, err);
}

}  // namespace eng
