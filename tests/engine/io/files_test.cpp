/*
 * Checks file access at two levels, on real files in a temporary folder. Files works on full paths
 * and replaces content by writing a temporary file and renaming it over the target, so a reader
 * finds either the old or the new version. DataFolder wraps one root folder and refuses names that
 * are not plain relative paths before any file is touched. Failures are logged and give an empty
 * or false result.
 */
#include "engine/io/files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "tests/engine/io/io_test_support.h"

namespace tulvi::engine {
namespace {

using testing::Bytes;
using testing::TempFolder;

TEST(Files, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
  TempFolder dir;
  const auto file = dir / "sketch_1.png";
  ASSERT_TRUE(Files::WriteText(file, "first"));
  // The second text is longer than the first and must replace it whole. The listing then proves
  // that the temporary file has been renamed, not copied.
  ASSERT_TRUE(Files::WriteText(file, "second, longer"));
  EXPECT_EQ(Files::ReadText(file), "second, longer");
  EXPECT_EQ(Files::ListFiles(dir.Path()), std::vector<std::string>{"sketch_1.png"});
}

TEST(Files, CrashBetweenWriteAndRenameLeavesTheOldFileIntact) {
  TempFolder dir;
  const auto file = dir / "sketch_1.png";
  ASSERT_TRUE(Files::WriteText(file, "the old drawing"));
  // The child process writes the new version and dies just before the rename.
  EXPECT_EXIT(
      {
        Files::SetBeforeRenameHook([](const std::filesystem::path&) { ::_exit(42); });
        Files::WriteText(file, "the new drawing, never finished");
      },
      ::testing::ExitedWithCode(42), "");
  EXPECT_EQ(Files::ReadText(file), "the old drawing");
  // What the crash left is a complete temporary file beside it; the next write simply replaces it.
  EXPECT_TRUE(Files::Exists(dir / "sketch_1.png.tmp"));
  ASSERT_TRUE(Files::WriteText(file, "after the crash"));
  EXPECT_EQ(Files::ReadText(file), "after the crash");
  EXPECT_FALSE(Files::Exists(dir / "sketch_1.png.tmp"));
}

TEST(Files, FailuresAreLoggedAndYieldNothing) {
  TempFolder dir;
  LogCapture log;
  EXPECT_FALSE(Files::ReadBytes(dir / "missing"));
  EXPECT_FALSE(Files::WriteText(dir / "no" / "such" / "folder.txt", "x"));
  EXPECT_FALSE(Files::Delete(dir / "missing"));
  EXPECT_TRUE(Files::ListFiles(dir / "missing").empty());
  // One entry for each of the four calls. An empty listing looks the same for an empty and a
  // missing folder, so the log is what tells them apart.
  EXPECT_EQ(log.Entries().size(), 4u);
}

TEST(Files, DirectoriesListingAndDelete) {
  TempFolder dir;
  // Missing parents are created too: "a" did not exist before.
  ASSERT_TRUE(Files::CreateDirectory(dir / "a" / "b"));
  EXPECT_TRUE(Files::CreateDirectory(dir / "a"));  // already there
  EXPECT_TRUE(Files::DirectoryExists(dir / "a" / "b"));
  ASSERT_TRUE(Files::WriteText(dir / "a" / "z.png", "1"));
  ASSERT_TRUE(Files::WriteText(dir / "a" / "m.jpg", "2"));
  // z.png was written first, so the result also shows that names are sorted.
  EXPECT_EQ(Files::ListFiles(dir / "a"),
            (std::vector<std::string>{"m.jpg", "z.png"}));  // folders are not files
  EXPECT_TRUE(Files::Delete(dir / "a" / "z.png"));
  EXPECT_FALSE(Files::Exists(dir / "a" / "z.png"));
  EXPECT_EQ(Files::ListFiles(dir / "a"), std::vector<std::string>{"m.jpg"});
}

TEST(Files, PlainFileNames) {
  // Only the exact names "." and ".." are refused, so "..png" passes although it starts with dots.
  for (const char* ok : {"c.png", "c.png?x=1", "..png", "sketch_1767225600000.png", "a b"}) {
    EXPECT_TRUE(Files::IsPlainFileName(ok)) << ok;
  }
  // The backslash is refused too, even on platforms where it is an ordinary character in a file
  // name.
  for (const char* bad : {"", ".", "..", "a/b", "/a", "a\\b", "../x"}) {
    EXPECT_FALSE(Files::IsPlainFileName(bad)) << bad;
  }
  // The length is given by hand because a bare literal would end at the zero character. C file
  // calls would stop there as well and open "a".
  EXPECT_FALSE(Files::IsPlainFileName(std::string_view("a\0b", 3)));
}

TEST(DataFolder, NamesCannotLeaveTheFolder) {
  TempFolder dir;
  DataFolder data(dir / "data");
  ASSERT_TRUE(data.CreateDirectory());
  // The file lies beside the root, not in it, so a name that climbed out would reach real content.
  ASSERT_TRUE(Files::WriteText(dir / "secret.txt", "outside"));
  // Some of these would stay inside, such as "a//b" and "./a". They are refused all the same:
  // empty and dot segments are not allowed, which leaves one spelling for each file.
  const char* refused[] = {"../secret.txt", "/etc/passwd", "a/../../secret.txt", "a//b", "a/", "./a",
                           "a\\..\\b",      ".."};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(data.Resolve(name));
    EXPECT_FALSE(data.Read(name));
    EXPECT_FALSE(data.Write(name, Bytes("x")));
    EXPECT_FALSE(data.Delete(name));
    EXPECT_FALSE(data.Exists(name));
    EXPECT_TRUE(log.ContainsFragment("refused path"));
  }
  // Neither the writes nor the deletes above got through to the outside file.
  EXPECT_EQ(Files::ReadText(dir / "secret.txt"), "outside");
}

TEST(DataFolder, OperationsInsideTheFolder) {
  TempFolder dir;
  DataFolder data(dir.Path());
  ASSERT_TRUE(data.CreateDirectory("sketchbook"));
  // The subfolder is a view of the same files with a nearer root, so what one side writes the
  // other can read.
  auto sketchbook = data.Subfolder("sketchbook");
  ASSERT_TRUE(sketchbook);
  EXPECT_TRUE(sketchbook->Write("sketch_2.png", Bytes("two")));
  EXPECT_TRUE(data.Write("sketchbook/sketch_1.png", Bytes("one")));
  EXPECT_EQ(data.ListFiles("sketchbook"), (std::vector<std::string>{"sketch_1.png", "sketch_2.png"}));
  EXPECT_EQ(sketchbook->Read("sketch_1.png"), Bytes("one"));
  EXPECT_TRUE(data.Exists("sketchbook/sketch_2.png"));
  EXPECT_TRUE(sketchbook->Delete("sketch_2.png"));
  EXPECT_FALSE(sketchbook->Exists("sketch_2.png"));
  EXPECT_TRUE(data.Write("c.png?x=1", Bytes("cached")));  // a picture-cache name
  EXPECT_EQ(data.Read("c.png?x=1"), Bytes("cached"));
}

}  // namespace
}  // namespace tulvi::engine
