gunpost_bench(bench_anim anim.cpp gunpost_anim)
target_include_directories(bench_anim PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_anim PRIVATE gunpost_test_support)
