// The real tulvi-devserver against clients that take their time: one that drips its request, many that
// never finish theirs, one that never reads its answer. Each client is a loopback socket with a bounded
// loop; the server must keep serving others and stop at once when told.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A loopback connection to the server, closed with the object.
class RawClient {
 public:
  explicit RawClient(int port) {
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      close(_fd);
      _fd = -1;
    }
  }
  ~RawClient() {
    if (_fd >= 0) close(_fd);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return _fd >= 0; }
  bool Send(const std::string& text) {
    return _fd >= 0 && send(_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Reads what arrives within `wait`; true once the server has closed the connection.
  bool Read(std::chrono::milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    while (_fd >= 0 && !_closed) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{_fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char buffer[4096];
      const ssize_t n = recv(_fd, buffer, sizeof(buffer), 0);
      if (n <= 0) {
        _closed = true;
      } else {
        _answer.append(buffer, static_cast<size_t>(n));
      }
    }
    return _closed;
  }
  const std::string& Answer() const { return _answer; }

 private:
  int _fd = -1;
  bool _closed = false;
  std::string _answer;
};

class SlowClientsTest : public DevServerTest {
 protected:
  // A whole request on a fresh connection; the answer's status line, or empty when none came within `wait`.
  std::string StatusOfAGet(std::chrono::milliseconds wait = 2s) {
    RawClient client(_server->Port());
    client.Send("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    client.Read(wait);
    return client.Answer().substr(0, client.Answer().find("\r\n"));
  }
  // Clients that have begun a request and will never finish it.
  std::vector<std::unique_ptr<RawClient>> Stalling(int count) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<RawClient>(_server->Port()));
      EXPECT_TRUE(clients.back()->Send("GET / HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    }
    return clients;
  }
};

TEST_F(SlowClientsTest, AClientThatDripsItsRequestIsCutOffAtTheDeadline) {
  StartServer(MINIMAL_RECORD, {"--request-seconds", "1"});
  RawClient drip(_server->Port());
  ASSERT_TRUE(drip.Send("GET / HTTP/1.1\r\nHost: x\r\nX-Drip: "));
  const Clock::time_point start = Clock::now();
  // A byte every tenth of a second, each well within the silence a request may have; at most 5 s of it.
  bool closed = false;
  for (int i = 0; i < 50 && !closed; ++i) {
    drip.Send("d");
    closed = drip.Read(100ms);
    // Others are served meanwhile.
    if (i == 3) {
      EXPECT_EQ(StatusOfAGet(), "HTTP/1.1 200 OK");
    }
  }
  const auto took = Clock::now() - start;
  ASSERT_TRUE(closed) << "still connected after 5 s";
  EXPECT_GE(took, 900ms);
  EXPECT_LT(took, 3s);
  EXPECT_EQ(drip.Answer().rfind("HTTP/1.1 408 Request Timeout\r\n", 0), 0u) << drip.Answer();
  EXPECT_NE(drip.Answer().find("took longer than 1 s"), std::string::npos) << drip.Answer();
}

TEST_F(SlowClientsTest, ManyStalledClientsNeitherStopNorQueueTheOthers) {
  StartServer(MINIMAL_RECORD, {"--request-seconds", "1"});
  // Fewer than the connections served at once: everyone else is answered as usual.
  auto some = Stalling(20);
  EXPECT_EQ(StatusOfAGet(), "HTTP/1.1 200 OK");
  // More than that: a newcomer is told at once that the server is busy, never left waiting.
  auto more = Stalling(30);
  std::string status;
  for (int i = 0; i < 20 && status != "HTTP/1.1 503 Service Unavailable"; ++i) {
    const Clock::time_point start = Clock::now();
    status = StatusOfAGet();
    EXPECT_LT(Clock::now() - start, 1s) << status;
    ASSERT_FALSE(status.empty()) << "a client was left without an answer";
  }
  EXPECT_EQ(status, "HTTP/1.1 503 Service Unavailable");
  // Once their second is up the stalled clients are cut off, and the server serves again.
  for (int i = 0; i < 40 && status != "HTTP/1.1 200 OK"; ++i) {
    std::this_thread::sleep_for(100ms);
    status = StatusOfAGet();
  }
  EXPECT_EQ(status, "HTTP/1.1 200 OK");
}

TEST_F(SlowClientsTest, SigtermStopsItWithinASecondWhateverTheClientsDo) {
  StartServer(MINIMAL_RECORD);  // the default five seconds per request
  const int port = _server->Port();
  // One waits for a long stall, one asks for 64 MiB and reads none of it, one keeps its connection open,
  // one drips its request, the rest never finish theirs.
  RawClient waiting(port);
  waiting.Send("GET /dev/stall?ms=60000 HTTP/1.1\r\nHost: x\r\n\r\n");
  RawClient notReading(port);
  notReading.Send("GET /dev/bytes?size=67108864 HTTP/1.1\r\nHost: x\r\n\r\n");
  RawClient kept(port);
  kept.Send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
  RawClient drip(port);
  drip.Send("GET / HTTP/1.1\r\nHost: x\r\nX-Drip: d");
  auto stalled = Stalling(24);
  kept.Read(200ms);
  const Clock::time_point said = Clock::now() + 10s;
  while (_server->Stderr().find("stalling /dev/stall") == std::string::npos && Clock::now() < said) {
    drip.Send("d");
    drip.Read(100ms);
  }
  ASSERT_NE(_server->Stderr().find("stalling /dev/stall"), std::string::npos);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(_server->Stop(SIGTERM, 20s), 0);
  EXPECT_LT(Clock::now() - start, 1s);
  // The stalled answer in flight still reached its reader.
  waiting.Read(1s);
  EXPECT_NE(waiting.Answer().find("late\n"), std::string::npos) << waiting.Answer();
}

}  // namespace
}  // namespace tulvi::devserver::testing
