# gunpost_library(NAME DIRS dir... [DEPS target...]): one static library from every .cpp of its folders.
function(gunpost_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The library headers that most test files parse, precompiled once per test program: parsing
# GoogleTest and the JSON library again in every test file was a fifth of a clean build.
# ccache cannot cache a compile that reads a precompiled header, so where ccache caches (a
# developer's build), the ordinary compiles it serves from its cache are the quicker.
set(GUNPOST_TEST_PCH_HEADERS <gtest/gtest.h> <nlohmann/json.hpp> <glm/glm.hpp> <algorithm> <filesystem>
    <functional> <map> <memory> <optional> <string> <variant> <vector>)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT "$ENV{CCACHE_DISABLE}")
  set(test_pch_default OFF)
else()
  set(test_pch_default ON)
endif()
option(GUNPOST_TEST_PCH "Precompile the headers that the test files share" ${test_pch_default})

# gunpost_tests(NAME DIRS dir... [DEPS target...]): one GoogleTest program from every .cpp of its folders.
function(gunpost_tests name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE gunpost_test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(GUNPOST_TEST_PCH)
    target_precompile_headers(${name} PRIVATE ${GUNPOST_TEST_PCH_HEADERS})
    # With its headers precompiled, GCC 12 no longer keeps quiet about its own std::string code
    # inlined at -O3, and reports a few copies as overflowing: false alarms, as without the
    # precompiled headers.
    target_compile_options(${name} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow;-Wno-array-bounds>")
  endif()
  # GoogleTest's own assertion templates trip this analysis once inlined into test code.
  target_compile_options(${name} PRIVATE -Wno-null-dereference)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# gunpost_bench(NAME FILE [DEPS target...]): one Google Benchmark program.
function(gunpost_bench name file)
  add_executable(${name} EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/bench/${file}")
  add_dependencies(benchmarks ${name})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# gunpost_knows_data_dir(FILE...): these sources see GUNPOST_DATA_DIR and GUNPOST_VERSION. Only the
# few files that need them do, so the rest compile the same from any checkout (and share a cache).
function(gunpost_knows_data_dir)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_DEFINITIONS
    "GUNPOST_DATA_DIR=\"${GUNPOST_DATA_DIR}\";GUNPOST_VERSION=\"${PROJECT_VERSION}\"")
endfunction()
