// The Debian source package against the install rules it builds from: every
// file the built tree installs under /usr goes to exactly one binary
// package (debian/*.install) or is one dh installs itself
// (debian/not-installed), each to the package a games packager expects.
// Building the packages themselves is a full build of its own: that,
// lintian and installing them are scripts/package.sh and
// scripts/install-test.sh.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDebian = fs::path(PLINK_SOURCE_DIR) / "debian";

// The paths listed in a debhelper file, one a line, without comments.
std::vector<std::string> listedIn(const fs::path& file) {
  std::vector<std::string> entries;
  std::ifstream lines(file);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    entries.push_back(line.substr(0, line.find(' ')));
  }
  return entries;
}

bool covers(const std::string& entry, const std::string& path) {
  return path == entry || path.rfind(entry + "/", 0) == 0;
}

}  // namespace

TEST(Package, EveryInstalledFileGoesToOnePackageOfTheGamesLayout) {
  ASSERT_TRUE(fs::exists(fs::path(PLINK_RUN_DIR) / "Resources")) << "no generated Resources/ in the run directory: the asset generator did not make them";
  const fs::path destination = fs::temp_directory_path() / ("plink-package-" + std::to_string(::getpid()));
  fs::remove_all(destination);
  // As dh_auto_install installs it: under /usr, into a staging directory.
  const auto install =
      plinktest::runChild(PLINK_CMAKE_COMMAND, {"--install", PLINK_BUILD_DIR, "--prefix", "/usr"},
                          fs::temp_directory_path().string(), {{"DESTDIR", destination.string()}});
  ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;
  std::set<std::string> installed;
  for (const auto& entry : fs::recursive_directory_iterator(destination)) {
    if (!entry.is_directory()) {
      installed.insert(fs::relative(entry.path(), destination).string());
    }
  }
  fs::remove_all(destination);

  const std::map<std::string, std::vector<std::string>> lists = {
      {"plinkastrovenor", listedIn(kDebian / "plinkastrovenor.install")},
      {"plinkastrovenor-data", listedIn(kDebian / "plinkastrovenor-data.install")},
      {"(dh's own)", listedIn(kDebian / "not-installed")},
  };
  std::map<std::string, std::string> packageOf;
  for (const std::string& path : installed) {
    std::vector<std::string> holders;
    for (const auto& [package, entries] : lists) {
      for (const std::string& entry : entries) {
        if (covers(entry, path)) holders.push_back(package);
      }
    }
    EXPECT_EQ(holders.size(), 1u) << path << " is listed " << holders.size() << " times in debian/";
    if (!holders.empty()) packageOf[path] = holders.front();
    // Nothing built for the developer's run directory travels along.
    EXPECT_EQ(path.find(".assetgen-stamp"), std::string::npos) << path;
    EXPECT_EQ(path.find("highscore.txt"), std::string::npos) << path;
  }
  // A listed path that installs nothing would stop dh_install.
  for (const auto& [package, entries] : lists) {
    for (const std::string& entry : entries) {
      bool found = false;
      for (const std::string& path : installed) found = found || covers(entry, path);
      EXPECT_TRUE(found) << entry << " (" << package << ") is not installed";
    }
  }

  const std::map<std::string, std::string> placements = {
      {"usr/games/plinkastrovenor", "plinkastrovenor"},
      // Not in /usr/lib, where lintian wants no programs.
      {"usr/libexec/plinkastrovenor/plinkastrovenor", "plinkastrovenor"},
      {"usr/share/applications/io.github.plinkastrovenor.plinkastrovenor.desktop", "plinkastrovenor"},
      {"usr/share/metainfo/io.github.plinkastrovenor.plinkastrovenor.metainfo.xml", "plinkastrovenor"},
      {"usr/share/icons/hicolor/256x256/apps/plinkastrovenor.png", "plinkastrovenor"},
      {"usr/share/icons/hicolor/48x48/apps/plinkastrovenor.png", "plinkastrovenor"},
      {"usr/share/man/man6/plinkastrovenor.6.gz", "plinkastrovenor"},
      {"usr/share/games/plinkastrovenor/Shader/bloom.frag", "plinkastrovenor-data"},
      {"usr/share/games/plinkastrovenor/Resources/spaceship.obj", "plinkastrovenor-data"},
      {"usr/share/games/plinkastrovenor/Resources/sounds/engine_ambient.wav", "plinkastrovenor-data"},
      {"usr/share/games/plinkastrovenor/Resources/icons/plinkastrovenor-64.png", "plinkastrovenor-data"},
  };
  for (const auto& [path, package] : placements) {
    EXPECT_EQ(packageOf[path], package) << path;
  }
}

TEST(Package, TheSourcePackageBuildsAsDebianGamesDo) {
  std::ifstream file(kDebian / "control");
  std::stringstream control;
  control << file.rdbuf();
  for (const char* field :
       {"Source: plinkastrovenor\n", "Section: games\n", " debhelper-compat (= 13),\n", "Rules-Requires-Root: no\n",
        "Package: plinkastrovenor\nArchitecture: any\n", "Package: plinkastrovenor-data\nArchitecture: all\n",
        " plinkastrovenor-data (= ${source:Version}),\n"}) {
    EXPECT_NE(control.str().find(field), std::string::npos) << field;
  }
  // The data directory the game is built to read is the one the data
  // package fills.
  std::ifstream rules(kDebian / "rules");
  std::stringstream text;
  text << rules.rdbuf();
  EXPECT_NE(text.str().find("-DPLINK_DATA_DIR=/usr/share/games/plinkastrovenor\n"), std::string::npos) << text.str();
  EXPECT_EQ(listedIn(kDebian / "plinkastrovenor-data.install"), std::vector<std::string>{"usr/share/games/plinkastrovenor"});

  // Every library the build needs is a build dependency, so the package
  // builds in a clean chroot too: the -dev packages the set-up installs,
  // but for those only the tests and the benchmarks use and dpkg-dev, which
  // every Debian build has (build-essential).
  std::ifstream script(std::string(PLINK_SOURCE_DIR) + "/scripts/install-deps.sh");
  std::string word;
  const std::set<std::string> notBuildDepends = {"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "dpkg-dev"};
  int libraries = 0;
  while (script >> word) {
    if (word.size() > 4 && word.compare(word.size() - 4, 4, "-dev") == 0 && word.find('/') == std::string::npos &&
        notBuildDepends.count(word) == 0) {
      ++libraries;
      EXPECT_NE(control.str().find(" " + word + ",\n"), std::string::npos) << word << " is no Build-Depends";
    }
  }
  EXPECT_GT(libraries, 0) << "no -dev package found in scripts/install-deps.sh";
}

TEST(Package, TheDesktopEntryNamesTheWindowClass) {
  std::ifstream entry(std::string(PLINK_SOURCE_DIR) + "/dist/io.github.plinkastrovenor.plinkastrovenor.desktop");
  std::stringstream text;
  text << entry.rdbuf();
  EXPECT_NE(text.str().find("\nStartupWMClass=plinkastrovenor\n"), std::string::npos) << text.str();
}
