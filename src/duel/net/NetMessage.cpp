/*
 * Turns a NetMessage into bytes and back. Encode appends the header and the type's fields through
 * a Writer that grows a byte vector, and Parse pulls them out in the same order through a Reader
 * that moves a position along the received span. The two switches mirror each other, so a field
 * added or moved in one needs the same change in the other.
 */
#include "duel/net/NetMessage.h"

namespace {

class Writer {
 public:
  void U8(uint8_t v) { out.push_back(v); }
  void U16(uint16_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void U64(uint64_t v) { Le(v, 8); }
  // One length byte, then the characters without a terminator. Encode cuts its strings to kMaxText
  // (200) first, so the length fits the byte.
  void Text(const std::string& s) {
    U8(static_cast<uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> out;

 private:
  // Shifting rather than copying memory gives the same bytes on any host: U16(0x1234) pushes 0x34,
  // then 0x12.
  void Le(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

// Every read checks the length left; a short or overlong message fails as a whole.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool U8(uint8_t& v) {
    uint64_t w = 0;
    if (!Le(w, 1)) return false;
    v = static_cast<uint8_t>(w);
    return true;
  }
  bool U16(uint16_t& v) {
    uint64_t w = 0;
    if (!Le(w, 2)) return false;
    v = static_cast<uint16_t>(w);
    return true;
  }
  bool U32(uint32_t& v) {
    uint64_t w = 0;
    if (!Le(w, 4)) return false;
    v = static_cast<uint32_t>(w);
    return true;
  }
  bool U64(uint64_t& v) { return Le(v, 8); }
  bool Text(std::string& s) {
    uint8_t n = 0;
    if (!U8(n) || n > NetMessage::kMaxText || bytes_.size() - at_ < n) return false;
    s.assign(bytes_.begin() + at_, bytes_.begin() + at_ + n);
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  bool Le(uint64_t& v, size_t n) {
    // at_ moves only after this check has passed, so it stays within the span and the unsigned
    // subtraction cannot wrap.
    if (bytes_.size() - at_ < n) return false;
    v = 0;
    // The byte is widened to 64 bits before the shift, because a promoted int could not be shifted
    // by 32 or more.
    for (size_t i = 0; i < n; ++i) v |= uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += n;
    return true;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// An int16_t also holds -32768, which lies outside the symmetric axis range, so Parse refuses it.
constexpr int16_t kAxisLimit = 32767;

}  // namespace

std::vector<uint8_t> NetMessage::Encode() const {
  Writer w;
  w.U8('S');
  w.U8('K');
  w.U8(kProtocol);
  w.U8(static_cast<uint8_t>(type));
  switch (type) {
    case Type::Hello:
      w.Text(game.substr(0, kMaxText));
      w.U64(contentChecksum);
      w.U64(seed);
      w.U8(map);
      w.U8(weaponB);
      w.U8(weaponR);
      w.U8(side);
      break;
    case Type::Refuse:
    case Type::Bye:
      w.Text(text.substr(0, kMaxText));
      break;
    case Type::Inputs:
      w.U8(side);
      w.U32(first);
      w.U32(received);
      w.U8(static_cast<uint8_t>(inputs.size()));
      for (const StickInput& s : inputs) {
        w.U16(static_cast<uint16_t>(s.x));
        w.U16(static_cast<uint16_t>(s.y));
      }
      break;
    case Type::Ping:
    case Type::Pong:
      w.U32(stamp);
      break;
    case Type::Hash:
      w.U32(step);
      w.U64(hash);
      break;
  }
  return w.out;
}

std::optional<NetMessage> NetMessage::Parse(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  uint8_t s = 0, k = 0, protocol = 0, type = 0;
  if (!r.U8(s) || !r.U8(k) || !r.U8(protocol) || !r.U8(type) || s != 'S' || k != 'K' || protocol != kProtocol)
    return std::nullopt;
  NetMessage m;
  m.type = static_cast<Type>(type);
  bool ok = false;
  // A type number without a case leaves ok false, so an unknown message is refused below.
  switch (m.type) {
    case Type::Hello:
      ok = r.Text(m.game) && r.U64(m.contentChecksum) && r.U64(m.seed) && r.U8(m.map) && r.U8(m.weaponB) &&
           r.U8(m.weaponR) && r.U8(m.side) && m.side <= 1;
      break;
    case Type::Refuse:
    case Type::Bye:
      ok = r.Text(m.text);
      break;
    case Type::Inputs: {
      uint8_t count = 0;
      // The last test keeps first + count within 32 bits: with a count of 6, first may be at most
      // 4294967289.
      ok = r.U8(m.side) && m.side <= 1 && r.U32(m.first) && r.U32(m.received) && r.U8(count) && count >= 1 &&
           count <= kMaxInputs && m.first <= UINT32_MAX - count;
      for (uint8_t i = 0; ok && i < count; ++i) {
        uint16_t x = 0, y = 0;
        ok = r.U16(x) && r.U16(y);
        StickInput in{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ok = ok && in.x >= -kAxisLimit && in.y >= -kAxisLimit;
        m.inputs.push_back(in);
      }
      break;
    }
    case Type::Ping:
    case Type::Pong:
      ok = r.U32(m.stamp);
      break;
    case Type::Hash:
      ok = r.U32(m.step) && r.U64(m.hash);
      break;
  }
  if (!ok || !r.AtEnd()) return std::nullopt;
  return m;
}
