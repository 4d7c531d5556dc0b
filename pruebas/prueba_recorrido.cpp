// The whole game played through as a player plays it: start-up as the
// executable does it, with no saved game, then only what a player does at the
// window (pointer moves, clicks, drags from the backpack, keys) handed to the
// game through its event source, with driven time (every frame shown is 20 ms
// of game time, every wait of the game passes at once). The route
// (prueba_recorrido_ruta.cpp) is a table of player steps, each with the
// milestone the player would see once it is done; the steps run in order,
// inside the game's own loops. The memory benchmark plays the same route in
// the game's own executable.
//
// At every frame the player looks at the game as a save would hold it then
// (he could open the menu and save at any moment): it must read back as the
// same state, and the first frame where it does not ends the run. The save of
// each milestone is then loaded, once the run is over, as a start that
// continues it loads it: into a world built afresh, where it must photograph
// as the same save.
//
// A player who is told something reads it: a modal message up is dismissed
// with a key, and a yes/no question (picking up an item, and the like) is
// answered yes by clicking its button. Both are noted, so a step can check
// what was said.
//
// Rows not yet passing carry why (`espera`); the first of them ends the run
// there: the test then checks every milestone reached so far and prints
// where it stopped.
//
// For whoever writes the route, three environment variables shorten a try:
//   VROKZEM_RECORRIDO_PASOS=dir  each milestone reached saves the game there,
//                                as dir/paso_<n>.save (the saved game's text);
//   VROKZEM_RECORRIDO_DESDE=n    the run continues dir/paso_<n-1>.save (the
//                                game offers it at start) and plays from row n;
//   VROKZEM_RECORRIDO_HASTA=m    the run ends after row m.
// A saved game holds less than the live world (where the bats fly, which
// scenes played), so only the run from the first screen counts.
//
// Two more serve the benchmarks that measure a whole game:
//   VROKZEM_RECORRIDO_ESCALA=n   the run plays at the window's scale n (1 to
//                                3) rather than at the smallest, which draws
//                                fastest;
//   VROKZEM_RECORRIDO_CUADROS=f  the run writes to file f the real time each
//                                frame took the game and the CPU time its
//                                thread spent on it (the player's own left
//                                out of both), the textures made and filled
//                                in it and the CPU time that took, the frame
//                                at which each first use happened, and those
//                                in which the television clicked.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "motor/imagen_diferida.h"
#include "motor/shaders.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_recorrido_jugador.h"
#include "pruebas/prueba_recorrido_ruta.h"
#include "pruebas/prueba_texturas_hechas.h"
#include "pruebas/rendimiento/banco.h"

namespace {

using namespace recorrido_guion;

// The start-up of the executable, over this build's pack and a saves folder
// of the test's own (empty: no saved game). The world it builds is emptied
// again afterwards, as the game-level fixture does.
class recorrido : public ::testing::Test {
 protected:
  fs::path datos;
  fs::path ruta_antes = RUTA_PARTIDAS;
  fs::path archivos_antes = RUTA_ARCHIVOS;
  std::multimap<int, dibujable*> escena_antes;
  bool ventana_abierta_antes = false;

