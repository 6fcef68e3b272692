/*
 * Runs HTTP exchanges on one thread around poll: Run accepts sockets and watches deadlines, while
 * Serve moves each connection from reading through writing to draining. A RequestReader per
 * connection collects the bytes; a complete request goes to the server's Handle, and a refused one
 * is answered with the reader's own reply. Handle runs on the loop's thread, so the other
 * connections wait while it works. Bind must succeed before Run, which otherwise returns at once.
 * Stop touches only an atomic flag and an event descriptor, which is how another thread can end
 * the loop.
 */
#include "backend/LoopbackServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "backend/Server.h"
#include "base/Text.h"

namespace Backend {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kMaxHeadBytes = 16 * 1024;
constexpr std::size_t kMaxChunkLineBytes = 1024;
constexpr std::size_t kReadBytes = 64 * 1024;
constexpr int kBacklog = 64;
/// What HTTP allows around a header value or a chunk size.
constexpr std::string_view HttpBlanks = " \t";

// The cast matters because the ctype tests are undefined for negative values, which a plain char
// above 127 may be. Empty text passes, so callers check for it themselves.
bool AllOf(std::string_view text, int (*test)(int)) {
  return std::all_of(text.begin(), text.end(),
                     [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    default:
      return "Unknown";
  }
}

// Content-Length counts the body's bytes, and "Connection: close" announces what Serve does after
// the last byte. Names and values of extra headers are written as they are.
std::string Serialize(const Reply& reply) {
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) +
                     "\r\nContent-Type: " + reply.contentType +
                     "\r\nContent-Length: " + std::to_string(reply.body.size());
  for (const auto& [name, value] : reply.headers) text += "\r\n" + name + ": " + value;
  text += "\r\nConnection: close\r\n\r\n";
  return text + reply.body;
}

/// Reads one request from a connection's bytes as they come, holding no more than the head limit
/// and the body limit allow: a body that would pass the limit is refused at the first byte over
/// it, whether its length is declared or it comes in chunks.
class RequestReader {
 public:
  // Complete and Refused are final: once there, Feed ignores further bytes and returns the same
  // state.
  enum class State { Reading, Complete, Refused };

  explicit RequestReader(std::size_t maxBody) : maxBody(maxBody) {}

  // The bytes may be cut anywhere, even inside a line end, so they gather in the buffer until a
  // stage can take a whole piece. Whatever follows the head in the same call stays there as the
  // start of the body.
  State Feed(std::string_view bytes) {
    if (state != State::Reading) return state;
    buffer.append(bytes);
    if (stage == Stage::Head) {
      std::size_t end = buffer.find("\r\n\r\n");
      // A blank line found past the limit means the buffer is longer than the limit too, so the
      // check inside refuses both cases. A shorter buffer without a blank line just waits for
      // more.
      if (end == std::string::npos || end > kMaxHeadBytes) {
        if (buffer.size() > kMaxHeadBytes) return Refuse(431, "the request head is too long");
        return state;
      }
      std::string head = buffer.substr(0, end);
      // The 4 bytes are the blank-line mark. It is cut off whole, so the last header line reaches
      // ReadHead without a line end.
      buffer.erase(0, end + 4);
      ReadHead(head);
    }
    // One call may bring several chunks, so the steps repeat until Advance needs more bytes or the
    // request is settled.
    while (state == State::Reading && Advance()) {
    }
    return state;
  }

  /// Whether the client waits for a go-ahead before it sends its body.
  bool WantsContinue() const {
    // A head that was refused, for instance for its declared length, is no longer Reading, so the
    // client gets the refusal instead of a go-ahead.
    return state == State::Reading && stage != Stage::Head && expectsContinue;
  }
  // The request is whole only after Complete, and the refusal is filled in only after Refused.
  Request& Taken() { return request; }
  const Reply& Refusal() const { return refusal; }

 private:
  enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

  State Refuse(int status, std::string message) {
    refusal = Reply{status, "text/plain; charset=utf-8", std::move(message)};
    state = State::Refused;
    buffer.clear();
    return state;
  }

  State Finish() {
    state = State::Complete;
    return state;
  }

  std::string TooLarge() const {
    return "the body is larger than " + std::to_string(maxBody) + " bytes";
  }

