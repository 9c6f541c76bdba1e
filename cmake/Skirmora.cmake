# skirmora_module(name SOURCES ... DEPS ...) - one static library per module folder.
function(skirmora_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# Sanitized code runs several times slower; its tests get room in proportion.
set(SKIRMORA_TEST_TIMEOUT 120)
if(SKIRMORA_SANITIZE)
  set(SKIRMORA_TEST_TIMEOUT 480)
endif()

# skirmora_test(name SOURCES ... DEPS ...) - one GoogleTest executable per module, run by CTest.
function(skirmora_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  set_property(TARGET ${name} PROPERTY SKIRMORA_TEST ON)
  # Listed when CTest starts rather than after every link, which keeps sanitized builds short.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${SKIRMORA_TEST_TIMEOUT}
    PROPERTIES TIMEOUT ${SKIRMORA_TEST_TIMEOUT}
    ENVIRONMENT "SKIRMORA_TEST_BIN=$<TARGET_FILE:${name}>")
endfunction()

# The heavy headers most files include, parsed once per build instead of once per file.
set(SKIRMORA_PCH_HEADERS
  <nlohmann/json.hpp> <fmt/format.h> <box2d/box2d.h> <SDL2/SDL.h>
  <algorithm> <array> <filesystem> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <vector>)
if(SKIRMORA_PCH)
  # GCC only uses a precompiled header whose macros match the file's. Debian's fmt and Box2D are
  # shared libraries; every file sees them so, whether its module links them or not.
  add_compile_definitions(FMT_SHARED B2_SHARED)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/pch.cpp CONTENT "// The precompiled headers are built with this file.\n")
  add_library(sk_pch STATIC ${CMAKE_BINARY_DIR}/pch/pch.cpp)
  target_precompile_headers(sk_pch PRIVATE ${SKIRMORA_PCH_HEADERS})
  if(SKIRMORA_TESTS)
    add_library(sk_test_pch STATIC ${CMAKE_BINARY_DIR}/pch/pch.cpp)
    target_precompile_headers(sk_test_pch PRIVATE ${SKIRMORA_PCH_HEADERS} <gtest/gtest.h>)
    target_link_libraries(sk_test_pch PRIVATE GTest::gtest)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    # A timestamp inside the header image would make every cached file stale.
    foreach(pch sk_pch sk_test_pch)
      if(TARGET ${pch})
        target_compile_options(${pch} PRIVATE -Xclang -fno-pch-timestamp)
      endif()
    endforeach()
  endif()
endif()

function(skirmora_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    skirmora_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Settings every C++ target gets, whichever folder made it, so a new module needs no edit here:
# the shared precompiled headers, and the content folder beside each executable of the build tree.
function(skirmora_finish_targets)
  skirmora_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    if(t STREQUAL "sk_pch" OR t STREQUAL "sk_test_pch")
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # A target optimised differently (the benchmarks' -O2) cannot share the header image.
    get_target_property(options ${t} COMPILE_OPTIONS)
    get_target_property(test ${t} SKIRMORA_TEST)
    if(SKIRMORA_PCH AND NOT options MATCHES "(^|;)-O")
      if(test)
        target_precompile_headers(${t} REUSE_FROM sk_test_pch)
      else()
        target_precompile_headers(${t} REUSE_FROM sk_pch)
      endif()
    endif()
    if(type STREQUAL "EXECUTABLE")
      get_target_property(dir ${t} BINARY_DIR)
      if(NOT EXISTS ${dir}/content)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/content ${dir}/content SYMBOLIC)
      endif()
    endif()
  endforeach()
endfunction()
