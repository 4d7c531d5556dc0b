// The soak: the whole game, built as start-up builds it over the pack of this
// build and a fresh saves folder, played for a while by random input: clicks,
// drags, pointer moves and keys at random window pixels, handed to the game
// through its event source while the pointer is really moved there. Time is
// driven: every frame shown moves the game's clock on by a fixed step, so a
// short run covers much play. It fails (exit code other than 0) on
// - a crash (the process dies on a signal or an uncaught exception),
// - a hang: no new frame shown and no wait of the game's own for several
//   seconds of real time,
// - memory that grows (the process's own resident memory, residente_kib):
//   in a run with a first minute and an end apart from it, the end's figure
//   (the lowest of the last ten seconds) more than a margin (2 MiB) above
//   the first minute's (its highest: by then what fills once, the screens
//   built on first use, has filled); in a shorter run, only gross growth,
//   the lowest figure of the last third above the highest of the first
//   third (after a warm-up) by more than 24 MiB.
// When the game ends by itself (a quit answered, a menu's exit) its window is
// opened again and the loop goes on, as a player starting it again.
// The seed is printed first; the same seed replays the same input.
//
//   aguante [--segundos N] [--semilla S] [--paso-ms M] [--cuelgue-s H] [--margen-mib X]
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <SFML/Graphics.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "herramientas/aguante/cola_x.h"
#include "juego/aplicacion.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/run.h"
#include "motor/video.h"

namespace fs = std::filesystem;

namespace {

struct opciones {
  double segundos = 60.0;
  unsigned long semilla = 0;
  bool con_semilla = false;
  int paso_ms = 50;
  double cuelgue_s = 10.0;
  double margen_mib = 2.0;
};

opciones lee_opciones(int argc, char** argv) {
  opciones o;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string n = argv[k];
    const char* v = argv[k + 1];
    if (n == "--segundos")
      o.segundos = std::atof(v);
    else if (n == "--semilla") {
      o.semilla = std::strtoul(v, nullptr, 10);
      o.con_semilla = true;
    } else if (n == "--paso-ms")
      o.paso_ms = std::atoi(v);
    else if (n == "--cuelgue-s")
      o.cuelgue_s = std::atof(v);
    else if (n == "--margen-mib")
      o.margen_mib = std::atof(v);
    else {
      std::cerr << "aguante: opción desconocida " << n << "\n";
      std::exit(2);
    }
  }
  if (!o.con_semilla) o.semilla = std::random_device{}();
  return o;
}

opciones OPC;

// What the watchdog looks at.
std::atomic<unsigned long> PROGRESO{0};  // frames shown plus waits of the game
std::atomic<unsigned long> CUADROS{0};
std::atomic<unsigned long> EVENTOS{0};
std::atomic<bool> TERMINADO{false};

// The last events handed over, for the report of a failure.
std::mutex MUTEX_RASTRO;
std::deque<std::string> RASTRO;

void anoto(std::string s) {
  std::lock_guard<std::mutex> l(MUTEX_RASTRO);
  RASTRO.push_back(std::move(s));
  if (RASTRO.size() > 24) RASTRO.pop_front();
}

void vuelco_rastro() {
  std::lock_guard<std::mutex> l(MUTEX_RASTRO);
  std::cerr << "aguante: últimos eventos:\n";
  for (const std::string& s : RASTRO) std::cerr << "  " << s << "\n";
}

// Driven time: each frame shown moves the clock on by the step; a wait of the
// game moves it on by its length at once. Both count as progress.
class reloj_aguante : public tiempo::fuente {
 public:
  explicit reloj_aguante(sf::Time paso) : paso_(paso) {}
  sf::Time ahora() override { return t_; }
  void espera(sf::Time d) override {
    if (d > sf::Time::Zero) t_ += d;
    ++PROGRESO;
  }
  void frame_mostrado() override {
    t_ += paso_;
    ++CUADROS;
    ++PROGRESO;
  }
  sf::Time t_ = sf::Time::Zero;

