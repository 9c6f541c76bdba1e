/*
 * Filters each line by level, then hands it to the installed sink or, with none, to stderr. Sink
 * and level live in function-local statics, so they exist by the first call, even during start-up.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace eng {

namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level < MinimumLevel()) return;
  if (CurrentSink()) {
    CurrentSink()(level, line);
    return;
  }
  static const char* names[] = {"debug", "info", "warning", "error"};
  // A string_view need not end in a null, so its length is passed.
  std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetMinimumLevel(LogLevel level) {
  MinimumLevel() = level;
}

}  // namespace eng
