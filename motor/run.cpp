#include "motor/run.h"

#include <iostream>
#include <system_error>

#include "motor/globales.h"
#include "motor/ventana_windows.h"

namespace fs = std::filesystem;

carpetas_base carpetas_del_sistema() {
  return {RUTA_EJECUTABLE(), CARPETA_DATOS_USUARIO()};
}

namespace {

bool crea_carpeta_partidas() {
  std::error_code ec;
  fs::create_directories(RUTA_PARTIDAS, ec);
  if (ec) std::cerr << "No se pudo crear la carpeta de partidas: " << ec.message() << "\n";
  return !ec;
}

// Whether a file is there; an error of the query itself is reported apart.
// A missing file is an answer, not an error.
bool existe(fs::path const& p, std::error_code& ec) {
  const fs::file_status st = fs::status(p, ec);
  if (st.type() == fs::file_type::not_found) {
    ec.clear();
    return false;
  }
  return !ec && st.type() != fs::file_type::none;
}

bool migro_partida_antigua(fs::path const& datos_usuario) {
  const fs::path nueva = RUTA_PARTIDAS / ARCHIVO_PARTIDA;
  const fs::path antigua = datos_usuario / CARPETA_PARTIDAS_ANTIGUA / ARCHIVO_PARTIDA;
  std::error_code ec;
  const bool hay_nueva = existe(nueva, ec);
  bool hay_antigua = false;
  if (!ec && !hay_nueva) hay_antigua = existe(antigua, ec);
  if (!ec && !hay_nueva && hay_antigua) fs::copy_file(antigua, nueva, ec);
  if (ec) std::cerr << "No se pudo recuperar la partida anterior: " << ec.message() << "\n";
  return !ec;
}

}  // namespace

std::optional<int> preparo_carpetas(carpetas_base const& base) {
  if (!base.ejecutable || base.ejecutable->empty()) return 1;
  RUTA_ARCHIVOS = base.ejecutable->parent_path() / CARPETA_RECURSOS;
  if (!base.datos_usuario || base.datos_usuario->empty()) {
    std::cerr << "No se pudo localizar la carpeta de datos del usuario.\n";
    return 1;
  }
  RUTA_PARTIDAS = *base.datos_usuario / CARPETA_PARTIDAS_USUARIO;
  if (!crea_carpeta_partidas()) return 1;
  if (!migro_partida_antigua(*base.datos_usuario)) return 1;
  if (!crea_carpeta_partidas()) return 1;
  return std::nullopt;
}

void preparo_proceso() {
  DEVUELVO_BLOQUES_GRANDES();
}
