# The Debian packages (`cpack -G DEB` in a configured tree; scripts/package.sh
# builds an optimised tree and runs it). The install rules of Install.cmake
# are their contents, under /usr: the game's component in plinkastrovenor,
# the data's in plinkastrovenor-data, which the game depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plinkastrovenor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Plinkastrovenor developers")
set(CPACK_PACKAGE_CONTACT "Plinkastrovenor developers <developers@plinkastrovenor.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the program itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME plinkastrovenor)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "plinkastrovenor-data (= ${PROJECT_VERSION})")
# Each package's description starts with its own synopsis line (with no
# package-wide summary set, CPack takes the first line as the synopsis).
set(CPACK_COMPONENT_GAME_DESCRIPTION "3-D arcade game: fly through a tunnel of asteroids
Fly a spaceship through a tunnel three cells wide and three cells high,
built anew for every level: shoot the asteroids with the laser or dodge
them, and catch pumpkins with the ship's tongue for points. Every level is
longer, faster and denser than the one before.

The game needs OpenGL 4.3; it runs on a software renderer too, best in a
small window.")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME plinkastrovenor-data)
set(CPACK_DEBIAN_DATA_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION games)
set(CPACK_COMPONENT_DATA_DESCRIPTION "data for the 3-D arcade game Plinkastrovenor
The shaders, models, textures and sounds of Plinkastrovenor, a game in
which a spaceship flies through a tunnel of asteroids and catches pumpkins
with its tongue. They are the same on every architecture.")
include(CPack)
