#include "motor/enganche.h"

#include <iostream>
#include <set>
#include <string>

void enganche_sin_poner(const char* nombre) {
  static std::set<std::string> dichos;
  if (!dichos.insert(nombre).second) return;
  std::cerr << "Falta enganchar " << nombre << ": nadie lo ha puesto al arrancar.\n";
}
