// The pack's initial game, "partidas/inicio.save": the world as its build
// leaves it, from the same tables the build reads, in the save format (line
// feeds only, no byte-order mark: the game parses the bytes as they are).
#include <fstream>
#include <stdexcept>

#include "guardado/archivo.h"
#include "herramientas/generador/generador.h"
#include "motor/run.h"

namespace {

void escribe_partida_inicial(const std::filesystem::path& salida) {
  const std::filesystem::path carpeta = salida / CARPETA_PARTIDAS;
  std::filesystem::create_directories(carpeta);
  const std::filesystem::path ruta = carpeta / ARCHIVO_PARTIDA_INICIAL;
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << texto_de_partida(partida_de_las_tablas());
  f.close();
  if (!f) throw std::runtime_error("no se pudo escribir " + ruta.string());
}

const generador::registro familia("partida inicial", escribe_partida_inicial);

}  // namespace
