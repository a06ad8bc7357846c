// The start-up record endpoint: the file's record with its tokens expanded, read anew on every request.
#include <chrono>

#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

// Drives the start-up address of a running server over HTTP and compares the answers with the
// record text it was given. Each test starts its server through the fixture before the first
// request. Two of them then rewrite init.json under the running process, so an answer from a copy
// kept at start would fail them. The posted form plays no part in the expected answers; it matters
// for what RecordedForms() gives back afterwards.
constexpr const char* INIT = "/rpc/mobile/other/main/init/v2";
constexpr const char* INIT_FORM =
    "package_name=com.vornik.tulvi&os=android&language=english&version=0.1.0&code=1";

// Uses the system clock because the result is compared with a time stamped by another process; a
// steady clock counts from an arbitrary point.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class InitEndpointTest : public DevServerTest {};

TEST_F(InitEndpointTest, AnswersTheRecordWithBaseAndNowExpanded) {
  // The values cover a token as the whole text, at its start and twice in its middle. "{basement}"
  // shares its first letters with "{base}", so a replacement that matched only the prefix would
  // damage it.
  StartServer(R"({
    "os": "android",
    "status_info": {"active": 1, "version_code": 3, "language": "{base}"},
    "youtube_info": {"link": "{base}/static/pages/channel.html", "img": "{base}/static/v.png"},
    "popup_list": [{"img_url": "{base}/static/apps/", "img": "a.png", "img_text": "two {base} and {base}"}],
    "admob_interval": 60000,
    "time": "{now}",
    "note": "{now} inside a longer text stays",
    "braces": "{basement}"
  })");
  // The two readings enclose the request, so the server's stamp has to lie between them, ends
  // included.
  int64_t before = NowMs();
  auto res = PostForm(INIT, INIT_FORM);
  int64_t after = NowMs();
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
  auto record = nlohmann::json::parse(res->body);
  std::string base = _server->Base();
  EXPECT_EQ(record["status_info"]["language"], base);
  EXPECT_EQ(record["status_info"]["version_code"], 3);
  EXPECT_EQ(record["youtube_info"]["link"], base + "/static/pages/channel.html");
  EXPECT_EQ(record["youtube_info"]["img"], base + "/static/v.png");
  EXPECT_EQ(record["popup_list"][0]["img_url"], base + "/static/apps/");
  EXPECT_EQ(record["popup_list"][0]["img_text"], "two " + base + " and " + base);
  EXPECT_EQ(record["admob_interval"], 60000);
  // The quoted "{now}" has to arrive as a bare number. Asserted because get<int64_t>() throws on a
  // string.
  ASSERT_TRUE(record["time"].is_number_integer());
  EXPECT_GE(record["time"].get<int64_t>(), before);
  EXPECT_LE(record["time"].get<int64_t>(), after);
  EXPECT_EQ(record["note"], "{now} inside a longer text stays");
  EXPECT_EQ(record["braces"], "{basement}");
}

TEST_F(InitEndpointTest, KeepsTheFilesFieldOrderAndFixedNumbers) {
  StartServer(R"({"os":"android","time":1797984000000,"personalInfoGet":1,"admob_interval":0})");
  auto res = PostForm(INIT, INIT_FORM);
  ASSERT_TRUE(res);
  // Compares text and not parsed JSON: nlohmann::json sorts its keys by default, which would hide
  // a changed field order.
  EXPECT_EQ(res->body, R"({"os":"android","time":1797984000000,"personalInfoGet":1,"admob_interval":0})");
}

TEST_F(InitEndpointTest, RecordsTheStartUpFormExactly) {
  StartServer();
  ASSERT_TRUE(PostForm(INIT, INIT_FORM));
  auto forms = RecordedForms()["forms"];
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0]["endpoint"], INIT);
  EXPECT_EQ(forms[0]["body"], INIT_FORM);
  std::vector<std::string> names;
  for (const auto& field : forms[0]["fields"]) names.push_back(field["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"package_name", "os", "language", "version", "code"}));
  // Index 4 is code, the last of the five fields; its value stays the text "1" and does not become
  // a number.
  EXPECT_EQ(forms[0]["fields"][4]["value"], "1");
}

TEST_F(InitEndpointTest, ReadsTheFileAnewForEachRequest) {
  StartServer(R"({"status_info":{"active":1},"popup_period":24})");
  auto first = PostForm(INIT, INIT_FORM);
  ASSERT_TRUE(first);
  EXPECT_EQ(nlohmann::json::parse(first->body)["status_info"]["active"], 1);

  _dir.Write("init.json", R"({"status_info":{"active":0},"popup_period":24})");
  auto second = PostForm(INIT, INIT_FORM);
  ASSERT_TRUE(second);
  EXPECT_EQ(nlohmann::json::parse(second->body)["status_info"]["active"], 0);
}

TEST_F(InitEndpointTest, AnUnreadableRecordIsAServerErrorThatNoClientCanMistakeForARecord) {
  StartServer();
  struct Case {
    const char* name;
    const char* text;
  };
  // Three different failures: broken JSON, valid JSON that is not an object, and a file with
  // nothing to parse.
  for (Case c : {Case{"cut short", R"({"os":"android",)"}, Case{"an array", "[1,2]"}, Case{"empty", ""}}) {
    _dir.Write("init.json", c.text);
    auto res = PostForm(INIT, INIT_FORM);
    ASSERT_TRUE(res) << c.name;
    EXPECT_EQ(res->status, 500) << c.name;
    // With exceptions off, parse() marks text that is not JSON as discarded. An error written as
    // JSON would therefore fail here, even with status 500.
    EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).is_discarded())
        << c.name << ": " << res->body;
  }
  std::filesystem::remove(_initFile);
  auto missing = PostForm(INIT, INIT_FORM);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 500);

  // Fixing the file heals the server without a restart.
  _dir.Write("init.json", MINIMAL_RECORD);
  auto healed = PostForm(INIT, INIT_FORM);
  ASSERT_TRUE(healed);
  EXPECT_EQ(healed->status, 200);
}

TEST_F(InitEndpointTest, AnswersAGetWithoutRecordingAnything) {
  StartServer();
  auto res = Client().Get(INIT);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(nlohmann::json::parse(res->body)["os"], "android");
  EXPECT_TRUE(RecordedForms()["forms"].empty());
}

}  // namespace
}  // namespace tulvi::devserver::testing
