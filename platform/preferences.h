// The user's audio settings, savestate slot and bindings, kept between runs
// in "runtime_prefs.ini" (key=value lines).
#pragma once

#include <string>

#include "platform/input.h"

// Ranges the menu offers; values read from the file are held to them.
constexpr int GB_AUDIO_LATENCY_MIN_MS = 20;
constexpr int GB_AUDIO_LATENCY_MAX_MS = 250;
constexpr int GB_AUDIO_VOLUME_MAX_PERCENT = 200;
// A written file has 78 lines; a file far beyond that is not ours.
constexpr int GB_PREFS_MAX_LINES = 4096;

std::string runtime_preferences_path();
// Points the file somewhere else (tests); an empty text restores the default.
void set_runtime_preferences_path_override(const std::string& path);
void load_runtime_preferences();
void save_runtime_preferences();
void binding_to_config_value(const GBInputBinding& binding, char out[64]);
