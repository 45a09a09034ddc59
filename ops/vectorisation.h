#pragma once
// How the kernels ask for vector code, in one place, so that every compiler
// and processor the project builds for gets either the speed-up or the plain
// loop, never an error.

// Before a function definition: the function is compiled three times, for
// AVX-512 (x86-64-v4), for AVX2 and for the x86-64 baseline, and the C
// library's indirect functions pick the clone for the processor when the
// program loads. That needs x86-64, GNU/Linux's C library and GCC 11 or
// later (the first to know x86-64-v4). Clang 14 gets calls to a clone from
// another source file wrong (the call reaches no clone, or fails to link),
// so under Clang, as anywhere else, it expands to nothing and the function
// is compiled once for the target.
#if defined(__x86_64__) && defined(__gnu_linux__) && defined(__has_attribute) && !defined(__clang__)
#if __has_attribute(target_clones) && __GNUC__ >= 11
#define QUORREL_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
#endif
#ifndef QUORREL_VECTOR_CLONES
#define QUORREL_VECTOR_CLONES
#endif

// Defined where SSE2's intrinsics (<emmintrin.h>) may be used; code written
// with them keeps its plain loop beside them for every other processor.
#if defined(__SSE2__)
#define QUORREL_SSE2_INTRINSICS 1
#endif

// Before a loop: no iteration reads what another writes, so the compiler may
// vectorise it without checking the pointers for overlap.
#if defined(__clang__)
#define QUORREL_INDEPENDENT_ITERATIONS _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define QUORREL_INDEPENDENT_ITERATIONS _Pragma("GCC ivdep")
#else
#define QUORREL_INDEPENDENT_ITERATIONS
#endif