 private:
  sf::Time paso_;
};

// One thing the random player does at one poll: an event, or the end of a
// poll pass (a frame goes by).
struct gesto {
  std::optional<sf::Vector2i> raton;
  std::optional<sf::Event> evento;
};

const sf::Keyboard::Key TECLAS[] = {
    sf::Keyboard::Escape,    sf::Keyboard::Space,  sf::Keyboard::Enter, sf::Keyboard::Left,
    sf::Keyboard::Right,     sf::Keyboard::Up,     sf::Keyboard::Down,  sf::Keyboard::M,
    sf::Keyboard::P,         sf::Keyboard::F,      sf::Keyboard::L,     sf::Keyboard::S,
    sf::Keyboard::N,         sf::Keyboard::Y,      sf::Keyboard::A,     sf::Keyboard::Z,
    sf::Keyboard::Num1,      sf::Keyboard::Num2,   sf::Keyboard::Num3,  sf::Keyboard::Num0,
    sf::Keyboard::F1,        sf::Keyboard::F5,     sf::Keyboard::F10,   sf::Keyboard::Tab,
    sf::Keyboard::BackSpace, sf::Keyboard::Delete, sf::Keyboard::Q,     sf::Keyboard::R,
};

// The random player: a queue of gestures filled one action at a time.
class jugador_aleatorio {
 public:
  explicit jugador_aleatorio(unsigned long semilla) : azar_(semilla) {}

  bool siguiente(sf::Event& e) {
    if (fin_) return false;
    if (cola_.empty()) elige();
    gesto g = cola_.front();
    cola_.pop_front();
    if (g.raton) sf::Mouse::setPosition(*g.raton, WINDOW);
    if (!g.evento) return false;
    e = *g.evento;
    ++EVENTOS;
    return true;
  }

  // Stops handing events over: the run is over.
  void termina() { fin_ = true; }

 private:
  std::mt19937 azar_;
  std::deque<gesto> cola_;
  bool fin_ = false;

  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
  bool con_probabilidad(double p) {
    return std::uniform_real_distribution<double>(0, 1)(azar_) < p;
  }

  sf::Vector2i pixel() {
    const sf::Vector2u t = WINDOW.getSize();
    return {entre(0, static_cast<int>(t.x) - 1), entre(0, static_cast<int>(t.y) - 1)};
  }

  void pasada() { cola_.push_back({}); }

  void movimiento(sf::Vector2i p) {
    sf::Event e{};
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = p.x;
    e.mouseMove.y = p.y;
    cola_.push_back({p, e});
    anoto("mueve " + std::to_string(p.x) + "," + std::to_string(p.y));
  }

  void boton(sf::Event::EventType tipo, sf::Vector2i p, sf::Mouse::Button b) {
    sf::Event e{};
    e.type = tipo;
    e.mouseButton.button = b;
    e.mouseButton.x = p.x;
    e.mouseButton.y = p.y;
    cola_.push_back({p, e});
    anoto(std::string(tipo == sf::Event::MouseButtonPressed ? "pulsa " : "suelta ") +
          (b == sf::Mouse::Left ? "izdo " : "dcho ") + std::to_string(p.x) + "," +
          std::to_string(p.y));
  }

  void tecla(sf::Event::EventType tipo, sf::Keyboard::Key k, bool ctrl, bool mayus) {
    sf::Event e{};
    e.type = tipo;
    e.key.code = k;
    e.key.control = ctrl;
    e.key.shift = mayus;
    cola_.push_back({std::nullopt, e});
    anoto(std::string(tipo == sf::Event::KeyPressed ? "tecla " : "suelta tecla ") +
          std::to_string(static_cast<int>(k)) + (ctrl ? " ctrl" : "") + (mayus ? " mayús" : ""));
  }

