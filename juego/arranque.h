#pragma once
// The whole program: folders, pack, display, the one aplicacion object of the
// run and its loop.
#include "motor/run.h"

// Returns the process's exit code.
int arranca(carpetas_base const& base);
