gunpost_bench(bench_bullets bullets.cpp gunpost_game)
target_include_directories(bench_bullets PRIVATE "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(bench_bullets PRIVATE gunpost_test_support)
target_sources(bench_bullets PRIVATE "${CMAKE_SOURCE_DIR}/bench/support/HeapCount.cpp")
