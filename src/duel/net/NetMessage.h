#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A fighter's stick for one step as it travels: each axis in -32767..32767. Both machines steer
// with the value as it travelled, never with the float it came from, so they agree to the bit.
struct StickInput {
  int16_t x = 0, y = 0;
  bool operator==(const StickInput&) const = default;
};

// One packet of a network duel, and its wire form: "SK", the protocol number, the type, then the
// type's fields in little-endian order.
struct NetMessage {
  enum class Type : uint8_t { Hello = 1, Refuse, Inputs, Ping, Pong, Hash, Bye };
  static constexpr uint8_t kProtocol = 1;
  static constexpr size_t kMaxText = 200;
  static constexpr size_t kMaxInputs = 32;

  Type type = Type::Ping;
  // Hello: what both machines must share to play the same match.
  std::string game;
  uint64_t contentChecksum = 0, seed = 0;
  uint8_t map = 0, weaponB = 0, weaponR = 0;
  // Hello, Inputs: the sender's fighter, 0 or 1.
  uint8_t side = 0;
  // Refuse, Bye: why, for the other player to read.
  std::string text;
  // Inputs: the sender's sticks for steps first, first+1, ...; `received` is how many of the
  // receiver's steps the sender holds without a gap, so the receiver stops repeating them.
  uint32_t first = 0, received = 0;
  std::vector<StickInput> inputs;
  // Ping, Pong: the pinging side's clock in milliseconds, echoed back.
  uint32_t stamp = 0;
  // Hash: the state hash after `step` steps.
  uint32_t step = 0;
  uint64_t hash = 0;

  std::vector<uint8_t> Encode() const;
  // Nothing for bytes that are not exactly one well-formed message of this protocol.
  static std::optional<NetMessage> Parse(std::span<const uint8_t> bytes);
};
