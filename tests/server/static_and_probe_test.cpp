// The connectivity probe and the static pictures: types, bytes, and no way out of the static folder.
#include "tests/server/dev_server_fixture.h"

namespace tulvi::devserver::testing {
namespace {

// Builds a small site folder with a file beside it that must stay out of reach, then serves the
// folder with --static. SetUp() writes the files and links before it starts the server, and the
// tests compare answers with the bytes kept in _png and _jpg. Ordinary requests go through the
// HTTP client, while the attempts to leave the folder are sent as raw text so that their paths
// arrive as written. The last test runs without the fixture, because it needs a server that was
// given no folder.
class StaticAndProbeTest : public DevServerTest {
 protected:
  void SetUp() override {
    // The lengths are given because the second text begins with zero bytes; without a length the
    // string would end before its first character. The zeros also show whether a file is sent
    // whole.
    _png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR fake picture", 20);
    _jpg = std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg bytes";
    _dir.Write("site/apps/star.png", _png);
    _dir.Write("site/events/snow.JPG", _jpg);
    _dir.Write("site/photo.jpeg", _jpg);
    _dir.Write("site/pages/hello.html", "<p>hi</p>");
    _dir.Write("site/data/blob.bin", "bytes");
    _dir.Write("secret.txt", "the secret");
    std::filesystem::create_symlink(_dir / "secret.txt", _dir / "site/link-out.txt");
    // Leads to the parent of the site folder, so "/static/up/secret.txt" leaves it without any
    // ".." in the path. Only resolving the link reveals that.
    std::filesystem::create_directory_symlink(_dir.Path(), _dir / "site/up");
    StartServer(MINIMAL_RECORD, {"--static", (_dir / "site").string()});
  }

  std::string _png;
  std::string _jpg;
};

TEST_F(StaticAndProbeTest, ProbeAnswersHeadAndGet) {
  auto head = Client().Head("/");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_TRUE(head->body.empty());
  auto get = Client().Get("/");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 200);
  EXPECT_FALSE(get->body.empty());
  EXPECT_LT(get->body.size(), 100u);
}

TEST_F(StaticAndProbeTest, ServesFilesWithTheirTypes) {
  struct Case {
    const char* path;
    const std::string* bytes;
    const char* type;
  };
  std::string html = "<p>hi</p>";
  std::string blob = "bytes";
  // Covers an upper-case extension, an extension without a type of its own, which falls back to
  // octet-stream, and a slash written as %2F, which has to be decoded before the file is looked
  // up.
  for (Case c :
       {Case{"/static/apps/star.png", &_png, "image/png"},
        Case{"/static/events/snow.JPG", &_jpg, "image/jpeg"}, Case{"/static/photo.jpeg", &_jpg, "image/jpeg"},
        Case{"/static/pages/hello.html", &html, "text/html; charset=utf-8"},
        Case{"/static/data/blob.bin", &blob, "application/octet-stream"},
        Case{"/static/apps%2Fstar.png", &_png, "image/png"}}) {
    auto res = Client().Get(c.path);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, 200) << c.path;
    EXPECT_EQ(res->body, *c.bytes) << c.path;
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
    auto head = Client().Head(c.path);
    ASSERT_TRUE(head) << c.path;
    EXPECT_EQ(head->status, 200) << c.path;
    // HEAD sends no body but still has to announce the size that GET would deliver.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(c.bytes->size())) << c.path;
  }
}

TEST_F(StaticAndProbeTest, MissingFilesAndFoldersAreNotFound) {
  // A folder gives 404 with or without the closing slash, so there is neither a listing nor a
  // redirect.
  for (const char* path : {"/static/apps/none.png", "/static/apps", "/static/apps/", "/static/"}) {
    auto res = Client().Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
}

TEST_F(StaticAndProbeTest, NothingOutsideTheFolderIsReachable) {
  // In these paths %2e stands for a dot, %2f for a slash, %5c for a backslash and %00 for a zero
  // byte.
  for (const char* path :
       {"/static/../secret.txt", "/static/%2e%2e/secret.txt", "/static/apps/../../secret.txt",
        "/static/..%2fsecret.txt", "/static/%2E%2E%2Fsecret.txt", "/static/link-out.txt",
        "/static/up/secret.txt", "/static//etc/passwd", "/static/apps/..%5c..%5csecret.txt",
        "/static/apps/%00.png"}) {
    std::string answer =
        RawHttp(std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    ASSERT_FALSE(answer.empty()) << path;
    // Which refusal is given is left open; what counts is that it is not 200 and that neither the
    // secret's text nor a line of the passwd file shows up.
    EXPECT_FALSE(answer.starts_with("HTTP/1.1 200")) << path << "\n" << answer;
    EXPECT_EQ(answer.find("the secret"), std::string::npos) << path;
    EXPECT_EQ(answer.find("root:"), std::string::npos) << path;
  }
  // A file inside the folder reached through ".." that stays inside is still refused: the rule is simple.
  std::string inside =
      RawHttp("GET /static/apps/../photo.jpeg HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_TRUE(inside.starts_with("HTTP/1.1 403")) << inside;
}

TEST(StaticWithoutFolderTest, ServesNothing) {
  TempDir dir;
  auto init = dir.Write("init.json", R"({"os":"android"})");
  // Lies beside init.json, so a server that fell back to the record's own folder would find it and
  // fail the test.
  dir.Write("a.png", "x");
  std::string error;
  auto server = DevServerProcess::StartOrNull({"--init", init.string()}, &error);
  ASSERT_TRUE(server) << error;
  httplib::Client client("127.0.0.1", server->Port());
  auto res = client.Get("/static/a.png");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

}  // namespace
}  // namespace tulvi::devserver::testing
