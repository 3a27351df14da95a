// The Debian package built from this tree with CPack: what it installs and
// what it declares, read back with dpkg-deb.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// The paths of a `dpkg-deb --contents` listing, without the leading ".".
std::set<std::string> listedPaths(const std::string& listing) {
  std::set<std::string> paths;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t dot = line.find(" ./");
    if (dot == std::string::npos) continue;
    std::string path = line.substr(dot + 2);
    const size_t arrow = path.find(" -> ");
    if (arrow != std::string::npos) path.resize(arrow);
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    paths.insert(path);
  }
  return paths;
}

}  // namespace

TEST(Package, HoldsTheGameInTheGamesLayoutWithItsDesktopFilesAndDependencies) {
  if (!fs::exists(fs::path(PLINK_RUN_DIR) / "Resources")) {
    GTEST_SKIP() << "no generated Resources/ in the run directory";
  }
  const fs::path output = fs::temp_directory_path() / ("plink-package-" + std::to_string(::getpid()));
  fs::remove_all(output);
  fs::create_directories(output);
  // The tree the tests already built is packaged as it is; gzip keeps the
  // run short.
  const auto pack = plinktest::runChild(
      PLINK_CPACK_COMMAND,
      {"-G", "DEB", "--config", std::string(PLINK_BUILD_DIR) + "/CPackConfig.cmake", "-B", output.string(), "-D",
       "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"},
      output.string(), {}, 240.0);
  ASSERT_EQ(pack.exitStatus, 0) << pack.out << pack.err;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(output)) {
    if (entry.path().extension() == ".deb") deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << pack.out;
  EXPECT_EQ(deb.filename().string().rfind(std::string("plinkastrovenor_") + PLINK_VERSION + "_", 0), 0u) << deb;

  const auto contents = plinktest::runChild("/usr/bin/dpkg-deb", {"--contents", deb.string()}, output.string());
  ASSERT_EQ(contents.exitStatus, 0) << contents.err;
  const std::set<std::string> paths = listedPaths(contents.out);
  for (const char* expected : {
           "/usr/games/plinkastrovenor",
           "/usr/lib/games/plinkastrovenor/plinkastrovenor",
           "/usr/share/games/plinkastrovenor/Shader/bloom.frag",
           "/usr/share/games/plinkastrovenor/Resources/spaceship.obj",
           "/usr/share/games/plinkastrovenor/Resources/sounds",
           "/usr/share/applications/io.github.plinkastrovenor.plinkastrovenor.desktop",
           "/usr/share/metainfo/io.github.plinkastrovenor.plinkastrovenor.metainfo.xml",
           "/usr/share/icons/hicolor/256x256/apps/plinkastrovenor.png",
           "/usr/share/icons/hicolor/128x128/apps/plinkastrovenor.png",
           "/usr/share/man/man6/plinkastrovenor.6.gz",
           "/usr/share/doc/plinkastrovenor/copyright",
           "/usr/share/doc/plinkastrovenor/changelog.gz",
       }) {
    EXPECT_EQ(paths.count(expected), 1u) << expected << "\n" << contents.out;
  }
  for (const std::string& path : paths) {
    // Nothing built for the developer's run directory travels along.
    EXPECT_EQ(path.find(".assetgen-stamp"), std::string::npos) << path;
    EXPECT_EQ(path.find("/usr/local"), std::string::npos) << path;
    EXPECT_EQ(path.find("highscore.txt"), std::string::npos) << path;
  }

  const auto control = plinktest::runChild("/usr/bin/dpkg-deb", {"--field", deb.string()}, output.string());
  ASSERT_EQ(control.exitStatus, 0) << control.err;
  for (const char* field : {"Package: plinkastrovenor\n", "Section: games\n", "libglfw3", "libglew",
                            "libassimp", "libfreeimage", "libsdl2-mixer", "libbullet"}) {
    EXPECT_NE(control.out.find(field), std::string::npos) << field << "\n" << control.out;
  }
  fs::remove_all(output);
}
