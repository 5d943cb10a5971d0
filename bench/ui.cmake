gunpost_bench(bench_ui ui.cpp gunpost_ui)
target_include_directories(bench_ui PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_ui PRIVATE gunpost_test_support)
