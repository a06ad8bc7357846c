// Starting, limits, shutdown and the command line of the real binary.
#include <signal.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

using namespace std::chrono_literals;

// The local addresses (hex, as the kernel writes them) of listening TCP sockets on `port`.
std::vector<std::string> ListeningAddresses(int port) {
  std::vector<std::string> addresses;
  char portHex[8];
  // The kernel tables write a port as four uppercase hex digits, so port 8080 has to be looked for
  // as 1F90.
  std::snprintf(portHex, sizeof(portHex), "%04X", port);
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    // Each table starts with a line of column headings, which holds no socket.
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // State 0A marks a listening socket, so connections already open on the port are left out.
      // The colon makes the whole port field match, not just the end of a longer number.
      if (state == "0A" && local.ends_with(std::string(":") + portHex))
        addresses.push_back(local.substr(0, local.find(':')));
    }
  }
  return addresses;
}

// Each Start is a separate process on the same record file, so a test can hold several servers at
// once. A server's process ends with the unique_ptr that holds it.
class DevServerLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { _init = _dir.Write("init.json", R"({"os":"android"})"); }

  // The server on the test's record with `args` added; nothing (and a failure) when it does not start.
  std::unique_ptr<DevServerProcess> Start(std::vector<std::string> args = {}) {
    // Only the record is added here. StartOrNull fills in the port and the two limits, and only
    // where the test has not given them itself.
    args.insert(args.begin(), {"--init", _init.string()});
    std::string error;
    auto server = DevServerProcess::StartOrNull(args, &error);
    if (!server) ADD_FAILURE() << error;
    return server;
  }

  TempDir _dir;
  std::filesystem::path _init;
};

TEST_F(DevServerLifecycleTest, PrintsItsLoopbackAddressFirstAndPicksFreePorts) {
  auto a = Start();
  auto b = Start();
  ASSERT_TRUE(a && b);
  // The pattern wants a port that does not begin with 0, so a server that merely echoed the
  // requested port 0 would fail.
  EXPECT_TRUE(std::regex_match(a->FirstLine(), std::regex(R"(listening on http://127\.0\.0\.1:[1-9]\d*)")));
  EXPECT_NE(a->Port(), b->Port());
  // Bound to 127.0.0.1 alone, not to every interface.
  EXPECT_EQ(ListeningAddresses(a->Port()), std::vector<std::string>{"0100007F"});
}

TEST_F(DevServerLifecycleTest, StopsCleanlyOnSignals) {
  // Both rounds write to the same database. The first server's form must still be there after the
  // second has run, which is why the dump below expects two.
  for (int signal : {SIGINT, SIGTERM}) {
    auto server = Start({"--db", (_dir / "f.sqlite").string()});
    ASSERT_TRUE(server);
    httplib::Client client("127.0.0.1", server->Port());
    ASSERT_TRUE(client.Post("/rpc/mobile/advertise/show", "package=p", "application/x-www-form-urlencoded"));
    // Death by the signal itself would give 130 for SIGINT or 143 for SIGTERM, and a timeout an
    // empty optional. A 0 therefore means the server handled the signal and left by its own exit.
    EXPECT_EQ(server->Stop(signal), 0) << strsignal(signal);
    EXPECT_NE(server->Stderr().find("stopping on"), std::string::npos) << server->Stderr();
  }
  auto dump = DevServerProcess::Run({"--dump-logs", "--db", (_dir / "f.sqlite").string()}, 20s);
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(nlohmann::json::parse(dump.out)["forms"].size(), 2u);
}

