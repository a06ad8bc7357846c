// Two builds of the same sources give byte-identical files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "content/tool/art/character_builder.h"
#include "content/tool/core/bundle.h"
#include "content/tool/jigsaw/jigsaw_builder.h"
#include "content/tool/stages/stage_builder.h"
#include "content/tool/ui/ui_builder.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;

// Maps each regular file's path below root to its bytes. Relative, '/'-separated keys let trees
// under different roots be compared name by name.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    files[fs::relative(e.path(), root).generic_string()] = ss.str();
  }
  return files;
}

using Step = bool (*)(const BuildContext&);

class DeterminismTest : public ::testing::TestWithParam<std::pair<const char*, Step>> {};

TEST_P(DeterminismTest, TwoRunsWriteIdenticalBytes) {
  testing::ScratchBuild a(std::string("det-a-") + GetParam().first),
      b(std::string("det-b-") + GetParam().first);
  ASSERT_TRUE(GetParam().second(a.Context()));
  ASSERT_TRUE(GetParam().second(b.Context()));
  const auto filesA = ReadTree(a.Root()), filesB = ReadTree(b.Root());
  // Two empty trees would pass trivially, hence this check. Equal counts plus finding each name of
  // A in B then prove the two name sets equal, so an extra file in B cannot go unnoticed.
  ASSERT_FALSE(filesA.empty());
  ASSERT_EQ(filesA.size(), filesB.size());
  for (const auto& [name, bytes] : filesA) {
    auto it = filesB.find(name);
    ASSERT_NE(it, filesB.end()) << name;
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name, not two whole binary
    // files.
    EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
  }
}

// Each label becomes part of the test's name, so it must be unique and hold only letters, digits
// or underscores. A new build step is covered by adding a pair.
INSTANTIATE_TEST_SUITE_P(Steps, DeterminismTest,
                         ::testing::Values(std::make_pair("characters", Step(&BuildCharacters)),
                                           std::make_pair("ui", Step(&BuildUi)),
                                           std::make_pair("jigsaw", Step(&BuildJigsaw)),
                                           std::make_pair("stages", Step(&BuildStages))),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(BundleDeterminism, SameFilesGiveSameZipWhateverTheirTimes) {
  testing::ScratchBuild scratch("bundle");
  // The zips are written beside this folder, not in it, so one.zip cannot become input of the
  // second bundle.
  const fs::path stage = scratch.Root() / "stage";
  fs::create_directories(stage / "sub");
  std::ofstream(stage / "b.json") << "{\"x\":1}";
  std::ofstream(stage / "sub" / "a.txt") << "hello";
  ASSERT_TRUE(WriteBundle(stage, scratch.Root() / "one.zip"));
  // An hour's shift is far beyond the two-second steps of zip timestamps, so a stored file time
  // would show up as differing bytes.
  fs::last_write_time(stage / "b.json", fs::file_time_type::clock::now() + std::chrono::hours(1));
  ASSERT_TRUE(WriteBundle(stage, scratch.Root() / "two.zip"));
  std::ifstream one(scratch.Root() / "one.zip", std::ios::binary),
      two(scratch.Root() / "two.zip", std::ios::binary);
  std::stringstream sa, sb;
  sa << one.rdbuf();
  sb << two.rdbuf();
  EXPECT_FALSE(sa.str().empty());
  EXPECT_TRUE(sa.str() == sb.str());
}

// The clash is in the file name alone: the folders differ and the contents are equal, yet
// WriteBundle has to refuse.
TEST(BundleDeterminism, DuplicateAssetNamesFail) {
  testing::ScratchBuild scratch("bundle-dup");
  const fs::path stage = scratch.Root() / "stage";
  fs::create_directories(stage / "x");
  fs::create_directories(stage / "y");
  std::ofstream(stage / "x" / "Same.json") << "{}";
  std::ofstream(stage / "y" / "Same.json") << "{}";
  EXPECT_FALSE(WriteBundle(stage, scratch.Root() / "dup.zip"));
}

}  // namespace
}  // namespace tulvi::content
