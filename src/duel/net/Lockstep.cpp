/*
 * Runs a two-machine match as a state machine going from Handshake to Playing to Ended. The caller
 * passes in received bytes and the time, and collects queued packets from out_. A matching Hello
 * starts play; Submit then writes the local stick a few steps ahead and sends it with earlier ones
 * the peer may lack, while Receive files the peer's sticks in their own stream. A step can run
 * once Ready finds both sticks. State hashes are paired by step number, and a mismatch ends the
 * match. Ended is final, and the first reason stands.
 */
#include "duel/net/Lockstep.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPingEvery = 0.1;

std::string HashText(uint64_t v) {
  return fmt::format("{:016x}", v);
}

}  // namespace

void Lockstep::Stream::Put(uint32_t step, StickInput input) {
  if (step >= known.size()) {
    // Both vectors grow together, so a true flag in known guarantees a valid index in inputs.
    // Skipped steps are filled in as false and still count as missing.
    known.resize(step + 1, false);
    inputs.resize(step + 1);
  }
  // The first copy of a step stands: a repeat or a replayed packet changes nothing.
  if (known[step]) return;
  // Steps may arrive out of order, so contiguous can jump: with 0, 1 and 3 known it is 2, and the
  // arrival of step 2 takes it to 4.
  known[step] = true;
  inputs[step] = input;
  while (contiguous < known.size() && known[contiguous]) ++contiguous;
}

Lockstep::Lockstep(Config config) : config_(std::move(config)) {}

void Lockstep::Send(const NetMessage& m, bool reliable) {
  out_.push_back({m.Encode(), reliable});
}

void Lockstep::Start(double now) {
  // The silence limit counts from lastHeard_, so Start has to come before the first Tick.
  start_ = lastHeard_ = now_ = now;
  NetMessage hello;
  hello.type = NetMessage::Type::Hello;
  hello.game = config_.game;
  hello.contentChecksum = config_.contentChecksum;
  hello.seed = config_.seed;
  hello.map = config_.map;
  hello.weaponB = config_.weaponB;
  hello.weaponR = config_.weaponR;
  hello.side = static_cast<uint8_t>(config_.side);
  Send(hello, true);
}

// Ends the match on this side without a word to the peer; Finish is the variant that queues a
// goodbye first.
void Lockstep::Stop(enum End end, std::string message) {
  if (state_ == State::Ended) return;
  state_ = State::Ended;
  end_ = end;
  message_ = std::move(message);
}

void Lockstep::Finish(enum End end, const std::string& message, const std::string& toPeer) {
  if (state_ == State::Ended) return;
  NetMessage bye;
  bye.type = end == End::Refused ? NetMessage::Type::Refuse : NetMessage::Type::Bye;
  bye.text = toPeer;
  // The packet only enters the queue, so TakeOutgoing must still be called after the end for the
  // peer to learn the reason.
  Send(bye, true);
  Stop(end, message);
}

void Lockstep::Receive(std::span<const uint8_t> bytes, double now) {
  now_ = now;
  if (state_ == State::Ended) return;
  std::optional<NetMessage> m = NetMessage::Parse(bytes);
  // An unreadable packet is counted but does not renew lastHeard_, so it cannot hold off the
  // silence limit.
  if (!m) {
    ++refused_;
    return;
  }
  lastHeard_ = now;
  switch (m->type) {
    case NetMessage::Type::Hello:
      OnHello(*m);
      break;
    case NetMessage::Type::Refuse:
      Stop(End::Refused, "the other machine refused the match: " + m->text);
      break;
    case NetMessage::Type::Bye:
      Stop(End::PeerLeft, "the other machine ended the match: " + m->text);
      break;
    case NetMessage::Type::Inputs:
      OnInputs(*m);
      break;
    case NetMessage::Type::Ping: {
      // The stamp goes back untouched, so the sender measures the trip on its own clock and the
      // two clocks need not agree.
      NetMessage pong = *m;
      pong.type = NetMessage::Type::Pong;
      Send(pong, false);
      break;
    }
    case NetMessage::Type::Pong: {
      uint32_t nowMs = static_cast<uint32_t>(std::lround((now - start_) * 1000));
      // The subtraction is done in 32 bits so it stays right when the millisecond count wraps. A
      // stamp ahead of the present turns into a huge value and fails the limit below.
      double rtt = static_cast<uint32_t>(nowMs - m->stamp) / 1000.0;
      if (rtt > kSilenceSeconds) break;  // a stale or forged echo
      // Smoothed as TCP does; the delay covers one way plus the spread.
      if (srtt_ == 0) {
        // Zero means no sample yet, so the first answer sets the average directly and takes half
        // of it as the spread.
        srtt_ = rtt;
        rttVar_ = rtt / 2;
      } else {
        // The spread is updated first because it needs the old average.
        rttVar_ = 0.75 * rttVar_ + 0.25 * std::abs(srtt_ - rtt);
        srtt_ = 0.875 * srtt_ + 0.125 * rtt;
      }
      // A first round trip of 60 ms gives an average of 0.06 and a spread of 0.03: 0.03 + 0.06 =
      // 0.09 s is 4.5 steps, rounded up to 5, plus one makes a delay of 6.
      int steps = 1 + static_cast<int>(std::ceil((srtt_ / 2 + 2 * rttVar_) / kStepSeconds));
      delay_ = std::clamp(steps, kMinDelay, kMaxDelay);
      break;
    }
    case NetMessage::Type::Hash:
      OnHash(*m);
      break;
  }
}

