// The start-up records shipped under server/: served against the build's sample pictures, every address
// they hold must answer, and the sample must drive the main screen's whole promotional chain.
#include <chrono>
#include <set>

#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

// The wall clock is needed here, as the result is compared with the time the server process writes
// into the record.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct PngSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// A PNG opens with an 8-byte signature, a 4-byte chunk length and the name IHDR at offset 12.
// Width and height follow at 16 and 20, so 24 bytes are enough to read the size and fewer are
// refused.
std::optional<PngSize> PngSizeOf(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Most significant byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. Without the cast, a byte
    // from 0x80 up could be sign-extended and spoil the higher bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return PngSize{be32(16), be32(20)};
}

// Serve has to come first in a test: it sets the server, the client and the time window that the
// Expect methods rely on.
class SampleRecordTest : public DevServerTest {
 protected:
  // Serves server/<name> with the build's pictures and answers its record.
  nlohmann::json Serve(const std::string& name) {
    std::filesystem::path record = std::filesystem::path(TULVI_SOURCE_DIR) / "server" / name;
    std::string error;
    // On a second call the new process is already running when the assignment stops the old one,
    // so both have the database open for a moment.
    _server =
        DevServerProcess::StartOrNull({"--init", record.string(), "--static", TULVI_DEVSERVER_STATIC_DIR,
                                       "--db", (_dir / "f.sqlite").string()},
                                      &error);
    if (!_server) {
      ADD_FAILURE() << error;
      // An empty result is a JSON null. The tests check is_object() right after Serve and so stop
      // before they look up any field.
      return {};
    }
    _client = std::make_unique<httplib::Client>("127.0.0.1", _server->Port());
    _client->set_read_timeout(10);
    // The two clock readings enclose the request, so a time filled in while answering must lie
    // between them.
    _before = NowMs();
    auto res = PostForm("/rpc/mobile/other/main/init/v2", "package_name=com.vornik.tulvi&os=android");
    _after = NowMs();
    if (!res || res->status != 200) {
      ADD_FAILURE() << name << " was not served";
      return {};
    }
    // A placeholder still in the body would mean that the server passed on the file without
    // filling it in.
    EXPECT_EQ(res->body.find("{base}"), std::string::npos) << name;
    EXPECT_EQ(res->body.find("{now}"), std::string::npos) << name;
    return nlohmann::json::parse(res->body);
  }

  // The address is this server's own and answers with a PNG of the given size.
  void ExpectPicture(const std::string& url, PngSize size) {
    // The base includes the port, so an address of another host or another server fails here. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(url.starts_with(_server->Base() + "/static/")) << url;
    // The client already knows host and port and wants the path alone: the base is cut off and
    // "/static/..." remains.
    auto res = Client().Get(url.substr(_server->Base().size()).c_str());
    ASSERT_TRUE(res) << url;
    ASSERT_EQ(res->status, 200) << url;
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png") << url;
    auto actual = PngSizeOf(res->body);
    ASSERT_TRUE(actual) << url << " is not a PNG";
    EXPECT_EQ(actual->width, size.width) << url;
    EXPECT_EQ(actual->height, size.height) << url;
  }

  void ExpectPage(const std::string& url) {
    ASSERT_TRUE(url.starts_with(_server->Base() + "/static/")) << url;
    auto res = Client().Get(url.substr(_server->Base().size()).c_str());
    ASSERT_TRUE(res) << url;
    EXPECT_EQ(res->status, 200) << url;
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8") << url;
  }

  void ExpectCommonParts(const nlohmann::json& record) {
    EXPECT_EQ(record["os"], "android");
    // Both bounds are inclusive, because the request and the answer can fall within the same
    // millisecond.
    EXPECT_GE(record["time"].get<int64_t>(), _before);
    EXPECT_LE(record["time"].get<int64_t>(), _after);
    // The switches must be JSON integers; true or "1" would fail.
    for (const char* key :
         {"use_banner", "use_interstitial", "use_youtube", "use_home_apps", "version_code", "active"})
      EXPECT_TRUE(record["status_info"][key].is_number_integer()) << key;
    EXPECT_TRUE(record["admob_interval"].is_number_integer());
    EXPECT_GE(record["admob_interval"].get<int64_t>(), 0);
    ExpectPicture(record["more_info"]["icon"], {160, 160});
    ExpectPicture(record["youtube_info"]["img"], {160, 160});
    ExpectPage(record["youtube_info"]["link"]);
    ExpectPage(record["service_url"]);
    ExpectPage(record["privacy_url"]);
    EXPECT_FALSE(record["more_info"]["package"].get<std::string>().empty());
  }