  void SetUp() override {
    datos = fs::temp_directory_path() / ("vrokzem_recorrido_" + std::to_string(::getpid()));
    fs::remove_all(datos);
    fs::create_directories(datos);
    escena_antes = ESCENA.elementos;
    ventana_abierta_antes = WINDOW.isOpen();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    prueba::con_aplicacion::vacio_el_mundo();
    ESCENA.elementos = escena_antes;
    RUTA_PARTIDAS = ruta_antes;
    RUTA_ARCHIVOS = archivos_antes;
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = PARTIDA_TERMINADA = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    fs::remove_all(datos);
    // The run ends with the game's window closed; the tests after it in the
    // same process find one open, as they did.
    if (ventana_abierta_antes && !WINDOW.isOpen()) video::configuro();
  }
};

// The row that stands for the ones before row n when the run continues the
// game saved when row n-1 was reached: the opening screens, the game's offer
// to continue it (answered yes), the small window.
jugador_de_guion::paso continuo_partida_guardada() {
  return {"continúa la partida guardada al llegar a la fila anterior", nullptr,
          [](jugador_de_guion& g) {
            for (id_vista v : {id_vista::advertencia, id_vista::critica}) {
              g.espero([v] { return vistas::actual == v; });
              g.cuadros(3);
              g.tecla_ya(sf::Keyboard::Space);
            }
            g.espero([] {
              return vistas::actual != id_vista::advertencia &&
                     vistas::actual != id_vista::critica &&
                     en_capa<mensaje>(mensajes::CAPA_PREGUNTA) == nullptr;
            });
            g.tecla(tecla_de_escala(), true);
          },
          ventana_a_escala};
}

// The environment's shortcuts for whoever writes the route (see the top).
void preparo_atajos(jugador_de_guion& g, const fs::path& datos) {
  if (const char* d = std::getenv("VROKZEM_RECORRIDO_PASOS"); d != nullptr && *d != '\0') {
    g.pasos = fs::path(d);
    fs::create_directories(*g.pasos);
  }
  if (auto n = entero_del_entorno("VROKZEM_RECORRIDO_DESDE");
      n && *n >= 2 && static_cast<std::size_t>(*n) <= g.ruta.size()) {
    if (!g.pasos) throw std::runtime_error("VROKZEM_RECORRIDO_DESDE pide VROKZEM_RECORRIDO_PASOS");
    const fs::path guardada = *g.pasos / ("paso_" + std::to_string(*n - 1) + ".save");
    fs::create_directories(datos / CARPETA_PARTIDAS_USUARIO);
    fs::copy_file(guardada, datos / CARPETA_PARTIDAS_USUARIO / ARCHIVO_PARTIDA,
                  fs::copy_options::overwrite_existing);
    std::vector<jugador_de_guion::paso> resto{continuo_partida_guardada()};
    resto.insert(resto.end(), g.ruta.begin() + (*n - 1), g.ruta.end());
    g.ruta = std::move(resto);
    g.base = *n - 2;
  }
  if (auto m = entero_del_entorno("VROKZEM_RECORRIDO_HASTA"); m && *m - g.base >= 1) {
    const auto filas = static_cast<std::size_t>(*m - g.base);
    if (filas < g.ruta.size()) g.ruta.resize(filas);
  }
}

// The lines where two texts differ, numbered from 1, each as "n: a | b".
std::string lineas_distintas(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb, d;
  for (int n = 1; ia || ib; ++n) {
    if (!std::getline(ia, la)) la = "(fin)";
    if (!std::getline(ib, lb)) lb = "(fin)";
    if (la != lb) d += "  " + std::to_string(n) + ": " + la + " | " + lb + "\n";
    if (la == "(fin)" && lb == "(fin)") break;
  }
  return d;
}

// Each milestone's save loaded as a start that continues it loads it: into a
// world built afresh (the first as start-up builds everything, the pack, the
// window, the pictures and sounds and the world; the others with the world
// alone built again the same way over those), the file read and applied, then
// the game photographed again as a save. Says, for each save whose second
// photograph differs, where (the save lacks something the load needs to put
// the game back as it was).
std::string hitos_que_no_se_cargan(const std::vector<std::pair<int, std::string>>& partidas,
                                   const fs::path& archivo_guardado,
                                   const std::multimap<int, dibujable*>& escena_vacia) {
  std::string fallos;
  std::optional<aplicacion> arranque;
  for (const auto& [hito, texto] : partidas) {
    prueba::con_aplicacion::vacio_el_mundo();
    ESCENA.elementos = escena_vacia;
    recursos::abre(VROKZEM_PAQUETE);
    if (arranque) {
      creo_el_mundo();
      recursos::libera();
    } else {
      arranque.emplace();
    }
    // The play timer held, as start-up holds it while it offers to continue.
    crono_juego::crono->pauso();
    std::ofstream(archivo_guardado, std::ios::binary | std::ios::trunc) << texto;
    estado_partida e;
    std::string de_nuevo = "(no se lee)";
    if (archivo{}.cargo_partida(e, archivo_guardado)) {
      archivo{}.aplico_partida_cargada(e, true);
      de_nuevo = texto_de_partida(foto_de_la_partida());
    }
    if (de_nuevo != texto)
      fallos += "hito " + std::to_string(hito) + ", guardada | cargada:\n" +
                lineas_distintas(texto, de_nuevo);
  }
  // The window closed again, as the run left it.
  WINDOW.close();
  return fallos;
}

// --- The frames' real time, for a benchmark ----------------------------------

// What the game puts off past its start, each a condition that becomes true
// at the frame it happens: the first uses (the flashlight's first frame, the
// close-ups' sheets shown, the epilogue shown), and the still screens where
// the game pays ahead for two of them (the flashlight's shaders compiled
// during the mission report, the epilogue's sheet made during the end report).
const std::pair<const char*, std::function<bool()>> PRIMEROS_USOS[] = {
    {"linterna", [] { return ACTIVO_SHADER_LINTERNA; }},
    {"nudos", [] { return texturas::nudos_cuerda.getSize().x > 0; }},
    {"pilas", [] { return texturas::coloco_pilas.getSize().x > 0; }},
    {"sardinas", [] { return texturas::apertura_sardinas.getSize().x > 0; }},
    {"epilogo", [] { return a_la_vista(id_mensaje::final_vida_cotidiana); }},
    {"sombreadores", [] { return SHADER_LINTERNA.getNativeHandle() != 0; }},
    {"informe_final", [] { return a_la_vista(id_mensaje::informe_fin_mision); }},
};

// Each close-up's sheet is being decoded ahead, or is decoded and waiting,
// when the drop that shows it comes, and has been since before the drag that
// drops it began (since the pick-up or hand-over that completed its pair):
// the close-up's first frame only uploads it, and never decodes it nor waits
// for a decoding a short drag gave too little time. Looked at each time the
// game asks the player for an event: a sheet first seen made was decoded ahead
// the time before, when the game was handed the drop.
class vigia_de_primeros_planos {
 public:
  struct hoja {
    const char* nombre;
    const sf::Texture* textura;
  };
  static inline const hoja HOJAS[] = {{"nudos", &texturas::nudos_cuerda},
                                      {"pilas", &texturas::coloco_pilas},
                                      {"sardinas", &texturas::apertura_sardinas}};

