gunpost_bench(bench_render render.cpp gunpost_render)
