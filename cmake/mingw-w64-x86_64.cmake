# Cross-builds Pellin for 64-bit Windows with Debian's mingw-w64 compilers (the posix-threads
# variant, for std::thread), and runs what it builds under Wine: `make windows` uses this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked in, so an executable needs only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package puts its loader in /usr/lib/wine; the wine package adds /usr/bin/wine.
find_program(PELLIN_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(PELLIN_WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine)

# Every program of the tree, tests included, runs in the tree's own Wine prefix, quietly and
# without a display; Mono and Gecko are never offered.
set(PELLIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(PELLIN_WINE_ENV
    WINEPREFIX=${PELLIN_WINEPREFIX}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=
    WINEARCH=win64)
if(PELLIN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env -u DISPLAY -u WAYLAND_DISPLAY ${PELLIN_WINE_ENV}
        ${PELLIN_WINE})
endif()
