#pragma once
// The whole program: folders, pack, display, the one aplicacion object of the
// run and its loop.
#include <filesystem>
#include <optional>
#include <string>

#include "motor/run.h"

// What start-up does before it may open a window: the display is probed on a
// thread of its own while the pack is read and the sounds are decoded; when
// the window can be made, the sound device starts opening beside the rest of
// start-up. Returns why the display is unfit for the game, if it is.
std::optional<std::string> preparo_antes_de_la_ventana(std::filesystem::path const& paquete);

// Returns the process's exit code.
int arranca(carpetas_base const& base);
