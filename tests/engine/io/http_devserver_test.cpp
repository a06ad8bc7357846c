// Requests against the real tulvi-devserver on loopback.
#include <gtest/gtest.h>

#include <optional>

#include "engine/io/http_client.h"
#include "engine/io/image_codec.h"
#include "engine/io/record_reader.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::engine {
namespace {

using devserver::testing::DevServerProcess;

struct StatusInfo {
  int use_banner = 0;
  int version_code = 0;
  // Starts at -1, which differs from the 1 the test expects, so the default cannot pass for a
  // value that was read.
  int active = -1;
  TULVI_FIELDS(use_banner, version_code, active)
};

struct InitResponse {
  std::string os;
  StatusInfo status_info;
  int popup_period = 0;
  int64_t admob_interval = 0;
  // Needs 64 bits: the test expects more than 1700000000000, far beyond a 32-bit integer.
  int64_t time = 0;
  std::string privacy_url;
  int personalInfoGet = -1;
  TULVI_FIELDS(os, status_info, popup_period, admob_interval, time, privacy_url, personalInfoGet)
};

struct FormField {
  std::string name;
  std::string value;
  TULVI_FIELDS(name, value)
};

// Holds one posted form in two shapes: body is the encoded text, fields the name and value pairs
// taken from it, so a test can check both the encoding and the decoding.
struct RecordedForm {
  std::string endpoint;
  std::string body;
  std::vector<FormField> fields;
  TULVI_FIELDS(endpoint, body, fields)
};

struct RecordedForms {
  std::vector<RecordedForm> forms;
  TULVI_FIELDS(forms)
};

// Gives each test its own server process, static folder and client. Members are destroyed in
// reverse order, so the client goes first, then the server, and the folder it serves from last.
class DevServerRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before the server starts, so the picture is in place when the folder is handed over.
    _static.Write("apps/app.png", testing::PngBytes(16, 9));
    std::string error;
    _server =
        DevServerProcess::StartOrNull({"--init", std::string(TULVI_SOURCE_DIR) + "/server/plain-init.json",
                                       "--static", _static.Path().string()},
                                      &error);
    // A fatal failure here makes gtest skip the test body, so the tests can use _server without
    // checking it.
    ASSERT_TRUE(_server) << error;
  }

  // Turns a callback request into a plain call: start gets a callback that moves the response into
  // result, and the client is pumped until that has happened or the pump gives up. The callback
  // refers to a local, so the pumping has to take place in here. A fatal ASSERT cannot be used in
  // a function that returns a value, hence EXPECT here and ASSERT_TRUE in the callers.
  template <class Start>
  std::optional<WebResponse> Run(Start start) {
    std::optional<WebResponse> result;
    start([&](WebResponse& r) { result = std::move(r); });
    _client.PumpUntil([&] { return result.has_value(); }, 500, 20);
    EXPECT_TRUE(result);
    return result;
  }

  testing::TempFolder _static;
  std::unique_ptr<DevServerProcess> _server;
  HttpClient _client;
};

TEST_F(DevServerRequestTest, StartUpFormArrivesExactlyAndTheAnswerReadsIntoTheRecord) {
  WebForm form;
  form.AddField("package_name", "com.vornik.tulvi");
  form.AddField("os", "android");
  form.AddField("language", "korean");
  form.AddField("version", "0.1.0");
  form.AddField("code", 1);
  auto r = Run([&](WebCallback cb) {
    _client.PostForm(_server->Base() + "/rpc/mobile/other/main/init/v2", form, cb);
  });
  ASSERT_TRUE(r);
  ASSERT_EQ(r->result, EWebResult::Success) << r->error;
  auto record = RecordReader::Parse<InitResponse>(r->Text(), "start-up record");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->os, "android");
  EXPECT_EQ(record->status_info.active, 1);
  EXPECT_EQ(record->admob_interval, 180000);
  EXPECT_GT(record->time, 1700000000000LL);
  EXPECT_EQ(record->privacy_url, _server->Base() + "/static/pages/privacy.html");

  auto logs = Run([&](WebCallback cb) { _client.GetBytes(_server->Base() + "/dev/logs", cb); });
  ASSERT_TRUE(logs);
  auto forms = RecordReader::Parse<RecordedForms>(logs->Text(), "recorded forms");
  ASSERT_TRUE(forms);
  // Just the one form is recorded; fetching the logs does not add an entry of its own.
  ASSERT_EQ(forms->forms.size(), 1u);
  EXPECT_EQ(forms->forms[0].body,
            "package_name=com.vornik.tulvi&os=android&language=korean&version=0.1.0&code=1");
  ASSERT_EQ(forms->forms[0].fields.size(), 5u);
  EXPECT_EQ(forms->forms[0].fields[4].name, "code");
  // The number 1 was added as an integer and comes back as text, since a form carries text alone.
  EXPECT_EQ(forms->forms[0].fields[4].value, "1");
}

TEST_F(DevServerRequestTest, ProbePictureAndFaultyAnswers) {
  auto probe = Run([&](WebCallback cb) { _client.Head(_server->Base() + "/", 5, cb); });
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->result, EWebResult::Success);

  auto picture =
      Run([&](WebCallback cb) { _client.GetTexture(_server->Base() + "/static/apps/app.png", cb); });
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->result, EWebResult::Success) << picture->error;
  ASSERT_TRUE(picture->texture);
  // Width and height differ (16 by 9), so a swapped size would show.
  EXPECT_EQ(picture->texture->width(), 16);

  // The server is asked to stall for 20000 ms while the request's own limit is 0.3, so the client
  // has to give up first.
  auto stalled = Run([&](WebCallback cb) { _client.Head(_server->Base() + "/dev/stall?ms=20000", 0.3, cb); });
  ASSERT_TRUE(stalled);
  EXPECT_TRUE(stalled->timedOut);

  auto cut = Run([&](WebCallback cb) { _client.GetBytes(_server->Base() + "/dev/cut?size=4000", cb); });
  ASSERT_TRUE(cut);
  // A body that breaks off must not count as a success with fewer bytes.
  EXPECT_EQ(cut->result, EWebResult::ConnectionError);

  // Set last because the limit stays with the client: 64 * 1024 = 65536 bytes, while the answer
  // asked for next is 1048576, sixteen times as much.
  _client.SetSettings({.maxResponseBytes = 64 * 1024});
  auto large =
      Run([&](WebCallback cb) { _client.GetBytes(_server->Base() + "/dev/bytes?size=1048576", cb); });
  ASSERT_TRUE(large);
  EXPECT_EQ(large->result, EWebResult::ConnectionError);
  EXPECT_EQ(large->error, "the answer is larger than 65536 bytes");
}

}  // namespace
}  // namespace tulvi::engine
