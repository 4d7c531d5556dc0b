#pragma once
// The whole program: folders, pack, display, the one aplicacion object of the
// run and its loop.
#include <filesystem>
#include <optional>
#include <string>

#include "motor/run.h"

// What start-up does before it may open a window: the display is probed
// while the pack is read, the sound device is tried and the background is
// decoded, none waiting for the others; the sounds start decoding beside the
// rest of start-up. Returns why the display is unfit for the game, if it is.
std::optional<std::string> preparo_antes_de_la_ventana(std::filesystem::path const& paquete);

// Returns the process's exit code.
int arranca(carpetas_base const& base);
