// The game-server client against the real tulvi-devserver on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/io/http_client.h"
#include "engine/io/player_prefs.h"
#include "game/native/ad_rules.h"
#include "game/server/server_manager.h"
#include "game/server/server_text_bounds.h"
#include "tests/game/server/server_test_support.h"

namespace tulvi::game::server {
namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// The recorded fields of a form as (name, value) pairs, in the order sent.
std::vector<std::pair<std::string, std::string>> Fields(const nlohmann::json& form) {
  // Both members must be JSON strings: nlohmann converts them implicitly and throws a type error
  // on anything else. Keeping a vector rather than a map preserves the order of sending and
  // repeated names, which the order checks below rely on.
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& f : form["fields"]) fields.emplace_back(f["name"], f["value"]);
  return fields;
}

// Builds the same pair type that Fields returns, so a comparison with one of its elements compares
// string contents and not char pointers.
std::pair<std::string, std::string> Field(const char* name, const char* value) {
  return {name, value};
}

// Turns the manager's callback requests into plain calls: a helper sends, pumps frames until the
// callback has run, and hands back a copy of the record. An empty result therefore covers both a
// failed request and one that was not answered within the frame limit; the second also fails the
// EXPECT inside the helper.
class ServerManagerTest : public testing::ServerTest {
 protected:
  // Runs the start-up request to its answer; the record it reported (copied), or nothing.
  std::optional<InitResponse> RunInit(bool* answered = nullptr) {
    bool done = false;
    std::optional<InitResponse> result;
    ServerManager::Instance()->InitRequest([&](const InitResponse* record) {
      done = true;
      if (record) result = *record;
    });
    EXPECT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return done; }));
    // Lets a caller tell a callback that came with null from one that did not come at all, since
    // both return an empty optional.
    if (answered) *answered = done;
    return result;
  }

  // The caller passes a function that receives the callback and starts the request, so one helper
  // serves the show, click and event requests with their different arguments.
  template <class Send>
  std::optional<LogResponse> RunLog(Send send) {
    bool done = false;
    std::optional<LogResponse> result;
    send([&](const LogResponse* record) {
      done = true;
      if (record) result = *record;
    });
    EXPECT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return done; }));
    return result;
  }
};

TEST_F(ServerManagerTest, StartUpRequestSendsTheBaseFormInOrderAndKeepsTheRecord) {
  StartServer(SampleRecord("sample-init.json"));
  ServerManager* manager = ServerManager::Instance();
  manager->SetVersionCode(7);
  // Moves game time to about one second before the request, so that the lower bound on InitTime
  // further down tells a recorded time from a zero that was left unset.
  _harness->RunSeconds(1);

  std::optional<InitResponse> record = RunInit();
  ASSERT_TRUE(record);

  nlohmann::json forms = RecordedForms(ServerManager::INIT_PATH);
  ASSERT_EQ(forms.size(), 1u);
  const std::string version(engine::Application::Version());
  EXPECT_THAT(Fields(forms[0]), ElementsAre(Pair("package_name", "com.vornik.tulvi"), Pair("os", "android"),
                                            Pair("language", "english"), Pair("version", version),
                                            Pair("code", "7")));
  // The raw body is compared as well as the parsed fields: it pins the separators and shows that
  // dots and underscores go out unescaped.
  EXPECT_EQ(forms[0]["body"], "package_name=com.vornik.tulvi&os=android&language=english&version=" + version +
                                  "&code=7");

  EXPECT_EQ(record->status_info.active, 1);
  EXPECT_EQ(record->status_info.use_banner, 1);
  // The expected address is put together from Base(), because it belongs to the server process
  // started for this test and cannot be a fixed text.
  EXPECT_EQ(record->youtube_info.link, Base() + "/static/pages/channel.html");
  EXPECT_EQ(record->more_info.package, "com.vornik.bubblezoo");
  ASSERT_EQ(record->event_info.size(), 2u);
  EXPECT_EQ(record->event_info[0].event_name, "winter_festival");
  // Dates are in milliseconds and far beyond 32 bits, so this also checks that the field is read
  // at full width.
  EXPECT_EQ(record->event_info[1].fix_date, 1797724800000);
  ASSERT_EQ(record->popup_list.size(), 3u);
  EXPECT_EQ(record->popup_list[2].img, "rainbow_train.png");
  EXPECT_EQ(record->admob_interval, 60000);
  // The bound has the size of a millisecond clock; a time in seconds, about 1.7 billion, would
  // fail it.
  EXPECT_GT(record->time, 1700000000000);
  EXPECT_EQ(record->personalInfoGet, 1);
  EXPECT_EQ(record->privacy_url, Base() + "/static/pages/privacy.html");

  // RunInit returned a copy made inside the callback; this looks at the record the manager itself
  // holds after the callback has returned.
  ASSERT_TRUE(manager->initResponse());
  EXPECT_EQ(manager->initResponse()->review_period, 72);
  EXPECT_GE(manager->InitTime(), 1.0f);
  EXPECT_LE(manager->InitTime(), engine::Time::GameTime() + 1e-3f);
}

