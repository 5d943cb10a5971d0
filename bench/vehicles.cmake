gunpost_bench(bench_vehicles vehicles.cpp gunpost_game)
target_include_directories(bench_vehicles PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_vehicles PRIVATE gunpost_test_support)
