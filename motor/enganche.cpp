/*
 * Keeps the list of living hooks, which each joins when built and leaves when destroyed, and
 * reports those asked while unset.
 */
#include "motor/enganche.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

namespace {

std::vector<enganche_base*>& vivos() {
  // Made on first use, so a hook that is a global elsewhere finds it whatever the start order.
  static std::vector<enganche_base*> v;
  return v;
}

}  // namespace

enganche_base::enganche_base(const char* nombre) : nombre_(nombre) {
  vivos().push_back(this);
}

enganche_base::~enganche_base() {
  auto& v = vivos();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void enganche_base::sin_poner() const {
  static std::set<std::string> dichos;
  if (!dichos.insert(nombre_).second) return;
  std::cerr << "Falta enganchar " << nombre_ << ": nadie lo ha puesto al arrancar.\n";
}

std::vector<enganche_base*> const& enganches() {
  return vivos();
}
