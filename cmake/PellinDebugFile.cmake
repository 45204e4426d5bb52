# pellin_split_debug_file(<target>): after linking, the target's debug information moves into
# <file>.debug beside it and the executable is stripped, with a link that debuggers follow to
# find the debug file again (for crash reports).
function(pellin_split_debug_file target)
    if(NOT CMAKE_OBJCOPY OR NOT CMAKE_STRIP)
        message(FATAL_ERROR "objcopy or strip is missing; run scripts/install-deps")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}>
                $<TARGET_FILE:${target}>.debug
        COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${target}>
        # The link is made from the folder of both files, so that it names the file alone.
        COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug
                $<TARGET_FILE_NAME:${target}>
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
        COMMENT "Keeping the debug information of ${target} in a file beside it"
        VERBATIM)
endfunction()
