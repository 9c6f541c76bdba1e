# What `cmake --install` puts where: the game in bin/, its content in share/skirmora/.
include(GNUInstallDirs)

install(TARGETS skirmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET skirmora-server)
  install(TARGETS skirmora-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The generators beside some content files are for developers only.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skirmora PATTERN "*.py" EXCLUDE)

# An installed game finds its content from where its executable is, so the prefix can move.
file(RELATIVE_PATH SKIRMORA_BIN_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/skirmora)
target_compile_definitions(sk_core PRIVATE SKIRMORA_BIN_TO_DATA="${SKIRMORA_BIN_TO_DATA}")

add_subdirectory(${CMAKE_SOURCE_DIR}/dist ${CMAKE_BINARY_DIR}/dist)
