# Run by CPack on the staged files before it builds the Debian package: Debian keeps games in
# /usr/games, so the program moves there (a plain install keeps it in bin/), stripped as
# Debian strips its binaries.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/pellin")
    message(FATAL_ERROR "deb-games.cmake: no program at ${staged}/bin/pellin")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/pellin" "${staged}/games/pellin")
file(GLOB left "${staged}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
endif()

# No compiler notes: Debian's own stripping removes them too.
execute_process(COMMAND "${CPACK_PELLIN_STRIP}" --remove-section=.comment --remove-section=.note
                        "${staged}/games/pellin"
                COMMAND_ERROR_IS_FATAL ANY)
