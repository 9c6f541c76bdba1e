/*
 * Carries packets over ENet between this side and one peer. Host or Join creates the socket, and a
 * connect event handled in Service makes the link usable; until then Send drops its data. Outgoing
 * bytes pass through held_, where the made-up delay and jitter apply, and Release hands them to
 * ENet; incoming ones wait in received_ until TakeReceived. The caller has to keep calling
 * Service, because connecting, delayed sends and receiving all progress there.
 */
#include "platform/net/NetPeer.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace eng {

namespace {

// Both numbers must stay below the channel count of 2 given when the host is created and when
// connecting.
constexpr enet_uint8 kReliableChannel = 0, kUnreliableChannel = 1;

double PeerClock() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ENet needs one initialisation per process; it lasts until exit.
bool InitialiseEnet(std::string& error) {
  static std::once_flag once;
  static bool ok = false;
  // A failed start is remembered as well: later calls return the same false without trying again.
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  if (!ok) error = "the network library could not start";
  return ok;
}

ENetHost* AsHost(void* p) {
  return static_cast<ENetHost*>(p);
}
ENetPeer* AsPeer(void* p) {
  return static_cast<ENetPeer*>(p);
}

// ENet would gather a peer's fragments up to 32 MB; nothing of ours is near a packet's size.
ENetHost* Limited(ENetHost* host) {
  if (host) {
    host->maximumPacketSize = NetPeer::kMaxPacket;
    // 64 packets of 1200 bytes, so up to 76,800 bytes may wait for delivery from a peer.
    host->maximumWaitingData = 64 * NetPeer::kMaxPacket;
  }
  return host;
}

}  // namespace

NetPeer::NetPeer() = default;

NetPeer::~NetPeer() {
  // A reset tells the other side nothing, so it notices only by silence unless Close ran first.
  // The peer lives inside the host and has to be dealt with before the host is destroyed.
  if (peer_) enet_peer_reset(AsPeer(peer_));
  if (host_) enet_host_destroy(AsHost(host_));
}

bool NetPeer::Host(uint16_t port, std::string& error) {
  if (!InitialiseEnet(error)) return false;
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  host_ = Limited(enet_host_create(&address, 1, 2, 0, 0));
  if (!host_) error = "cannot listen on port " + std::to_string(port) + " (is it in use?)";
  return host_ != nullptr;
}

bool NetPeer::Join(const std::string& address, uint16_t port, std::string& error) {
  if (!InitialiseEnet(error)) return false;
  ENetAddress to{};
  if (enet_address_set_host_ip(&to, address.c_str()) != 0) {
    error = "'" + address + "' is not an IPv4 address such as 192.168.1.20";
    return false;
  }
  to.port = port;
  host_ = Limited(enet_host_create(nullptr, 1, 2, 0, 0));
  if (!host_) {
    error = "cannot open a network socket";
    return false;
  }
  // This only starts the handshake: peer_ is set, but connected() stays false until Service sees
  // the connect event.
  peer_ = enet_host_connect(AsHost(host_), &to, 2, 0);
  if (!peer_) error = "cannot start connecting to " + address;
  return peer_ != nullptr;
}

void NetPeer::SetConditions(const NetConditions& conditions, uint64_t seed) {
  conditions_ = conditions;
  random_.Seed(seed);
}

void NetPeer::Send(std::span<const uint8_t> bytes, bool reliable) {
  if (!connected()) return;
  if (!reliable && conditions_.loss > 0 && random_.Value01() < conditions_.loss) return;
  double due = PeerClock() + conditions_.delayMs / 1000.0;
  // With a delay of 50 and a jitter of 20, a packet falls due 30 to 70 ms from now.
  if (conditions_.jitterMs > 0) due += random_.Range(-1.0f, 1.0f) * conditions_.jitterMs / 1000.0;
  // A reliable packet never overtakes the one before it: ENet keeps the order, and so do we.
  if (reliable) lastReliableDue_ = due = std::max(due, lastReliableDue_);
  held_.push_back({due, reliable, {bytes.begin(), bytes.end()}});
  if (conditions_.delayMs == 0 && conditions_.jitterMs == 0) Release(true);
}

void NetPeer::Release(bool all) {
  double now = PeerClock();
  for (auto it = held_.begin(); it != held_.end();) {
    // held_ is in sending order, not due order, so the scan goes on past a packet that must still
    // wait.
    if (!all && it->due > now) {
      ++it;
      continue;
    }
    if (connected()) {
      ENetPacket* packet = enet_packet_create(it->bytes.data(), it->bytes.size(),
                                              it->reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
      // ENet owns the packet once it accepts it; after a refusal it is still ours to free.
      if (enet_peer_send(AsPeer(peer_), it->reliable ? kReliableChannel : kUnreliableChannel, packet) != 0)
        enet_packet_destroy(packet);
    }
    it = held_.erase(it);
  }
}

void NetPeer::Service(int timeoutMs) {
  if (!host_) return;
  Release(false);
  ENetEvent event;
  // A negative timeout would turn into a huge wait when cast to unsigned.
  int wait = std::max(timeoutMs, 0);
  while (enet_host_service(AsHost(host_), &event, static_cast<enet_uint32>(wait)) > 0) {
    // Only the first call may block; the following ones drain what is already there.
    wait = 0;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // A host keeps the first peer; ENet has room for no other.
        peer_ = event.peer;
        connected_ = true;
        // The caller's own silence rule says when a quiet peer is gone; ENet's timeout (from 5 s
        // by default) would race it and end the match under another name, so it gives up later.
        enet_peer_timeout(event.peer, 0, kGiveUpMinMs, kGiveUpMaxMs);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (event.peer == peer_ && event.packet->dataLength <= kMaxPacket)
          received_.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        if (event.peer == peer_) {
          // An attempt that never connected clears peer_ but leaves disconnected_ false, which
          // tells a failed join from a lost link.
          disconnected_ = connected_;
          connected_ = false;
          peer_ = nullptr;
        }
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

std::vector<std::vector<uint8_t>> NetPeer::TakeReceived() {
  return std::exchange(received_, {});
}

void NetPeer::Flush(int ms) {
  Release(true);
  if (host_) enet_host_flush(AsHost(host_));
  double end = PeerClock() + ms / 1000.0;
  while (connected() && PeerClock() < end) {
    Service(5);
    ENetPeer* p = AsPeer(peer_);
    // Stops early once nothing is unsent or awaiting acknowledgement. peer_ is read again after
    // Service, which clears it on a disconnect.
    if (p && enet_list_empty(&p->sentReliableCommands) && enet_list_empty(&p->outgoingCommands)) break;
  }
}

void NetPeer::Close() {
  if (!connected()) return;
  Flush(200);
  if (!peer_) return;  // it left while we flushed
  // This only queues the request; Service must run until the disconnect event clears peer_. With
  // the flush before it, Close can block for about half a second.
  enet_peer_disconnect(AsPeer(peer_), 0);
  double end = PeerClock() + 0.3;
  while (peer_ && PeerClock() < end) Service(10);
  if (peer_) enet_peer_reset(AsPeer(peer_));
  peer_ = nullptr;
  connected_ = false;
}

}  // namespace eng
