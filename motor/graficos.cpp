#include "motor/graficos.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace graficos {

namespace {

struct estado {
  std::vector<pendiente*> pendientes;
  std::vector<pendiente*> construidos;
  bool hecho = false;
  Display* sonda = nullptr;  // the connection hay_pantalla() made
};

estado& e() {
  static estado s;
  return s;
}

// At exit, the pending objects go before the graphics library's own state.
void destruye_todo() {
  auto& c = e().construidos;
  for (auto it = c.rbegin(); it != c.rend(); ++it) (*it)->destruye();
  c.clear();
}

}  // namespace

void inscribo(pendiente* p) {
  if (e().hecho) {
    p->construye();
    return;
  }
  e().pendientes.push_back(p);
}

void borro(pendiente* p) {
  auto& v = e().pendientes;
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
  auto& c = e().construidos;
  c.erase(std::remove(c.begin(), c.end(), p), c.end());
}

bool hay_pantalla() {
  if (e().sonda == nullptr) e().sonda = XOpenDisplay(nullptr);
  return e().sonda != nullptr;
}

void construyo() {
  if (!e().hecho) {
    e().hecho = true;
    std::atexit(destruye_todo);
    for (pendiente* p : e().pendientes) {
      p->construye();
      e().construidos.push_back(p);
    }
    e().pendientes.clear();
  }
  if (e().sonda != nullptr) XCloseDisplay(e().sonda);
  e().sonda = nullptr;
}

bool construidos() {
  return e().hecho;
}

}  // namespace graficos
