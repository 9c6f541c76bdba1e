// A request body as a client might send it, through the leaderboard's whole handling on an
// in-memory database: it must be answered with a status and, when 200 with JSON, valid JSON.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "CountryTable.h"
#include "LeaderboardService.h"
#include "SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static srv::SqliteStore store(":memory:");
  static std::string error;
  static srv::CountryTable countries = *srv::CountryTable::Parse("127.0.0.0/8 VN\n", error);
  static srv::LeaderboardService service(store, countries, "http://pictures.test/{userID}.png");

  srv::Reply reply = service.Handle(std::string_view(reinterpret_cast<const char*>(data), size), "127.0.0.1");
  if (reply.status != 200 && reply.status != 400 && reply.status != 404) abort();
  if (reply.status == 200 && reply.contentType == "application/json") (void)nlohmann::json::parse(reply.body);
  return 0;
}
