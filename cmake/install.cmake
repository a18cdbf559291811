# `cmake --install build/release --prefix P`: the two programs in P/bin, the content (its fonts
# with it) in P/share/furrow, a desktop entry and its icon where desktops look. The installed
# furrow finds its content from where it is, so it runs from any folder without the source tree.
include(GNUInstallDirs)

set(FURROW_INSTALL_CONTENT ${CMAKE_INSTALL_DATADIR}/furrow/content)
# The content as seen from the installed program; a build folder has none there and falls back
# to the source tree's.
file(RELATIVE_PATH FURROW_INSTALLED_CONTENT /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${FURROW_INSTALL_CONTENT})
target_compile_definitions(furrow_command_line
                           PRIVATE FURROW_INSTALLED_CONTENT="${FURROW_INSTALLED_CONTENT}")

install(TARGETS furrow furrow-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${FURROW_INSTALL_CONTENT})
install(FILES ${mo_files} DESTINATION ${FURROW_INSTALL_CONTENT}/locale)

install(FILES ${CMAKE_SOURCE_DIR}/dist/furrow.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/furrow.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