TEST_F(ServerManagerTest, LanguageIsTheEngineNameInLowerCase) {
  StartServer(SampleRecord("plain-init.json"));
  for (const char* language : {"Korean", "ChineseSimplified", "Japanese"}) {
    // The old harness has to go first. Assigning the new one directly would construct it while the
    // old one was still alive, because make_unique runs before the assignment releases the
    // previous object.
    _harness.reset();
    engine::TestHarness::Options options;
    options.language = language;
    _harness = std::make_unique<engine::TestHarness>(options);
    EXPECT_TRUE(RunInit());
  }
  // The server outlives the three harnesses, so its recording holds one form per language, oldest
  // first. Index 2 is the language field, after package_name and os.
  nlohmann::json forms = RecordedForms(ServerManager::INIT_PATH);
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(Fields(forms[0])[2], Field("language", "korean"));
  EXPECT_EQ(Fields(forms[1])[2], Field("language", "chinesesimplified"));
  EXPECT_EQ(Fields(forms[2])[2], Field("language", "japanese"));
}

TEST_F(ServerManagerTest, FirstFixDatesAreStoredAndANewAppDateRestartsTheRotation) {
  StartServer(SampleRecord("sample-init.json"));
  PlayerPrefs& prefs = PlayerPrefs::Shared();
  // Values to be overwritten. No app_popup_fixed_time is stored yet, so the date in the record
  // counts as new and the rotation starts over.
  prefs.SetInt("app_popup_index", 2);
  prefs.SetString("next_popup_time", "123");

  ASSERT_TRUE(RunInit());
  // The second event of this sample record has 1797724800000, three days earlier, so the stored
  // value is neither the last entry's date nor the earliest one.
  EXPECT_EQ(prefs.GetString("event_popup_fixed_time"), "1797984000000");
  EXPECT_EQ(prefs.GetString("app_popup_fixed_time"), "1797984000000");
  // The default of -1 separates a stored 0 from a key that is absent.
  EXPECT_EQ(prefs.GetInt("app_popup_index", -1), 0);
  EXPECT_EQ(prefs.GetString("next_popup_time"), "0");
}

TEST_F(ServerManagerTest, TheSameAppDateAsLastTimeLeavesTheRotationAlone) {
  StartServer(SampleRecord("sample-init.json"));
  PlayerPrefs& prefs = PlayerPrefs::Shared();
  // The same date the sample record leads to in the test above. With nothing new to announce,
  // index 2 and the next popup time must survive the request.
  prefs.SetString("app_popup_fixed_time", "1797984000000");
  prefs.SetInt("app_popup_index", 2);
  prefs.SetString("next_popup_time", "1797990000000");

  ASSERT_TRUE(RunInit());
  EXPECT_EQ(prefs.GetInt("app_popup_index", -1), 2);
  EXPECT_EQ(prefs.GetString("next_popup_time"), "1797990000000");
}

