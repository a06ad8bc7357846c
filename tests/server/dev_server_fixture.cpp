/*
 * Gives a server test its own running tulvi-devserver and the ways to talk to it. StartServer
 * writes the record file, launches the process and connects an HTTP client to the port it reports;
 * the other methods need that to have succeeded, since _client and _server are null before. The
 * members are destroyed in reverse order, so the server is stopped before the folder with its
 * database is removed.
 */
#include "tests/server/dev_server_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tulvi::devserver::testing {

void DevServerTest::StartServer(const std::string& record, std::vector<std::string> extraArgs) {
  _initFile = _dir.Write("init.json", record);
  _dbFile = _dir / "forms.sqlite";
  std::vector<std::string> args = {"--init", _initFile.string(), "--db", _dbFile.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::string error;
  _server = DevServerProcess::StartOrNull(args, &error);
  ASSERT_TRUE(_server) << error;
  _client = std::make_unique<httplib::Client>("127.0.0.1", _server->Port());
  _client->set_connection_timeout(5);
  _client->set_read_timeout(10);
}

httplib::Client& DevServerTest::Client() {
  return *_client;
}

httplib::Result DevServerTest::PostForm(const std::string& path, const std::string& body, const char* type) {
  return _client->Post(path.c_str(), body, type);
}

// The query is appended as it stands, so it must bring its own "?". A failed request is recorded
// as a test failure and gives an empty object, since a method that returns a value cannot use
// ASSERT.
nlohmann::json DevServerTest::RecordedForms(const std::string& query) {
  auto res = _client->Get(("/dev/logs" + query).c_str());
  if (!res || res->status != 200) {
    ADD_FAILURE() << "GET /dev/logs" << query << " failed";
    return nlohmann::json::object();
  }
  return nlohmann::json::parse(res->body);
}

std::string DevServerTest::RawHttp(const std::string& request) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(_server->Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The limit applies to each recv, not to the whole answer. A request that leaves the connection
  // open makes the last recv wait for it, so requests should ask for "Connection: close".
  timeval timeout{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof(buffer), 0)) > 0) answer.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return answer;
}

}  // namespace tulvi::devserver::testing
