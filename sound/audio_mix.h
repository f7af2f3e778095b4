// The sample loop's one switch, for the tests to hold both of its encodings to one result.
#pragma once

// Whether a run and the DC blocker's passes through it take the AVX encoding: on where
// the CPU has it.
extern bool g_audio_avx_runs;
