/*
 * Starts a TLS server whose certificate is signed by its own key and checks that the client
 * refuses to talk to it. The refusal has to show as a connection error that names the URL, with no
 * body from the handler.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

/// A key and a certificate for 127.0.0.1 that signs itself, so no system root vouches for it.
struct SelfSigned {
  SelfSigned() {
    key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Offsets are in seconds from now, so the certificate is valid at once and for one hour.
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    // This pointer belongs to the certificate: entries added through it change the subject in
    // place, and it must not be freed separately.
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(certificate, name);
    // Signing comes last because the signature covers all the fields set above.
    X509_sign(certificate, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
};

TEST(HttpClient, RefusesAServerWhoseCertificateNoRootVouchesFor) {
  // Declared before the server, so the key and certificate are freed only after the server is
  // gone.
  SelfSigned credentials;
  httplib::SSLServer server(credentials.certificate, credentials.key);
  ASSERT_TRUE(server.is_valid());
  // The handler exists only to be missed: its text in the reply would mean that the handshake was
  // accepted.
  server.Get("/secret", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("should not arrive", "text/plain");
  });
  ::Testing::ServerThread running(server);

  HttpClient client;
  std::optional<HttpReply> reply;
  std::string url = running.Url("/secret", "https");
  HttpRequest request;
  request.url = url;
  client.Send(request, Base::LifetimeToken::Forever(), [&](const HttpReply& got) { reply = got; });
  for (int round = 0; round < 500 && !reply; ++round) client.Pump(20ms);

  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->outcome, HttpOutcome::ConnectionError);
  EXPECT_TRUE(reply->body.empty());
  EXPECT_NE(reply->error.find(url), std::string::npos) << reply->error;
}

}  // namespace
}  // namespace Engine