  void miro(sf::Time ahora) {
    bool arrastra = false;
    for (const auto& [id, m] : mochilas::map_mochilas) arrastra = arrastra || m->arrastrando;
    if (arrastra && !arrastraba_) arrastre_ = ahora;
    arrastraba_ = arrastra;
    for (std::size_t k = 0; k < std::size(HOJAS); ++k) {
      estado& e = estados_[k];
      const bool hecha = HOJAS[k].textura->getSize().x > 0;
      if (hecha && !e.hecha) {
        const bool a_tiempo = e.adelantada && e.desde < arrastre_;
        std::ostringstream o;
        o << HOJAS[k].nombre << " a " << ahora.asSeconds() << " s de juego: ";
        if (e.adelantada)
          o << "adelantada " << (ahora - e.desde).asSeconds() << " s antes, "
            << (arrastre_ - e.desde).asSeconds() << " s antes de arrastrar";
        else
          o << "SIN ADELANTAR";
        mostradas_.push_back(o.str());
        if (!a_tiempo) tarde_.push_back(o.str());
      }
      // (None before the catalogue is loaded.)
      const imagen_diferida* d = texturas::en_espera(*HOJAS[k].textura);
      const bool adelantada = d != nullptr && d->anticipada();
      if (adelantada && !e.adelantada) e.desde = ahora;
      e.hecha = hecha;
      e.adelantada = adelantada;
    }
  }
  // Each showing of a close-up's sheet, in order.
  const std::vector<std::string>& mostradas() const { return mostradas_; }
  // Those not decoded ahead since before their drag.
  const std::vector<std::string>& tarde() const { return tarde_; }

