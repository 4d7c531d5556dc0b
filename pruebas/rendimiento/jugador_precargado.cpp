// Preloaded (LD_PRELOAD) into the game's own executable, `vrokzem`, the
// playthrough's player plays a whole game there as the playthrough test plays
// it in the test binary: the same route (pruebas/prueba_recorrido_ruta.cpp),
// handed to the game through its event source, with the same driven time (20
// ms of game time a frame), at the window's scale VROKZEM_RECORRIDO_ESCALA
// says. It takes the executable's main in hand: once the executable's own
// globals are built it installs the player's sources, then runs main as it
// always runs. Everything the player reads of the world is the executable's
// own, and nothing of the game's code comes with the library: the executable
// exports nothing, and as the library loads it binds its references to the
// game to the executable's definitions (enlace_al_juego.cpp).
//
// Beside playing, it watches the graphics library make and delete textures,
// and at the first frame of the epilogue, where the game's memory peaks, it
// takes stock of what the game holds. When the game has ended it writes on
// its standard output, one line each:
//   "[ hito ] ..."           each milestone reached, as the test prints them;
// then what it took stock of:
//   "pico_epilogo <KiB>"     the process's peak resident memory at that frame;
//   "memoria <KiB>..."       what it held then, by kind, and the resident
//   "archivo <KiB> <path>"   pages of each file mapped (memoria_en_uso.h);
//   "texturas <n> <bytes>"   the textures alive then, and their pixels' bytes;
//   "catalogo <bytes> <bytes>" of those, the catalogue's, and what the sheets
//                            it rebuilds (each frame in a whole cell, out of
//                            the trimmed frames of their files) take beyond
//                            their files' pixels;
//   "sueltas <file>..."      the files of the pictures made only when they
//                            show (the close-ups' sheets, the epilogue's)
//                            whose texture the game had let go of by then;
//   "hechas <file>..."       those whose texture it held;
// and last:
//   "antes_de_main <KiB>"    the process's resident memory as main started;
//   "propio <KiB> <KiB>"     this library's own resident pages at the end, and
//                            the heap its route took when it was built.
// Its exit code is the game's, or 3 when the route did not reach its end, or
// 4 when the library could not be bound to the game (the game does not start).
#include <GL/gl.h>
#include <dlfcn.h>
#include <malloc.h>

#include <SFML/Graphics.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/texturas.h"
#include "pruebas/prueba_recorrido_jugador.h"
#include "pruebas/prueba_recorrido_ruta.h"
#include "pruebas/rendimiento/memoria_en_uso.h"

namespace {

using namespace recorrido_guion;

// ---------------------------------------------------------------------------
// The textures alive: each texture the graphics library fills at level 0,
// by its name, with its size, until it is deleted.

std::mutex MUTEX_TEXTURAS;
std::map<GLuint, sf::Vector2u> TEXTURAS_VIVAS;

template <class F>
F real(const char* nombre) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

// ---------------------------------------------------------------------------
// What the game holds.

long long bytes_de(const sf::Texture& t) {
  return 4ll * t.getSize().x * t.getSize().y;
}

// Each entry of the catalogue, in its order, with the textures it loads into.
struct global {
  std::vector<const sf::Texture*> texturas;
};
std::vector<global> globales_del_catalogo() {
  std::vector<global> v;
  auto de_registro = [](const struct_textura& r) {
    global g;
    for (int k = 0; k < static_cast<int>(ranura_textura::ninguna); ++k)
      g.texturas.push_back(&r.textura(static_cast<ranura_textura>(k)));
    return g;
  };
#define VROKZEM_REGISTRO(clave, ...) v.push_back(de_registro(texturas::clave));
#define VROKZEM_HOJA(clave, ...) v.push_back({{&texturas::clave}});
#define VROKZEM_NUMEROS(clave, ...)                                                 \
  {                                                                                 \
    global g;                                                                       \
    for (const struct_textura& r : texturas::clave)                                 \
      for (const sf::Texture* t : de_registro(r).texturas) g.texturas.push_back(t); \
    v.push_back(g);                                                                 \
  }
  VROKZEM_TEXTURAS(VROKZEM_REGISTRO, VROKZEM_HOJA, VROKZEM_NUMEROS)
#undef VROKZEM_REGISTRO
#undef VROKZEM_HOJA
#undef VROKZEM_NUMEROS
  return v;
}

// The stock taken at the epilogue's first frame, as the lines it writes.
std::string inventario() {
  std::ostringstream o;
  o << "pico_epilogo " << banco::de_estado("VmHWM:") << "\n"
    << banco::lineas_de_memoria(banco::memoria_ahora());
  // The epilogue's sheet is the one texture of its size.
  bool epilogo = false;
  {
    std::lock_guard<std::mutex> l(MUTEX_TEXTURAS);
    long long total = 0;
    for (const auto& [id, t] : TEXTURAS_VIVAS) {
      total += 4ll * t.x * t.y;
      epilogo = epilogo || t == sf::Vector2u(mensajes::EPILOGO_ANCHO, mensajes::EPILOGO_ALTO);
    }
    o << "texturas " << TEXTURAS_VIVAS.size() << " " << total << "\n";
  }
  const std::vector<global> globales = globales_del_catalogo();
  long long catalogo = 0, rehechas = 0;
  std::string sueltas, hechas;
  (epilogo ? hechas : sueltas) += std::string(" ") + mensajes::HOJA_EPILOGO;
  for (std::size_t i = 0; i < globales.size(); ++i) {
    long long b = 0;
    for (const sf::Texture* t : globales[i].texturas) b += bytes_de(*t);
    catalogo += b;
    const texturas::entrada_textura& e = texturas::CATALOGO[i];
    const std::vector<texturas::pieza> piezas = texturas::piezas(e);
    if (e.al_usarse) {
      for (const texturas::pieza& p : piezas) (b > 0 ? hechas : sueltas) += " " + p.archivo;
    } else if (e.tipo == texturas::carga::recortada || e.tipo == texturas::carga::transpuesta ||
               e.tipo == texturas::carga::compuesta) {
      rehechas += b;
      for (const texturas::pieza& p : piezas) rehechas -= 4ll * p.ancho * p.alto;
    }
  }
  o << "catalogo " << catalogo << " " << rehechas << "\n"
    << "sueltas" << sueltas << "\n"
    << "hechas" << hechas << "\n";
  return o.str();
}

// This library's own resident pages: every mapping of its file.
long long residente_propio_kib() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&residente_propio_kib), &info) == 0 || !info.dli_fname)
    return -1;
  const auto r = banco::memoria_ahora().archivos;
  const auto yo = r.find(std::filesystem::canonical(info.dli_fname).string());
  return yo == r.end() ? -1 : yo->second;
}

