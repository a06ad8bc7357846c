// The answers that misbehave on purpose: a stall that a stop ends, a connection dropped halfway, a large
// body.
#include <future>
#include <thread>

#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

using namespace std::chrono_literals;

// Each test starts its own server, so one that is stopped or left stalling does not disturb the
// next.
class FaultAnswersTest : public DevServerTest {};

TEST_F(FaultAnswersTest, StallAnswersLateAndAClientTimeOutSeesNothing) {
  StartServer();
  auto late = Client().Head("/dev/stall?ms=50");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->status, 200);

  httplib::Client impatient("127.0.0.1", _server->Port());
  // The arguments are seconds and microseconds, so this client gives up after 0.3 s of a 30 s
  // stall. A client of its own keeps the fixture's 10 s limit unchanged.
  impatient.set_read_timeout(0, 300'000);
  auto res = impatient.Head("/dev/stall?ms=30000");
  EXPECT_FALSE(res);
  EXPECT_EQ(res.error(), httplib::Error::Read);
}

TEST_F(FaultAnswersTest, AStopEndsAStallAtOnce) {
  StartServer();
  // The port is copied into the lambda, so the thread does not touch the fixture while the main
  // thread stops the server.
  auto stalled = std::async(std::launch::async, [port = _server->Port()] {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    return client.Get("/dev/stall?ms=60000");
  });
  // Wait (bounded) for the server to say that the stall has begun.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (_server->Stderr().find("stalling /dev/stall") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_NE(_server->Stderr().find("stalling /dev/stall"), std::string::npos);
  // Exit code 0 means the server handled SIGTERM and ended in order; dying from the signal would
  // give 143. The 20 s limit is well below the 60 s stall, so waiting the stall out would fail.
  EXPECT_EQ(_server->Stop(SIGTERM, 20s), 0);
  ASSERT_EQ(stalled.wait_for(20s), std::future_status::ready);
  auto res = stalled.get();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "late\n");
}

TEST_F(FaultAnswersTest, CutAnnouncesMoreThanItSends) {
  StartServer();
  auto res = Client().Get("/dev/cut?size=200000");
  EXPECT_FALSE(res);
  // The client library reports a short body as a failure and gives no response, so the raw bytes
  // are needed to count what arrived.
  std::string answer = RawHttp("GET /dev/cut?size=200000 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  size_t headerEnd = answer.find("\r\n\r\n");
  ASSERT_NE(headerEnd, std::string::npos) << answer;
  EXPECT_NE(answer.find("Content-Length: 200000"), std::string::npos);
  // The 4 is the length of the blank-line separator; what remains is the body, 100000 of the
  // 200000 bytes announced.
  EXPECT_EQ(answer.size() - headerEnd - 4, 100000u);
}

TEST_F(FaultAnswersTest, BytesSendsExactlyTheSizeAsked) {
  StartServer();
  // 3145739 is 3 * 1024 * 1024 + 11, so a body sent in round blocks without the remainder would
  // come out at the wrong size.
  auto res = Client().Get("/dev/bytes?size=3145739&type=image/png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body.size(), 3145739u);
  EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
  auto empty = Client().Get("/dev/bytes?size=0");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->body.empty());
}

TEST_F(FaultAnswersTest, BadParametersAreRefused) {
  StartServer();
  for (const char* path : {"/dev/stall?ms=-1", "/dev/stall?ms=999999", "/dev/cut?size=1", "/dev/bytes?size=x",
                           "/dev/bytes?size=999999999999"}) {
    auto res = Client().Get(path);
    // Having a response at all is checked first: a refusal must be a proper 400 answer, not a
    // dropped connection.
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 400) << path;
  }
}

}  // namespace
}  // namespace tulvi::devserver::testing
