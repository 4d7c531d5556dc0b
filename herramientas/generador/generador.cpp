// generador <folder>: writes the placeholder art and sounds into <folder>.
#include "herramientas/generador/generador.h"

#include <exception>
#include <iostream>

namespace generador {

// Runs every registered family on the output folder given as the one argument. Each registro
// appends to the list in familias(), created on first use so that static objects can register
// before main.
std::vector<entrada_familia>& familias() {
  static std::vector<entrada_familia> lista;
  return lista;
}

registro::registro(std::string nombre, familia f) {
  familias().push_back({std::move(nombre), std::move(f)});
}

}  // namespace generador

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "uso: generador <carpeta de salida>\n";
    return 2;
  }
  const std::filesystem::path salida = argv[1];
  try {
    std::filesystem::create_directories(salida);
    // The first exception ends the run, leaving files already written.
    for (const auto& f : generador::familias()) f.genera(salida);
  } catch (const std::exception& e) {
    std::cerr << "generador: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
