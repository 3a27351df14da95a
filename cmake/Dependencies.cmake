# Every dependency comes from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)
find_package(GLEW REQUIRED)
find_package(glm REQUIRED)
find_package(assimp REQUIRED)
# zlib for the replays' check sums (Assimp loads it too).
find_package(ZLIB REQUIRED)
pkg_check_modules(GLFW REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# ALSA only for its error-output hook (SDL loads it for playback itself);
# Xlib only for its fatal-error hooks (GLFW owns the connection).
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

# FreeImage ships no CMake or pkg-config file.
find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(FREEIMAGE_LIBRARY freeimage REQUIRED)
add_library(plink::freeimage INTERFACE IMPORTED)
target_include_directories(plink::freeimage INTERFACE ${FREEIMAGE_INCLUDE_DIR})
target_link_libraries(plink::freeimage INTERFACE ${FREEIMAGE_LIBRARY})

# Bullet: the collision module and linear maths only, no dynamics.
pkg_check_modules(BULLET REQUIRED bullet)
find_library(BULLET_COLLISION_LIBRARY BulletCollision REQUIRED)
find_library(BULLET_LINEARMATH_LIBRARY LinearMath REQUIRED)
add_library(plink::bullet INTERFACE IMPORTED)
target_include_directories(plink::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_compile_options(plink::bullet INTERFACE ${BULLET_CFLAGS_OTHER})
target_link_libraries(plink::bullet INTERFACE ${BULLET_COLLISION_LIBRARY} ${BULLET_LINEARMATH_LIBRARY})

set(PLINK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
