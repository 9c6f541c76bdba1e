#include <gtest/gtest.h>

#include <functional>

#include "duel/net/Lockstep.h"
#include "duel/net/NetComputerPlayer.h"
#include "duel/net/NetMessage.h"

namespace {

Lockstep::Config ConfigFor(int side) {
  return {.side = side, .game = "skirmora play test", .contentChecksum = 77, .seed = 5, .map = 21};
}

// Two machines wired back to back; `deliver` may drop, alter or keep each packet on its way.
struct Pair {
  Lockstep host{ConfigFor(0)}, join{ConfigFor(1)};
  double now = 100;
  std::function<bool(std::vector<uint8_t>&, bool reliable)> deliver = [](auto&, bool) { return true; };

  Pair(Lockstep::Config h = ConfigFor(0), Lockstep::Config j = ConfigFor(1)) : host(h), join(j) {
    host.Start(now);
    join.Start(now);
    Exchange();
  }
  void Move(Lockstep& from, Lockstep& to) {
    for (Lockstep::Outgoing& o : from.TakeOutgoing())
      if (deliver(o.bytes, o.reliable)) to.Receive(o.bytes, now);
  }
  void Exchange() {
    Move(host, join);
    Move(join, host);
  }
  // Both sides give their stick and run every step they can, `steps` times.
  void Play(uint32_t steps) {
    host.Submit({}, 0);
    join.Submit({}, 0);
    for (uint32_t s = 0; s < steps; ++s) {
      Exchange();
      ASSERT_TRUE(host.Ready(s) && join.Ready(s)) << "step " << s;
      host.Submit({int16_t(s), 1}, s + 1);
      join.Submit({int16_t(-int(s)), 2}, s + 1);
    }
  }
};

TEST(NetMessage, EveryTypeSurvivesItsWireFormAndDamagedFormsAreRefused) {
  NetMessage hello{.type = NetMessage::Type::Hello, .game = "g", .contentChecksum = 1ull << 60, .seed = 9, .map = 3};
  NetMessage inputs{.type = NetMessage::Type::Inputs, .side = 1, .first = 7, .received = 4};
  inputs.inputs = {{32767, -32767}, {0, 5}};
  NetMessage bye{.type = NetMessage::Type::Bye, .text = "over"};
  NetMessage hash{.type = NetMessage::Type::Hash, .step = 50, .hash = 0xdeadbeefcafef00dull};
  for (const NetMessage& m : {hello, inputs, bye, hash}) {
    std::vector<uint8_t> wire = m.Encode();
    std::optional<NetMessage> back = NetMessage::Parse(wire);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Encode(), wire);
    // Every cut-short form, and one byte too many, is refused whole.
    for (size_t n = 0; n < wire.size(); ++n) EXPECT_FALSE(NetMessage::Parse({wire.data(), n})) << n;
    wire.push_back(0);
    EXPECT_FALSE(NetMessage::Parse(wire));
  }
  auto altered = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> wire = inputs.Encode();
    wire[at] = value;
    return NetMessage::Parse(wire).has_value();
  };
  EXPECT_FALSE(altered(0, 'X'));    // not ours
  EXPECT_FALSE(altered(2, 9));      // another protocol
  EXPECT_FALSE(altered(3, 42));     // no such type
  EXPECT_FALSE(altered(4, 2));      // a third fighter
  EXPECT_FALSE(altered(13, 0));     // no inputs
  EXPECT_FALSE(altered(13, 33));    // more than a packet may carry
  EXPECT_FALSE(altered(19, 0x80));  // an axis of -32768, outside the stick
}

TEST(Lockstep, MachinesThatDifferAreRefusedOnBothSides) {
  struct Case {
    const char* what;
    std::function<void(Lockstep::Config&)> change;
  } cases[] = {
      {"different versions", [](auto& c) { c.game = "skirmora play other"; }},
      {"different game content", [](auto& c) { c.contentChecksum = 78; }},
      {"different seeds", [](auto& c) { c.seed = 6; }},
      {"different matches", [](auto& c) { c.weaponR = 4; }},
      {"same fighter", [](auto& c) { c.side = 0; }},
  };
  for (const Case& c : cases) {
    Lockstep::Config join = ConfigFor(1);
    c.change(join);
    Pair pair(ConfigFor(0), join);
    pair.Exchange();
    for (Lockstep* side : {&pair.host, &pair.join}) {
      EXPECT_EQ(side->end(), Lockstep::End::Refused) << c.what;
      EXPECT_NE(side->message().find(c.what), std::string::npos) << side->message();
    }
  }
}