TEST_F(ServerManagerTest, EmptyEventAndPopupListsDeleteBothKeysAndResetTheRotation) {
  StartServer(WriteRecord(R"({"os":"android","status_info":{"active":1,"version_code":1},
                              "event_info":[],"popup_list":[],"time":"{now}"})"));
  PlayerPrefs& prefs = PlayerPrefs::Shared();
  // Old dates that differ from what the record gives. An empty list has no date to store, so the
  // keys are removed rather than set to zero, while the rotation is still reset to index 0 and
  // time "0".
  prefs.SetString("event_popup_fixed_time", "5");
  prefs.SetString("app_popup_fixed_time", "6");
  prefs.SetInt("app_popup_index", 2);
  prefs.SetString("next_popup_time", "77");

  std::optional<InitResponse> record = RunInit();
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->event_info.empty());
  EXPECT_FALSE(prefs.HasKey("event_popup_fixed_time"));
  EXPECT_FALSE(prefs.HasKey("app_popup_fixed_time"));
  EXPECT_EQ(prefs.GetInt("app_popup_index", -1), 0);
  EXPECT_EQ(prefs.GetString("next_popup_time"), "0");
}

TEST_F(ServerManagerTest, MissingListsReadAsEmpty) {
  // Only the lists and the link block are left out. The status_info block has to be there: a
  // record without it is treated as a failed request, as the table of unusable answers shows.
  StartServer(WriteRecord(R"({"os":"android","status_info":{"active":0,"version_code":3}})"));
  std::optional<InitResponse> record = RunInit();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status_info.active, 0);
  EXPECT_EQ(record->status_info.version_code, 3);
  EXPECT_TRUE(record->event_info.empty());
  EXPECT_TRUE(record->popup_list.empty());
  EXPECT_EQ(record->youtube_info.link, "");
}

TEST_F(ServerManagerTest, TextsOfTheRecordAreBroughtWithinBoundsWhenItIsRead) {
  // 3 MB of caption (Korean syllables are three bytes each), a heading just at the limit, an address no
  // browser takes.
  std::string caption;
  while (caption.size() < 3'000'000) caption += "Join the festival \uCD95\uC81C ";
  // Exactly as long as the limit allows, so it must come back unchanged; the limit is inclusive.
  const std::string heading(ServerTextBounds::MAX_SHOWN_TEXT, 'h');
  // The address part alone fills the limit, and the server's base and the slash push it over once
  // {base} has been replaced.
  const std::string link = "{base}/" + std::string(ServerTextBounds::MAX_OTHER_TEXT, 'l');
  nlohmann::json record = {{"os", "android"},
                           {"status_info", {{"active", 1}}},
                           {"event_info",
                            {{{"event_name", "winter"},
                              {"img_url", "{base}/static/e.png"},
                              {"btn_text", caption},
                              {"event_link", link}},
                             {{"event_name", "dino"}, {"btn_text", "Hunt for eggs"}}}},
                           {"popup_list", {{{"package", "com.vornik.bubblezoo"}, {"img_text", heading}}}}};
  StartServer(WriteRecord(record.dump()));
  LogCapture log;
  std::optional<InitResponse> read = RunInit();
  ASSERT_TRUE(read);
  ASSERT_EQ(read->event_info.size(), 2u);
  const std::string& cut = read->event_info[0].btn_text;
  // The limit counts code points, not bytes, and the ellipsis comes on top: 200 kept characters
  // plus one make 201. Counting this way also keeps a three-byte Korean syllable from being split.
  EXPECT_EQ(engine::Utf8::CodePoints(cut), ServerTextBounds::MAX_SHOWN_TEXT + 1);
  EXPECT_EQ(cut, std::string(engine::Utf8::Prefix(caption, ServerTextBounds::MAX_SHOWN_TEXT)) + "\u2026");
  // An address that is too long is emptied, not shortened, since a cut address would point
  // somewhere else.
  EXPECT_EQ(read->event_info[0].event_link, "");
  EXPECT_EQ(read->event_info[0].img_url, Base() + "/static/e.png");
  EXPECT_EQ(read->event_info[1].btn_text, "Hunt for eggs");
  EXPECT_EQ(read->popup_list[0].img_text, heading);
  // The record the screens read is the bounded one; each change is said once.
  EXPECT_EQ(ServerManager::Instance()->initResponse()->event_info[0].btn_text, cut);
  // One repeat of the caption is 25 bytes but 21 characters, so 3,000,000 bytes are 120,000
  // repeats and the line reports 2,520,000 characters.
  EXPECT_EQ(log.Count("start-up record: event_info[0].btn_text has " +
                      std::to_string(engine::Utf8::CodePoints(caption)) + " characters; cut to 200"),
            1);
  // Addresses are measured in bytes after {base} is filled in: the base, 1 for the slash, and 4096
  // letters.
  EXPECT_EQ(log.Count("start-up record: event_info[0].event_link is " +
                      std::to_string(Base().size() + 1 + 4096) + " bytes long; not used"),
            1);
}

