# Compiling a resource script with the GNU resource compiler and linking its .res image into a
# program, where res::EmbeddedResourceImage() returns it.
#
#   pellin_embed_resources(<target> <script.rc> [DEPENDS <file>...])
#
# makes the static library <target>_resources and links it into <target> when that exists.
# The script is rebuilt when it, the header of style constants, any header beside it, any file
# under the res/ folder beside it or a DEPENDS file changes.

include_guard(GLOBAL)

find_program(PELLIN_WINDRES x86_64-w64-mingw32-windres)
if(NOT PELLIN_WINDRES)
    message(FATAL_ERROR "x86_64-w64-mingw32-windres, the resource compiler, was not found: "
                        "install the Debian package binutils-mingw-w64-x86-64 (scripts/install-deps)")
endif()
find_program(PELLIN_RC_CPP cpp)
if(NOT PELLIN_RC_CPP)
    message(FATAL_ERROR "cpp, the C preprocessor the resource compiler runs, was not found: "
                        "install the Debian package cpp (scripts/install-deps)")
endif()

function(pellin_embed_resources target rc_file)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "DEPENDS")
    get_filename_component(rc_abs "${rc_file}" ABSOLUTE)
    get_filename_component(rc_dir "${rc_abs}" DIRECTORY)
    file(GLOB beside CONFIGURE_DEPENDS "${rc_dir}/*.h" "${rc_dir}/res/*")

    set(lib ${target}_resources)
    set(res_file "${CMAKE_CURRENT_BINARY_DIR}/${lib}.res")
    set(cpp_file "${CMAKE_CURRENT_BINARY_DIR}/${lib}_image.cpp")
    set(embed_script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedBytes.cmake")

    # UTF-8 sources (code page 65001) give UTF-16 strings in the image.
    add_custom_command(
        OUTPUT "${res_file}"
        COMMAND "${PELLIN_WINDRES}" "--preprocessor=${PELLIN_RC_CPP}" --preprocessor-arg=-xc
                --preprocessor-arg=-E -c 65001 -I "${rc_dir}" -I "${PROJECT_SOURCE_DIR}"
                -O res -i "${rc_abs}" -o "${res_file}"
        WORKING_DIRECTORY "${rc_dir}"
        DEPENDS "${rc_abs}" ${beside} ${ARG_DEPENDS}
                "${PROJECT_SOURCE_DIR}/platform/res/winres_defs.h"
        COMMENT "Compiling resources ${rc_file}"
        VERBATIM)
    add_custom_command(
        OUTPUT "${cpp_file}"
        COMMAND "${CMAKE_COMMAND}" "-DINPUT=${res_file}" "-DOUTPUT=${cpp_file}" -P "${embed_script}"
        DEPENDS "${res_file}" "${embed_script}"
        COMMENT "Embedding ${lib}.res"
        VERBATIM)

    add_library(${lib} STATIC "${cpp_file}")
    target_link_libraries(${lib} PUBLIC platform_res)
    if(TARGET ${target})
        target_link_libraries(${target} PRIVATE ${lib})
    endif()
endfunction()