  // Splits the request line, then the headers, and decides from them how the body is framed. The
  // target "/a?x=1#y" gives the path "/a" and the query "x=1"; the fragment is dropped.
  void ReadHead(std::string_view head) {
    std::size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || !line.substr(second + 1).starts_with("HTTP/1.")) {
      Refuse(400, "not an HTTP/1 request line");
      return;
    }
    request.method = std::string(line.substr(0, first));
    std::string_view target = line.substr(first + 1, second - first - 1);
    request.path = std::string(target.substr(0, target.find_first_of("?#")));
    if (std::size_t mark = target.find('?'); mark != std::string_view::npos)
      request.query = std::string(target.substr(mark + 1, target.find('#', mark) - mark - 1));
    // A head of only a request line leaves lineEnd at npos, so the loop is skipped and the request
    // has no headers.
    while (lineEnd != std::string_view::npos) {
      std::size_t start = lineEnd + 2;
      lineEnd = head.find("\r\n", start);
      std::string_view field = head.substr(
          start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
      std::size_t colon = field.find(':');
      if (colon == 0 || colon == std::string_view::npos) {
        Refuse(400, "a header line without a name");
        return;
      }
      request.headers.emplace_back(std::string(field.substr(0, colon)),
                                   std::string(Base::Trim(field.substr(colon + 1), HttpBlanks)));
    }
    expectsContinue = Lower(request.Header("Expect")) == "100-continue";
    // Looked at before Content-Length, so a request carrying both is read as chunked and its
    // declared length is ignored.
    if (std::string coding = Lower(request.Header("Transfer-Encoding")); !coding.empty()) {
      if (coding != "chunked") {
        Refuse(501, "only the chunked transfer coding is understood");
        return;
      }
      stage = Stage::ChunkSize;
      return;
    }
    std::string length = request.Header("Content-Length");
    // With neither header there is no body, whatever the method, and the request is complete with
    // its head.
    if (length.empty()) {
      Finish();
      return;
    }
    // 19 digits always fit in 64 unsigned bits, so std::stoull cannot overflow. The digit test is
    // needed because it would otherwise accept a sign, leading blanks or trailing text.
    if (length.size() > 19 || !AllOf(length, ::isdigit)) {
      Refuse(400, "the content length is not a number");
      return;
    }
    remaining = std::stoull(length);
    if (remaining > maxBody) {
      Refuse(413, TooLarge());
      return;
    }
    stage = Stage::Body;
    if (remaining == 0) Finish();
  }

  /// Takes what the buffer holds of the data being read; true when it may take more at once.
  bool TakeData() {
    // Bytes beyond `remaining` stay in the buffer for the next stage. With 10 remaining and 4
    // buffered, 4 are moved, 6 remain and the result is false.
    std::size_t take = std::min(remaining, buffer.size());
    request.body.append(buffer, 0, take);
    buffer.erase(0, take);
    remaining -= take;
    return remaining == 0;
  }

  /// One step through the body; false when more bytes are needed or the request is settled.
  bool Advance() {
    switch (stage) {
      case Stage::Head:
        return false;
      case Stage::Body:
        if (TakeData()) Finish();
        return false;
      case Stage::ChunkSize: {
        std::size_t end = buffer.find("\r\n");
        if (end == std::string::npos) {
          // Only a line still without its end is measured here, so the buffer cannot grow while
          // the client never finishes it.
          if (buffer.size() > kMaxChunkLineBytes) Refuse(400, "a chunk size line is too long");
          return false;
        }
        std::string_view digits = Base::Trim(std::string_view(buffer).substr(0, end), HttpBlanks);
        // Drops a chunk extension: "1a;name=x" leaves "1a", which is 26 bytes.
        digits = digits.substr(0, digits.find(';'));
        // 15 hexadecimal digits are 60 bits, so the conversion below cannot overflow.
        if (digits.empty() || digits.size() > 15 || !AllOf(digits, ::isxdigit)) {
          Refuse(400, "a chunk size is not a number");
          return false;
        }
        // The digits are a view into the buffer, so they are converted before the erase that moves
        // its bytes.
        std::size_t size = std::stoull(std::string(digits), nullptr, 16);
        buffer.erase(0, end + 2);
        if (size == 0) {
          stage = Stage::Trailer;
          return true;
        }
        // Subtracting avoids the overflow that adding a huge size could cause, and the body never
        // exceeds maxBody, so the difference cannot wrap. With a limit of 100 and 90 bytes held, a
        // chunk of 10 passes and one of 11 is refused before its data is read.
        if (size > maxBody - request.body.size()) {
          Refuse(413, TooLarge());
          return false;
        }
        remaining = size;
        stage = Stage::ChunkData;
        return true;
      }
      case Stage::ChunkData:
        if (!TakeData()) return false;
        stage = Stage::ChunkEnd;
        return true;
      case Stage::ChunkEnd:
        // The line end after a chunk may itself arrive in two pieces, so a single byte is not
        // judged yet.
        if (buffer.size() < 2) return false;
        if (buffer.compare(0, 2, "\r\n") != 0) {
          Refuse(400, "a chunk does not end where its size says");
          return false;
        }
        buffer.erase(0, 2);
        stage = Stage::ChunkSize;
        return true;
      case Stage::Trailer: {
        // Trailer fields are dropped line by line and never join the headers. An empty line ends
        // the request, so "0\r\n\r\n" finishes it with no fields.
        std::size_t end = buffer.find("\r\n");
        if (end == std::string::npos) {
          if (buffer.size() > kMaxHeadBytes) Refuse(431, "the trailer is too long");
          return false;
        }
        buffer.erase(0, end + 2);
        if (end == 0) {
          Finish();
          return false;
        }
        return true;
      }
    }
    return false;
  }

