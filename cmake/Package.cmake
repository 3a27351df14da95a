# The Debian package (`cpack -G DEB` in a configured tree; scripts/package.sh
# builds an optimised tree and runs it). The install rules of Install.cmake
# are the package's contents, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plinkastrovenor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Plinkastrovenor developers")
set(CPACK_PACKAGE_CONTACT "Plinkastrovenor developers <developers@plinkastrovenor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D arcade game: fly through a tunnel of asteroids")
set(CPACK_PACKAGE_DESCRIPTION
    "Fly a spaceship through a tunnel three cells wide and three cells high,
built anew for every level: shoot the asteroids with the laser or dodge
them, and catch pumpkins with the ship's tongue for points. Every level is
longer, faster and denser than the one before.

The game needs OpenGL 4.3; it runs on a software renderer too, best in a
small window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the program itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
