// Crash-safe file replacement: write a stage, push it to the disk, then move
// it over the target in one atomic step. On Windows these are _commit and
// MoveFileExA; elsewhere fsync, rename and a sync of the directory.
#pragma once

#include <cstdio>
#include <string>

// Suffix of the staging file beside its target.
inline constexpr const char* ZORV_STAGE_SUFFIX = ".tmp-v1";

// Open a fresh stage for binary writing. A leftover stage (file or link) is
// removed first, so an old one is never written through.
FILE* zorv_stage_open(const std::string& stage_path);
// Flush the stream and commit the file's contents to the disk.
bool zorv_file_sync(FILE* file);
// Replace `target` with `source` atomically and durably. On failure `error`
// (when given) receives the system's description.
bool zorv_file_replace(const std::string& source, const std::string& target, std::string* error);
