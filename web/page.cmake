# The page: the web front end (src/app/web) over the same loop, app, frontend and render
# libraries as the window, linked into furrow.js and furrow.wasm with the content packed beside
# them, then web/package.py adds the page's own files, the service worker's file list and the compressed
# copies. Everything a server serves lands in build/web/site.
set(FURROW_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB page_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(furrow_page ${page_sources})
# stb's implementation is not our code: its warnings are not ours to fix.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/web/stb_libraries.cpp
                            PROPERTIES COMPILE_OPTIONS "-w")
target_link_libraries(furrow_page PRIVATE furrow_loop)
set_target_properties(furrow_page PROPERTIES OUTPUT_NAME furrow SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY ${FURROW_SITE})
# Workers made before main starts: the ad network's thread, a scene loaded in the background and
# the glyph atlas's bakers (a thread made later would need the main thread to yield first).
target_link_options(furrow_page PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sPTHREAD_POOL_SIZE=6
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  --js-library ${CMAKE_SOURCE_DIR}/web/page_library.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${FURROW_LOCALE_DIR}@/content/locale")
add_dependencies(furrow_page furrow_catalogues)
# A changed page file or content file links the page again, so the packed data and the service
# worker's list follow it.
file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET furrow_page APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/web/page_library.js ${CMAKE_SOURCE_DIR}/web/package.py
             ${page_files} ${content_files} ${mo_files} ${po_files})
add_custom_command(TARGET furrow_page POST_BUILD
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/texts.py page-texts ${FURROW_SITE}/page_texts.js
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/package.py ${CMAKE_SOURCE_DIR}/web/page
          ${FURROW_SITE}
  VERBATIM)
