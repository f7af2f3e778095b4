#include "app/launcher.h"

int main(int argc, char** argv) { return Quenvale__USA__main(argc, argv); }
