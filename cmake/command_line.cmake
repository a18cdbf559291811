# The two programs' command line (src/app/command_line, on CLI11): the desktop alone has one,
# so the page's build never reads this file.
find_package(CLI11 2 REQUIRED)  # header-only
file(GLOB command_line_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/command_line/*.cpp)
add_library(furrow_command_line STATIC ${command_line_sources})
target_link_libraries(furrow_command_line PUBLIC furrow_app PRIVATE CLI11::CLI11)
target_compile_definitions(furrow_command_line PRIVATE FURROW_CONTENT_DIR="${FURROW_CONTENT_DIR}"
                                                       FURROW_VERSION="${PROJECT_VERSION}")
target_link_libraries(furrow PRIVATE furrow_command_line)
target_link_libraries(furrow-window PRIVATE furrow_command_line)
target_link_libraries(furrow_test_main PUBLIC furrow_command_line)
