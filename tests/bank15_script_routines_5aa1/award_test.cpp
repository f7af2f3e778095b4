#include <gtest/gtest.h>
#include "bank15_image.h"
