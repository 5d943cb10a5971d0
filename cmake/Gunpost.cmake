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
