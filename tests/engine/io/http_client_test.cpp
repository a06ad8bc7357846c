/*
 * Runs HttpClient against a small server on the loopback address, whose handler decides for each
 * test how to answer, stall or break off. A request is started with a callback, and the callback
 * runs later, while the client is being pumped, never inside the starting call. The fixture pumps
 * its own client by hand; the last tests use the engine's client, which is pumped by running
 * frames. Outcomes are sorted into success, connection, protocol and data errors, mostly with an
 * error text.
 */
#include "engine/io/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/io/image_codec.h"
#include "engine/io/record_reader.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/engine/io/loopback_server.h"

namespace tulvi::engine {
namespace {

using testing::LoopbackServer;
using Request = LoopbackServer::Request;

constexpr int MAX_PUMPS = 500;  // with 20 ms waits: ten seconds at most
constexpr int WAIT_MS = 20;

// The success flag is the string "true" in the answer, not a JSON boolean, so it is read as text.
struct LogResponse {
  std::string success;
  std::string data;
  TULVI_FIELDS(success, data)
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Starts a request through start, pumps until it completes; the response, or nothing on a hang.
  template <class Start>
  std::optional<WebResponse> Run(Start start) {
    std::optional<WebResponse> result;
    // The callback gets a reference that is not const, so the response, body included, can be
    // moved out instead of copied.
    start([&](WebResponse& r) { result = std::move(r); });
    EXPECT_EQ(result, std::nullopt) << "never completes inside the starting call";
    _client.PumpUntil([&] { return result.has_value(); }, MAX_PUMPS, WAIT_MS);
    EXPECT_TRUE(result) << "the request completed";
    return result;
  }
  // Shorthand for the tests where only the address matters; form posts, HEAD requests and pictures
  // go through Run directly.
  std::optional<WebResponse> Get(const std::string& url) {
    return Run([&](WebCallback cb) { _client.GetBytes(url, std::move(cb)); });
  }

  // Belongs to one test, so limits changed with SetSettings do not carry over to the next.
  HttpClient _client;
};

TEST_F(HttpClientTest, PostsTheFormAsAnUrlEncodedBodyInFieldOrder) {
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd,
                         LoopbackServer::Answer(200, R"({"success":"true","data":""})", "application/json"));
  });
  WebForm form;
  form.AddField("package", "com.vornik.tulvi");
  form.AddField("os", "android");
  form.AddField("country", "korean");
  form.AddField("event_name", "겨울 축제 & more");
  form.AddField("type", "show");
  auto r = Run([&](WebCallback cb) {
    _client.PostForm(server.Url("/rpc/mobile/advertise/event"), form, std::move(cb));
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::Success);
  EXPECT_EQ(r->responseCode, 200);
  EXPECT_TRUE(r->error.empty());
  auto record = RecordReader::Parse<LogResponse>(r->Text(), "answer");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->success, "true");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/rpc/mobile/advertise/event");
  EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  // Fields keep the order in which they were added. A space becomes +, the & inside a value
  // becomes %26 so that it does not start a new field, and each Korean letter is sent as its three
  // UTF-8 bytes: the first one is %EA%B2%A8.
  EXPECT_EQ(requests[0].body,
            "package=com.vornik.tulvi&os=android&country=korean"
            "&event_name=%EA%B2%A8%EC%9A%B8+%EC%B6%95%EC%A0%9C+%26+more&type=show");
  // The length counts the bytes after encoding, not the characters of the form.
  EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(requests[0].body.size()));
  // Header gives an empty string for a header that was not sent. With an Expect header the client
  // could wait for the server's go-ahead before it sends the body.
  EXPECT_EQ(requests[0].Header("Expect"), "");
}

TEST_F(HttpClientTest, HeadTimesOutAgainstAServerThatNeverAnswers) {
  LoopbackServer server([](int, const Request&, LoopbackServer& self) { self.WaitUntilStopped(); });
  const auto started = std::chrono::steady_clock::now();
  auto r = Run([&](WebCallback cb) { _client.Head(server.Url("/"), 0.3, std::move(cb)); });
  const auto elapsed = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(r);
  // A time-out has no result value of its own. It is a connection error with timedOut set, and the
  // code stays 0 because no status line arrived.
  EXPECT_EQ(r->result, EWebResult::ConnectionError);
  EXPECT_TRUE(r->timedOut);
  EXPECT_FALSE(r->error.empty());
  EXPECT_EQ(r->responseCode, 0);
  // The limit is 300 ms; the 50 ms of slack allow for timer rounding. There is no upper bound,
  // since a busy machine may take longer.
  EXPECT_GE(elapsed, std::chrono::milliseconds(250));
  // The request did reach the server, so the time ran out while waiting for the answer, not while
  // connecting.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "HEAD");
}

