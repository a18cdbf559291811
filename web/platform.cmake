# What the page's platform has, for the one build (CMakeLists.txt includes this when the
# emscripten toolchain configures it: `emcmake cmake -S . -B build/web`, as scripts/web.sh does).
# The same layers and libraries as the desktop's link along the same lines; a browser has no
# SQLite store (local storage stands in), no SDL window and no test or benchmark programs.

# Threads need a cross-origin isolated page (web/service_worker.js, web/serve.py). The
# browser's own exception handling: the JavaScript kind wraps every call that may throw in a
# call out of the module, which made the whole road a fifth slower.
add_compile_options(-pthread -fwasm-exceptions)
add_link_options(-pthread -fwasm-exceptions)
# Vector instructions, for the compiler's own vectorising: the road about 7 % faster.
add_compile_options(-msimd128)
# -O2 rather than -O3: the smaller module ran the road about 7 % faster in the browser.
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-O2" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
# The toolchain's compiler warns that the library's coroutines are still the TS ones
# (engine/core/coroutine_support.h); nothing to do about it until the toolchain moves on.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# nlohmann-json, RapidJSON and stb are header-only: Debian's copies serve the page too, read
# after the toolchain's own headers so that its C and C++ libraries win over the system's.
add_library(furrow_header_libraries INTERFACE)
target_compile_options(furrow_header_libraries INTERFACE "SHELL:-idirafter /usr/include"
                                                     "SHELL:-idirafter /usr/include/stb")
add_library(nlohmann_json::nlohmann_json ALIAS furrow_header_libraries)
add_library(PkgConfig::STB ALIAS furrow_header_libraries)
add_library(Threads::Threads ALIAS furrow_header_libraries)

set(FURROW_PLATFORM_LACKS "/sqlite_[a-z_]+\\.cpp$")
# The page's packed file system holds the content at /content.
set(FURROW_CONTENT_DIR "/content")
