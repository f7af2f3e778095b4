#include "tests/bank15_scene_figures/scene_figures.h"
