// The game played, saved, quit and started again, each start a program of its
// own on this test's X display, from the real start-up (folders, pack, load
// sequence, first frame) with a scripted player and a clock that moves one
// sixtieth of a second per frame shown. Each start goes through the opening
// screens; a new game through the intro and the mission report.
//   1. a new game: items into two backpacks, a walk, the disguise; the
//      options menu saves; the window is closed;
//   2. started again: the offer to continue is taken, and the world is the
//      one saved (backpacks, doors, places);
//   3. with partida.save corrupted: refused with message 85, a new game
//      starts, and the file is left as it was.
// Each start writes the world it ended with, in the save format, to a file the
// test compares.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "guardado/archivo.h"
#include "interfaz/botones.h"
#include "interfaz/mensajes.h"
#include "juego/arranque.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "pruebas/prueba_jugador_comun.h"

namespace fs = std::filesystem;

namespace {

// --- The scripted player of one start ---

// The window is at scale 3: an interface pixel is three window pixels.
sf::Vector2i en_ventana(sf::Vector2f interfaz) {
  return {static_cast<int>(interfaz.x * 3.f) + 1, static_cast<int>(interfaz.y * 3.f) + 1};
}

// Where the pointer goes, in interface pixels; worked out when the step is
// taken, once the game has loaded the pictures that place its buttons.
using lugar = std::function<sf::Vector2f()>;

struct paso {
  lugar raton = nullptr;
  std::optional<sf::Event> evento = std::nullopt;  // none: the poll of this frame ends
  std::function<void()> accion = nullptr;          // done once the step is taken
};

class jugador_guiado {
 public:
  std::deque<paso> pasos;

  fuente_eventos como_fuente() {
    return [this](sf::Event& e) { return siguiente(e); };
  }

 private:
  int en_vano = 0;

  bool siguiente(sf::Event& e) {
    if (pasos.empty()) {
      // Done: ask to quit, and close the window if the game keeps waiting.
      SALIDA_SOLICITADA = true;
      if (++en_vano > 200) WINDOW.close();
      return false;
    }
    paso p = std::move(pasos.front());
    pasos.pop_front();
    std::optional<sf::Vector2i> movido;
    if (p.raton) {
      movido = en_ventana(p.raton());
      sf::Mouse::setPosition(*movido, WINDOW);
    }
    if (p.accion) p.accion();
    if (!p.evento) return false;
    e = prueba::en_el_puntero(*p.evento, movido);
    return true;
  }
};

sf::Event raton(sf::Event::EventType t) {
  sf::Event e{};
  e.type = t;
  e.mouseButton.button = sf::Mouse::Left;
  return e;
}

sf::Event tecla(sf::Event::EventType t, sf::Keyboard::Key k, bool control) {
  sf::Event e{};
  e.type = t;
  e.key.code = k;
  e.key.control = control;
  return e;
}

void frames(std::vector<paso>& v, int n) {
  for (int i = 0; i < n; ++i) v.push_back({});
}

// A press and its release, in the same frame's poll (as a modal screen
// takes it) or a frame apart (as the world takes it).
void clic(std::vector<paso>& v, lugar donde, bool frame_entre = false) {
  v.push_back({});
  v.push_back({donde, raton(sf::Event::MouseButtonPressed)});
  if (frame_entre) v.push_back({donde});
  v.push_back({donde, raton(sf::Event::MouseButtonReleased)});
}
lugar en(float x, float y) {
  return [x, y] { return sf::Vector2f(x, y); };
}

void atajo(std::vector<paso>& v, sf::Keyboard::Key k) {
  v.push_back({.evento = tecla(sf::Event::KeyPressed, k, true)});
  v.push_back({.evento = tecla(sf::Event::KeyReleased, k, true)});
  v.push_back({});
}

// The yes button of a question on screen.
lugar si_de(struct_textura const& pregunta) {
  return [&pregunta] {
    const auto d =
        mensajes::dispongo_si_no({160.f, 100.f}, pregunta.tamano_frame,
                                 texturas::opc_si.tamano_frame, texturas::opc_no.tamano_frame);
    return d.si + sf::Vector2f(3.f, 3.f);
  };
}

// Answers yes to the offer to continue (the first frame's input and the
// question's own drain each end on a frame).
void continuo(std::vector<paso>& v) {
  v.push_back({});
  clic(v, si_de(texturas::msj_continuar_partida));
}

std::vector<paso> juega() {
  std::vector<paso> v;
  frames(v, 3);
  // The cheat set-ups (the telephone's cheat code turns them on; its dialling
  // is not built yet) fill two backpacks at once: the rescuer gets the wrench
  // and the three pipe sections, Pistacho the sardine tin and the can opener.
  v.push_back({.accion = [] { TRUCOS_CTRL_ACTIVOS = true; }});
  atajo(v, sf::Keyboard::Y);
  atajo(v, sf::Keyboard::S);
  // A walk in the exit room to world x 500 (the camera shows world x from
  // 320 and y from 1000 there), then the disguise.
  clic(v, en(180.f, 150.f), true);
  frames(v, 60);
  atajo(v, sf::Keyboard::V);
  // The band's menu button opens the options menu; save (no saved game yet,
  // so no question), then the message that says so.
  v.push_back({en(307.f, 187.5f), raton(sf::Event::MouseButtonPressed)});
  v.push_back({});
  v.push_back({});
  v.push_back({en(160.f, 88.f), raton(sf::Event::MouseButtonPressed)});
  clic(v, en(10.f, 10.f));
  frames(v, 3);
  // Quit: nothing is unsaved, so the window closes at once.
  sf::Event cierre{};
  cierre.type = sf::Event::Closed;
  v.push_back({.evento = cierre});
  return v;
}

std::vector<paso> continua() {
  std::vector<paso> v;
  continuo(v);
  frames(v, 5);
  return v;
}

// Up to the refusal; the intro and a few frames of play come after it.
std::vector<paso> corrupta() {
  std::vector<paso> v;
  continuo(v);
  clic(v, en(10.f, 10.f));  // refusal 85
  return v;
}

std::string variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  return v == nullptr ? "" : v;
}