  std::size_t maxBody;
  std::string buffer;  // bytes received and not yet taken
  Stage stage = Stage::Head;
  State state = State::Reading;
  // Bytes still to come of the whole body, or of the current chunk when the body is chunked.
  std::size_t remaining = 0;
  bool expectsContinue = false;
  Request request;
  Reply refusal;
};

}  // namespace

// One client's progress. `replying` and then `draining` are set in that order and never cleared,
// and `done` asks Run to close the socket, which Serve itself does not do.
struct LoopbackServer::Connection {
  int socket;
  // Set at acceptance, again when the reply is ready and again when draining starts, so each phase
  // has its own time.
  SteadyClock::time_point deadline;
  RequestReader reader;
  std::string reply;
  std::size_t written = 0;
  bool replying = false;
  bool draining = false;  // replied; reading what the client still sends until it closes
  // Keeps the go-ahead to one per connection, however many reads the body takes.
  bool continued = false;
  bool done = false;
};

LoopbackServer::LoopbackServer(Server& server) : LoopbackServer(server, Limits{}) {}

LoopbackServer::LoopbackServer(Server& server, Limits limits)
    : server(server), limits(limits), wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wake < 0) throw std::runtime_error("the loopback server cannot make its wake-up event");
}

// Stop does not wait for Run, so Run must have returned before destruction: the descriptors it
// polls are closed here.
LoopbackServer::~LoopbackServer() {
  Stop();
  if (listening >= 0) ::close(listening);
  ::close(wake);
}

bool LoopbackServer::Bind(std::uint16_t wanted) {
  if (listening >= 0) return false;
  int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (descriptor < 0) return false;
  // A port whose last connections are still closing can be had again, but never one that
  // another socket listens on: no port sharing.
  int yes = 1;
  ::setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(wanted);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(descriptor, kBacklog) != 0 ||
      ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(descriptor);
    return false;
  }
  // The fields are set only after every call has succeeded, so a failed Bind leaves the object as
  // it was and may be tried again with another port. getsockname has put the real port into the
  // address, also for port 0.
  listening = descriptor;
  port = ntohs(address.sin_port);
  return true;
}

void LoopbackServer::Stop() {
  // The flag comes before the write: in the other order Run could wake, see it unset and sleep
  // again. It is never reset, so one Stop ends this object's serving for good.
  stopRequested = true;
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t ignored = ::write(wake, &one, sizeof one);
}