TEST_F(ServerManagerTest, TheAdvertRulesReadTheRecordOnceItArrived) {
  StartServer(SampleRecord("plain-init.json"));
  // Brings the manager into being without a request, which shows that the rules depend on the
  // record and not merely on the manager's existence.
  ServerManager::Instance();
  EXPECT_FALSE(native::AdRules::Current());
  ASSERT_TRUE(RunInit());
  std::optional<native::AdRulesConfig> rules = native::AdRules::Current();
  ASSERT_TRUE(rules);
  EXPECT_TRUE(rules->hasStatusInfo);
  EXPECT_EQ(rules->useBanner, 1);
  EXPECT_EQ(rules->useInterstitial, 1);
  EXPECT_EQ(rules->admobInterval, 180000);
  // The rules must not outlast the game they were read from: with the harness gone there is no
  // configuration again.
  _harness.reset();
  EXPECT_FALSE(native::AdRules::Current());
}

// Answers that reach the caller as no record; the stored record and the two date keys stay as they were.
TEST_F(ServerManagerTest, UnusableAnswersAreFailedRequests) {
  struct Case {
    const char* what;
    std::string record;  // the record's text once the server runs; empty: the file is gone (answer 500)
  };
  // The cases fail at different depths: no usable HTTP answer, a text where a number belongs,
  // broken syntax, the wrong top-level type, and well-formed JSON that lacks the one required
  // block.
  const std::vector<Case> cases = {
      {"server error", ""},
      {"not JSON for the record", R"({"os":"android","status_info":{"active":"yes"}})"},
      {"not JSON at all", R"({"os":"android",)"},
      {"a JSON array", R"([1, 2, 3])"},
      {"no status_info", R"({"os":"android","event_info":[],"popup_list":[]})"},
  };
  // The loop depends on WriteRecord writing to this same path each time, because the server was
  // started on it.
  const std::string file = WriteRecord(R"({"os":"android","status_info":{"active":1}})");
  StartServer(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The server reads its record anew for every request.
    if (c.record.empty()) {
      std::filesystem::remove(file);
    } else {
      WriteRecord(c.record);
    }
    // A marker that processing would disturb: a record with empty lists deletes this key, as an
    // earlier test shows, so finding 41 afterwards means the answer was dropped before its dates
    // were looked at.
    PlayerPrefs::Shared().SetString("app_popup_fixed_time", "41");
    LogCapture log;
    bool answered = false;
    EXPECT_FALSE(RunInit(&answered));
    EXPECT_TRUE(answered);
    // No case in the table succeeds, so there is no earlier record that could remain here.
    EXPECT_FALSE(ServerManager::Instance()->initResponse());
    EXPECT_EQ(PlayerPrefs::Shared().GetString("app_popup_fixed_time"), "41");
    bool errorLogged = false;
    for (const auto& e : log.Entries()) errorLogged |= e.level == engine::ELogLevel::Error;
    EXPECT_TRUE(errorLogged);
  }
}

TEST_F(ServerManagerTest, ARefusedConnectionLogsTheErrorLineAndReportsNoRecord) {
  StartServer(SampleRecord("plain-init.json"));
  // Must be taken before the server is released, since Base() returns an empty string without one.
  const std::string base = Base();
  _server.reset();  // nothing listens on that port any more
  engine::Settings::Global().SetString(ServerManager::SERVER_SETTING, base + "/");
  LogCapture log;
  EXPECT_FALSE(RunInit());
  bool errorLine = false;
  // Level and prefix are checked on the same entry; two separate entries that each match one half
  // do not count.
  for (const auto& e : log.Entries())
    errorLine |= e.level == engine::ELogLevel::Error && e.message.starts_with("<color=red>Error :</color> ");
  EXPECT_TRUE(errorLine);
}