// --- The test that runs the starts ---

std::string lee(fs::path const& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The text without what moves on with every frame after the save: the play
// time, and the patrolling rat's place (the line after its key).
std::string sin_tiempo(std::string const& t) {
  std::istringstream is(t);
  std::string r;
  bool tras_rata = false;
  for (std::string l; std::getline(is, l);) {
    if (l.rfind("tiempo_juego ", 0) != 0 && !tras_rata) r += l + "\n";
    tras_rata = l == "rata";
  }
  return r;
}

float tiempo_de(std::string const& t) {
  std::istringstream is(t);
  estado_partida e;
  EXPECT_TRUE(archivo{}.cargo_partida(e, is));
  return e.tiempo_juego;
}

class partida_guiada : public ::testing::Test {
 protected:
  fs::path datos;
  fs::path foto;

  void SetUp() override {
    datos = fs::temp_directory_path() / ("vrokzem_guiada_" + std::to_string(::getpid()));
    fs::remove_all(datos);
    fs::create_directories(datos);
    foto = datos / "foto.save";
  }
  void TearDown() override { fs::remove_all(datos); }

  fs::path partida() const { return datos / CARPETA_PARTIDAS_USUARIO / ARCHIVO_PARTIDA; }

  // One start of the game with the given script; its exit code.
  int arranca_con(const char* fase) {
    fs::remove(foto);
    const std::string orden = "VROKZEM_FASE=" + std::string(fase) + " VROKZEM_DATOS='" +
                              datos.string() + "' VROKZEM_FOTO='" + foto.string() + "' '" +
                              VROKZEM_BINARIOS + "/pruebas_vrokzem' " +
                              "--gtest_filter=partida_guiada.aparte_un_arranque > '" +
                              (datos / fase).string() + ".log' 2>&1";
    const int r = std::system(orden.c_str());
    if (r != 0) ADD_FAILURE() << fase << ":\n" << lee(datos / (std::string(fase) + ".log"));
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }
};

// One start, run by the test below in a program of its own.
TEST_F(partida_guiada, aparte_un_arranque) {
  const std::string fase = variable("VROKZEM_FASE");
  if (fase.empty()) GTEST_SKIP() << "started by another test in a process of its own";
  std::vector<paso> guion = fase == "juega"      ? juega()
                            : fase == "continua" ? continua()
                            : fase == "corrupta" ? corrupta()
                                                 : std::vector<paso>{};
  ASSERT_FALSE(guion.empty()) << "VROKZEM_FASE: juega, continua or corrupta";
  // The opening screens (and a new game's intro), the script; a corrupted
  // save's refusal is followed by the intro and a few frames.
  prueba_juego::jugador_de_prueba apertura;
  apertura.pasos = prueba_juego::hasta_el_juego(fase == "juega");
  jugador_guiado jugador;
  jugador.pasos.assign(guion.begin(), guion.end());
  prueba_juego::jugador_de_prueba intro;
  jugador_guiado tras_intro;
  std::vector<prueba_juego::tramo> tramos = {
      {apertura.como_fuente(), [&] { return apertura.pasos.empty(); }}};
  if (fase == "corrupta") {
    intro.pasos = prueba_juego::la_intro();
    std::vector<paso> cinco;
    frames(cinco, 5);
    tras_intro.pasos.assign(cinco.begin(), cinco.end());
    tramos.push_back({jugador.como_fuente(), [&] { return jugador.pasos.empty(); }});
    tramos.push_back({intro.como_fuente(), [&] { return intro.pasos.empty(); }});
    tramos.push_back({tras_intro.como_fuente(), nullptr});
  } else {
    tramos.push_back({jugador.como_fuente(), nullptr});
  }
  pon_fuente_eventos(prueba_juego::en_serie(std::move(tramos)));
  tiempo::reloj_manual reloj(sf::seconds(1.f / 60.f));
  tiempo::pon_fuente(&reloj);
  const int codigo = arranca(
      {fs::path(VROKZEM_BINARIOS) / "pruebas_vrokzem", fs::path(variable("VROKZEM_DATOS"))});
  tiempo::pon_fuente(nullptr);
  pon_fuente_eventos(nullptr);
  EXPECT_EQ(codigo, 0);
  for (std::size_t quedan :
       {apertura.pasos.size(), jugador.pasos.size(), intro.pasos.size(), tras_intro.pasos.size()})
    EXPECT_EQ(quedan, 0u) << "steps left";
  std::ofstream(variable("VROKZEM_FOTO"), std::ios::binary)
      << texto_de_partida(foto_de_la_partida());
}

TEST_F(partida_guiada, jugar_guardar_salir_y_continuar) {
  // Played, saved from the menu, quit.
  ASSERT_EQ(arranca_con("juega"), 0);
  ASSERT_TRUE(fs::exists(partida()));
  const std::string guardada = lee(partida());
  const std::string al_salir = lee(foto);
  EXPECT_EQ(sin_tiempo(al_salir), sin_tiempo(guardada));
  estado_partida e;
  std::istringstream is(guardada);
  ASSERT_TRUE(archivo{}.cargo_partida(e, is));
  const std::list<id_articulo> llaves = {id_articulo::llave_inglesa, id_articulo::tubo_1,
                                         id_articulo::tubo_2, id_articulo::tubo_3};
  const std::list<id_articulo> sardinas = {id_articulo::lata_sardinas, id_articulo::abrelatas};
  EXPECT_EQ(e.items_bastolfo, llaves);
  EXPECT_EQ(e.items_pistacho, sardinas);
  EXPECT_TRUE(e.bastolfo_disfrazado);
  EXPECT_NEAR(e.bastolfo_posicion.x, 500.f, 2.f);
  EXPECT_GT(e.tiempo_juego, 0.f);
  EXPECT_FALSE(e.puertas_abiertas.empty());

  // Started again: continued where it was saved.
  ASSERT_EQ(arranca_con("continua"), 0);
  const std::string continuada = lee(foto);
  EXPECT_EQ(sin_tiempo(continuada), sin_tiempo(guardada));
  EXPECT_GE(tiempo_de(continuada), tiempo_de(guardada));
  EXPECT_EQ(lee(partida()), guardada);

  // A corrupted save: refused, a new game, and the file left alone.
  const std::string rota = guardada.substr(0, guardada.size() / 2);
  std::ofstream(partida(), std::ios::binary) << rota;
  ASSERT_EQ(arranca_con("corrupta"), 0);
  EXPECT_EQ(lee(partida()), rota);
  EXPECT_EQ(sin_tiempo(lee(foto)), sin_tiempo(texto_de_partida(partida_de_las_tablas())));
}

}  // namespace