void Lockstep::OnHello(const NetMessage& m) {
  // A repeated Hello is ignored once play has begun.
  if (state_ != State::Handshake) return;
  // The first difference found becomes the reason. Only sticks and hashes cross the network during
  // play, so anything else that shapes the simulation has to be equal beforehand; side alone must
  // differ.
  std::string why;
  if (m.game != config_.game)
    why = fmt::format("the machines run different versions of the game ({} here, {} there)", config_.game,
                      m.game.substr(0, 60));
  else if (m.contentChecksum != config_.contentChecksum)
    why = fmt::format("the machines have different game content (checksum {} here, {} there)",
                      HashText(config_.contentChecksum), HashText(m.contentChecksum));
  else if (m.seed != config_.seed)
    why = fmt::format("the machines were given different seeds ({} here, {} there)", config_.seed, m.seed);
  else if (m.map != config_.map || m.weaponB != config_.weaponB || m.weaponR != config_.weaponR)
    why = fmt::format("the machines chose different matches (map {}, weapons {},{} here; map {}, weapons {},{} there)",
                      config_.map, config_.weaponB, config_.weaponR, m.map, m.weaponB, m.weaponR);
  else if (m.side == config_.side)
    why = "both machines want to steer the same fighter";
  if (!why.empty()) {
    Finish(End::Refused, "the match is refused: " + why, why);
    return;
  }
  state_ = State::Playing;
}

void Lockstep::OnInputs(const NetMessage& m) {
  // Inputs that overtake the peer's Hello are dropped here. The peer repeats them, since no count
  // has confirmed them yet.
  if (state_ != State::Playing) return;
  int peer = 1 - config_.side;
  if (m.side != peer) {
    Finish(End::Refused, "the match is stopped: the other machine sent inputs for this machine's fighter",
           "inputs for the other machine's fighter are refused");
    return;
  }
  // The inner limit stops the peer from confirming steps not given yet, which would make
  // SendInputs skip them. The outer one ignores an older, lower count that arrives late.
  peerHolds_ = std::max(peerHolds_, std::min(m.received, nextLocal_));
  Stream& s = streams_[peer];
  for (size_t i = 0; i < m.inputs.size(); ++i) {
    uint32_t step = m.first + static_cast<uint32_t>(i);
    // Far ahead of anything this side could need soon: a fault or a forgery, not kept.
    if (step >= s.contiguous + kWindow) break;
    s.Put(step, m.inputs[i]);
  }
}

void Lockstep::OnHash(const NetMessage& m) {
  // Hashes describe the state after at least one step, so step 0 is not accepted. The upper bound
  // keeps hashes far beyond the local inputs out of the map.
  if (state_ != State::Playing || m.step == 0 || m.step > streams_[config_.side].contiguous + kWindow) return;
  // While a hash is waiting for its partner, a second one for the same step is ignored.
  if (!peerHashes_.emplace(m.step, m.hash).second) return;
  Compare(m.step);
}

