gunpost_bench(bench_battle battle.cpp gunpost_game)
target_include_directories(bench_battle PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_battle PRIVATE gunpost_test_support)
