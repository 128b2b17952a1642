# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 GCC (the posix
# thread model, which std::thread and Qt need), on a Debian host.
#
# The Windows libraries (Qt, SQLite, GeographicLib) come from
# tools/windows/build-deps, in VISTAREL_MINGW_PREFIX (environment or cache),
# by default ~/.cache/vistarel/mingw64. Qt's build tools (moc, rcc, uic) are
# the host's own, from Debian's qt6-base-dev-tools of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

if(NOT VISTAREL_MINGW_PREFIX)
    if(DEFINED ENV{VISTAREL_MINGW_PREFIX} AND NOT "$ENV{VISTAREL_MINGW_PREFIX}" STREQUAL "")
        set(VISTAREL_MINGW_PREFIX "$ENV{VISTAREL_MINGW_PREFIX}")
    else()
        set(VISTAREL_MINGW_PREFIX "$ENV{HOME}/.cache/vistarel/mingw64")
    endif()
endif()
set(VISTAREL_MINGW_PREFIX "${VISTAREL_MINGW_PREFIX}" CACHE PATH
    "Where tools/windows/build-deps installed the Windows libraries")
# try_compile() projects read the toolchain again: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VISTAREL_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} ${VISTAREL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools, for a Qt built with -qt-host-path /usr.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt installation")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")

# pkg-config reads the Windows libraries' .pc files only, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${VISTAREL_MINGW_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The tests and the tools the build runs (Villes.mdb, the magnetic model) run
# under Wine, with this configuration's libraries (the cache's prefix, which
# the environment of a later ctest need not repeat).
set(_vistarel_wine_run ${CMAKE_BINARY_DIR}/wine-run)
file(WRITE ${_vistarel_wine_run}
     "#!/bin/sh\nVISTAREL_MINGW_PREFIX='${VISTAREL_MINGW_PREFIX}' exec '${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run' \"$@\"\n")
file(CHMOD ${_vistarel_wine_run} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                            WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_vistarel_wine_run})
