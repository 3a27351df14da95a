# Install layout of a Debian game, under any prefix: the command in games/,
# the program in libexec/plinkastrovenor/, its Shader/ and Resources/ in
# share/games/plinkastrovenor/, and the desktop entry, icons, AppStream
# metadata, manual page and copyright where desktops and tools look for
# them. The command is a launcher that prepares the player's data directory
# (where the game keeps highscore.txt and replays/, so a player needs no
# write access to the prefix) and starts the program.
#
# Two components, as Debian's games ship: "game" (the program, the
# launcher and the desktop files) and "data" (Shader/ and Resources/, the
# same on every architecture).
set(PLINK_APP_ID io.github.plinkastrovenor.plinkastrovenor)
set(PLINK_INSTALL_BIN games)
set(PLINK_INSTALL_GAME_DIR libexec/plinkastrovenor)
set(PLINK_INSTALL_GAME ${PLINK_INSTALL_GAME_DIR}/plinkastrovenor)
set(PLINK_INSTALL_DATA share/games/plinkastrovenor)
set(PLINK_INSTALL_DOC share/doc/plinkastrovenor)
file(RELATIVE_PATH PLINK_BIN_TO_PREFIX /prefix/${PLINK_INSTALL_BIN} /prefix)

set(PLINK_INSTALL_DATA_DOC share/doc/plinkastrovenor-data)

install(TARGETS plinkastrovenor RUNTIME DESTINATION ${PLINK_INSTALL_GAME_DIR} COMPONENT game)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Shader DESTINATION ${PLINK_INSTALL_DATA} COMPONENT data)
install(DIRECTORY ${PLINK_RUN_DIR}/Resources DESTINATION ${PLINK_INSTALL_DATA} COMPONENT data
        PATTERN .assetgen-stamp EXCLUDE)
configure_file(cmake/launcher.sh.in ${CMAKE_BINARY_DIR}/launcher/plinkastrovenor @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/plinkastrovenor DESTINATION ${PLINK_INSTALL_BIN} COMPONENT game)

# ---- desktop integration ------------------------------------------------------
set(PLINK_DIST ${CMAKE_SOURCE_DIR}/dist)
set(PLINK_DIST_BUILD ${CMAKE_BINARY_DIR}/dist)
install(FILES ${PLINK_DIST}/${PLINK_APP_ID}.desktop DESTINATION share/applications COMPONENT game)
install(FILES ${PLINK_DIST}/${PLINK_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)

# The icons are drawn by the asset generator from the generated ship, so
# they follow the model whenever the generator changes.
set(PLINK_ICON_SIZES 256 128 64 48)
set(PLINK_DESKTOP_FILES)
foreach(size IN LISTS PLINK_ICON_SIZES)
  set(icon ${PLINK_DIST_BUILD}/icons/${size}x${size}/plinkastrovenor.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PLINK_DIST_BUILD}/icons/${size}x${size}
    COMMAND $<TARGET_FILE:assetgen> --icon ${size} ${icon} ${PLINK_RUN_DIR}/Resources
    DEPENDS assetgen ${PLINK_RUN_DIR}/Resources/.assetgen-stamp
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND PLINK_DESKTOP_FILES ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# Manual page, changelog and README go compressed, without a time stamp in
# the gzip header, so two builds of the same source give the same files.
# The copyright file and the changelog are the Debian source package's
# (dh installs its own copies of them in the packages).
set(PLINK_DEBIAN ${CMAKE_SOURCE_DIR}/debian)
foreach(source ${PLINK_DIST}/plinkastrovenor.6 ${PLINK_DEBIAN}/changelog ${CMAKE_SOURCE_DIR}/README.md)
  get_filename_component(name ${source} NAME)
  set(compressed ${PLINK_DIST_BUILD}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${compressed}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND PLINK_DESKTOP_FILES ${compressed})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${PLINK_DESKTOP_FILES})

install(FILES ${PLINK_DIST_BUILD}/plinkastrovenor.6.gz DESTINATION share/man/man6 COMPONENT game)
# Every setting with its default, for the player to copy.
install(FILES ${PLINK_DIST}/settings.conf DESTINATION ${PLINK_INSTALL_DOC}/examples COMPONENT game)
install(FILES ${PLINK_DEBIAN}/copyright ${PLINK_DIST_BUILD}/changelog.gz ${PLINK_DIST_BUILD}/README.md.gz
        DESTINATION ${PLINK_INSTALL_DOC} COMPONENT game)
install(FILES ${PLINK_DEBIAN}/copyright ${PLINK_DIST_BUILD}/changelog.gz DESTINATION ${PLINK_INSTALL_DATA_DOC}
        COMPONENT data)
add_dependencies(desktop_files assets)
