gunpost_bench(bench_damage damage.cpp gunpost_game)
target_include_directories(bench_damage PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_damage PRIVATE gunpost_test_support)
