#pragma once
// What the game asks of the operating system: where the executable is, where
// the user's data goes, centring the window, and opening the mail link.
#include <SFML/Window.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The address the credits' mail link writes to.
inline constexpr const char* CORREO_DESARROLLADOR = "vrokzem@correo.example";

// The executable's full path; nothing when it cannot be read.
std::optional<std::filesystem::path> RUTA_EJECUTABLE();

// The user's application-data folder: APPDATA when set, else XDG_DATA_HOME,
// else HOME/.local/share; a relative one counts as unset. Nothing when none
// is left.
std::optional<std::filesystem::path> CARPETA_DATOS_USUARIO();

// The size from which a block goes back to the system as soon as it is freed.
inline constexpr std::size_t BLOQUE_GRANDE = 1024 * 1024;

// Blocks of BLOQUE_GRANDE or more go back to the system as soon as they are
// freed: start-up decodes every picture into a block of its own and frees it
// once uploaded, and an allocator that kept those blocks would hold the room
// of the biggest ones for the whole run. Smaller ones freed at the top of the
// heap stay there for the next frame's use, up to 16 MiB.
void DEVUELVO_BLOQUES_GRANDES();

// Gives the system back every whole free page the allocator holds, in the
// main heap and in the threads' own: before the game's largest picture is
// made, on a screen where nothing moves.
void DEVUELVO_LO_LIBRE();

// Moves the window to the centre of the desktop.
void CENTRA_VENTANA(sf::Window& w);

// The argument vector that opens the mail link (no shell involved).
std::string ENLACE_CORREO();

// Opens the mail link with the desktop's mail client; nothing without a desktop.
void ABRE_CORREO_DESARROLLADOR();
