// The Debian package built from this tree with CPack: what it installs and
// what it declares, read back with dpkg-deb.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The contents and the control fields of one package.
struct PackageFacts {
  std::set<std::string> paths;
  std::string listing;
  std::string control;
};

PackageFacts readPackage(const fs::path& deb) {
  PackageFacts facts;
  const auto contents = plinktest::runChild("/usr/bin/dpkg-deb", {"--contents", deb.string()}, "/");
  EXPECT_EQ(contents.exitStatus, 0) << contents.err;
  facts.listing = contents.out;
  facts.paths = listedPaths(contents.out);
  const auto control = plinktest::runChild("/usr/bin/dpkg-deb", {"--field", deb.string()}, "/");
  EXPECT_EQ(control.exitStatus, 0) << control.err;
  facts.control = control.out;
  return facts;
}

}  // namespace

TEST(Package, TheGameAndItsArchitectureIndependentDataInTheGamesLayout) {
  ASSERT_TRUE(fs::exists(fs::path(PLINK_RUN_DIR) / "Resources")) << "no generated Resources/ in the run directory: the asset generator did not make them";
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
  const fs::path dataDeb = output / (std::string("plinkastrovenor-data_") + PLINK_VERSION + "_all.deb");
  ASSERT_TRUE(fs::exists(dataDeb)) << pack.out;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(output)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".deb" && name.rfind("plinkastrovenor_", 0) == 0) deb = entry.path();
  }
  ASSERT_FALSE(deb.empty()) << pack.out;
  EXPECT_EQ(deb.filename().string().rfind(std::string("plinkastrovenor_") + PLINK_VERSION + "_", 0), 0u) << deb;

  const PackageFacts game = readPackage(deb);
  const PackageFacts data = readPackage(dataDeb);
  struct Placement {
    const char* path;
    const PackageFacts* holder;
  };
  const std::vector<Placement> placements = {
      {"/usr/games/plinkastrovenor", &game},
      {"/usr/lib/games/plinkastrovenor/plinkastrovenor", &game},
      {"/usr/share/applications/io.github.plinkastrovenor.plinkastrovenor.desktop", &game},
      {"/usr/share/metainfo/io.github.plinkastrovenor.plinkastrovenor.metainfo.xml", &game},
      {"/usr/share/icons/hicolor/256x256/apps/plinkastrovenor.png", &game},
      {"/usr/share/icons/hicolor/128x128/apps/plinkastrovenor.png", &game},
      {"/usr/share/icons/hicolor/64x64/apps/plinkastrovenor.png", &game},
      {"/usr/share/icons/hicolor/48x48/apps/plinkastrovenor.png", &game},
      {"/usr/share/man/man6/plinkastrovenor.6.gz", &game},
      {"/usr/share/doc/plinkastrovenor/copyright", &game},
      {"/usr/share/doc/plinkastrovenor/changelog.gz", &game},
      // The manual page points to it.
      {"/usr/share/doc/plinkastrovenor/README.md.gz", &game},
      {"/usr/share/games/plinkastrovenor/Shader/bloom.frag", &data},
      {"/usr/share/games/plinkastrovenor/Resources/spaceship.obj", &data},
      {"/usr/share/games/plinkastrovenor/Resources/sounds", &data},
      {"/usr/share/games/plinkastrovenor/Resources/icons/plinkastrovenor-64.png", &data},
      {"/usr/share/doc/plinkastrovenor-data/copyright", &data},
      {"/usr/share/doc/plinkastrovenor-data/changelog.gz", &data},
  };
  for (const Placement& p : placements) {
    const PackageFacts& other = p.holder == &game ? data : game;
    EXPECT_EQ(p.holder->paths.count(p.path), 1u) << p.path << "\n" << p.holder->listing;
    EXPECT_EQ(other.paths.count(p.path), 0u) << p.path << " is in both packages";
  }
  for (const PackageFacts* package : {&game, &data}) {
    for (const std::string& path : package->paths) {
      // Nothing built for the developer's run directory travels along.
      EXPECT_EQ(path.find(".assetgen-stamp"), std::string::npos) << path;
      EXPECT_EQ(path.find("/usr/local"), std::string::npos) << path;
      EXPECT_EQ(path.find("highscore.txt"), std::string::npos) << path;
    }
  }

  for (const std::string& field :
       {std::string("Package: plinkastrovenor\n"), std::string("Section: games\n"),
        std::string("plinkastrovenor-data (= ") + PLINK_VERSION + ")", std::string("libglfw3"),
        std::string("libglew"), std::string("libassimp"), std::string("libfreeimage"),
        std::string("libsdl2-mixer"), std::string("libbullet")}) {
    EXPECT_NE(game.control.find(field), std::string::npos) << field << "\n" << game.control;
  }
  for (const char* field : {"Package: plinkastrovenor-data\n", "Architecture: all\n", "Section: games\n",
                            "Description: data for the 3-D arcade game Plinkastrovenor\n"}) {
    EXPECT_NE(data.control.find(field), std::string::npos) << field << "\n" << data.control;
  }
  EXPECT_EQ(data.control.find("Depends:"), std::string::npos) << data.control;
  fs::remove_all(output);
}

TEST(Package, TheDesktopEntryNamesTheWindowClass) {
  std::ifstream entry(std::string(PLINK_SOURCE_DIR) + "/dist/io.github.plinkastrovenor.plinkastrovenor.desktop");
  std::stringstream text;
  text << entry.rdbuf();
  EXPECT_NE(text.str().find("\nStartupWMClass=plinkastrovenor\n"), std::string::npos) << text.str();
}
