# The browser build (configured with Emscripten's toolchain by platform/web/build.sh).
#
# The libraries come from ZANDREL_WEB_PREFIX, where platform/web/deps.sh builds them from the
# distribution's source packages; nothing is fetched by the compiler itself. The program runs
# on one thread, so the page needs no special server headers; the game's own error handling
# uses exceptions, which Emscripten leaves off unless asked.
set(ZANDREL_WEB_PREFIX "" CACHE PATH "The WebAssembly builds of SDL2 and its libraries")
if(NOT ZANDREL_WEB_PREFIX)
  message(FATAL_ERROR "ZANDREL_WEB_PREFIX is not set: build the browser version with ./setup.sh web build")
endif()
# Emscripten's sysroot carries a package of its own for SDL2 that stands for its downloaded
# port; ours is the one built from source.
set(SDL2_DIR "${ZANDREL_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
list(APPEND CMAKE_PREFIX_PATH "${ZANDREL_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${ZANDREL_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${ZANDREL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(ZANDREL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ZANDREL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
