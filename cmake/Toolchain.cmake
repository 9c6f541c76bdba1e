# Compiler-wide settings: sanitizers, the fuzzers' instrumentation and ccache.

# The fuzz targets share one build with the sanitized tests: every library gets the fuzzer's
# coverage instrumentation, and only the fuzz executables link libFuzzer's main (fuzz/).
if(SKIRMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKIRMORA_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  set(SKIRMORA_SANITIZE ON)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(SKIRMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ccache when it is installed and no other launcher was chosen; a fresh machine builds without.
option(SKIRMORA_CCACHE "Use ccache when it is installed" ON)
find_program(SKIRMORA_CCACHE_PROGRAM ccache)
if(SKIRMORA_CCACHE AND SKIRMORA_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${SKIRMORA_CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SKIRMORA_CCACHE_PROGRAM})
endif()
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND SKIRMORA_PCH)
  # Without these ccache refuses every file that uses the precompiled header.
  set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                                ${CMAKE_C_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                                  ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
