#pragma once
// What the game asks the player about the saved game, and what it does with
// the answers: at start (continue or not), and from the options menu (save,
// asking before writing over another game).
#include <filesystem>

// What the start does about the saved game at `ruta`: a new game, a new game
// after saying the saved one does not read, or the question whether to
// continue it.
enum class inicio_partida { nueva, nueva_tras_rechazo, pregunta };
inicio_partida decido_inicio(std::filesystem::path const& ruta);

// The options menu's save: a saved game that does not read is not written
// over, one that does is only after a yes; a failed save says so.
void guardo_desde_el_menu();