TEST(Lockstep, EachStepWaitsForBothSticksAndLostPacketsAreCoveredByTheRepeats) {
  Pair pair;
  ASSERT_EQ(pair.host.state(), Lockstep::State::Playing);
  EXPECT_FALSE(pair.host.Ready(0));  // nothing given yet
  int packets = 0;
  // Two of every three input packets are lost; the rest carry what the lost ones had.
  pair.deliver = [&](std::vector<uint8_t>& bytes, bool reliable) {
    return reliable || bytes[3] != 3 || ++packets % 3 == 0;
  };
  pair.host.Submit({}, 0);
  pair.join.Submit({}, 0);
  uint32_t step = 0;
  for (int turn = 0; turn < 300 && step < 100; ++turn) {
    pair.Exchange();
    if (!pair.host.Ready(step) || !pair.join.Ready(step)) {
      pair.host.Submit({int16_t(step), 1}, step);  // resend, as the loop's idle turns do
      pair.join.Submit({int16_t(-int(step)), 2}, step);
      continue;
    }
    EXPECT_EQ(pair.host.Input(1, step), pair.join.Input(1, step));
    EXPECT_EQ(pair.host.Input(0, step), pair.join.Input(0, step));
    ++step;
    pair.host.Submit({int16_t(step), 1}, step);
    pair.join.Submit({int16_t(-int(step)), 2}, step);
  }
  EXPECT_EQ(step, 100u);
  // A step runs only once both machines gave their stick for it: no further than the delay ahead.
  EXPECT_FALSE(pair.host.Ready(step + Lockstep::kMaxDelay + 1));
}

TEST(Lockstep, AReplayedPacketChangesNothingAndInputsForTheOtherFighterStopTheMatch) {
  Pair pair;
  std::vector<std::vector<uint8_t>> seen;
  pair.deliver = [&](std::vector<uint8_t>& bytes, bool) {
    seen.push_back(bytes);
    return true;
  };
  pair.Play(10);
  // The join's first input packet again, with other sticks: the first copy stands.
  auto first = std::find_if(seen.begin(), seen.end(), [](auto& b) {
    auto m = NetMessage::Parse(b);
    return m && m->type == NetMessage::Type::Inputs && m->side == 1;
  });
  ASSERT_NE(first, seen.end());
  NetMessage forged = *NetMessage::Parse(*first);
  StickInput before = pair.host.Input(1, forged.first);
  for (StickInput& s : forged.inputs) s = {999, 999};
  pair.host.Receive(forged.Encode(), pair.now);
  EXPECT_EQ(pair.host.Input(1, forged.first), before);
  EXPECT_EQ(pair.host.state(), Lockstep::State::Playing);

  forged.side = 0;  // steering the host's own fighter
  pair.host.Receive(forged.Encode(), pair.now);
  EXPECT_EQ(pair.host.end(), Lockstep::End::Refused);
  EXPECT_NE(pair.host.message().find("this machine's fighter"), std::string::npos);
}

TEST(Lockstep, DifferentStateHashesStopBothMachines) {
  Pair pair;
  pair.Play(50);
  pair.host.StepHash(50, 1);
  pair.join.StepHash(50, 1);
  pair.Exchange();
  EXPECT_TRUE(pair.host.PeerAgreed(50));
  pair.host.StepHash(100, 2);
  pair.join.StepHash(100, 3);
  pair.Exchange();
  for (Lockstep* side : {&pair.host, &pair.join}) {
    EXPECT_EQ(side->end(), Lockstep::End::Desync);
    EXPECT_NE(side->message().find("after 100 steps"), std::string::npos) << side->message();
  }
}

TEST(Lockstep, SilenceEndsTheMatchAsADisconnectButThisMachinesOwnStallDoesNot) {
  Pair pair;
  // Busy for 3 s without listening (loading the match, say): that is not the other's silence.
  double t = pair.now + 3;
  pair.host.Tick(t);
  for (double end = t + 4.9; t < end; t += 0.1) pair.host.Tick(t);
  EXPECT_EQ(pair.host.state(), Lockstep::State::Playing);
  for (double end = t + 0.4; t < end; t += 0.1) pair.host.Tick(t);
  EXPECT_EQ(pair.host.end(), Lockstep::End::Disconnected);
}

TEST(Lockstep, TheDelayFollowsTheRoundTripWithinItsBounds) {
  struct Case {
    double roundTrip;
    int delay;
  } cases[] = {{0.001, Lockstep::kMinDelay}, {0.06, 6}, {1.5, Lockstep::kMaxDelay}};
  for (const Case& c : cases) {
    Pair pair;
    pair.host.Tick(pair.now);  // pings
    std::optional<NetMessage> ping;
    for (auto& o : pair.host.TakeOutgoing())
      if (auto m = NetMessage::Parse(o.bytes); m && m->type == NetMessage::Type::Ping) ping = m;
    ASSERT_TRUE(ping);
    ping->type = NetMessage::Type::Pong;
    pair.host.Receive(ping->Encode(), pair.now + c.roundTrip);
    EXPECT_EQ(pair.host.delay(), c.delay) << c.roundTrip;
  }
}

TEST(NetComputerPlayer, SticksTravelAsTheyAreSteered) {
  for (eng::Vec2 v : {eng::Vec2{0, 0}, eng::Vec2{1, 0}, eng::Vec2{-0.6f, 0.8f}, eng::Vec2{3, -4}}) {
    StickInput q = NetComputerPlayer::Quantise(v);
    EXPECT_EQ(NetComputerPlayer::Quantise(NetComputerPlayer::Stick(q)), q);
    EXPECT_LE(NetComputerPlayer::Stick(q).Length(), 1.0001f);
  }
}

}  // namespace