// The player's driven clock, which takes stock at the epilogue's first frame.
class reloj_con_inventario : public tiempo::fuente {
 public:
  explicit reloj_con_inventario(tiempo::fuente& juego) : juego_(juego) {}
  sf::Time ahora() override { return juego_.ahora(); }
  void espera(sf::Time d) override { juego_.espera(d); }
  void frame_mostrado() override {
    juego_.frame_mostrado();
    if (inventario_.empty() && a_la_vista(id_mensaje::final_vida_cotidiana))
      inventario_ = inventario();
  }
  const std::string& lineas() const { return inventario_; }

 private:
  tiempo::fuente& juego_;
  std::string inventario_;
};

using principal = int (*)(int, char**, char**);
principal PRINCIPAL = nullptr;

int juega(int argc, char** argv, char** entorno) {
  const long long al_empezar = banco::de_estado("VmRSS:");
  const std::size_t antes = mallinfo2().uordblks;
  jugador_de_guion jugador;
  jugador.ruta = la_ruta();
  const std::size_t monton = mallinfo2().uordblks - antes;
  reloj_con_inventario reloj(jugador.reloj);
  tiempo::pon_fuente(&reloj);
  pon_fuente_eventos([&](sf::Event& e) { return jugador.siguiente(e); });

  const int codigo = PRINCIPAL(argc, argv, entorno);

  pon_fuente_eventos(nullptr);
  tiempo::pon_fuente(nullptr);
  for (const std::string& l : jugador.logros) std::cout << "[ hito ] " << l << "\n";
  std::cout << reloj.lineas() << "antes_de_main " << al_empezar << "\n"
            << "propio " << residente_propio_kib() << " " << monton / 1024 << std::endl;
  const bool entero = jugador.fallo.empty() && jugador.detenido_en.empty() &&
                      jugador.logros.size() == jugador.ruta.size();
  if (!entero)
    std::cerr << "El recorrido no llega al final: " << jugador.fallo << jugador.detenido_en << " ("
              << jugador.logros.size() << " de " << jugador.ruta.size() << " hitos)" << std::endl;
  if (codigo != 0) return codigo;
  return entero && !reloj.lineas().empty() ? 0 : 3;
}

}  // namespace

// ---------------------------------------------------------------------------
// What the library puts in place of the system's.

using inicio_libc = int (*)(principal, int, char**, void (*)(), void (*)(), void (*)(), void*);

extern "C" __attribute__((visibility("default"))) int __libc_start_main(principal main, int argc,
                                                                        char** argv, void (*init)(),
                                                                        void (*fini)(),
                                                                        void (*rtld_fini)(),
                                                                        void* pila) {
  PRINCIPAL = main;
  return real<inicio_libc>("__libc_start_main")(juega, argc, argv, init, fini, rtld_fini, pila);
}

extern "C" __attribute__((visibility("default"))) void glTexImage2D(
    GLenum destino, GLint nivel, GLint formato_interno, GLsizei ancho, GLsizei alto, GLint borde,
    GLenum formato, GLenum tipo, const void* pixeles) {
  using llamada =
      void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
  static const llamada r = real<llamada>("glTexImage2D");
  r(destino, nivel, formato_interno, ancho, alto, borde, formato, tipo, pixeles);
  if (destino != GL_TEXTURE_2D || nivel != 0) return;
  GLint id = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
  std::lock_guard<std::mutex> l(MUTEX_TEXTURAS);
  TEXTURAS_VIVAS[static_cast<GLuint>(id)] =
      sf::Vector2u(static_cast<unsigned>(ancho), static_cast<unsigned>(alto));
}

extern "C" __attribute__((visibility("default"))) void glDeleteTextures(GLsizei n,
                                                                        const GLuint* ids) {
  using llamada = void (*)(GLsizei, const GLuint*);
  static const llamada r = real<llamada>("glDeleteTextures");
  r(n, ids);
  std::lock_guard<std::mutex> l(MUTEX_TEXTURAS);
  for (GLsizei k = 0; k < n; ++k) TEXTURAS_VIVAS.erase(ids[k]);
}
