// Where persisted files live and how they are replaced without ever leaving a
// partial one: host callback slots 4-7 and the savestate slot paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct GBContext;

enum GBPersistenceTestTarget : uint32_t {
    GB_PERSIST_BATTERY_RAM = 0,
    GB_PERSIST_RTC_DATA = 1,
};

constexpr size_t GB_PERSISTENT_PATH_SIZE = 512;

// "--save-dir": false (and the old value kept) unless it names a directory.
// Null or empty returns to the executable's directory.
bool gb_platform_set_persistence_dir(const char* dir);
const std::string& gb_platform_get_persistence_dir();

std::string resolve_writable_path(const char* path);

// Full path of a persisted file: the save name reduced to a plain file name
// ("game" when nothing usable is left) plus the extension (".sav" when
// none). A path that does not fit the buffer is refused: false and "".
bool sdl_get_persistent_path(char out[GB_PERSISTENT_PATH_SIZE], const char* name, const char* extension);

bool sdl_load_battery_ram(GBContext* ctx, const char* save_name, void* buffer, uint64_t size);
bool sdl_save_battery_ram(GBContext* ctx, const char* save_name, const void* data, uint64_t size);
bool sdl_load_rtc_data(GBContext* ctx, const char* save_name, void* buffer, uint64_t size);
bool sdl_save_rtc_data(GBContext* ctx, const char* save_name, const void* data, uint64_t size);

// Crash-safe replacement of one file: stage, flush, commit, atomic rename.
bool write_persistence_transaction(const char* path, const void* data, uint64_t size, GBPersistenceTestTarget target);
