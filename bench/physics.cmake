gunpost_bench(bench_physics physics.cpp gunpost_physics)
target_include_directories(bench_physics PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_physics PRIVATE gunpost_test_support)
