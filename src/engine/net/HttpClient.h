#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "engine/net/Http.h"
#include "engine/platform/Status.h"

namespace Engine {

/// The engine's HTTP client: many requests at once over libcurl, driven by `Pump` from the main
/// thread, so every reply and progress report arrives there, and never inside `Send`. Each reply is
/// bound to its owner's lifetime and dropped once the owner is gone. Certificates are checked
/// against the system's roots; plain http is allowed (the local backend speaks it on loopback).
///
/// A host can be answered in-process: requests to a routed host go to a handler function, not the
/// network, and are answered on a later pump. A redirected host is sent to a real base URL
/// instead, which is how `--server URL` reaches a backend on loopback.
class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using ReplyHandler = std::function<void(const HttpReply&)>;
  /// Answers a routed request; an error status in the reply makes it a protocol error.
  using Route = std::function<HttpReply(const HttpRequest&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a request; `done` is called exactly once on a later pump, unless `owner` ends first or
  /// the client is destroyed. Main thread only, like everything here.
  RequestId Send(HttpRequest request, Base::LifetimeToken owner, ReplyHandler done);
  /// Stops a request that has not been answered yet; it then ends as `Aborted` on a later pump.
  /// A finished or unknown request is left alone.
  void Abort(RequestId id);

  /// Answers requests to `host` with `route` from now on. A reply without a status is a 200,
  /// unless it is a connection error or a time-out that says what went wrong (`error`): that one
  /// arrives as such, without an answer, as from a server that cannot be reached.
  void SetRoute(const std::string& host, Route route);
  /// Sends requests to `host` to `baseUrl` instead (its scheme, host, port, and path prefix),
  /// over the network. Takes precedence over a route. A base that is not an http or https URL
  /// is refused.
  Status SetRedirect(const std::string& host, const std::string& baseUrl);

  /// While offline, every request sent fails as a connection error on a later pump, routed ones
  /// too: the machine looks cut off from the network. Local files are still read, and requests
  /// already under way go on.
  void SetOffline(bool value) { offline = value; }
  bool Offline() const { return offline; }

  /// Moves every transfer on and delivers what has finished. With a wait, first waits up to that
  /// long for network activity when nothing is ready to deliver.
  void Pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  /// Requests sent and not yet delivered.
  std::size_t Pending() const;
  /// Waits, up to `limit` of real time, until no request is still on the network; what finished
  /// is delivered on the next pump, as usual. For a caller whose clock is virtual: a reply that
  /// takes milliseconds of real time would otherwise arrive after seconds of its time, and
  /// whatever waits for it would give up first. Each request's own timeout still applies.
  void SettleNetwork(std::chrono::milliseconds limit);

 private:
  struct Transfer;
  struct Completion;

  void StartTransfer(std::unique_ptr<Transfer> transfer);
  void AnswerRouted();
  void CollectFinished();
  void ReportProgress();
  void Deliver();
  void Finish(Transfer& transfer, HttpReply reply);

  void* multi;  // CURLM
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;
  std::vector<RequestId> routed;
  std::vector<Completion> completions;
  std::map<std::string, Route> routes;
  std::map<std::string, std::string> redirects;
  RequestId nextId = 1;
  bool offline = false;
};

}  // namespace Engine
