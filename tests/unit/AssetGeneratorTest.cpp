// The generator is deterministic: two runs write byte-identical trees, the
// same tree the build put into the run directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "ChildProcess.h"

// The build hands the generator's path to these tests; without it they
// could prove nothing, so they do not build.
#ifndef PLINK_ASSETGEN
#error "PLINK_ASSETGEN (the asset generator's path) is not defined for this build"
#endif

namespace {

namespace fs = std::filesystem;

// Relative path to contents, for every file below the directory except the
// build's stamp.
std::map<std::string, std::string> readTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().filename() == ".assetgen-stamp") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), root).string()] =
        std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }
  return files;
}

void expectSameTree(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, contents] : a) {
    const auto other = b.find(name);
    ASSERT_NE(other, b.end()) << name << " missing";
    EXPECT_TRUE(other->second == contents) << name << " differs";
  }
}

class AssetGenerator : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plink-assetgen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }
  fs::path scratch_;
};

TEST_F(AssetGenerator, TwoRunsWriteIdenticalFiles) {
  for (const char* run : {"first", "second"}) {
    const plinktest::ChildResult result =
        plinktest::runChild(PLINK_ASSETGEN, {(scratch_ / run).string()}, scratch_.string(), {}, 120.0);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
  }
  const auto first = readTree(scratch_ / "first");
  EXPECT_GE(first.size(), 70u);
  expectSameTree(first, readTree(scratch_ / "second"));
  expectSameTree(first, readTree("Resources"));
}

TEST_F(AssetGenerator, RejectsAMissingOrUnknownArgument) {
  EXPECT_EQ(plinktest::runChild(PLINK_ASSETGEN, {}, scratch_.string()).exitStatus, 2);
  EXPECT_EQ(plinktest::runChild(PLINK_ASSETGEN, {"--bogus"}, scratch_.string()).exitStatus, 2);
}

}  // namespace
