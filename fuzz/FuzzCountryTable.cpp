// The leaderboard server's address-to-country file: any text is either a table or one error line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CountryTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto table = srv::CountryTable::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!table && error.empty()) abort();
  if (table) {
    for (const char* address : {"127.0.0.1", "::1", "10.1.2.3", "2001:db8::1", "::ffff:1.2.3.4"}) {
      std::string code = table->Lookup(address);
      if (!code.empty() && code.size() != 2) abort();
    }
  }
  return 0;
}