void Lockstep::StepHash(uint32_t steps, uint64_t hash) {
  if (state_ != State::Playing) return;
  ownHashes_[steps] = hash;
  NetMessage m;
  m.type = NetMessage::Type::Hash;
  m.step = steps;
  m.hash = hash;
  // Sent before the comparison: on a mismatch Compare stops without a goodbye, and the peer needs
  // this hash to discover the difference itself.
  Send(m, true);
  Compare(steps);
}

void Lockstep::Compare(uint32_t steps) {
  auto own = ownHashes_.find(steps), peer = peerHashes_.find(steps);
  // Either side may reach a step first, so the call that brings the second hash does the
  // comparing.
  if (own == ownHashes_.end() || peer == peerHashes_.end()) return;
  if (own->second != peer->second) {
    Stop(End::Desync, fmt::format("the machines went out of step: after {} steps the state hash is {} here and {} "
                                  "there",
                                  steps, HashText(own->second), HashText(peer->second)));
    return;
  }
  // Matched pairs are erased below, so the maps hold just the hashes still waiting, and agreed_
  // keeps the highest step confirmed.
  agreed_ = std::max(agreed_, steps);
  ownHashes_.erase(own);
  peerHashes_.erase(peer);
}

// With a delay of 2, the call for step 0 fills steps 0, 1 and 2, and the call for step 1 adds step
// 3. If the delay has grown to 4 by then, steps 3, 4 and 5 get the same stick.
void Lockstep::Submit(StickInput local, uint32_t step) {
  if (state_ != State::Playing) return;
  // A longer delay fills the new gap with the same stick; a shorter one waits for the steps
  // already given.
  for (uint32_t target = step + static_cast<uint32_t>(delay_); nextLocal_ <= target; ++nextLocal_)
    streams_[config_.side].Put(nextLocal_, local);
  SendInputs();
}

void Lockstep::SendInputs() {
  NetMessage m;
  m.type = NetMessage::Type::Inputs;
  m.side = static_cast<uint8_t>(config_.side);
  // Each input packet also confirms the peer's steps, up to the first gap.
  m.received = streams_[1 - config_.side].contiguous;
  // Every step the peer may still lack rides along, up to a packet's worth of the newest.
  constexpr uint32_t kMost = NetMessage::kMaxInputs;
  // The comparison guards the unsigned subtraction, which would wrap while fewer than kMost steps
  // have been given.
  m.first = std::max(peerHolds_, nextLocal_ > kMost ? nextLocal_ - kMost : 0u);
  const Stream& own = streams_[config_.side];
  // Submit fills the local stream without gaps, so each index below nextLocal_ exists.
  for (uint32_t step = m.first; step < nextLocal_; ++step) m.inputs.push_back(own.inputs[step]);
  if (!m.inputs.empty()) Send(m, false);
}

bool Lockstep::Ready(uint32_t step) const {
  // False outside Playing, so a caller that waits for Ready runs no further step after the end.
  return state_ == State::Playing && streams_[0].Has(step) && streams_[1].Has(step);
}

StickInput Lockstep::Input(int side, uint32_t step) const {
  // The mask keeps the index at 0 or 1. An unknown step yields a neutral default stick rather than
  // an error, so Ready has to be asked first.
  const Stream& s = streams_[side & 1];
  return s.Has(step) ? s.inputs[step] : StickInput{};
}

void Lockstep::Tick(double now) {
  // A gap in this machine's own listening (busy loading the match, say) is not the other's silence.
  if (now - now_ > kOwnStallSeconds) lastHeard_ += now - now_;
  // Moved on only after the gap is measured. A stall of 3 s has shifted lastHeard_ by the same 3
  // s, leaving the peer's allowance untouched.
  now_ = now;
  if (state_ == State::Ended) return;
  if (now - lastHeard_ > kSilenceSeconds) {
    Stop(End::Disconnected, state_ == State::Handshake
                                ? "no answer from the other machine for 5 s"
                                : "the other machine has been silent for 5 s: the match ends as a disconnect");
    return;
  }
  // lastPing_ starts at -1, so the first ping is not held back by the interval.
  if (state_ == State::Playing && now - lastPing_ >= kPingEvery) {
    lastPing_ = now;
    NetMessage ping;
    ping.type = NetMessage::Type::Ping;
    ping.stamp = static_cast<uint32_t>(std::lround((now - start_) * 1000));
    Send(ping, false);
    // Resent now and then, so a lost last packet does not stall a peer that waits for it.
    SendInputs();
  }
}
