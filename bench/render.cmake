gunpost_bench(bench_render render.cpp gunpost_render)
gunpost_knows_data_dir("${CMAKE_SOURCE_DIR}/bench/render.cpp")