  void de_tipo(sf::Event::EventType tipo, const char* que) {
    sf::Event e{};
    e.type = tipo;
    cola_.push_back({std::nullopt, e});
    anoto(que);
  }

  // The next action of the player, as gestures.
  void elige() {
    const int r = entre(0, 999);
    if (r < 550) {  // a frame goes by
      pasada();
    } else if (r < 760) {  // a click, quick (one pass) or slow
      const sf::Vector2i p = pixel();
      movimiento(p);
      boton(sf::Event::MouseButtonPressed, p, sf::Mouse::Left);
      for (int k = entre(0, 3); k > 0; --k) pasada();
      boton(sf::Event::MouseButtonReleased, p, sf::Mouse::Left);
      pasada();
    } else if (r < 820) {  // a drag over several frames
      sf::Vector2i p = pixel();
      const sf::Vector2i q = pixel();
      movimiento(p);
      boton(sf::Event::MouseButtonPressed, p, sf::Mouse::Left);
      pasada();
      const int n = entre(2, 12);
      for (int k = 1; k <= n; ++k) {
        movimiento(p + (q - p) * k / n);
        pasada();
      }
      boton(sf::Event::MouseButtonReleased, q, sf::Mouse::Left);
      pasada();
    } else if (r < 900) {  // the pointer wanders
      movimiento(pixel());
    } else if (r < 925) {  // the right button
      const sf::Vector2i p = pixel();
      boton(sf::Event::MouseButtonPressed, p, sf::Mouse::Right);
      boton(sf::Event::MouseButtonReleased, p, sf::Mouse::Right);
    } else if (r < 990) {  // a key, held for a few frames
      const sf::Keyboard::Key k = TECLAS[entre(0, static_cast<int>(std::size(TECLAS)) - 1)];
      const bool ctrl = con_probabilidad(0.15), mayus = con_probabilidad(0.1);
      tecla(sf::Event::KeyPressed, k, ctrl, mayus);
      for (int n = entre(0, 4); n > 0; --n) pasada();
      tecla(sf::Event::KeyReleased, k, false, false);
    } else if (r < 999) {
      de_tipo(sf::Event::LostFocus, "pierde el foco");
      pasada();
      de_tipo(sf::Event::GainedFocus, "recupera el foco");
    } else {
      de_tipo(sf::Event::Closed, "cierra la ventana");
    }
  }
};

// Resident memory of the process's own (anonymous: the heap, the stacks and
// what the libraries allocate), once the allocator has given back the free
// pages it keeps. Left out: the code of the libraries, paged in from their
// files as it first runs (the software renderer's compiler takes megabytes
// more when a screen first needs a new shader), and the heap's free room,
// which stays resident wherever live blocks are scattered over it; neither
// is memory the game holds.
long long residente_kib() {
  ::malloc_trim(0);
  std::ifstream f("/proc/self/status");
  std::string linea;
  while (std::getline(f, linea))
    if (linea.rfind("RssAnon:", 0) == 0) return std::stoll(linea.substr(8));
  return -1;
}

[[noreturn]] void fallo(const std::string& que) {
  std::cerr << "aguante: FALLO: " << que << " (semilla " << OPC.semilla << ", " << CUADROS.load()
            << " cuadros, " << EVENTOS.load() << " eventos)\n";
  vuelco_rastro();
  std::cerr.flush();
  std::_Exit(1);
}

void al_caer(int senal) {
  char b[160];
  const int n = std::snprintf(b, sizeof b,
                              "aguante: FALLO: el juego ha caído con la señal %d (semilla %lu)\n",
                              senal, OPC.semilla);
  if (n > 0) (void)!::write(2, b, static_cast<size_t>(n));
  ::signal(senal, SIG_DFL);
  ::raise(senal);
}

