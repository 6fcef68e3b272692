/*
 * Sends datagrams between a bound and a connected UDP socket on loopback, once there and back, and
 * checks that waiting for one that never comes ends in an error.
 */
#include "engine/net/UdpSocket.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using namespace std::chrono_literals;

std::string Text(const Datagram& datagram) {
  return std::string(datagram.bytes.begin(), datagram.bytes.end());
}

TEST(UdpSocket, ExchangesDatagramsOnLoopback) {
  // Port 0 lets the system pick a free port, which the client then reads from the server socket.
  Result<UdpSocket> server = UdpSocket::Bind("127.0.0.1", 0);
  ASSERT_TRUE(server) << server.Error();
  ASSERT_NE(server->LocalPort(), 0);
  Result<UdpSocket> client = UdpSocket::Connect("127.0.0.1", server->LocalPort());
  ASSERT_TRUE(client) << client.Error();

  const std::string question(48, '\x1b');  // the size of a time request
  ASSERT_TRUE(client->Send(question));
  Result<Datagram> asked = server->Receive(2s);
  ASSERT_TRUE(asked) << asked.Error();
  EXPECT_EQ(Text(*asked), question);
  // The sender's address comes with the datagram, and it is all the server has to direct its
  // answer by.
  EXPECT_EQ(asked->from.port, client->LocalPort());

  ASSERT_TRUE(server->SendTo(asked->from, "answer"));
  Result<Datagram> answered = client->Receive(2s);
  ASSERT_TRUE(answered) << answered.Error();
  EXPECT_EQ(Text(*answered), "answer");
}

TEST(UdpSocket, ReceivingTimesOutWithAClearError) {
  Result<UdpSocket> server = UdpSocket::Bind("127.0.0.1", 0);
  ASSERT_TRUE(server);
  Result<UdpSocket> client = UdpSocket::Connect("127.0.0.1", server->LocalPort());
  ASSERT_TRUE(client);
  // Nobody sends in this test. A wait of zero only looks and fails at once, while the next one
  // runs its 50 ms out and must name the peer's address.
  Result<Datagram> nothing = client->Receive(0ms);
  ASSERT_FALSE(nothing);
  Result<Datagram> late = client->Receive(50ms);
  ASSERT_FALSE(late);
  EXPECT_NE(late.Error().find("127.0.0.1"), std::string::npos) << late.Error();
}

}  // namespace
}  // namespace Engine