  // Milliseconds just before and just after the latest Serve request.
  int64_t _before = 0;
  int64_t _after = 0;
};

TEST_F(SampleRecordTest, SampleDrivesTheWholeMainScreen) {
  nlohmann::json record = Serve("sample-init.json");
  ASSERT_TRUE(record.is_object());
  ExpectCommonParts(record);
  EXPECT_EQ(record["status_info"]["active"], 1);
  // A record asking for a higher version than the build's stands for a required update, as in
  // update-init.json. This one may ask for the same version at most.
  EXPECT_LE(record["status_info"]["version_code"].get<int>(), TULVI_VERSION_CODE);
  EXPECT_EQ(record["status_info"]["use_interstitial"], 1);
  EXPECT_EQ(record["status_info"]["use_banner"], 1);
  EXPECT_EQ(record["personalInfoGet"], 1);
  // An hour between two chains: far more than the stored next time's rounding (single precision, about two
  // minutes at today's clock), so a chain never comes back within the run that showed it, as a period of 0
  // would on about half the returns to the main screen.
  EXPECT_EQ(record["popup_period"], 1);

  // The size is asserted first because entries 0 and 1 are indexed further down.
  ASSERT_EQ(record["event_info"].size(), 2u);
  for (const auto& event : record["event_info"]) {
    EXPECT_FALSE(event["event_name"].get<std::string>().empty());
    EXPECT_FALSE(event["btn_text"].get<std::string>().empty());
    EXPECT_TRUE(event["fix_date"].is_number_integer());
    ExpectPicture(event["img_url"], {640, 400});
    ExpectPage(event["event_link"]);
  }
  EXPECT_NE(record["event_info"][0]["event_name"], record["event_info"][1]["event_name"]);

  ASSERT_EQ(record["popup_list"].size(), 3u);
  std::set<std::string> packages;
  for (const auto& app : record["popup_list"]) {
    std::string package = app["package"];
    EXPECT_NE(package, TULVI_APP_ID) << "an app never advertises itself";
    packages.insert(package);
    EXPECT_FALSE(app["img_text"].get<std::string>().empty());
    EXPECT_TRUE(app["fix_date"].is_number_integer());
    // The address comes in two parts that are joined as they are, so the slash between them has to
    // be part of the record.
    ExpectPicture(app["img_url"].get<std::string>() + app["img"].get<std::string>(), {640, 400});
  }
  // The set drops duplicates, so three entries mean that no app is listed twice.
  EXPECT_EQ(packages.size(), 3u);
}

TEST_F(SampleRecordTest, PlainHasNoPromotions) {
  nlohmann::json record = Serve("plain-init.json");
  ASSERT_TRUE(record.is_object());
  ExpectCommonParts(record);
  EXPECT_EQ(record["status_info"]["active"], 1);
  EXPECT_LE(record["status_info"]["version_code"].get<int>(), TULVI_VERSION_CODE);
  // A JSON null also counts as empty, so the type is checked separately to rule out a missing
  // list.
  EXPECT_TRUE(record["event_info"].is_array());
  EXPECT_TRUE(record["event_info"].empty());
  EXPECT_TRUE(record["popup_list"].is_array());
  EXPECT_TRUE(record["popup_list"].empty());
  EXPECT_EQ(record["personalInfoGet"], 0);
}

TEST_F(SampleRecordTest, FailureRecordsStopTheStartUp) {
  // This record must be checked completely before the next Serve: its addresses carry the first
  // server's port, and that server is stopped when the second takes its place.
  nlohmann::json maintenance = Serve("maintenance-init.json");
  ASSERT_TRUE(maintenance.is_object());
  ExpectCommonParts(maintenance);
  EXPECT_EQ(maintenance["status_info"]["active"], 0);

  nlohmann::json update = Serve("update-init.json");
  ASSERT_TRUE(update.is_object());
  ExpectCommonParts(update);
  EXPECT_EQ(update["status_info"]["active"], 1);
  // Strictly greater, since an equal version counts as up to date in the other samples.
  EXPECT_GT(update["status_info"]["version_code"].get<int>(), TULVI_VERSION_CODE);
}

}  // namespace
}  // namespace tulvi::devserver::testing