// GetBytes takes no time-out argument, so the one from the settings has to apply. Without it this
// request would stay pending for as long as the server is silent.
TEST_F(HttpClientTest, EveryRequestGetsTheDefaultTimeOut) {
  _client.SetSettings({.timeoutSeconds = 0.3});
  LoopbackServer server([](int, const Request&, LoopbackServer& self) { self.WaitUntilStopped(); });
  auto r = Get(server.Url("/slow"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->timedOut);
  EXPECT_EQ(r->result, EWebResult::ConnectionError);
}

TEST_F(HttpClientTest, HeadSucceedsOnAnAnswer) {
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    // An answer to HEAD may state the length a GET would have, but carries no body. The client
    // must not wait for those 5 bytes.
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n");
  });
  auto r = Run([&](WebCallback cb) { _client.Head(server.Url("/"), 5, std::move(cb)); });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::Success);
  EXPECT_EQ(r->responseCode, 200);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, DownloadsAPicture) {
  const auto png = testing::PngBytes(9, 6);
  LoopbackServer server([&](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, std::string(png.begin(), png.end()), "image/png"));
  });
  // GetTexture delivers the decoded texture in addition to the raw bytes, not in place of them.
  auto r = Run(
      [&](WebCallback cb) { _client.GetTexture(server.Url("/static/apps/bubble_zoo.png"), std::move(cb)); });
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::Success);
  EXPECT_EQ(r->body, png);  // the bytes, for the picture cache's file
  ASSERT_TRUE(r->texture);
  EXPECT_EQ(r->texture->pixels(), testing::PatternTexture(9, 6).pixels());
}

TEST_F(HttpClientTest, AnAnswerThatIsNoPictureIsADataError) {
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, "<html>surprise</html>", "text/html"));
  });
  LogCapture log;
  auto r = Run([&](WebCallback cb) { _client.GetTexture(server.Url("/picture.png"), std::move(cb)); });
  ASSERT_TRUE(r);
  // The transfer itself went well, with status 200, and only the decoding failed. The body is
  // kept, so the caller can see what was sent instead of a picture.
  EXPECT_EQ(r->result, EWebResult::DataProcessingError);
  EXPECT_FALSE(r->texture);
  EXPECT_EQ(r->Text(), "<html>surprise</html>");
  EXPECT_EQ(r->error, "the answer is not a picture");
}

TEST_F(HttpClientTest, ServerThatClosesMidAnswer) {
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    // The header promises 1000 bytes and 100 follow, which is where the 900 in the error text
    // comes from. The part that did arrive is dropped, so a truncated body cannot be mistaken for
    // a whole one.
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(100, 'x'));
  });
  auto r = Get(server.Url("/cut"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::ConnectionError);
  EXPECT_FALSE(r->timedOut);
  EXPECT_NE(r->error.find("900 bytes remaining"), std::string::npos) << r->error;
  EXPECT_TRUE(r->body.empty());
}

// The cap has to hold in two situations: when the length is announced and can be refused up front,
// and when it is unknown and the bytes must be counted as they come in. Both give the same error
// and no body.
TEST_F(HttpClientTest, OversizedAnswersFail) {
  _client.SetSettings({.maxResponseBytes = 1000});
  LoopbackServer server([](int fd, const Request& request, LoopbackServer&) {
    if (request.target == "/announced") {
      LoopbackServer::Send(fd, LoopbackServer::Answer(200, std::string(5000, 'a')));
    } else {  // no length given: the size shows only while it streams in
      LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'b'));
    }
  });
  for (const char* path : {"/announced", "/streamed"}) {
    SCOPED_TRACE(path);
    auto r = Get(server.Url(path));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, EWebResult::ConnectionError);
    EXPECT_EQ(r->error, "the answer is larger than 1000 bytes");
    EXPECT_TRUE(r->body.empty());
  }
  // Up to the cap is fine.
  LoopbackServer exact([](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, std::string(1000, 'c')));
  });
  auto r = Get(exact.Url("/"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::Success);
  EXPECT_EQ(r->body.size(), 1000u);
}

