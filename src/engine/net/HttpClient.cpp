/*
 * Runs HTTP requests without blocking, on one libcurl multi handle that `Pump` moves forward.
 * `Send` either starts a transfer, queues it for a local route that answers in the server's place,
 * or fails it at once; whichever way it ends, `Finish` turns it into a `Completion`. Reply
 * handlers are called from `Deliver` alone, at the end of `Pump`, and so never from inside `Send`
 * or `Abort`. Progress handlers run earlier, while transfers are still live, which is why ids are
 * looked up again around them. The maps and queues have no lock, so a client must not be used by
 * two threads at once.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>

#include "base/Console.h"
#include "base/Text.h"
#include "engine/platform/Status.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr long kMaxRedirects = 10;
constexpr int kProgressSteps = 100;
constexpr const char* kUserAgent = "simmerak/0.1";

// libcurl's global set-up is process-wide, so it is shared by all clients and runs once however
// many are made.
void InitializeCurlOnce() {
  static std::once_flag done;
  std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// The URL without its query and fragment, so a token in the query never reaches a message.
std::string Shown(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

struct UrlHandle {
  CURLU* handle = curl_url();
  ~UrlHandle() { curl_url_cleanup(handle); }
  bool Set(const std::string& url) {
    return curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  }
  std::optional<std::string> Get(CURLUPart part) const {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK) return std::nullopt;
    std::string value(text);
    // The text was allocated by libcurl and has to go back through its own free function, after
    // the copy.
    curl_free(text);
    return value;
  }
};

std::optional<std::string> HostOf(const std::string& url) {
  UrlHandle parsed;
  if (!parsed.Set(url)) return std::nullopt;
  return parsed.Get(CURLUPART_HOST);
}

/// `url` moved onto `base`: the base's scheme, host and port, its path before the URL's own.
std::string Rebased(const std::string& url, const std::string& base) {
  UrlHandle target, origin;
  if (!target.Set(url) || !origin.Set(base)) return url;
  std::string prefix = origin.Get(CURLUPART_PATH).value_or("");
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  std::string path = prefix + target.Get(CURLUPART_PATH).value_or("/");
  std::optional<std::string> port = origin.Get(CURLUPART_PORT);
  // The scheme and host are dereferenced unchecked: `SetRedirect` accepts a base only when it has
  // both.
  curl_url_set(target.handle, CURLUPART_SCHEME, origin.Get(CURLUPART_SCHEME)->c_str(), 0);
  curl_url_set(target.handle, CURLUPART_HOST, origin.Get(CURLUPART_HOST)->c_str(), 0);
  // A null pointer clears the port. Without that, a port in `url` would survive and be applied to
  // the base's host.
  curl_url_set(target.handle, CURLUPART_PORT, port ? port->c_str() : nullptr, 0);
  curl_url_set(target.handle, CURLUPART_PATH, path.c_str(), 0);
  return target.Get(CURLUPART_URL).value_or(url);
}

/// HTTP's blanks off both ends, and the line break a header line arrives with off its end.
std::string_view Trimmed(std::string_view text) {
  return Base::TrimEnd(Base::TrimStart(text, " \t"), " \t\r\n");
}

/// Why a header cannot be sent, if it cannot: a line break in it would let its text start headers
/// of its own.
std::optional<std::string> BrokenHeader(const std::vector<HttpHeader>& headers) {
  for (const HttpHeader& header : headers) {
    if (header.name.empty() || header.name.find_first_of(":\r\n") != std::string::npos)
      return "the header name \"" + header.name + "\" is not valid";
    if (header.value.find_first_of("\r\n") != std::string::npos)
      return "the header " + header.name + " holds a line break";
  }
  return std::nullopt;
}

}  // namespace

// One request from `Send` to `Finish`. libcurl keeps raw pointers to this object and its error
// buffer, so it must stay at one address while the easy handle lives; the client therefore holds
// it by `unique_ptr`.
struct HttpClient::Transfer {
  RequestId id = 0;
  HttpRequest request;
  Base::LifetimeToken owner;
  ReplyHandler done;
  std::string shownUrl;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::string body;
  std::vector<HttpHeader> headers;

  // Set only while a part file exists that still has to be renamed or deleted; `DropFile` relies
  // on that.
  fs::path partPath;
  int file = -1;
  // Whether the first body bytes have settled if the body goes to the file or to memory. It stays
  // false for an empty body.
  bool fileDecided = false;
  Status fileError;

  // Steps count hundredths. Both start at -1 so that step 0 is reported too; a pending step above
  // the reported one is waiting for `ReportProgress`.
  int reportedStep = -1;
  int pendingStep = -1;

  ~Transfer() {
    // The easy handle goes first, because it refers to the header list until it is cleaned up.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
    DropFile();
  }

  // Can be called repeatedly and after a successful commit: by then the descriptor is -1 and the
  // path empty, so nothing is closed or deleted twice.
  void DropFile() {
    if (file >= 0) close(file);
    file = -1;
    if (!partPath.empty()) unlink(partPath.c_str());
    partPath.clear();
  }

  bool Downloads() const { return !request.downloadTo.empty(); }

  /// Opens the part file beside the target, so the target itself appears only when complete.
  bool OpenFile() {
    partPath = request.downloadTo;
    partPath += ".part";
    file = open(partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file >= 0) return true;
    fileError = ErrnoFailure("Cannot write the download " + request.downloadTo.string(), errno);
    // Nothing was opened, so there is nothing for `DropFile` to delete.
    partPath.clear();
    return false;
  }

  /// Puts the finished file in place; a failure says why.
  Status CommitFile() {
    // With an empty body `OnBody` never ran, so the file is created here and an empty download
    // still leaves an empty file.
    if (!fileDecided && !OpenFile()) return fileError;
    // The data is flushed to disk before the rename, so that the final name does not come to stand
    // for a file whose contents never got there.
    if (fsync(file) != 0 || close(file) != 0) {
      file = -1;
      return ErrnoFailure("Cannot write the download " + request.downloadTo.string(), errno);
    }
    file = -1;
    if (rename(partPath.c_str(), request.downloadTo.c_str()) != 0)
      return ErrnoFailure("Cannot store the download " + request.downloadTo.string(), errno);
    // The part file now has its final name; forgetting the path keeps `DropFile` from trying to
    // delete it.
    partPath.clear();
    return {};
  }

  // libcurl's write callback: returning fewer bytes than were given makes it end the transfer with
  // `CURLE_WRITE_ERROR`, which `Reply` pairs with `fileError` to report a storage problem and not
  // a network one.
  size_t OnBody(const char* data, size_t bytes) {
    if (Downloads() && !fileDecided) {
      fileDecided = true;
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      // The status is known by the time body bytes arrive. An error answer opens no file, so its
      // body falls through to memory; a "file:" URL has status 0 and counts as a success.
      if (status < 400 && !OpenFile()) return 0;
    }
    if (file < 0) {
      body.append(data, bytes);
      return bytes;
    }
    // `write` may take only part of the data or be interrupted by a signal, so it is repeated
    // until all bytes are out.
    for (size_t written = 0; written < bytes;) {
      ssize_t count = write(file, data + written, bytes - written);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        fileError = ErrnoFailure("Cannot write the download " + request.downloadTo.string(), errno);
        return 0;
      }
      written += static_cast<size_t>(count);
    }
    return bytes;
  }

  void OnHeader(std::string_view line) {
    line = Trimmed(line);
    if (line.substr(0, 5) == "HTTP/") {
      headers.clear();  // a new answer after a redirect or an interim one
      return;
    }
    // Split at the first colon only, since values such as a "Location" hold colons themselves. The
    // blank line that closes the headers has none and is skipped.
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers.push_back({std::string(Trimmed(line.substr(0, colon))),
                       std::string(Trimmed(line.substr(colon + 1)))});
  }

  // Only notes the step; the handler is called later from `ReportProgress`, because it may abort
  // the request and libcurl does not allow a handle to be removed inside its own callback. 300 of
  // 1000 bytes give step 30, and 1000 of 1000 are held at 99. While the total is unknown, nothing
  // is noted.
  void OnProgress(curl_off_t total, curl_off_t now) {
    if (total <= 0) return;
    int step = static_cast<int>(
        std::floor(static_cast<double>(now) * kProgressSteps / static_cast<double>(total)));
    // The last step is reported once the body has been stored.
    step = std::min(step, kProgressSteps - 1);
    if (step > reportedStep) pendingStep = step;
  }

  void Configure() {
    // The plus sign turns each lambda into a plain function pointer; `curl_easy_setopt` is
    // variadic and could not convert a closure object itself.
    auto onBody = +[](char* data, size_t size, size_t count, void* self) {
      return static_cast<Transfer*>(self)->OnBody(data, size * count);
    };
    auto onHeader = +[](char* data, size_t size, size_t count, void* self) {
      static_cast<Transfer*>(self)->OnHeader(std::string_view(data, size * count));
      return size * count;
    };
    auto onProgress = +[](void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
      static_cast<Transfer*>(self)->OnProgress(total, now);
      return 0;
    };
    easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // `CollectFinished` uses this to get from a finished easy handle back to its `Transfer`.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for its timeouts, which does not go well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a caller may ask for a local file, but a server must not be
    // able to redirect a request to one.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    if (request.timeoutMs > 0) {
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
    }
    if (request.stallTimeoutMs > 0) {
      // The transfer fails when it stays below one byte per second for the given time.
      // Milliseconds are cut to whole seconds, at least one: 4500 gives 4 and 500 gives 1, as a
      // time of 0 would switch the watch off.
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                       std::max(1L, static_cast<long>(request.stallTimeoutMs / 1000)));
    }
    if (request.decompress) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // libcurl leaves the progress callback uncalled unless this is turned off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    ConfigureMethod();
    bool expectGiven = false;
    for (const HttpHeader& header : request.headers) {
      // A caller's own "Expect" header, in any case of letters, is left to stand.
      expectGiven |= strcasecmp(header.name.c_str(), "Expect") == 0;
      // libcurl reads "Name:" without a value as an order to remove that header; "Name;" is its
      // form for sending one that is empty.
      std::string line =
          header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
      headerList = curl_slist_append(headerList, line.c_str());
    }
    // Waiting for "100 Continue" only slows a large body down; servers here never refuse one.
    if (!expectGiven) headerList = curl_slist_append(headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
  }

  // A body set on a GET or HEAD is not sent. Other methods with a body are set up as a POST whose
  // name is replaced, so a PUT with a body sends "PUT"; without a body only the name changes. A
  // POST always sends its body, even an empty one.
  void ConfigureMethod() {
    const std::string& method = request.method;
    if (method == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      return;
    }
    if (method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      return;
    }
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "POST" || !request.body.empty()) {
      // The size must be set before the copy: otherwise libcurl measures the body as a C string
      // and stops at its first zero byte.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
  }

  // Turns libcurl's result into a reply. It moves the headers and body out, so it can be called
  // once per transfer.
  HttpReply Reply(CURLcode code) {
    HttpReply reply;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.headers = std::move(headers);
    // An error status is still `CURLE_OK` to libcurl, which only judges the exchange itself.
    if (code == CURLE_OK && status >= 400) {
      reply.outcome = HttpOutcome::ProtocolError;
      reply.error = fmt::format("{} answered {} {}", shownUrl, status, HttpStatusName(status));
      reply.body = std::move(body);
    } else if (code == CURLE_OK) {
      reply.outcome = HttpOutcome::Success;
      reply.body = std::move(body);
      if (Downloads()) {
        // The download counts as a success only once the file has its final name, so a full disk
        // or a failed rename turns a good answer into a `DataError`.
        if (Status stored = CommitFile(); !stored) {
          reply.outcome = HttpOutcome::DataError;
          reply.error = stored.Error();
        }
      }
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      reply.outcome = HttpOutcome::Timeout;
      reply.error = fmt::format("The request to {} timed out: {}", shownUrl,
                                errorText[0] ? errorText : curl_easy_strerror(code));
    } else if (code == CURLE_WRITE_ERROR && !fileError.Ok()) {
      reply.outcome = HttpOutcome::DataError;
      reply.error = fileError.Error();
    } else if (code == CURLE_BAD_CONTENT_ENCODING) {
      reply.outcome = HttpOutcome::DataError;
      reply.error = fmt::format("The answer from {} cannot be decoded: {}", shownUrl, errorText);
    } else {
      reply.outcome = HttpOutcome::ConnectionError;
      reply.error = fmt::format("The request to {} failed: {}", shownUrl,
                                errorText[0] ? errorText : curl_easy_strerror(code));
    }
    if (!reply.Ok()) DropFile();
    return reply;
  }
};

// A finished request, cut loose from its `Transfer`: the handler runs when handle and files are
// already released, and may send or abort requests freely.
struct HttpClient::Completion {
  ReplyHandler done;
  Base::LifetimeToken owner;
  HttpReply reply;
};

HttpClient::HttpClient() {
  InitializeCurlOnce();
  multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // libcurl wants easy handles taken out of the multi handle before they are cleaned up, and the
  // multi handle freed last. Requests still open here get no reply.
  for (auto& [id, transfer] : transfers)
    if (transfer->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer->easy);
  transfers.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Base::LifetimeToken owner,
                                       ReplyHandler done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = nextId++;
  transfer->owner = owner;
  transfer->done = std::move(done);
  std::optional<std::string> host = HostOf(request.url);
  // Done before `shownUrl` is taken, so messages name the server that is really asked.
  if (host && redirects.count(*host)) request.url = Rebased(request.url, redirects[*host]);
  transfer->shownUrl = Shown(request.url);
  transfer->request = std::move(request);
  RequestId id = transfer->id;
  // A redirect for the host wins over a route for it.
  bool isRouted = host && !redirects.count(*host) && routes.count(*host);
  bool isLocal = transfer->request.url.rfind("file:", 0) == 0;
  if (std::optional<std::string> bad = BrokenHeader(transfer->request.headers)) {
    HttpReply reply;
    reply.outcome = HttpOutcome::DataError;
    reply.error = "The request to " + transfer->shownUrl + " was not sent: " + *bad;
    transfers.emplace(id, std::move(transfer));
    // The transfer is entered in the map only so that `Finish` can take it out again like any
    // other; the reply waits for the next `Deliver`.
    Finish(*transfers[id], std::move(reply));
  } else if (offline && !isLocal) {
    HttpReply reply;
    reply.error = "The request to " + transfer->shownUrl + " failed: the network is off";
    transfers.emplace(id, std::move(transfer));
    Finish(*transfers[id], std::move(reply));
  } else if (isRouted) {
    routed.push_back(id);
    transfers.emplace(id, std::move(transfer));
  } else {
    StartTransfer(std::move(transfer));
  }
  return id;
}

void HttpClient::StartTransfer(std::unique_ptr<Transfer> transfer) {
  transfer->Configure();
  curl_multi_add_handle(static_cast<CURLM*>(multi), transfer->easy);
  RequestId id = transfer->id;
  transfers.emplace(id, std::move(transfer));
}

void HttpClient::Abort(RequestId id) {
  auto found = transfers.find(id);
  // An unknown id is ignored, and so is one that has already finished: its real reply is delivered
  // as usual.
  if (found == transfers.end()) return;
  HttpReply reply;
  reply.outcome = HttpOutcome::Aborted;
  reply.error = "The request to " + found->second->shownUrl + " was aborted";
  Finish(*found->second, std::move(reply));
}

void HttpClient::SetRoute(const std::string& host, Route route) { routes[host] = std::move(route); }

Status HttpClient::SetRedirect(const std::string& host, const std::string& baseUrl) {
  UrlHandle base;
  // `Rebased` depends on these checks, so a base lacking an http scheme or a host is never stored.
  std::optional<std::string> scheme = base.Set(baseUrl) ? base.Get(CURLUPART_SCHEME) : std::nullopt;
  if (!scheme || (*scheme != "http" && *scheme != "https") || !base.Get(CURLUPART_HOST))
    return Status::Failure("The server URL \"" + baseUrl + "\" is not an http or https URL");
  redirects[host] = baseUrl;
  return {};
}

// The one way out for a request. The handle leaves the multi handle before the erase destroys it,
// and `transfer` must not be used after the call.
void HttpClient::Finish(Transfer& transfer, HttpReply reply) {
  if (transfer.easy) curl_multi_remove_handle(static_cast<CURLM*>(multi), transfer.easy);
  if (!reply.Ok()) transfer.DropFile();
  completions.push_back({std::move(transfer.done), transfer.owner, std::move(reply)});
  transfers.erase(transfer.id);
}

void HttpClient::AnswerRouted() {
  std::vector<RequestId> due;
  // Swapped out first: a route that sends another routed request adds to the emptied list, and
  // that one waits for the next `Pump`.
  due.swap(routed);
  for (RequestId id : due) {
    auto found = transfers.find(id);
    if (found == transfers.end()) continue;  // aborted meanwhile
    Transfer& transfer = *found->second;
    std::optional<std::string> host = HostOf(transfer.request.url);
    // A copy, so the route can replace itself through `SetRoute` while it is running.
    Route route = routes[host.value_or("")];
    HttpReply reply;
    try {
      reply = route(transfer.request);
    } catch (const std::exception& error) {
      reply = HttpReply{};
      reply.status = 500;
      reply.body = error.what();
    }
    // A route may stand for a server that cannot be reached: no answer, as on the network.
    const bool unanswered =
        reply.outcome == HttpOutcome::ConnectionError || reply.outcome == HttpOutcome::Timeout;
    // A fresh reply already has the outcome `ConnectionError`, so that alone does not mean
    // unreachable: the route must also give an error text and no status. One that fills in only a
    // body is answered with 200.
    if (unanswered && reply.status == 0 && !reply.error.empty()) {
      reply.body.clear();
      Finish(transfer, std::move(reply));
      continue;
    }
    reply.error.clear();
    if (reply.status == 0) reply.status = 200;
    reply.outcome = reply.status >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
    if (!reply.Ok()) {
      reply.error = fmt::format("{} answered {} {}", transfer.shownUrl, reply.status,
                                HttpStatusName(reply.status));
    } else if (transfer.Downloads()) {
      // Decided here because a routed request has no easy handle for `OnBody` to ask about a
      // status; with the flag set, `OnBody` goes straight to writing.
      transfer.fileDecided = transfer.OpenFile();
      Status stored = transfer.fileDecided ? Status{} : transfer.fileError;
      if (stored) {
        transfer.OnBody(reply.body.data(), reply.body.size());
        stored = transfer.fileError.Ok() ? transfer.CommitFile() : transfer.fileError;
      }
      if (!stored) {
        reply.outcome = HttpOutcome::DataError;
        reply.error = stored.Error();
      }
      reply.body.clear();
    }
    if (reply.Ok() && transfer.request.progress && transfer.owner.Alive())
      transfer.request.progress(1.0f);
    Finish(transfer, std::move(reply));
  }
}

void HttpClient::ReportProgress() {
  // Collected first and called afterwards, since a handler may send or abort requests and so
  // change the map being walked.
  std::vector<std::pair<RequestId, int>> due;
  for (auto& [id, transfer] : transfers) {
    if (transfer->pendingStep > transfer->reportedStep) {
      transfer->reportedStep = transfer->pendingStep;
      due.emplace_back(id, transfer->pendingStep);
    }
  }
  for (auto [id, step] : due) {
    auto found = transfers.find(id);
    if (found == transfers.end() || !found->second->request.progress) continue;
    if (!found->second->owner.Alive()) continue;
    auto progress = found->second->request.progress;  // it may abort its own request
    // Step 25 is reported as 0.25.
    progress(static_cast<float>(step) / kProgressSteps);
  }
}

void HttpClient::CollectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (!transfer) continue;
    // Copied out now, as the message belongs to libcurl and does not survive the removal of its
    // handle.
    CURLcode code = message->data.result;
    HttpReply reply = transfer->Reply(code);
    if (reply.Ok() && transfer->request.progress && transfer->reportedStep < kProgressSteps)
      transfer->pendingStep = kProgressSteps;
    if (reply.Ok() && transfer->pendingStep == kProgressSteps && transfer->owner.Alive()) {
      transfer->reportedStep = kProgressSteps;
      auto progress = transfer->request.progress;
      RequestId id = transfer->id;
      progress(1.0f);
      auto found = transfers.find(id);
      if (found == transfers.end()) continue;  // the progress handler aborted it
      transfer = found->second.get();
    }
    Finish(*transfer, std::move(reply));
  }
}

void HttpClient::Deliver() {
  std::vector<Completion> due;
  // Handlers run on a list of their own, so a request they send that fails at once joins the next
  // round and does not disturb this loop.
  due.swap(completions);
  for (Completion& completion : due) {
    // Asked right before each call, because an earlier handler in the same round may have ended
    // this owner.
    if (!completion.done || !completion.owner.Alive()) continue;
    ReplyHandler done = std::move(completion.done);
    // Caught per handler, so one that throws does not cost the others their replies.
    try {
      done(completion.reply);
    } catch (const std::exception& error) {
      Base::Console::Error(fmt::format("A reply handler failed: {}", error.what()));
    }
  }
}

void HttpClient::Pump(std::chrono::milliseconds wait) {
  auto* handle = static_cast<CURLM*>(multi);
  AnswerRouted();
  int running = 0;
  curl_multi_perform(handle, &running);
  ReportProgress();
  CollectFinished();
  // Waits only when nothing is ready to deliver and a transfer is running. The poll returns early
  // on network activity, so `wait` is an upper limit and is spent at most once per call.
  if (completions.empty() && routed.empty() && wait.count() > 0 && running > 0) {
    curl_multi_poll(handle, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    curl_multi_perform(handle, &running);
    ReportProgress();
    CollectFinished();
  }
  Deliver();
}

// `Finish` moves a request from one container to the other, so it is counted once. Replies in the
// round being delivered no longer count.
std::size_t HttpClient::Pending() const { return transfers.size() + completions.size(); }

// Moves the network on until no transfer runs or `limit` has passed. Progress handlers are called,
// but routes are not asked and reply handlers not run; both wait for the next `Pump`.
void HttpClient::SettleNetwork(std::chrono::milliseconds limit) {
  auto* handle = static_cast<CURLM*>(multi);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int running = 0;
  curl_multi_perform(handle, &running);
  ReportProgress();
  CollectFinished();
  while (running > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    // Sleeps in slices of at most 100 ms: a quiet 250 ms limit is waited out as about 100, 100 and
    // 50.
    curl_multi_poll(handle, nullptr, 0, static_cast<int>(std::min<std::int64_t>(left.count(), 100)),
                    nullptr);
    curl_multi_perform(handle, &running);
    ReportProgress();
    CollectFinished();
  }
}

}  // namespace Engine
