# pellin_add_gtest(<target> [OFFSCREEN] [TIMEOUT <seconds>] [FIXTURES_REQUIRED <fixture>]
#                  [PREFIX <text>] [ENVIRONMENT <var=value>...])
#
# Registers a gtest executable's tests with ctest under names that stay the same from build to
# build: rows of a table are named by their generator, never by a dump of the parameter's bytes.
# OFFSCREEN runs every test under SDL's offscreen video driver; PREFIX goes before every name. The target links test_support.
function(pellin_add_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "OFFSCREEN" "TIMEOUT;FIXTURES_REQUIRED;PREFIX" "ENVIRONMENT")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "pellin_add_gtest: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()

    target_link_libraries(${target} PRIVATE test_support)

    set(environment ${ARG_ENVIRONMENT})
    if(ARG_OFFSCREEN)
        list(APPEND environment "SDL_VIDEODRIVER=offscreen")
    endif()

    set(properties)
    if(ARG_TIMEOUT)
        list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
    endif()
    if(ARG_FIXTURES_REQUIRED)
        list(APPEND properties FIXTURES_REQUIRED ${ARG_FIXTURES_REQUIRED})
    endif()

    # Under Wine: the tree's prefix exists before the program is listed, and the tests share
    # one running Wine server.
    if(WIN32 AND CMAKE_CROSSCOMPILING)
        add_dependencies(${target} pellin_wineprefix)
        list(APPEND properties FIXTURES_REQUIRED wine_server)
    endif()

    # Listing a test binary on a busy machine can take longer than gtest's default five seconds.
    gtest_discover_tests(${target}
        TEST_PREFIX "${ARG_PREFIX}"
        NO_PRETTY_VALUES
        NO_PRETTY_TYPES
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})

    # A list does not survive gtest's passing of PROPERTIES, so the environment is set by a
    # script that ctest runs after it has read the discovered tests.
    if(environment)
        set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
        file(GENERATE OUTPUT ${script} CONTENT
"if(${target}_TESTS)
    set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])
endif()
")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
endfunction()
