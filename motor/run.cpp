#include "motor/run.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <system_error>

#include "motor/aplicacion.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/ventana_windows.h"
#include "motor/video.h"

namespace fs = std::filesystem;

carpetas_base carpetas_del_sistema() {
  return {RUTA_EJECUTABLE(), CARPETA_DATOS_USUARIO()};
}

namespace {

const char* const TXT_SIN_VENTANA = "No se puede abrir la ventana del juego: ";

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

int arranca(carpetas_base const& base) {
  preparo_proceso();
  if (auto codigo = preparo_carpetas(base)) return *codigo;
  try {
    recursos::abre(RUTA_ARCHIVOS / "recursos.pak");
    // Only now the window, the shaders and the textures are built: without a
    // display the graphics library would abort in their constructors.
    if (!graficos::hay_pantalla()) {
      std::cerr << TXT_SIN_VENTANA << "no hay ninguna pantalla disponible.\n";
      return 1;
    }
    graficos::preparo();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    aplicacion app;
    try {
      app.run();
    } catch (std::exception const& e) {
      std::cerr << "Error durante la partida: " << e.what() << "\n";
      return 1;
    }
  } catch (video::sin_ventana const& e) {
    std::cerr << TXT_SIN_VENTANA << e.what() << "\n";
    return 1;
  } catch (std::exception const& e) {
    std::cerr << "No se pueden cargar los recursos: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