// The soak's own measure of real time (the game's time is the driven clock):
// how long the run lasts and how long the game has gone without a frame.
using reloj_real = std::chrono::steady_clock;
double segundos_entre(reloj_real::time_point desde, reloj_real::time_point hasta) {
  return std::chrono::duration<double>(hasta - desde).count();
}

// One reading of resident memory, and when it was taken (seconds of real
// time since the game began its loop).
struct muestra {
  double segundo;
  long long kib;
};

// Watches frames and memory in real time while the game runs.
void vigilante(std::vector<muestra>* muestras) {
  const auto inicio = reloj_real::now();
  const auto limite =
      reloj_real::now() + std::chrono::duration<double>(OPC.segundos + OPC.cuelgue_s);
  unsigned long visto = PROGRESO.load();
  auto ultimo_progreso = reloj_real::now();
  auto ultima_muestra = reloj_real::now();
  while (!TERMINADO.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto ahora = reloj_real::now();
    const unsigned long p = PROGRESO.load();
    if (p != visto) {
      visto = p;
      ultimo_progreso = ahora;
    } else if (segundos_entre(ultimo_progreso, ahora) > OPC.cuelgue_s) {
      fallo("ningún cuadro nuevo en " + std::to_string(OPC.cuelgue_s) + " s");
    }
    if (ahora > limite) fallo("el juego no termina con su ventana cerrada");
    if (ahora - ultima_muestra >= std::chrono::seconds(1)) {
      ultima_muestra = ahora;
      muestras->push_back({segundos_entre(inicio, ahora), residente_kib()});
    }
  }
}

constexpr double PRIMER_MINUTO_S = 60.0;
constexpr double FINAL_S = 10.0;
// Growth a run too short for the first-minute check may show: only a gross
// leak stands out of what a short run fills for the first time.
constexpr double MARGEN_SIN_PRIMER_MINUTO_MIB = 24.0;

// A figure in KiB as MiB with one decimal.
std::string mib(double kib) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f MiB", kib / 1024.0);
  return b;
}

// Whether resident memory grew past what filling once explains (see the top
// of this file); `detalle` says what was compared.
bool memoria_creciente(const std::vector<muestra>& m, double margen_mib, std::string& detalle) {
  if (m.empty()) return false;
  const double fin = m.back().segundo;
  if (fin >= PRIMER_MINUTO_S + FINAL_S) {
    long long primer_minuto = 0, final = m.back().kib;
    for (const muestra& x : m) {
      if (x.segundo < PRIMER_MINUTO_S) primer_minuto = std::max(primer_minuto, x.kib);
      if (x.segundo >= fin - FINAL_S) final = std::min(final, x.kib);
    }
    detalle = "residente: primer minuto " + mib(primer_minuto) + ", final " + mib(final) + " (" +
              mib(final - primer_minuto) + " más; se admiten " + mib(margen_mib * 1024.0) + ")";
    return static_cast<double>(final - primer_minuto) > margen_mib * 1024.0;
  }
  // Too short for a first minute: the first and last thirds after a warm-up
  // (the first fifth of the samples).
  const std::size_t desde = m.size() / 5;
  if (m.size() - desde < 6) return false;
  const std::size_t n = m.size() - desde, tercio = n / 3;
  long long max_primero = 0, min_ultimo = m.back().kib;
  for (std::size_t k = desde; k < desde + tercio; ++k)
    max_primero = std::max(max_primero, m[k].kib);
  for (std::size_t k = m.size() - tercio; k < m.size(); ++k)
    min_ultimo = std::min(min_ultimo, m[k].kib);
  detalle =
      "residente (sin primer minuto, solo un crecimiento grosero): máximo del primer tercio " +
      mib(max_primero) + ", mínimo del último " + mib(min_ultimo) + " (se admiten " +
      mib(MARGEN_SIN_PRIMER_MINUTO_MIB * 1024.0) + " más)";
  return static_cast<double>(min_ultimo - max_primero) > MARGEN_SIN_PRIMER_MINUTO_MIB * 1024.0;
}

