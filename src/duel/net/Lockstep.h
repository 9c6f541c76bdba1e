#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "duel/net/NetMessage.h"

// Both machines' side of a network duel's protocol, without the network: the handshake, each
// step's two sticks, the input delay, the round trip, the state hashes and the ways a match ends.
// Fed received packets and the clock; what it wants sent waits in `TakeOutgoing`.
class Lockstep {
 public:
  struct Config {
    int side = 0;  // this machine's fighter: 0 steers player 1 (the host), 1 player 2
    std::string game;
    uint64_t contentChecksum = 0, seed = 0;
    uint8_t map = 0, weaponB = 0, weaponR = 0;
  };
  enum class State { Handshake, Playing, Ended };
  enum class End { None, Finished, Refused, Disconnected, Desync, PeerLeft };
  struct Outgoing {
    std::vector<uint8_t> bytes;
    bool reliable;
  };

  static constexpr int kMinDelay = 2, kMaxDelay = 8;
  static constexpr double kSilenceSeconds = 5;
  static constexpr double kOwnStallSeconds = 1;
  static constexpr uint32_t kHashEvery = 50;
  // Inputs further ahead of what this side holds than this are not kept.
  static constexpr uint32_t kWindow = 64;
  static constexpr double kStepSeconds = 0.02;

  explicit Lockstep(Config config);

  // Says hello; the clock starts for the silence limit.
  void Start(double now);
  void Receive(std::span<const uint8_t> bytes, double now);
  // Pings, silence; call every turn of the loop.
  void Tick(double now);

  // This side's stick for every step up to `step` + the delay not yet given, sent with repeats of
  // the ones the peer may not have. Call once before step 0 and after every step.
  void Submit(StickInput local, uint32_t step);
  bool Ready(uint32_t step) const;
  StickInput Input(int side, uint32_t step) const;

  // The state hash after `steps` steps, sent and compared with the peer's.
  void StepHash(uint32_t steps, uint64_t hash);
  bool PeerAgreed(uint32_t steps) const { return agreed_ >= steps; }
  // Ends the match here and tells the peer why.
  void Finish(enum End end, const std::string& message, const std::string& toPeer);

  State state() const { return state_; }
  End end() const { return end_; }
  const std::string& message() const { return message_; }
  int delay() const { return delay_; }
  double roundTrip() const { return srtt_; }  // seconds, smoothed; 0 before the first answer
  int refusedPackets() const { return refused_; }
  std::vector<Outgoing> TakeOutgoing() { return std::exchange(out_, {}); }

 private:
  struct Stream {
    std::vector<StickInput> inputs;
    std::vector<bool> known;
    uint32_t contiguous = 0;  // steps 0..contiguous-1 all known
    void Put(uint32_t step, StickInput input);
    bool Has(uint32_t step) const { return step < known.size() && known[step]; }
  };

  void Send(const NetMessage& m, bool reliable);
  void OnHello(const NetMessage& m);
  void OnInputs(const NetMessage& m);
  void OnHash(const NetMessage& m);
  void Compare(uint32_t steps);
  void SendInputs();
  void Stop(enum End end, std::string message);

  Config config_;
  State state_ = State::Handshake;
  End end_ = End::None;
  std::string message_;
  Stream streams_[2];
  uint32_t nextLocal_ = 0;  // the first step of ours not yet given
  uint32_t peerHolds_ = 0;  // how many of our steps the peer holds without a gap
  int delay_ = kMinDelay;
  double start_ = 0, lastHeard_ = 0, lastPing_ = -1, now_ = 0;
  double srtt_ = 0, rttVar_ = 0;
  std::map<uint32_t, uint64_t> ownHashes_, peerHashes_;
  uint32_t agreed_ = 0;
  int refused_ = 0;
  std::vector<Outgoing> out_;
};