// A server that takes the connection and never answers: the request ends with the client's time-out.
TEST_F(ServerManagerTest, ARequestWithoutAnswerTimesOutAndFails) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // Zero-initialised, so the port is 0 and the kernel picks a free one at bind; getsockname below
  // reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // There is no accept. The kernel completes the handshake from the backlog, so the client
  // connects successfully and then waits for an answer that does not come.
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  engine::Settings::Global().SetString(ServerManager::SERVER_SETTING,
                                       "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  // A short time-out in seconds keeps the wait well inside the frame limit of PumpFramesUntil.
  engine::Settings::Global().SetFloat(engine::HttpClient::TIMEOUT_KEY, 0.3);

  LogCapture log;
  bool answered = false;
  EXPECT_FALSE(RunInit(&answered));
  EXPECT_TRUE(answered);
  EXPECT_TRUE(log.ContainsFragment("<color=red>Error :</color> "));
  // The first letter is left off so that both "Timed out" and "timed out" match.
  EXPECT_TRUE(log.ContainsFragment("imed out"));
  close(listener);
}

TEST_F(ServerManagerTest, ARequestWhoseManagerIsGoneIsCancelled) {
  StartServer(SampleRecord("plain-init.json"));
  bool called = false;
  ServerManager* manager = ServerManager::Instance();
  manager->InitRequest([&](const InitResponse*) { called = true; });
  engine::HttpClient* client = engine::HttpClient::Default();
  ASSERT_TRUE(client);
  // No frame has run since the request was sent, so it must still be pending; otherwise the count
  // of 0 below would prove nothing.
  EXPECT_EQ(client->PendingCount(), 1u);
  engine::Object::Destroy(manager->GetGameObject());
  // Destroy is followed by one frame so that the removal, and with it the cancelling, can take
  // effect.
  _harness->RunFrames(1);
  EXPECT_EQ(client->PendingCount(), 0u);
  // Gives a late answer time to show up. Cancelling is silent: unlike a failure, it does not call
  // back with null.
  _harness->RunFrames(30);
  EXPECT_FALSE(called);
}

TEST_F(ServerManagerTest, LogRequestsSendTheirFieldsInOrder) {
  StartServer(SampleRecord("plain-init.json"));
  ServerManager* manager = ServerManager::Instance();

  std::optional<LogResponse> shown = RunLog([&](auto done) {
    manager->LogShowRequest(0, 0, 0, 1, "com.vornik.starpiano", done);
  });
  ASSERT_TRUE(shown);
  // The answer carries the word as a string, not as a JSON boolean.
  EXPECT_EQ(shown->success, "true");
  EXPECT_EQ(shown->data, "");
  // Four different numbers, so that two swapped arguments would show up in the recorded fields.
  EXPECT_TRUE(RunLog([&](auto done) { manager->LogClickRequest(1, 2, 3, 4, "com.vornik.bubblezoo", done); }));
  EXPECT_TRUE(RunLog([&](auto done) { manager->LogEventRequest("dino_week", "click", done); }));

  nlohmann::json show = RecordedForms(ServerManager::SHOW_PATH);
  ASSERT_EQ(show.size(), 1u);
  // The log forms name their first fields differently from the start-up form: package instead of
  // package_name, and country, which carries the language name.
  EXPECT_THAT(Fields(show[0]),
              ElementsAre(Pair("package", "com.vornik.tulvi"), Pair("os", "android"), Pair("country", "english"),
                          Pair("home", "0"), Pair("list", "0"), Pair("banner", "0"), Pair("popup", "1"),
                          Pair("popup_package", "com.vornik.starpiano")));
  nlohmann::json click = RecordedForms(ServerManager::CLICK_PATH);
  ASSERT_EQ(click.size(), 1u);
  EXPECT_THAT(Fields(click[0]),
              ElementsAre(Pair("package", "com.vornik.tulvi"), Pair("os", "android"), Pair("country", "english"),
                          Pair("home", "1"), Pair("list", "2"), Pair("banner", "3"), Pair("popup", "4"),
                          Pair("click_package", "com.vornik.bubblezoo")));
  nlohmann::json event = RecordedForms(ServerManager::EVENT_PATH);
  ASSERT_EQ(event.size(), 1u);
  EXPECT_THAT(Fields(event[0]),
              ElementsAre(Pair("package", "com.vornik.tulvi"), Pair("os", "android"), Pair("country", "english"),
                          Pair("event_name", "dino_week"), Pair("type", "click")));
  EXPECT_EQ(event[0]["body"], "package=com.vornik.tulvi&os=android&country=english&event_name=dino_week&type=click");
}

