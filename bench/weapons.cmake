gunpost_bench(bench_weapons weapons.cpp gunpost_game)
target_include_directories(bench_weapons PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_weapons PRIVATE gunpost_test_support)
