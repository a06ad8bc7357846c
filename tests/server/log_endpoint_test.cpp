// The three log endpoints: every form recorded in order with its endpoint and time, answered in the
// protocol's own shape; bad requests refused and never recorded.
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <thread>

#include "server/form_codec.h"
#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

// Posts forms to the log endpoints and checks what was kept, both through the server's own listing
// and straight from its SQLite file. ProtocolForms() supplies the forms, FormCodec::Encode() turns
// them into bodies, and FieldsOf() brings the recorded JSON back into the same field type for
// comparison. Order matters throughout: forms must come back as they were posted, and the database
// is opened directly only after the server has stopped. The refusal test sends malformed,
// oversized and misdirected requests and then expects an empty record.
constexpr const char* LOG_ANSWER = R"({"success":"true","data":""})";
constexpr const char* SHOW = "/rpc/mobile/advertise/show";

// Milliseconds since the Unix epoch, comparable with the received_ms that the server process
// stamps on a form.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One form to post. The fields are a list and not a map because their order is part of what is
// checked.
struct LogCase {
  const char* path;
  std::vector<FormField> fields;
};

// Gives four forms, the last two for the event endpoint; the filter test counts on exactly these
// two and on their place at the end.
std::vector<LogCase> ProtocolForms() {
  std::vector<FormField> head = {{"package", "com.vornik.tulvi"}, {"os", "android"}, {"country", "korean"}};
  // Puts the three common fields in front of the given ones, so a form's own fields begin at index
  // 3. The head is copied on each call and stays as it is for the next form.
  auto with = [&](std::vector<FormField> tail) {
    std::vector<FormField> all = head;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // One event name mixes Korean letters, spaces, "&" and "+". Left unescaped, "&" would split the
  // field and "+" would be read as a space, so it tests both directions of the encoding.
  return {
      {SHOW, with({{"home", "0"},
                   {"list", "0"},
                   {"banner", "0"},
                   {"popup", "1"},
                   {"popup_package", "com.vornik.starpiano"}})},
      {"/rpc/mobile/advertise/click", with({{"home", "0"},
                                            {"list", "0"},
                                            {"banner", "0"},
                                            {"popup", "1"},
                                            {"click_package", "com.vornik.bubblezoo"}})},
      {"/rpc/mobile/advertise/event", with({{"event_name", "겨울 축제 & snow+fun"}, {"type", "show"}})},
      {"/rpc/mobile/advertise/event", with({{"event_name", "winter_festival"}, {"type", "click"}})},
  };
}

// Keeps the recorded order and any repeated names, so the result can be compared with the posted
// list directly.
std::vector<FormField> FieldsOf(const nlohmann::json& form) {
  std::vector<FormField> fields;
  for (const auto& field : form["fields"]) fields.push_back({field["name"], field["value"]});
  return fields;
}

class LogEndpointTest : public DevServerTest {};

TEST_F(LogEndpointTest, RecordsEachFormInOrderAndAnswersSuccess) {
  StartServer();
  std::vector<LogCase> cases = ProtocolForms();
  int64_t before = NowMs();
  for (const LogCase& c : cases) {
    auto res = PostForm(c.path, FormCodec::Encode(c.fields));
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, 200) << c.path;
    EXPECT_EQ(res->body, LOG_ANSWER) << c.path;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");
  }
  int64_t after = NowMs();
  auto forms = RecordedForms()["forms"];
  ASSERT_EQ(forms.size(), cases.size());
  // Starting from 0 requires the first id to be positive, and each later one to be greater than
  // the one before. Gaps between ids are allowed.
  int64_t lastId = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(forms[i]["endpoint"], cases[i].path);
    // The body is compared in its encoded form and the fields below in their decoded form, so an
    // error in decoding cannot hide behind a correct body.
    EXPECT_EQ(forms[i]["body"], FormCodec::Encode(cases[i].fields));
    EXPECT_EQ(FieldsOf(forms[i]), cases[i].fields) << cases[i].path;
    EXPECT_GE(forms[i]["received_ms"].get<int64_t>(), before);
    EXPECT_LE(forms[i]["received_ms"].get<int64_t>(), after);
    EXPECT_GT(forms[i]["id"].get<int64_t>(), lastId);
    lastId = forms[i]["id"];
  }
}

