// SHA-256 (FIPS 180-4).
#pragma once

#include <cstdint>

// The caller must provide 32 writable bytes; the parameter is a plain pointer.
void zorv_sha256(const void* data, uint64_t length, uint8_t out[32]);
