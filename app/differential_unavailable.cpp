#include <cstdio>

#include "app/differential.h"

// This build has no differential runner yet.
bool gb_run_differential(GBContext*, GBContext*, const GBDiffOptions*, GBDiffResult* result) {
    if (result) *result = GBDiffResult{};
    std::fprintf(stderr, "Differential mode is not available in this build\n");
    return false;
}
