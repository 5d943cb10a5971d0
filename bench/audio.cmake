gunpost_bench(bench_audio audio.cpp gunpost_audio)
