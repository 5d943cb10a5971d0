gunpost_bench(bench_nav nav.cpp gunpost_nav)
target_include_directories(bench_nav PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_nav PRIVATE gunpost_test_support)
