#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Random.h"

namespace eng {

// Made-up network trouble on this side's own outgoing packets, so tests need no network tools: each
// packet leaves after `delayMs` plus up to `jitterMs` either way, and an unreliable one is lost
// with the chance `loss` (0 to 1). Reliable packets keep their order and are never dropped here.
struct NetConditions {
  int delayMs = 0;
  int jitterMs = 0;
  double loss = 0;
};

// One UDP link to one other machine: this side hosts (waits for one peer) or joins a host by its
// IPv4 address. Polled from the caller's loop; nothing calls back.
class NetPeer {
 public:
  static constexpr size_t kMaxPacket = 1200;
  // When ENet itself gives up on a silent peer: well after a caller's own rule would have.
  static constexpr uint32_t kGiveUpMinMs = 15000, kGiveUpMaxMs = 30000;

  NetPeer();
  ~NetPeer();
  NetPeer(const NetPeer&) = delete;
  NetPeer& operator=(const NetPeer&) = delete;

  // Listens on every address on `port` for one peer. False with a message.
  bool Host(uint16_t port, std::string& error);
  // Starts connecting to a numeric IPv4 address (no name look-up). False with a message.
  bool Join(const std::string& address, uint16_t port, std::string& error);
  void SetConditions(const NetConditions& conditions, uint64_t seed);

  // Dropped when no peer is connected. Packets over kMaxPacket are refused by the receiving side.
  void Send(std::span<const uint8_t> bytes, bool reliable);
  // Sends what is due and waits up to `timeoutMs` for traffic; received packets queue up for Take.
  void Service(int timeoutMs);
  std::vector<std::vector<uint8_t>> TakeReceived();
  // Sends everything still held back and waits up to `ms` for the peer to have it.
  void Flush(int ms);
  // Leaves the peer politely (it sees a disconnect at once, not a silence).
  void Close();

  bool connected() const { return peer_ != nullptr && connected_; }
  bool disconnected() const { return disconnected_; }  // the peer left or timed out after connecting

 private:
  struct Held {
    double due;
    bool reliable;
    std::vector<uint8_t> bytes;
  };
  void Release(bool all);

  void* host_ = nullptr;  // ENetHost
  void* peer_ = nullptr;  // ENetPeer
  bool connected_ = false, disconnected_ = false;
  NetConditions conditions_;
  Random random_;
  std::deque<Held> held_;
  double lastReliableDue_ = 0;
  std::vector<std::vector<uint8_t>> received_;
};

}  // namespace eng
