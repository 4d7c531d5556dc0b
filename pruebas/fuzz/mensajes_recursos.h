/*
 * Each fuzz target that catches a std::runtime_error passes its text to one check, which returns
 * for a known text and otherwise prints it and aborts, so the fuzzer keeps the input as a crash.
 */
#pragma once
// The only texts the pack reader may fail with; anything else is a fault.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace fuzz {

inline void comprueba_mensaje(const std::string& texto) {
  static const std::set<std::string> MENSAJES = {
      "No se puede medir el paquete",
      "No se puede leer el paquete completo",
      "Paquete cifrado inválido",
      "El paquete de recursos es demasiado grande",
      "No se pudo autenticar el paquete de recursos",
      "Texturas alteradas o clave incompatible; reconstruye la app",
      "No se puede descifrar el paquete de recursos",
      "Paquete de texturas vacío o incompleto",
      "Cabecera TAR inválida",
      "Formato o checksum de recursos.pak inválido",
      "Paquete de texturas truncado",
      "Índice de texturas inválido",
  };
  // Searching back from position 0 can match only at the start, so whatever follows this prefix is
  // accepted.
  if (MENSAJES.count(texto) || texto.rfind("No se encuentra ", 0) == 0) return;
  std::fprintf(stderr, "Mensaje inesperado: %s\n", texto.c_str());
  std::abort();
}

}  // namespace fuzz