TEST_F(HttpClientTest, RefusedConnection) {
  auto r = Get("http://127.0.0.1:" + std::to_string(LoopbackServer::RefusedPort()) + "/");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::ConnectionError);
  // A refusal is reported at once, so it must not look like a server that was too slow.
  EXPECT_FALSE(r->timedOut);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(HttpClientTest, ErrorStatusIsAProtocolErrorWithTheBody) {
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(404, "no such page"));
  });
  auto r = Get(server.Url("/missing"));
  // The transfer worked, so there is a response even though the status is an error. The error text
  // is the status line, and the page sent along stays readable.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, EWebResult::ProtocolError);
  EXPECT_EQ(r->responseCode, 404);
  EXPECT_EQ(r->error, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(r->Text(), "no such page");
}

// Local files, other protocols and malformed text are turned down, yet the refusal arrives through
// the callback like any other outcome, so callers need no second error path. The response repeats
// the address exactly as given, even when it is empty.
TEST_F(HttpClientTest, OnlyWebAddressesAreAccepted) {
  for (const char* url :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not an address", ""}) {
    SCOPED_TRACE(url);
    auto r = Get(url);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, EWebResult::ConnectionError);
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->url, url);
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedALimitedNumberOfTimesAndOnlyToWebAddresses) {
  LoopbackServer server(
      [](int fd, const Request& request, LoopbackServer& self) {
        if (request.target == "/final") {
          LoopbackServer::Send(fd, LoopbackServer::Answer(200, "arrived"));
        } else if (request.target == "/once") {
          // A relative target, which has to be resolved against the address of the request.
          LoopbackServer::Send(fd, LoopbackServer::Answer(302, "", "text/plain", "Location: /final\r\n"));
        } else if (request.target == "/file") {
          LoopbackServer::Send(
              fd, LoopbackServer::Answer(302, "", "text/plain", "Location: file:///etc/passwd\r\n"));
        } else {
          // Any other path is sent to /loop, and /loop leads to itself, so only the client's
          // redirect limit ends the chain.
          LoopbackServer::Send(
              fd, LoopbackServer::Answer(302, "", "text/plain", "Location: " + self.Url("/loop") + "\r\n"));
        }
      },
      32);
  auto once = Get(server.Url("/once"));
  ASSERT_TRUE(once);
  EXPECT_EQ(once->result, EWebResult::Success);
  EXPECT_EQ(once->Text(), "arrived");

  auto loop = Get(server.Url("/loop"));
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->result, EWebResult::ConnectionError);
  EXPECT_NE(loop->error.find("redirect"), std::string::npos) << loop->error;

  auto file = Get(server.Url("/file"));
  ASSERT_TRUE(file);
  // The address rule applies to redirect targets as well: a server cannot lead the client from a
  // web address to a local file. The exact error kind is left open here.
  EXPECT_NE(file->result, EWebResult::Success);
  EXPECT_NE(file->Text(), "arrived");
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, "ok"));
  });
  int calls = 0;
  const WebRequestId first = _client.GetBytes(server.Url("/a"), [&](WebResponse&) { ++calls; });
  // Cancelled before the first pump, so the answer has no one to go to and the id is no longer
  // pending.
  _client.Cancel(first);
  EXPECT_FALSE(_client.IsPending(first));
  // One callback cancels a request that finished in the same pump.
  WebRequestId victim = 0;
  bool done = false;
  // Refused addresses need no network, so both requests can be finished in one pump. The first
  // callback then cancels a response that is ready but not yet delivered, and it must still be
  // withheld.
  _client.GetBytes("file:///refused", [&](WebResponse&) {
    _client.Cancel(victim);
    done = true;
  });
  // The id is stored after the first request was started. The callback above sees it in time
  // because it cannot run before the pump.
  victim = _client.GetBytes("ftp://refused", [&](WebResponse&) { ++calls; });
  ASSERT_TRUE(_client.PumpUntil([&] { return done; }, MAX_PUMPS, WAIT_MS));
  // Keeps pumping for a few more rounds, so that a stray callback would have the chance to show up
  // in calls.
  _client.PumpUntil([&] { return _client.PendingCount() == 0; }, 10, WAIT_MS);
  EXPECT_EQ(calls, 0);
}

