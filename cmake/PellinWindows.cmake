# What the Windows tree adds (see cmake/mingw-w64-x86_64.cmake): GoogleTest built from Debian's
# source package with the cross compilers, the tree's Wine prefix, and one Wine server kept
# running across the test run.

if(NOT PELLIN_WINE OR NOT PELLIN_WINESERVER)
    message(FATAL_ERROR "wine64 is missing; run scripts/install-deps")
endif()

set(PELLIN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${PELLIN_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "${PELLIN_GOOGLETEST_SOURCE} is missing; run scripts/install-deps")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELLIN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The prefix is made while building, before the first test program is listed under Wine.
set(PELLIN_WINE_SH ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
add_custom_command(OUTPUT ${PELLIN_WINEPREFIX}/system.reg
    COMMAND env ${PELLIN_WINE_ENV} bash ${PELLIN_WINE_SH} prefix ${PELLIN_WINE}
            ${PELLIN_WINESERVER}
    COMMENT "Making the Wine prefix"
    VERBATIM)
# Its desktop has no display: the unit tests' windows need none.
add_custom_command(OUTPUT ${PELLIN_WINEPREFIX}/headless.stamp
    COMMAND env ${PELLIN_WINE_ENV} bash ${PELLIN_WINE_SH} headless ${PELLIN_WINE}
            ${PELLIN_WINESERVER}
    COMMAND ${CMAKE_COMMAND} -E touch ${PELLIN_WINEPREFIX}/headless.stamp
    DEPENDS ${PELLIN_WINEPREFIX}/system.reg
    COMMENT "Giving the Wine prefix a desktop without a display"
    VERBATIM)
add_custom_target(pellin_wineprefix
    DEPENDS ${PELLIN_WINEPREFIX}/system.reg ${PELLIN_WINEPREFIX}/headless.stamp)

# Every Windows test requires the wine_server fixture: one server for the whole run, instead of
# one started and torn down by each test program.
add_test(NAME wine.server.start
    COMMAND env ${PELLIN_WINE_ENV} bash ${PELLIN_WINE_SH} start ${PELLIN_WINE}
            ${PELLIN_WINESERVER})
add_test(NAME wine.server.stop
    COMMAND env ${PELLIN_WINE_ENV} bash ${PELLIN_WINE_SH} stop ${PELLIN_WINE}
            ${PELLIN_WINESERVER})
set_tests_properties(wine.server.start PROPERTIES FIXTURES_SETUP wine_server TIMEOUT 60)
set_tests_properties(wine.server.stop PROPERTIES FIXTURES_CLEANUP wine_server TIMEOUT 60)

# Resource scripts are compiled by windres into the programs that list them; our scripts are
# UTF-8 (code page 65001), which gives UTF-16 strings in the executable.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
