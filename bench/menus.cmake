gunpost_bench(bench_menus menus.cpp gunpost_game)
target_include_directories(bench_menus PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(bench_menus PRIVATE gunpost_test_support)
