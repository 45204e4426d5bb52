# What the Windows build adds: the compilers' flags, the resource compiler's code page, and the
# tests' GoogleTest and runner. Cross-built (cmake/mingw-w64-x86_64.cmake with GCC,
# cmake/llvm-mingw-w64-x86_64.cmake with LLVM), the tests run under Wine with one server kept
# running across the test run; on a Windows host with MSVC, clang-cl or MSYS2's MinGW they run
# natively, and PELLIN_BUILD_TESTS=OFF builds the program alone.

option(PELLIN_BUILD_TESTS "Build the tests and register them with CTest" ON)

# MSVC and clang-cl: sources read as UTF-8, the static C and C++ runtime (/MT), so that
# pellin.exe needs only what every Windows has. MinGW links its runtimes in with -static.
if(MSVC)
    add_compile_options(/utf-8)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
elseif(NOT CMAKE_CROSSCOMPILING)
    set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static")
endif()

# lld's MinGW mode has no --push-state, which CMake would wrap a whole archive in.
if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
        "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
endif()

# Resource scripts are UTF-8 (code page 65001), which gives UTF-16 strings in the executable.
# windres takes the code page as -c; llvm-rc as -C, which CMake keeps from the preprocessor it
# runs first; the system's rc as /c.
enable_language(RC)
if(CMAKE_RC_COMPILER MATCHES "windres")
    set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
elseif(CMAKE_RC_COMPILER MATCHES "llvm-rc")
    set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -C 65001")
else()
    set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} /c65001")
endif()

if(NOT PELLIN_BUILD_TESTS)
    return()
endif()
enable_testing()

# On a Windows host: GoogleTest as installed (vcpkg, MSYS2's package), or fetched by the build.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        include(FetchContent)
        set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
        FetchContent_Declare(googletest
            GIT_REPOSITORY https://github.com/google/googletest.git
            GIT_TAG v1.14.0
            GIT_SHALLOW TRUE)
        FetchContent_MakeAvailable(googletest)
    endif()
    return()
endif()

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