// The window's own events (the pointer really moved there, focus, exposure,
// a new size) are not the player's, and the game polls its event source
// instead of the window: they are let go at every poll, or they would pile
// up in the display connection's queue for the whole run; so are those left
// of the windows closed before.
void suelto_eventos_de_la_ventana() {
  if (!WINDOW.isOpen()) return;
  sf::Event propio;
  while (WINDOW.pollEvent(propio)) {
  }
  suelto_eventos_de_otras_ventanas(WINDOW.getSystemHandle());
}

}  // namespace

int main(int argc, char** argv) {
  OPC = lee_opciones(argc, argv);
  std::cout << "aguante: semilla " << OPC.semilla << ", " << OPC.segundos << " s, " << OPC.paso_ms
            << " ms de juego por cuadro" << std::endl;
  for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) ::signal(s, al_caer);
  std::set_terminate([] {
    try {
      if (auto e = std::current_exception()) std::rethrow_exception(e);
    } catch (std::exception const& x) {
      std::cerr << "aguante: excepción sin capturar: " << x.what() << "\n";
    } catch (...) {
    }
    fallo("excepción sin capturar");
  });

  // A saves folder of its own, empty: the game starts with no saved game.
  char plantilla[] = "/tmp/vrokzem_aguante_XXXXXX";
  if (::mkdtemp(plantilla) == nullptr) {
    std::cerr << "aguante: no se pudo crear la carpeta de datos\n";
    return 2;
  }
  const fs::path datos = plantilla;
  const fs::path yo = fs::read_symlink("/proc/self/exe");

  preparo_proceso();
  if (auto codigo = preparo_carpetas({yo, datos})) return *codigo;
  recursos::abre(RUTA_ARCHIVOS / "recursos.pak");
  if (auto motivo = graficos::motivo_sin_ventana()) {
    std::cerr << "aguante: " << *motivo << "\n";
    return 2;
  }
  graficos::construyo();
  std::srand(static_cast<unsigned>(OPC.semilla));

  reloj_aguante reloj(sf::milliseconds(OPC.paso_ms));
  tiempo::pon_fuente(&reloj);
  jugador_aleatorio jugador(OPC.semilla);

  const auto inicio = reloj_real::now();
  auto transcurrido = [&] { return segundos_entre(inicio, reloj_real::now()); };
  // At the end of the time the window closes under the game, as the system
  // would close it: every loop must then let go.
  pon_fuente_eventos([&](sf::Event& e) {
    suelto_eventos_de_la_ventana();
    if (transcurrido() >= OPC.segundos) {
      jugador.termina();
      if (WINDOW.isOpen()) WINDOW.close();
      SALIDA_SOLICITADA = true;
      return false;
    }
    return jugador.siguiente(e);
  });

  aplicacion app;
  std::vector<muestra> muestras;
  std::thread vigia(vigilante, &muestras);
  int partidas = 0;
  while (transcurrido() < OPC.segundos) {
    if (!WINDOW.isOpen()) video::configuro();
    ++partidas;
    app.run();
  }
  TERMINADO = true;
  vigia.join();
  pon_fuente_eventos(nullptr);
  tiempo::pon_fuente(nullptr);

  std::string detalle;
  const bool crece = memoria_creciente(muestras, OPC.margen_mib, detalle);
  std::cout << "aguante: " << transcurrido() << " s reales, " << CUADROS.load() << " cuadros, "
            << EVENTOS.load() << " eventos, " << reloj.t_.asSeconds() << " s de juego, " << partidas
            << " arranque(s) del bucle; " << detalle << std::endl;
  std::error_code ec;
  fs::remove_all(datos, ec);
  if (crece) fallo("la memoria residente crece (" + detalle + ")");
  std::cout << "aguante: bien (semilla " << OPC.semilla << ")" << std::endl;
  std::_Exit(0);
}