TEST_F(DevServerLifecycleTest, EndsByItselfAfterMaxRequests) {
  auto server = Start({"--max-requests", "3"});
  ASSERT_TRUE(server);
  httplib::Client client("127.0.0.1", server->Port());
  // Without keep-alive each request comes on its own connection, and no idle one is left open
  // while the server is ending.
  client.set_keep_alive(false);
  // Only the arrival of an answer is checked, not its status: the unknown path has to use up one
  // of the three requests as well.
  for (const char* path : {"/", "/rpc/mobile/other/main/init/v2", "/nothing"}) {
    auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
  }
  EXPECT_EQ(server->WaitForExit(20s), 0);
  httplib::Client late("127.0.0.1", server->Port());
  // The connection should be refused at once; the limit keeps the test short if it is not.
  late.set_connection_timeout(2);
  EXPECT_FALSE(late.Get("/"));
}

TEST_F(DevServerLifecycleTest, EndsByItselfAfterMaxSeconds) {
  auto server = Start({"--max-seconds", "1"});
  ASSERT_TRUE(server);
  EXPECT_EQ(server->WaitForExit(30s), 0);
}

TEST_F(DevServerLifecycleTest, ATakenPortIsAClearFailure) {
  auto first = Start();
  ASSERT_TRUE(first);
  // Run adds no options of its own, unlike StartOrNull, so the time limit is given here. It ends
  // the second server should it manage to listen after all.
  auto second = DevServerProcess::Run(
      {"--init", _init.string(), "--port", std::to_string(first->Port()), "--max-seconds", "5"}, 20s);
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("cannot listen"), std::string::npos) << second.err;
  // Callers take the first line of stdout as proof that the server is up, so nothing may be
  // printed there before listening has succeeded.
  EXPECT_TRUE(second.out.empty());
}

TEST_F(DevServerLifecycleTest, CommandLineMistakesAreExplained) {
  const TempDir& dir = _dir;
  const std::filesystem::path& init = _init;
  auto broken = dir.Write("broken.json", R"({"os":)");
  dir.Write("file.txt", "x");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is a fragment looked for anywhere in stderr, so the wording around it may change
  // freely.
  std::vector<Case> cases = {
      {{}, "--init FILE is required"},
      {{"--init", init.string(), "--port", "http"}, "--port wants"},
      {{"--init", init.string(), "--port", "70000"}, "--port wants"},
      {{"--init", init.string(), "--max-requests", "-1"}, "--max-requests wants"},
      {{"--init", init.string(), "--request-seconds", "0"}, "--request-seconds wants 1..600"},
      {{"--init", init.string(), "--colour"}, "unknown option --colour"},
      {{"--init"}, "--init needs a value"},
      {{"--init", (dir / "absent.json").string()}, "absent.json"},
      {{"--init", broken.string()}, "not valid JSON"},
      {{"--init", init.string(), "--static", (dir / "file.txt").string()}, "is not a folder"},
      {{"--dump-logs"}, "--dump-logs needs --db"},
      {{"--dump-logs", "--db", (dir / "none.sqlite").string()}, "does not exist"},
  };
  for (const Case& c : cases) {
    auto result = DevServerProcess::Run(c.args, 20s);
    // Mistakes on the command line end with 2, which sets them apart from the 1 of a port that is
    // taken.
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
  auto help = DevServerProcess::Run({"--help"}, 20s);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: tulvi-devserver"), std::string::npos);
}

TEST_F(DevServerLifecycleTest, OptionsAlsoTakeTheEqualsForm) {
  std::string error;
  // HasOption recognises the equals form too, so StartOrNull does not add a second port or request
  // limit that would hide what is tested here.
  auto server =
      DevServerProcess::StartOrNull({"--init=" + _init.string(), "--port=0", "--max-requests=2"}, &error);
  ASSERT_TRUE(server) << error;
  httplib::Client client("127.0.0.1", server->Port());
  auto res = client.Get("/rpc/mobile/other/main/init/v2");
  ASSERT_TRUE(res);
  // The record has no placeholders, so it must come back byte for byte.
  EXPECT_EQ(res->body, R"({"os":"android"})");
}

}  // namespace
}  // namespace tulvi::devserver::testing
