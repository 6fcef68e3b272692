#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Status.h"

namespace Engine {

struct UdpEndpoint {
  std::string address;  // numeric, as the system writes it
  std::uint16_t port = 0;
};

struct Datagram {
  std::vector<std::uint8_t> bytes;
  UdpEndpoint from;
};

/// A non-blocking UDP socket, enough for a time client: connect to a named host and port, send a
/// datagram, and wait a bounded time for the answer. A bound socket can answer senders, which is
/// how tests stand in for a server. Look-ups of host names block the caller.
class UdpSocket {
 public:
  /// A socket whose datagrams go to `host`:`port` and which accepts datagrams from there only.
  static Result<UdpSocket> Connect(const std::string& host, std::uint16_t port);
  /// A socket listening on `address`:`port`; port 0 picks a free one (see `LocalPort`).
  static Result<UdpSocket> Bind(const std::string& address, std::uint16_t port);

  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  /// Sends to the connected peer.
  Status Send(std::string_view bytes);
  /// Sends to `to`; for bound sockets.
  Status SendTo(const UdpEndpoint& to, std::string_view bytes);
  /// The next datagram; waits up to `timeout` (0 does not wait). A time-out is a failure saying so.
  Result<Datagram> Receive(std::chrono::milliseconds timeout);
  std::uint16_t LocalPort() const;

 private:
  UdpSocket(int descriptor, std::string peer) : descriptor(descriptor), peer(std::move(peer)) {}
  int descriptor = -1;
  std::string peer;  // for messages
};

}  // namespace Engine
