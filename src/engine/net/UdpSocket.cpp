/*
 * Opens UDP sockets, sends datagrams and waits for them. `Connect` and `Bind` share one path:
 * `LookUp` turns the host into a list of addresses, and `OpenFirst` tries them until one attaches.
 * The socket object then owns the descriptor and closes it when it ends. The descriptor does not
 * block, so waiting happens in `poll`, inside `Receive`.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {
namespace {

// The UDP length field has 16 bits, so a payload stays below this size and one read takes it
// whole.
constexpr std::size_t kLargestDatagram = 65'536;

// Owns the list from getaddrinfo and frees it on every way out of the caller. The list stays null
// until a look-up fills it.
struct Addresses {
  addrinfo* list = nullptr;
  ~Addresses() {
    if (list) freeaddrinfo(list);
  }
};

Status LookUp(const std::string& host, std::uint16_t port, bool passive, Addresses& out) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = passive ? AI_PASSIVE | AI_NUMERICHOST : 0;
  std::string service = std::to_string(port);
  int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &out.list);
  if (code != 0)
    return Status::Failure("Cannot look up " + host + ": " + gai_strerror(code), IoFault::NotFound);
  return {};
}

UdpEndpoint EndpointOf(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  UdpEndpoint endpoint;
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    // Ports are kept in network byte order in the address; ntohs turns them into the machine's
    // own.
    endpoint.port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    endpoint.port = ntohs(v6.sin6_port);
  }
  endpoint.address = text;
  return endpoint;
}

/// Tries each address in turn, as a host may have several.
template <typename Attach>
Result<int> OpenFirst(const Addresses& addresses, const std::string& shown, Attach attach) {
  // Reported as it is only if the list holds no address to try.
  int lastError = EADDRNOTAVAIL;
  for (addrinfo* entry = addresses.list; entry; entry = entry->ai_next) {
    int descriptor = socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
      lastError = errno;
      continue;
    }
    // For UDP, connect only records the peer and sends nothing, so success here does not show that
    // the host answers.
    if (attach(descriptor, entry->ai_addr, entry->ai_addrlen) == 0) return descriptor;
    // Saved before close, which may overwrite errno.
    lastError = errno;
    close(descriptor);
  }
  return ErrnoFailure("Cannot open a UDP socket for " + shown, lastError);
}

}  // namespace

Result<UdpSocket> UdpSocket::Connect(const std::string& host, std::uint16_t port) {
  Addresses addresses;
  if (Status found = LookUp(host, port, false, addresses); !found) return found;
  std::string shown = host + ":" + std::to_string(port);
  Result<int> descriptor = OpenFirst(addresses, shown, ::connect);
  if (!descriptor) return descriptor.GetStatus();
  return UdpSocket(*descriptor, shown);
}

Result<UdpSocket> UdpSocket::Bind(const std::string& address, std::uint16_t port) {
  Addresses addresses;
  if (Status found = LookUp(address, port, true, addresses); !found) return found;
  std::string shown = address + ":" + std::to_string(port);
  Result<int> descriptor = OpenFirst(addresses, shown, ::bind);
  if (!descriptor) return descriptor.GetStatus();
  return UdpSocket(*descriptor, shown);
}

// The source is left with -1, which the destructor skips, so the descriptor is closed once.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), peer(std::move(other.peer)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  // Assigning to itself would otherwise close the descriptor that it is about to keep.
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
    peer = std::move(other.peer);
  }
  return *this;
}

UdpSocket::~UdpSocket() {
  if (descriptor >= 0) close(descriptor);
}

Status UdpSocket::Send(std::string_view bytes) {
  if (send(descriptor, bytes.data(), bytes.size(), 0) < 0)
    return ErrnoFailure("Cannot send to " + peer, errno);
  return {};
}

// Looks the address up on each call and uses the first result. An endpoint taken from a received
// datagram is numeric, so it needs no name server.
Status UdpSocket::SendTo(const UdpEndpoint& to, std::string_view bytes) {
  Addresses addresses;
  if (Status found = LookUp(to.address, to.port, false, addresses); !found) return found;
  if (sendto(descriptor, bytes.data(), bytes.size(), 0, addresses.list->ai_addr,
             addresses.list->ai_addrlen) < 0)
    return ErrnoFailure("Cannot send to " + to.address + ":" + std::to_string(to.port), errno);
  return {};
}

Result<Datagram> UdpSocket::Receive(std::chrono::milliseconds timeout) {
  pollfd waiting{descriptor, POLLIN, 0};
  int ready;
  do {
    // A signal can interrupt poll before anything has arrived; that is no failure, so the wait is
    // started again.
    ready = poll(&waiting, 1, static_cast<int>(timeout.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return ErrnoFailure("Cannot wait for " + peer, errno);
  if (ready == 0)
    return Status::Failure("No answer from " + peer + " within " + std::to_string(timeout.count()) +
                           " ms");
  Datagram datagram;
  // recvfrom fills at most the vector's current size, so it is made full size first and cut to the
  // received length after. An empty datagram is valid and gives empty `bytes`.
  datagram.bytes.resize(kLargestDatagram);
  sockaddr_storage from{};
  socklen_t size = sizeof from;
  ssize_t got = recvfrom(descriptor, datagram.bytes.data(), datagram.bytes.size(), 0,
                         reinterpret_cast<sockaddr*>(&from), &size);
  if (got < 0) return ErrnoFailure("Cannot receive from " + peer, errno);
  datagram.bytes.resize(static_cast<std::size_t>(got));
  datagram.from = EndpointOf(from);
  return datagram;
}

// Asks the system instead of remembering the requested port, so a socket bound to port 0 reports
// the one it was given. Returns 0 on failure.
std::uint16_t UdpSocket::LocalPort() const {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
  return EndpointOf(address).port;
}

}  // namespace Engine