// Called when poll reports something on the socket. It does one read at most; bytes left behind
// make the next poll return at once.
void LoopbackServer::Serve(Connection& connection) {
  if (connection.draining) {
    // What comes after the reply is read and dropped, so that closing does not reset the
    // connection before the client has read a refusal.
    char bytes[kReadBytes];
    ssize_t count = ::recv(connection.socket, bytes, sizeof bytes, 0);
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) connection.done = true;
    return;
  }
  if (!connection.replying) {
    char bytes[kReadBytes];
    ssize_t count = ::recv(connection.socket, bytes, sizeof bytes, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) {  // gone before its request was whole
      connection.done = true;
      return;
    }
    auto state = connection.reader.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    if (state == RequestReader::State::Reading) {
      // Reached only while the body is still incomplete, so a client that sent everything together
      // gets no go-ahead.
      if (connection.reader.WantsContinue() && !connection.continued) {
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        ::send(connection.socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
        connection.continued = true;
      }
      return;
    }
    connection.reply =
        Serialize(state == RequestReader::State::Complete ? server.Handle(connection.reader.Taken())
                                                          : connection.reader.Refusal());
    connection.replying = true;
    // Taken after Handle has returned, so the time it needed does not shorten the time for
    // sending.
    connection.deadline = SteadyClock::now() + limits.requestTime;
  }
  // Sending starts at once, without waiting for poll. When the socket is full, `written` keeps the
  // position and a later POLLOUT resumes from there.
  while (connection.written < connection.reply.size()) {
    ssize_t count = ::send(connection.socket, connection.reply.data() + connection.written,
                           connection.reply.size() - connection.written, MSG_NOSIGNAL);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) {
      connection.done = true;
      return;
    }
    connection.written += static_cast<std::size_t>(count);
  }
  ::shutdown(connection.socket, SHUT_WR);
  // The sending side is now closed, which tells the client that the reply is whole, while its own
  // bytes can still be read. A client that never closes is cut off at the new deadline.
  connection.draining = true;
  connection.deadline = SteadyClock::now() + limits.requestTime;
}

void LoopbackServer::Run() {
  if (listening < 0) return;
  std::list<Connection> connections;
  std::vector<pollfd> waiting;
  const std::size_t maxBody = server.Configuration().maxBodyBytes;
  while (!stopRequested) {
    // At the limit the listener is left out of the poll, or a waiting client that may not be
    // accepted would make poll return at once over and over.
    const bool accepting = connections.size() < static_cast<std::size_t>(limits.maxConnections);
    waiting.clear();
    waiting.push_back({wake, POLLIN, 0});
    waiting.push_back({accepting ? listening : -1, POLLIN, 0});  // a negative one is skipped
    // Without connections there is no deadline to watch, so poll waits until a client or Stop
    // wakes it.
    int timeout = -1;
    const auto now = SteadyClock::now();
    for (const Connection& connection : connections) {
      const bool writing = connection.replying && !connection.draining;
      waiting.push_back({connection.socket, static_cast<short>(writing ? POLLOUT : POLLIN), 0});
      // Rounding up keeps a remainder of 0.4 ms from becoming a timeout of 0, which would spin
      // until the deadline. A passed deadline gives 0, and one further than a minute away only
      // causes an early round.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(connection.deadline - now).count();
      int bounded = static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
      timeout = timeout < 0 ? bounded : std::min(timeout, bounded);
    }
    if (::poll(waiting.data(), waiting.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (waiting[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] ssize_t ignored = ::read(wake, &count, sizeof count);
    }
    if (stopRequested) break;
    // Slots 0 and 1 are the wake event and the listener, so the first connection is at 2. The
    // index moves on for erased connections too, because `waiting` keeps their slots during this
    // walk.
    std::size_t index = 2;
    for (auto it = connections.begin(); it != connections.end(); ++index) {
      // Any event counts, also a hang-up or an error, so that recv or send in Serve finds the
      // failure and marks the connection done.
      if (waiting[index].revents != 0) Serve(*it);
      if (it->done || SteadyClock::now() >= it->deadline) {
        ::close(it->socket);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
    // Accepting comes after the walk because new connections have no slot in `waiting` yet.
    if (accepting && (waiting[1].revents & POLLIN) != 0) {
      while (connections.size() < static_cast<std::size_t>(limits.maxConnections)) {
        int accepted = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listener does not block, so this ends the loop once the queue is empty. Other
        // failures end it too, and the next round tries again.
        if (accepted < 0) break;
        connections.push_back(
            Connection{accepted, SteadyClock::now() + limits.requestTime, RequestReader(maxBody)});
      }
    }
  }
  // Stopping cuts what is still open, even in the middle of a reply.
  for (const Connection& connection : connections) ::close(connection.socket);
}

}  // namespace Backend