TEST_F(ServerManagerTest, FieldsAreUrlEncoded) {
  StartServer(SampleRecord("plain-init.json"));
  // The text mixes Korean, a space, an ampersand and an equals sign; unescaped, the last two would
  // split the form into extra fields.
  EXPECT_TRUE(RunLog([&](auto done) { ServerManager::Instance()->LogEventRequest("겨울 축제&x=1", "show", done); }));
  nlohmann::json event = RecordedForms(ServerManager::EVENT_PATH);
  ASSERT_EQ(event.size(), 1u);
  EXPECT_EQ(Fields(event[0])[3], Field("event_name", "겨울 축제&x=1"));
  // Each syllable becomes three escaped bytes, the space a plus, & becomes %26 and = becomes %3D.
  // The closing ampersand in the pattern proves that the value ends there.
  EXPECT_THAT(event[0]["body"].get<std::string>(), HasSubstr("event_name=%EA%B2%A8%EC%9A%B8+%EC%B6%95%EC%A0%9C%26x%3D1&"));
}

TEST_F(ServerManagerTest, ShowLogLogsRequestAndAnswerWithTheirColourTags) {
  StartServer(SampleRecord("plain-init.json"));
  ServerManager* manager = ServerManager::Instance();
  manager->SetShowLog(true);
  LogCapture log;
  ASSERT_TRUE(RunLog([&](auto done) { manager->LogEventRequest("dino_week", "show", done); }));
  const std::string url = Base() + ServerManager::EVENT_PATH;
  // The request line holds the full address, a line break and the body exactly as sent.
  EXPECT_TRUE(log.Contains("<color=blue>Request :</color> url:" + url +
                           "\npackage=com.vornik.tulvi&os=android&country=english&event_name=dino_week&type=show"));
  EXPECT_TRUE(log.Contains(R"(<color=green>Response :</color> {"success":"true","data":""})"));
}

TEST_F(ServerManagerTest, WithShowLogOffOnlyErrorsAreLogged) {
  StartServer(SampleRecord("sample-init.json"));
  ServerManager* manager = ServerManager::Instance();
  manager->SetShowLog(false);
  LogCapture log;
  ASSERT_TRUE(RunInit());
  ASSERT_TRUE(RunLog([&](auto done) { manager->LogShowRequest(0, 0, 0, 1, "com.vornik.starpiano", done); }));
  bool downloaded = false;
  // A picture that is not there adds a third kind of request, so the check below covers start-up,
  // log and download traffic. The callback comes for a failed download too, which ends the wait.
  manager->DownloadTexture(Base() + "/static/none.png", [&](engine::Texture2DPtr) { downloaded = true; });
  ASSERT_TRUE(testing::PumpFramesUntil(*_harness, [&] { return downloaded; }));
  // Only the blue request and green response tags are ruled out; error lines, such as one for the
  // missing picture, may be present.
  for (const auto& e : log.Entries()) {
    EXPECT_THAT(e.message, ::testing::Not(HasSubstr("<color=blue>")));
    EXPECT_THAT(e.message, ::testing::Not(HasSubstr("<color=green>")));
  }
}

}  // namespace
}  // namespace tulvi::game::server