 private:
  struct estado {
    bool hecha = false;
    bool adelantada = false;
    sf::Time desde;
  };
  estado estados_[std::size(HOJAS)];
  bool arrastraba_ = false;
  sf::Time arrastre_;  // when the last drag began
  std::vector<std::string> mostradas_, tarde_;
};

// The run's time source when the frames are timed: the player's driven clock,
// and at each frame shown the real time since the one before and the CPU time
// the game's thread spent meanwhile (the work of the frame, which the load of
// the machine does not lengthen as it lengthens the real time: the graphics
// driver's own threads and the waits for them are left out), less what the
// player's event source and his look at the frame took; the textures made and
// filled in it, and the part of that CPU time the driver spent making and
// filling them (the memory it takes and clears, page by page, and the copy of
// the pixels); and the frames in which the television clicked, at each door
// crossing's switch-on.
class cronista : public tiempo::fuente {
 public:
  explicit cronista(tiempo::fuente& juego) : juego_(juego) {
    audio::al_pedir_efecto = [this](audio::efecto e) {
      clic_ = clic_ || e == audio::efecto::clic_tv;
    };
  }
  ~cronista() override { audio::al_pedir_efecto = nullptr; }
  cronista(const cronista&) = delete;
  cronista& operator=(const cronista&) = delete;
  sf::Time ahora() override { return juego_.ahora(); }
  void espera(sf::Time d) override { juego_.espera(d); }
  void frame_mostrado() override {
    // The player's look at each frame (the saved state read back) is his
    // own time, left out.
    const auto t = reloj_real::now();
    const double cpu = banco::cpu_del_hilo_ms();
    const prueba::texturas_hechas hechas = prueba::hechas_hasta_ahora();
    juego_.frame_mostrado();
    cuadros_.push_back(
        {std::chrono::duration<double, std::milli>(t - ultimo_.real - fuera_.real).count(),
         juego_.ahora().asSeconds(), cpu - ultimo_.cpu - fuera_.cpu,
         hechas.cuantas - hechas_.cuantas, hechas.bytes - hechas_.bytes,
         hechas.bytes_subidos - hechas_.bytes_subidos, hechas.cpu_ms - hechas_.cpu_ms});
    for (std::size_t k = 0; k < std::size(PRIMEROS_USOS); ++k)
      if (!usos_[k] && PRIMEROS_USOS[k].second()) usos_[k] = cuadros_.size() - 1;
    if (clic_) clics_.push_back(cuadros_.size() - 1);
    clic_ = false;
    fuera_ = {};
    hechas_ = hechas;
    ultimo_ = {reloj_real::now(), banco::cpu_del_hilo_ms()};
  }
  // Runs what the player does, and leaves its time out of the frame's.
  bool del_jugador(const std::function<bool()>& f) {
    const instante antes{reloj_real::now(), banco::cpu_del_hilo_ms()};
    const bool r = f();
    fuera_.real += reloj_real::now() - antes.real;
    fuera_.cpu += banco::cpu_del_hilo_ms() - antes.cpu;
    return r;
  }
  void escribe(const fs::path& archivo) const {
    std::ofstream o(archivo);
    for (const cuadro& c : cuadros_)
      o << "cuadro " << c.ms << " " << c.segundos << " " << c.cpu_ms << " " << c.texturas << " "
        << c.bytes << " " << c.subidos << " " << c.cpu_texturas_ms << "\n";
    for (std::size_t k = 0; k < std::size(PRIMEROS_USOS); ++k)
      if (usos_[k]) o << "uso " << PRIMEROS_USOS[k].first << " " << *usos_[k] << "\n";
    for (const std::size_t i : clics_) o << "clic_tv " << i << "\n";
  }

