gunpost_bench(bench_bt bt.cpp gunpost_bt)
target_include_directories(bench_bt PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_bt PRIVATE gunpost_test_support)