TEST_F(LogEndpointTest, FormsOutliveTheServerInItsSqliteFile) {
  StartServer();
  std::vector<LogCase> cases = ProtocolForms();
  for (const LogCase& c : cases) ASSERT_TRUE(PostForm(c.path, FormCodec::Encode(c.fields)));
  // The server has to end cleanly first, so the file is read as it was left behind and not while a
  // process is still writing it.
  ASSERT_EQ(_server->Stop(SIGTERM), 0);

  sqlite3* db = nullptr;
  // Opened read-only, SQLite does not create a missing file, so a server that wrote elsewhere
  // fails here and not later with an empty result.
  ASSERT_EQ(sqlite3_open_v2(_dbFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // The join gives one row per field. Sorting by form id and then position rebuilds the order of
  // posting, which SQL does not promise without it.
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT f.endpoint, x.position, x.name, x.value FROM forms f "
                               "JOIN form_fields x ON x.form_id = f.id ORDER BY f.id, x.position",
                               -1, &stmt, nullptr),
            SQLITE_OK);
  std::vector<std::pair<std::string, FormField>> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Copies the text at once, because SQLite's pointer is no longer valid after the next step or
    // after finalize.
    auto text = [&](int column) {
      return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    };
    rows.push_back({text(0), {text(2), text(3)}});
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  std::vector<std::pair<std::string, FormField>> expected;
  // Lists one entry per field in posting order: 8 + 8 + 5 + 5 gives 26 rows for the four forms.
  for (const LogCase& c : cases)
    for (const FormField& field : c.fields) expected.push_back({c.path, field});
  EXPECT_EQ(rows, expected);

  // A new server on the same file reads them back and numbers on after them.
  StartServer();
  ASSERT_TRUE(PostForm(SHOW, "package=again"));
  auto forms = RecordedForms()["forms"];
  // The four earlier forms plus the new one. A server that began with an empty table would report
  // only one.
  ASSERT_EQ(forms.size(), cases.size() + 1);
  EXPECT_EQ(forms.back()["body"], "package=again");
}

TEST_F(LogEndpointTest, QueryFiltersByEndpointAndId) {
  StartServer();
  for (const LogCase& c : ProtocolForms()) ASSERT_TRUE(PostForm(c.path, FormCodec::Encode(c.fields)));
  auto events = RecordedForms("?endpoint=/rpc/mobile/advertise/event")["forms"];
  ASSERT_EQ(events.size(), 2u);
  // Index 4 is type: three common fields, then event_name at 3. The second event form was the
  // click.
  EXPECT_EQ(events[1]["fields"][4]["value"], "click");
  int64_t firstEventId = events[0]["id"];
  // The bound is exclusive. events[0] is the third form posted, so asking for what follows it
  // leaves only the fourth.
  auto later = RecordedForms("?after=" + std::to_string(firstEventId))["forms"];
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0]["id"], events[1]["id"]);
  EXPECT_EQ(RecordedForms("?limit=1")["forms"].size(), 1u);
  // A negative id is refused with 400 and not quietly treated as the start of the list.
  auto bad = Client().Get("/dev/logs?after=-3");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
}

TEST_F(LogEndpointTest, FormsFromManyClientsAtOnceAreAllRecordedInTheirOrder) {
  StartServer();
  constexpr int CLIENTS = 8;
  constexpr int FORMS = 25;
  std::vector<std::thread> clients;
  // One counter per thread, so no two threads write the same element and no lock is needed; the
  // counters are read only after the joins.
  std::vector<int> successes(CLIENTS, 0);
  for (int c = 0; c < CLIENTS; ++c) {
    // c is captured by value because the loop goes on changing it. The rest is captured by
    // reference and outlives the threads, which are joined further down in this same scope.
    clients.emplace_back([&, c] {
      // Each thread has its own connection and waits for an answer before sending the next form.
      // That is what fixes the order within one client, while the clients may interleave freely.
      httplib::Client client("127.0.0.1", _server->Port());
      for (int i = 0; i < FORMS; ++i) {
        std::string body = "package=client" + std::to_string(c) + "&seq=" + std::to_string(i);
        auto res = client.Post(SHOW, body, FORM_TYPE);
        if (res && res->body == LOG_ANSWER) ++successes[c];
      }
    });
  }
  for (auto& t : clients) t.join();
  for (int c = 0; c < CLIENTS; ++c) EXPECT_EQ(successes[c], FORMS) << "client " << c;
  auto forms = RecordedForms()["forms"];
  ASSERT_EQ(forms.size(), static_cast<size_t>(CLIENTS * FORMS));
  // Holds the next number expected from each client; a name seen for the first time starts at 0.
  std::map<std::string, int> next;
  for (const auto& form : forms) {
    std::string package = form["fields"][0]["value"];
    // client0 with 0, client3 with 0, client0 with 1 passes, while client0 with 1 ahead of its 0
    // fails. Gaps and repeats fail too, since the count moves on by one per form.
    EXPECT_EQ(form["fields"][1]["value"], std::to_string(next[package]++)) << package;
  }
  EXPECT_EQ(next.size(), static_cast<size_t>(CLIENTS));
}

