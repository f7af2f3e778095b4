// Error messages for the user: always on standard error, and in a message box
// too while the window is open.
#pragma once

void gb_show_error_message(const char* text);