 private:
  using reloj_real = std::chrono::steady_clock;
  struct instante {
    reloj_real::time_point real = reloj_real::now();
    double cpu = banco::cpu_del_hilo_ms();
  };
  struct pausa {
    reloj_real::duration real{};
    double cpu = 0;
  };
  struct cuadro {
    double ms;
    float segundos;
    double cpu_ms;
    long long texturas;
    std::int64_t bytes, subidos;
    double cpu_texturas_ms;
  };
  tiempo::fuente& juego_;
  instante ultimo_;
  pausa fuera_;
  prueba::texturas_hechas hechas_ = prueba::hechas_hasta_ahora();
  std::vector<cuadro> cuadros_;
  std::optional<std::size_t> usos_[std::size(PRIMEROS_USOS)];
  bool clic_ = false;
  std::vector<std::size_t> clics_;
};

TEST_F(recorrido, de_la_primera_pantalla_al_menu_final) {
  jugador_de_guion jugador;
  jugador.ruta = la_ruta();
  preparo_atajos(jugador, datos);
  const char* cuadros = std::getenv("VROKZEM_RECORRIDO_CUADROS");
  std::optional<cronista> cronometro;
  if (cuadros != nullptr && *cuadros != '\0') cronometro.emplace(jugador.reloj);
  tiempo::pon_fuente(cronometro ? static_cast<tiempo::fuente*>(&*cronometro) : &jugador.reloj);
  vigia_de_primeros_planos vigia;
  pon_fuente_eventos([&](sf::Event& e) {
    vigia.miro(jugador.reloj.ahora());
    if (!cronometro) return jugador.siguiente(e);
    return cronometro->del_jugador([&] { return jugador.siguiente(e); });
  });

  const fs::path ejecutable = fs::path(VROKZEM_BINARIOS) / "vrokzem";
  const int codigo = arranca({ejecutable, datos});
  if (cronometro) cronometro->escribe(cuadros);

  for (const std::string& l : jugador.logros) std::cout << "[ hito ] " << l << "\n";
  for (const std::string& l : vigia.mostradas()) std::cout << "[ primer plano ] " << l << "\n";
  if (!jugador.detenido_en.empty())
    std::cout << "[ recorrido sin terminar ] se detiene en " << jugador.detenido_en << "\n";
  std::cout << "[ recorrido ] " << jugador.reloj.ahora().asSeconds() << " s de juego, "
            << jugador.leidos.size() << " mensajes leídos, " << jugador.preguntas.size()
            << " preguntas respondidas, " << jugador.cuadros_leidos
            << " cuadros con la partida guardada leída de vuelta\n";

  EXPECT_EQ(codigo, 0);
  EXPECT_TRUE(jugador.empezado) << "el juego no llegó a pedir eventos";
  EXPECT_EQ(jugador.fallo, "");
  EXPECT_GT(jugador.cuadros_leidos, 0u) << "ningún cuadro leyó de vuelta la partida guardada";
  const auto antes_de_cargar = std::chrono::steady_clock::now();
  EXPECT_EQ(
      hitos_que_no_se_cargan(jugador.partidas_de_los_hitos, datos / "hito.save", escena_antes), "");
  std::cout
      << "[ recorrido ] " << jugador.partidas_de_los_hitos.size()
      << " partidas de hitos cargadas en un mundo nuevo en "
      << std::chrono::duration<double>(std::chrono::steady_clock::now() - antes_de_cargar).count()
      << " s\n";
  // Every step up to the first one still waiting reached its milestone.
  std::size_t jugables = 0;
  for (const auto& p : jugador.ruta) {
    if (p.espera != nullptr) break;
    if (p.espera == nullptr) ++jugables;
  }
  std::size_t alcanzados = jugador.logros.size();
  EXPECT_EQ(alcanzados, jugables);
  // The pick-up asked the player to confirm it (once the run gets that far).
  if (jugador.base == 0 && alcanzados >= 5) {
    EXPECT_GE(jugador.preguntas.count(id_mensaje::msj_confirmar_recogida) +
                  jugador.leidos.count(id_mensaje::msj_llave_recogida),
              1u);
  }
  // No close-up's sheet was left to its drop or its drag.
  EXPECT_EQ(vigia.tarde(), std::vector<std::string>{});
  // Once the end menu is up, each close-up showed and the mission's end was
  // reported on the way.
  if (alcanzados == jugador.ruta.size() && jugador.ruta.back().que == FILA_MENU_FINAL) {
    for (const auto& h : vigia_de_primeros_planos::HOJAS)
      EXPECT_TRUE(std::any_of(vigia.mostradas().begin(), vigia.mostradas().end(),
                              [&h](const std::string& l) { return l.rfind(h.nombre, 0) == 0; }))
          << h.nombre;
    EXPECT_EQ(jugador.leidos.count(id_mensaje::informe_fin_mision), 1u);
    EXPECT_EQ(jugador.leidos.count(id_mensaje::final_vida_cotidiana), 1u);
  }
}

}  // namespace
