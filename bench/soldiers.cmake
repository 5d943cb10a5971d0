gunpost_bench(bench_soldiers soldiers.cpp gunpost_game)
target_include_directories(bench_soldiers PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_soldiers PRIVATE gunpost_test_support)