// body is a std::string because the oversized ones are built at run time. type is null for the GET
// cases, which send no body.
struct BadRequest {
  const char* name;
  const char* method;
  const char* path;
  std::string body;
  const char* type;
  int status;
};

TEST_F(LogEndpointTest, BadRequestsAreRefusedAndNeverRecorded) {
  StartServer();
  const char* form = DevServerTest::FORM_TYPE;
  // "%zz" is no hex escape, and the byte C3 announces a second byte that "(" cannot be. The large
  // form comes to 9008 bytes and is refused for its size. The 70000 byte body also has a wrong
  // type but expects 413, so size is answered ahead of type.
  std::vector<BadRequest> cases = {
      {"broken escape", "POST", SHOW, "package=%zz", form, 400},
      {"nameless field", "POST", SHOW, "=x&os=android", form, 400},
      {"not UTF-8", "POST", SHOW, "package=%FF%FE", form, 400},
      {"raw bytes not UTF-8", "POST", SHOW, "package=\xC3(", form, 400},
      {"empty form", "POST", SHOW, "", form, 400},
      {"JSON body", "POST", SHOW, R"({"package":"x"})", "application/json", 415},
      {"multipart", "POST", "/rpc/mobile/advertise/click",
       "--b\r\nContent-Disposition: form-data; name=\"package\"\r\n\r\nx\r\n--b--\r\n",
       "multipart/form-data; boundary=b", 415},
      {"form too large", "POST", SHOW, "package=" + std::string(9000, 'a'), form, 413},
      {"body too large", "POST", SHOW, std::string(70000, 'a'), "text/plain", 413},
      {"GET of a log endpoint", "GET", "/rpc/mobile/advertise/event", "", nullptr, 405},
      {"POST of the probe", "POST", "/", "a=1", form, 405},
      {"unknown path", "POST", "/rpc/mobile/advertise/other", "a=1", form, 404},
      {"unknown GET", "GET", "/nothing/here", "", nullptr, 404},
  };
  for (const BadRequest& c : cases) {
    httplib::Result res =
        std::string(c.method) == "GET" ? Client().Get(c.path) : PostForm(c.path, c.body, c.type);
    ASSERT_TRUE(res) << c.name;
    EXPECT_EQ(res->status, c.status) << c.name << ": " << res->body;
    EXPECT_FALSE(res->body.empty()) << c.name;
    // Only these two statuses are held to the protocol's answer shape. For 404, 405 and 413 a body
    // that is not empty is enough.
    if (c.status == 400 || c.status == 415) {
      // Parsing without exceptions turns a body that is not JSON into a named failure below and
      // does not break off the whole test.
      auto answer = nlohmann::json::parse(res->body, nullptr, false);
      ASSERT_TRUE(answer.is_object()) << c.name << ": " << res->body;
      EXPECT_EQ(answer["success"], "false") << c.name;
      EXPECT_FALSE(answer["data"].get<std::string>().empty()) << c.name;
    }
  }
  // Checked once after the loop, so it covers all the refused requests together.
  EXPECT_TRUE(RecordedForms()["forms"].empty());
  // The server is still well after all of that.
  auto res = PostForm(SHOW, "package=com.vornik.tulvi");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, LOG_ANSWER);
}

TEST_F(LogEndpointTest, AFormWithoutContentTypeIsReadAsAForm) {
  StartServer();
  std::string body = "package=com.vornik.tulvi&os=android";
  // Written by hand so that the request carries no Content-Type at all. Content-Length is taken
  // from the body, and "Connection: close" has the server end the connection after its answer.
  std::string answer = RawHttp(std::string("POST ") + SHOW + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
                               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_TRUE(answer.ends_with(LOG_ANSWER)) << answer;
  auto forms = RecordedForms()["forms"];
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0]["body"], body);
}

}  // namespace
}  // namespace tulvi::devserver::testing
