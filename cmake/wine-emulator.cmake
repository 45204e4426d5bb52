# What a cross-built Windows tree runs its programs with: Wine, in a prefix of the tree's own.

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
    set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh
        env -u DISPLAY -u WAYLAND_DISPLAY ${PELLIN_WINE_ENV} ${PELLIN_WINE})
endif()
