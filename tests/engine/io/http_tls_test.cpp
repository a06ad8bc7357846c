// TLS certificates are verified: a loopback https server with a self-signed certificate is refused.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/io/http_client.h"
#include "tests/engine/io/io_test_support.h"

namespace tulvi::engine {
namespace {

TEST(HttpClientTls, ASelfSignedCertificateIsRefused) {
  testing::TempFolder dir;
  const auto key = dir / "key.pem", cert = dir / "cert.pem";
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
      "subjectAltName=IP:127.0.0.1 -keyout " +
      key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "openssl makes the certificate";

  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get(
      "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // Binding comes before the thread starts, so the port is known when the address is built.
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread thread([&] { server.listen_after_bind(); });

  HttpClient client;
  std::optional<WebResponse> result;
  client.GetBytes("https://127.0.0.1:" + std::to_string(port) + "/",
                  [&](WebResponse& r) { result = std::move(r); });
  client.PumpUntil([&] { return result.has_value(); }, 500, 20);
  // The thread is joined before the assertions: a failing ASSERT returns at once, and destroying a
  // joinable `std::thread` ends the process.
  server.stop();
  thread.join();

  ASSERT_TRUE(result);
  EXPECT_EQ(result->result, EWebResult::ConnectionError);
  // Looking for the word keeps an unrelated connection failure from passing as a refusal.
  EXPECT_NE(result->error.find("certificate"), std::string::npos) << result->error;
  EXPECT_TRUE(result->body.empty());
}

}  // namespace
}  // namespace tulvi::engine
