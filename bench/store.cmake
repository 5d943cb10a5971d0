gunpost_bench(bench_store save_store.cpp gunpost_engine)
