#include "motor/graficos.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <SFML/System/Err.hpp>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "motor/pantalla_perdida.h"
#include "motor/quejas_biblioteca.h"

namespace graficos {

namespace {

struct estado {
  std::vector<pendiente*> pendientes;
  std::vector<pendiente*> construidos;
  bool hecho = false;
  // The probe's connection, kept till the graphics library has its own: the
  // graphics driver set up for the probe stays set up, and the library's
  // connection finds it so rather than setting it up again.
  Display* sonda = nullptr;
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

// The first X error the probe meets, in the server's words. Xlib's own
// handler would end the program on it, with no word of the game's.
std::string error_x;

int anoto_error_x(Display* d, XErrorEvent* ev) {
  if (error_x.empty()) {
    char texto[256] = {};
    XGetErrorText(d, ev->error_code, texto, sizeof texto);
    error_x = texto;
  }
  return 0;
}

// What the graphics library needs of a visual for a window of 32 bits a
// pixel: OpenGL, RGBA colour of 8 bits or more a channel, double buffering.
bool visual_apto(Display* d, XVisualInfo& v) {
  const auto valor = [&](int atributo) {
    int x = 0;
    return glXGetConfig(d, &v, atributo, &x) == 0 ? x : 0;
  };
  return (v.c_class == TrueColor || v.c_class == DirectColor) && valor(GLX_USE_GL) &&
         valor(GLX_RGBA) && valor(GLX_DOUBLEBUFFER) && valor(GLX_RED_SIZE) >= 8 &&
         valor(GLX_GREEN_SIZE) >= 8 && valor(GLX_BLUE_SIZE) >= 8;
}

// Such a visual at the screen's own depth: the window is made at that depth,
// and the library, offered one of another depth that has more colour (a 16-bit
// screen's 32-bit visuals), takes it and the window is refused.
std::optional<XVisualInfo> visual_para_la_ventana(Display* d) {
  XVisualInfo modelo{};
  modelo.screen = DefaultScreen(d);
  modelo.depth = DefaultDepth(d, modelo.screen);
  int n = 0;
  XVisualInfo* lista = XGetVisualInfo(d, VisualScreenMask | VisualDepthMask, &modelo, &n);
  std::optional<XVisualInfo> apto;
  for (int i = 0; i < n && !apto; ++i)
    if (visual_apto(d, lista[i])) apto = lista[i];
  if (lista != nullptr) XFree(lista);
  return apto;
}

// Whether an OpenGL context can be made for that visual: a driver that cannot
// draw fails here (an X error, or no context) rather than under the library,
// which would end the program on the X error. It is not made current: that
// would cost start-up a fifth of the probe and no display found unfit at
// that step passed this one.
bool contexto_posible(Display* d, XVisualInfo& v) {
  const GLXContext contexto = glXCreateContext(d, &v, nullptr, True);
  XSync(d, False);
  const bool posible = contexto != nullptr && error_x.empty();
  if (contexto != nullptr) glXDestroyContext(d, contexto);
  XSync(d, False);
  return posible;
}

std::optional<std::string> sondeo(Display* d) {
  int base_errores = 0, base_eventos = 0;
  if (!glXQueryExtension(d, &base_errores, &base_eventos))
    return "la pantalla no tiene OpenGL (le falta la extensión GLX).";
  auto visual = visual_para_la_ventana(d);
  if (!visual)
    return "la pantalla no tiene color de 24 bits con OpenGL (la suya es de " +
           std::to_string(DefaultDepth(d, DefaultScreen(d))) + " bits).";
  if (!contexto_posible(d, *visual))
    return "OpenGL no funciona en esta pantalla: " +
           (error_x.empty() ? std::string("no se pudo crear un contexto") : error_x) + ".";
  return std::nullopt;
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

std::optional<std::string> motivo_sin_ventana() {
  pantalla_perdida::atiendo();
  Display* vigia = XOpenDisplay(nullptr);
  if (vigia == nullptr) return "no hay ninguna pantalla disponible.";
  pantalla_perdida::vigilo(vigia);
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return "no hay ninguna pantalla disponible.";
  error_x.clear();
  const auto anterior = XSetErrorHandler(anoto_error_x);
  auto motivo = sondeo(d);
  XSetErrorHandler(anterior);
  // Kept only till the graphics library's objects are made; a probe after
  // that closes its own at once, and a probe again before it the one before.
  if (e().hecho) {
    XCloseDisplay(d);
  } else {
    if (e().sonda != nullptr) XCloseDisplay(e().sonda);
    e().sonda = d;
  }
  return motivo;
}

void construyo() {
  if (!e().hecho) {
    e().hecho = true;
    std::atexit(destruye_todo);
    // The graphics library connects to the display here, and says so and
    // aborts when it cannot: with the display lost only the game's line is
    // said (pantalla_perdida.h). Whatever else it says is said after.
    std::string dicho;
    {
      const quejas_biblioteca::apartadas apartadas;
      for (pendiente* p : e().pendientes) {
        p->construye();
        e().construidos.push_back(p);
      }
      dicho = apartadas.texto();
    }
    sf::err() << dicho << std::flush;
    e().pendientes.clear();
    if (e().sonda != nullptr) XCloseDisplay(std::exchange(e().sonda, nullptr));
  }
}

bool construidos() {
  return e().hecho;
}

}  // namespace graficos
