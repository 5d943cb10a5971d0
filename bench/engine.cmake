gunpost_bench(bench_engine engine.cpp gunpost_game)
target_include_directories(bench_engine PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_engine PRIVATE gunpost_test_support)
