// Network duel packets come from the other machine, which may be anyone. Whatever Parse accepts must
// encode back to the same bytes, and no run of packets may crash a match in play.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "duel/net/Lockstep.h"
#include "duel/net/NetMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::optional<NetMessage> m = NetMessage::Parse({data, size})) {
    std::vector<uint8_t> wire = m->Encode();
    if (wire != std::vector<uint8_t>(data, data + size)) std::abort();
  }
  // The same bytes as a run of packets, each behind a length byte, sent to a host in play.
  Lockstep::Config config{.side = 0, .game = "g", .seed = 1};
  Lockstep host(config);
  host.Start(0);
  config.side = 1;
  NetMessage hello{.type = NetMessage::Type::Hello, .game = "g", .seed = 1, .side = 1};
  host.Receive(hello.Encode(), 0);
  host.Submit({}, 0);
  double now = 0;
  uint32_t step = 0;
  for (size_t at = 0; at < size;) {
    size_t n = std::min<size_t>(data[at], size - at - 1);
    host.Receive({data + at + 1, n}, now += 0.01);
    at += 1 + n;
    while (host.Ready(step)) {
      (void)host.Input(1, step);
      host.Submit({}, ++step);
    }
    host.StepHash(step + 1, step);
    host.Tick(now);
    (void)host.TakeOutgoing();
  }
  return 0;
}
