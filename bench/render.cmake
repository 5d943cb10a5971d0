gunpost_bench(bench_render render.cpp gunpost_game gunpost_autopilot)
gunpost_knows_data_dir("${CMAKE_SOURCE_DIR}/bench/render.cpp")
