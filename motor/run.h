#pragma once
// Start-up's folders: where the pack and the saved games are, the saves folder
// made and an older saved game moved over once.
#include <cstddef>
#include <filesystem>
#include <optional>

inline const std::filesystem::path CARPETA_RECURSOS = "data";
inline const std::filesystem::path CARPETA_PARTIDAS = "partidas";
inline const std::filesystem::path ARCHIVO_PARTIDA = "partida.save";
inline const std::filesystem::path ARCHIVO_PARTIDA_INICIAL = "inicio.save";
// The older saves folder, looked at only for its saved game.
inline const std::filesystem::path CARPETA_PARTIDAS_ANTIGUA = "vrok_zem";
inline const std::filesystem::path CARPETA_PARTIDAS_USUARIO = "vrokzem";
// The largest older saved game copied over (a saved game is under a
// kilobyte), and why a larger one is not.
inline constexpr std::size_t PARTIDA_ANTIGUA_MAXIMA = 64 * 1024;
inline constexpr const char* TXT_PARTIDA_ANTIGUA_GRANDE = "ocupa más de 64 KiB: no es una partida";

// The two base folders start-up works from; a test gives its own.
struct carpetas_base {
  std::optional<std::filesystem::path> ejecutable;     // the executable's full path
  std::optional<std::filesystem::path> datos_usuario;  // the user's application-data folder
};

// The real ones, from the platform layer.
carpetas_base carpetas_del_sistema();

// Sets RUTA_ARCHIVOS and RUTA_PARTIDAS, creates the saves folder and copies an
// older saved game over once. Returns the exit code on failure (after writing
// its line on the error stream), nothing when start-up may go on. A copy that
// cannot be made is no failure: its line says which path and why, and nothing
// is touched.
std::optional<int> preparo_carpetas(carpetas_base const& base);

// What start-up sets for the whole process before it loads anything.
void preparo_proceso();