// The client has to cope with its own set of requests growing while it is delivering a response.
TEST_F(HttpClientTest, CallbacksMayStartRequests) {
  LoopbackServer server([](int fd, const Request& request, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, request.target));
  });
  std::vector<std::string> bodies;
  _client.GetBytes(server.Url("/first"), [&](WebResponse& r) {
    bodies.emplace_back(r.Text());
    _client.GetBytes(server.Url("/second"), [&](WebResponse& s) { bodies.emplace_back(s.Text()); });
  });
  ASSERT_TRUE(_client.PumpUntil([&] { return bodies.size() == 2; }, MAX_PUMPS, WAIT_MS));
  EXPECT_EQ(bodies, (std::vector<std::string>{"/first", "/second"}));
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingRequests) {
  LoopbackServer server([](int, const Request&, LoopbackServer& self) { self.WaitUntilStopped(); });
  int calls = 0;
  {
    HttpClient client;
    client.GetBytes(server.Url("/"), [&](WebResponse&) { ++calls; });
    client.Head(server.Url("/"), 5, [&](WebResponse&) { ++calls; });
    // A few pumps get the requests under way, so the client is torn down with live connections and
    // not just with queued work.
    for (int i = 0; i < 3; ++i) {
      client.Pump();
      client.WaitForActivity(WAIT_MS);
    }
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tulvi::engine

namespace tulvi::engine {
namespace {

// Nothing here calls Pump. The request can complete only because the engine runs its HttpClient
// system as part of the frame.
TEST(HttpClientInTheEngine, TheDefaultClientIsPumpedAtTheStartOfEveryFrame) {
  TestHarness harness;
  LoopbackServer server([](int fd, const Request&, LoopbackServer&) {
    LoopbackServer::Send(fd, LoopbackServer::Answer(200, "hello"));
  });
  HttpClient* client = HttpClient::Default();
  ASSERT_TRUE(client);
  EXPECT_EQ(HttpClient::Default(), client);
  EXPECT_EQ(harness.GetEngine().GetSystem<HttpClient>(), client);
  std::string body;
  bool inFrame = false;
  // Starts with a value other than the expected one, so the check cannot pass if the callback
  // never ran.
  EFramePhase phase = EFramePhase::EndOfFrame;
  client->GetBytes(server.Url("/"), [&](WebResponse& r) {
    body = r.Text();
    inFrame = harness.GetEngine().InFrame();
    phase = harness.GetEngine().CurrentPhase();
  });
  // The wait between frames gives the server time to answer; without it the 500 frames could be
  // used up before the answer is there.
  for (int i = 0; i < MAX_PUMPS && body.empty(); ++i) {
    harness.RunFrames(1);
    client->WaitForActivity(WAIT_MS);
  }
  EXPECT_EQ(body, "hello");
  EXPECT_TRUE(inFrame);
  EXPECT_EQ(phase, EFramePhase::FrameStart);
}

// Goes through the three cases for a setting: absent, given and out of range.
TEST(HttpClientInTheEngine, SettingsComeFromTheRunsSettings) {
  Settings settings;
  HttpClientSettings defaults = HttpClient::FromSettings(settings);
  EXPECT_EQ(defaults.timeoutSeconds, 30);
  EXPECT_EQ(defaults.maxResponseBytes, 16u * 1024 * 1024);
  EXPECT_EQ(defaults.maxRedirects, 5);
  settings.SetFloat(HttpClient::TIMEOUT_KEY, 2.5);
  // Stored as text and still read as a number, so a value that arrives as a string works too.
  settings.SetString(HttpClient::MAX_RESPONSE_KEY, "1000");
  settings.SetInt(HttpClient::MAX_REDIRECTS_KEY, 0);
  HttpClientSettings chosen = HttpClient::FromSettings(settings);
  EXPECT_EQ(chosen.timeoutSeconds, 2.5);
  EXPECT_EQ(chosen.maxResponseBytes, 1000u);
  // Zero is a valid redirect limit and is kept, while zero for the response size is refused below.
  EXPECT_EQ(chosen.maxRedirects, 0);
  settings.SetFloat(HttpClient::TIMEOUT_KEY, -1);
  settings.SetInt(HttpClient::MAX_RESPONSE_KEY, 0);
  LogCapture log;
  HttpClientSettings refused = HttpClient::FromSettings(settings);
  // A refused value falls back to the built-in one, 30 seconds and 16 * 1024 * 1024 = 16777216
  // bytes, and not to what was set before.
  EXPECT_EQ(refused.timeoutSeconds, 30);
  EXPECT_EQ(refused.maxResponseBytes, 16u * 1024 * 1024);
  EXPECT_TRUE(log.ContainsFragment("web_timeout_seconds must be a positive number"));
}

}  // namespace
}  // namespace tulvi::engine
