#include "hiders.h"
