#include "kernel_objects.h"
