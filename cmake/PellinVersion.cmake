# The program's name and version, read at configure time from the version block of the resource
# script, the one place they are written:
#   PELLIN_NAME     the InternalName string ("Pellin")
#   PELLIN_VERSION  PRODUCTVERSION as dotted numbers ("1.0.0.1")
#   PELLIN_COPYRIGHT the LegalCopyright string
# The program reads the same block from its compiled resources for --version.

include_guard(GLOBAL)

function(pellin_read_version rc_file)
    file(READ "${rc_file}" rc)
    if(NOT rc MATCHES "\n[ \t]*PRODUCTVERSION[ \t]+([0-9]+)[ \t]*,[ \t]*([0-9]+)[ \t]*,[ \t]*([0-9]+)[ \t]*,[ \t]*([0-9]+)")
        message(FATAL_ERROR "${rc_file}: no PRODUCTVERSION a,b,c,d in the version block")
    endif()
    set(version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
    if(NOT rc MATCHES "VALUE[ \t]+\"InternalName\"[ \t]*,[ \t]*\"([^\"]+)\"")
        message(FATAL_ERROR "${rc_file}: no InternalName in the version block")
    endif()
    set(PELLIN_NAME "${CMAKE_MATCH_1}" PARENT_SCOPE)
    if(NOT rc MATCHES "VALUE[ \t]+\"LegalCopyright\"[ \t]*,[ \t]*\"([^\"]*)\"")
        message(FATAL_ERROR "${rc_file}: no LegalCopyright in the version block")
    endif()
    set(PELLIN_COPYRIGHT "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(PELLIN_VERSION "${version}" PARENT_SCOPE)
    # Editing the script reconfigures, so the packaging files follow it.
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${rc_file}")
endfunction()
