#include "framework/web/CoreWebClient.h"

#include "engine/net/HttpClient.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::Web {

CoreWebClient::CoreWebClient(int timeout) : timeout(timeout < 1 ? DefaultTimeout : timeout) {}

CoreWebClient::~CoreWebClient() { CancelAsync(); }

void CoreWebClient::SetTimeout(int value) {
  if (value >= 1) timeout = value;
}

bool CoreWebClient::DownloadFileAsync(const std::string& url, const std::string& path,
                                      std::function<void(float)> progress,
                                      std::function<void(const ::Engine::HttpReply&)> done) {
  ::Engine::HttpClient* client = WebClients::Client();
  if (!client) return false;
  ::Engine::HttpRequest request;
  request.url = url;
  request.timeoutMs = 0;  // a large file may take long; only a stall ends it
  request.stallTimeoutMs = timeout;
  request.downloadTo = path;
  request.progress = std::move(progress);
  requestId = client->Send(std::move(request), lifetime.GetToken(),
                           [this, done = std::move(done)](const ::Engine::HttpReply& reply) {
                             requestId = 0;
                             lastStatus = reply.status;
                             if (done) done(reply);
                           });
  return true;
}

void CoreWebClient::CancelAsync() {
  if (requestId && WebClients::Client()) WebClients::Client()->Abort(requestId);
}

}  // namespace Tarvello::Web
