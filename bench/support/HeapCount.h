#pragma once

// Heap allocations made through operator new so far in this program, for benchmarks that
// show a steady state allocating nothing. A program that uses it compiles HeapCount.cpp,
// which replaces the global operator new.
long HeapAllocations();
