// The whole game played through as a player plays it: start-up as the
// executable does it, with no saved game, then only what a player does at the
// window (pointer moves, clicks, drags from the backpack, keys) handed to the
// game through its event source, with driven time (every frame shown is 20 ms
// of game time, every wait of the game passes at once). The route is a table
// of player steps, each with the milestone the player would see once it is
// done; the steps run in order, inside the game's own loops.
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
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "animaciones/animacion.h"
#include "guardado/archivo.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "interfaz/teclado.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/run.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/articulos.h"
#include "mundo/contenedores.h"
#include "mundo/escaleras.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/moscas.h"
#include "mundo/murcielagos.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"
#include "mundo/ratas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"

namespace {

namespace fs = std::filesystem;
using A = id_articulo;
using J = id_jugador;

// Game time a step may take before the run is given up.
const sf::Time PLAZO_PASO = sf::seconds(120);

// The grilles the push-button holds open, and what the rescuer hands down to
// a captive for the way out.
const int REJAS_DEL_PULSADOR[] = {27, 29, 30, 46};
const std::vector<id_articulo> LO_QUE_BAJA_A_MELONIA = {
    id_articulo::iman_cuerda, id_articulo::matamoscas, id_articulo::queso_envenenado,
    id_articulo::pala};
// What she carries on her way out: the magnet has fished the screwdriver.
const std::vector<id_articulo> LO_QUE_LLEVA_MELONIA = {
    id_articulo::destornillador, id_articulo::matamoscas, id_articulo::queso_envenenado,
    id_articulo::pala};

// The route's last row: the game won, the end menu up.
const char* const FILA_MENU_FINAL = "el informe de la misión con el tiempo total, y el menú final";

// What the player does with the pointer or the keyboard at one poll; the
// window pixel is worked out when the gesture is made (the camera moves).
struct gesto {
  std::function<std::optional<sf::Vector2i>()> donde = nullptr;
  std::optional<sf::Event> evento = std::nullopt;  // none: the poll pass ends (a frame goes by)
  std::function<bool()> hasta = nullptr;           // frames go by until this holds
  std::function<bool()> solo_si = nullptr;         // when it does not hold, the gesture is let go
};

sf::Event de_raton(sf::Event::EventType tipo, sf::Vector2i p) {
  sf::Event e{};
  e.type = tipo;
  if (tipo == sf::Event::MouseMoved) {
    e.mouseMove.x = p.x;
    e.mouseMove.y = p.y;
  } else {
    e.mouseButton.button = sf::Mouse::Left;
    e.mouseButton.x = p.x;
    e.mouseButton.y = p.y;
  }
  return e;
}

sf::Event de_tecla(sf::Event::EventType tipo, sf::Keyboard::Key k, bool ctrl = false) {
  sf::Event e{};
  e.type = tipo;
  e.key.code = k;
  e.key.control = ctrl;
  return e;
}

sf::Vector2i pixel_de_mundo(sf::Vector2f p) {
  return WINDOW.mapCoordsToPixel(p, VISTA_JUEGO);
}
sf::Vector2i pixel_de_interfaz(sf::Vector2f p) {
  return WINDOW.mapCoordsToPixel(p, VISTA_INTERFAZ);
}

// The window pixel nearest the middle of a figure or item where it shows
// (its picture is not transparent there): where a player clicks on it.
std::optional<sf::Vector2i> pixel_sobre(const sprite_plus& s) {
  const sf::View& v = s.en_vista_interfaz ? VISTA_INTERFAZ : VISTA_JUEGO;
  const sf::FloatRect b = s.sprite.getGlobalBounds();
  const sf::Vector2i a = WINDOW.mapCoordsToPixel({b.left, b.top}, v);
  const sf::Vector2i z = WINDOW.mapCoordsToPixel({b.left + b.width, b.top + b.height}, v);
  const sf::Vector2i centro = (a + z) / 2;
  std::optional<sf::Vector2i> mejor;
  long mejor_d = 0;
  for (int y = a.y; y < z.y; ++y)
    for (int x = a.x; x < z.x; ++x) {
      if (!s.punto_encima(WINDOW.mapPixelToCoords({x, y}, v))) continue;
      const long d = static_cast<long>(x - centro.x) * (x - centro.x) +
                     static_cast<long>(y - centro.y) * (y - centro.y);
      if (!mejor || d < mejor_d) {
        mejor = sf::Vector2i(x, y);
        mejor_d = d;
      }
    }
  return mejor;
}

template <class T>
T* en_capa(int capa) {
  auto [de, a] = ESCENA.elementos.equal_range(capa);
  for (auto it = de; it != a; ++it)
    if (auto* t = dynamic_cast<T*>(it->second)) return t;
  return nullptr;
}

// The bat that flies across the well at height y.
const murcielago* murcielago_en(float y) {
  for (const auto& [capa, d] : ESCENA.elementos)
    if (const auto* m = dynamic_cast<const murcielago*>(d); m != nullptr && m->punto_1.y == y)
      return m;
  return nullptr;
}

// The options menu's rows, in the order they are shown.
constexpr int CAPA_MENU = 20300;
constexpr std::size_t FILAS_MENU = 7;
constexpr int FILA_CARGAR = 1, FILA_GUARDAR = 2;

std::vector<const boton*> botones_en_capa(int capa) {
  std::vector<const boton*> r;
  auto [de, a] = ESCENA.elementos.equal_range(capa);
  for (auto it = de; it != a; ++it)
    if (const auto* b = dynamic_cast<const boton*>(it->second)) r.push_back(b);
  return r;
}

jugador& figura(J id) {
  return *jugadores::map_jugadores.at(id);
}
mochila& mochila_de(J id) {
  return *mochilas::map_mochilas.at(id);
}
articulo& art(A id) {
  return *articulos::map_articulos.at(id);
}
bool lleva(J quien, A que) {
  return mochila_de(quien).contiene(que);
}

// Stretch 3: the push-button, its grilles, and what the rescuer sends down.
bool sobre_el_pulsador(J quien) {
  return pulsadores::map_pulsadores.at(id_pulsador::rejas)->esta_encima(figura(quien).sprite);
}
bool lleva_todo(J quien, std::vector<A> const& lista) {
  return std::all_of(lista.begin(), lista.end(), [quien](A a) { return lleva(quien, a); });
}
bool rejas_abiertas() {
  return std::none_of(std::begin(REJAS_DEL_PULSADOR), std::end(REJAS_DEL_PULSADOR),
                      [](int r) { return puertas::map_puertas.at(id_puerta{r})->cerrada; });
}

// The player: the gestures of the current step, the reading of messages and
// the answers to questions; the steps of the route in order.
class jugador_de_guion {
 public:
  struct paso {
    const char* que;                                        // what the player does
    const char* espera = nullptr;                           // not yet passing: why, or nullptr
    std::function<void(jugador_de_guion&)> hace = nullptr;  // queues the gestures
    std::function<bool()> logrado = nullptr;                // the milestone the player then sees
  };

  std::vector<paso> ruta;
  std::size_t actual = 0;
  int base = 0;                   // the route's row number of ruta[0], less one
  std::optional<fs::path> pasos;  // where each milestone reached saves the game
  bool empezado = false;
  std::string fallo;                // empty while all goes well
  std::string detenido_en;          // the waiting step the run stopped at
  std::vector<std::string> logros;  // the milestones reached, with their game time
  std::set<id_mensaje> leidos;      // modal messages the player read
  std::set<id_mensaje> preguntas;   // questions he answered yes
  tiempo::reloj_manual reloj{sf::milliseconds(20)};

  // --- Gestures a step queues -------------------------------------------------

  void cuadros(int n) {
    for (int k = 0; k < n; ++k) cola_.push_back({nullptr, std::nullopt});
  }
  // Frames go by until the condition holds (the character arrives...).
  void espero(std::function<bool()> hasta) { cola_.push_back({nullptr, std::nullopt, hasta}); }
  // Until no scene plays: the player waits for one to end before he acts.
  void espero_al_juego() {
    espero([] { return !animacion::escena_en_curso(); });
  }
  // Until the active character stands still.
  void espero_parado() {
    espero([] { return !jugadores::jugador_activo()->sprite->yendo_a_destino; });
  }
  void clic_en(std::function<std::optional<sf::Vector2i>()> donde,
               std::function<bool()> solo_si = nullptr) {
    espero_al_juego();
    clic_ya(std::move(donde), std::move(solo_si));
  }
  // A click made while a scene plays (the mission report waits for it).
  void clic_ya(std::function<std::optional<sf::Vector2i>()> donde,
               std::function<bool()> solo_si = nullptr) {
    cola_.push_back({donde, de_raton(sf::Event::MouseMoved, {}), nullptr, solo_si});
    cola_.push_back({donde, de_raton(sf::Event::MouseButtonPressed, {}), nullptr, solo_si});
    cuadros(1);
    cola_.push_back({donde, de_raton(sf::Event::MouseButtonReleased, {}), nullptr, solo_si});
    cuadros(1);
  }
  // A click on a point of the world, on screen at the moment of the click.
  void clic_mundo(sf::Vector2f p) {
    clic_en([p]() -> std::optional<sf::Vector2i> { return pixel_de_mundo(p); });
  }
  // A click on an item where it shows.
  void clic_articulo(A id) {
    clic_en([id] { return pixel_sobre(*art(id).sprite); });
  }
  // A click on a door's picture where it shows.
  void clic_puerta(int id, std::function<bool()> solo_si = nullptr) {
    clic_en([id] { return pixel_sobre(*puertas::map_puertas.at(id_puerta{id})->sprite); }, solo_si);
  }
  // Through a door: a click walks to it and opens it when it is shut, a
  // second one crosses.
  void cruzo(int id) {
    auto en_su_lado = [id] {
      return jugadores::jugador_activo()->vista == puertas::map_puertas.at(id_puerta{id})->vista;
    };
    for (int k = 0; k < 2; ++k) {
      clic_puerta(id, en_su_lado);
      espero_parado();
      espero_al_juego();
      // The change of room draws its curtains, which take no clicks.
      cuadros(60);
    }
  }
  // A click in the middle of stairs (flights are invisible: their rectangle
  // takes the click).
  void clic_escalera(id_escalera id) {
    cuadros(30);
    clic_en([id]() -> std::optional<sf::Vector2i> {
      const sf::FloatRect b = escaleras::map_escaleras.at(id)->sprite->sprite.getGlobalBounds();
      return pixel_de_mundo({b.left + b.width / 2.f, b.top + b.height / 2.f});
    });
  }
  void clic_sprite(std::function<const sprite_plus*()> s) {
    clic_en([s] { return pixel_sobre(*s()); });
  }
  // Along the shaft to height y: only the room above the interface band takes
  // clicks, so he is clicked on again as the camera follows him.
  void por_el_pozo_hasta(float y) {
    auto falta = [y] { return std::abs(jugadores::jugador_activo()->sprite->get_y() - y) > 1.f; };
    for (int k = 0; k < 12; ++k) {
      clic_en(
          [y]() -> std::optional<sf::Vector2i> {
            const float arriba = VISTA_JUEGO.getCenter().y - VISTA_JUEGO.getSize().y / 2.f;
            return pixel_de_mundo({1120.f, std::clamp(y, arriba + 5.f, arriba + 165.f)});
          },
          falta);
      cuadros(3);
    }
    espero_parado();
  }
  // Up or down the well's shaft, from one clear height to the next while the
  // bat in between has just flown off to the left of the ladder.
  void por_el_pozo(bool bajando) {
    const float murcielagos[] = {118.f, 228.f, 368.f, 508.f, 648.f, 788.f};
    const float abajo[] = {200.f, 320.f, 460.f, 600.f, 740.f, 900.f};
    const float arriba[] = {95.f, 200.f, 320.f, 460.f, 600.f, 740.f};
    for (int i = 0; i < 6; ++i) {
      const int k = bajando ? i : 5 - i;
      const float y = murcielagos[k];
      espero([y] {
        const murcielago* m = murcielago_en(y);
        return m->direccion == direccion_sprite::izquierda && m->sprite->get_posicion().x < 1090.f;
      });
      por_el_pozo_hasta(bajando ? abajo[k] : arriba[k]);
      espero_parado();
    }
  }
  // Up or down stairs: the walk to them and along them holds the game (it
  // takes no clicks) until he is at the other end.
  void recorro(id_escalera id, bool subiendo) {
    clic_escalera(id);
    espero([id, subiendo] {
      const escalera& e = *escaleras::map_escaleras.at(id);
      const sf::Vector2f fin = subiendo ? e.punto_arriba : e.punto_abajo;
      const sf::Vector2f p = jugadores::jugador_activo()->sprite->get_posicion();
      return std::abs(p.x - fin.x) < 30.f && std::abs(p.y - fin.y) < 20.f;
    });
    espero_parado();
    cuadros(30);
  }
  void clic_interfaz(sf::Vector2f p) {
    clic_en([p]() -> std::optional<sf::Vector2i> { return pixel_de_interfaz(p); });
  }
  // Drags the item from its backpack slot to a point of the world.
  void arrastro(A item, J dueno, sf::Vector2f destino) {
    auto hueco = [item, dueno]() -> std::optional<sf::Vector2i> {
      return pixel_de_hueco(item, dueno);
    };
    cola_.push_back({hueco, de_raton(sf::Event::MouseMoved, {})});
    cola_.push_back({hueco, de_raton(sf::Event::MouseButtonPressed, {})});
    cuadros(2);
    for (int k = 1; k <= 6; ++k) {
      auto paso_k = [hueco, destino, k]() -> std::optional<sf::Vector2i> {
        const sf::Vector2i a = *hueco(), b = pixel_de_mundo(destino);
        return a + (b - a) * k / 6;
      };
      cola_.push_back({paso_k, de_raton(sf::Event::MouseMoved, {})});
      cuadros(1);
    }
    auto fin = [destino]() -> std::optional<sf::Vector2i> { return pixel_de_mundo(destino); };
    cola_.push_back({fin, de_raton(sf::Event::MouseButtonReleased, {})});
    cuadros(1);
  }
  void tecla(sf::Keyboard::Key k, bool ctrl = false) {
    espero_al_juego();
    tecla_ya(k, ctrl);
  }
  // A key pressed while a scene plays (the intro waits for it).
  void tecla_ya(sf::Keyboard::Key k, bool ctrl = false, std::function<bool()> solo_si = nullptr) {
    cola_.push_back({nullptr, de_tecla(sf::Event::KeyPressed, k, ctrl), nullptr, solo_si});
    cuadros(1);
    cola_.push_back({nullptr, de_tecla(sf::Event::KeyReleased, k), nullptr, solo_si});
    cuadros(1);
  }

  // --- Gestures of the route's later stretches ---------------------------------
  // Stretch 1.

  // Drags the item from its backpack slot to a window pixel worked out at
  // each step of the drag (another slot of the backpack moves up meanwhile).
  void arrastro_a(A item, J dueno, std::function<std::optional<sf::Vector2i>()> destino) {
    auto hueco = [item, dueno]() -> std::optional<sf::Vector2i> {
      const auto& l = mochila_de(dueno).get_items();
      const auto k = std::distance(l.begin(), std::find(l.begin(), l.end(), item));
      return pixel_de_interfaz(mochila::POS_INI_ITEMS +
                               sf::Vector2f(mochila::PASO_HUECO * k + 8.f, 8.f));
    };
    espero_al_juego();
    const auto inicio = std::make_shared<sf::Vector2i>();
    cola_.push_back({[hueco, inicio]() -> std::optional<sf::Vector2i> {
                       *inicio = *hueco();
                       return *inicio;
                     },
                     de_raton(sf::Event::MouseMoved, {})});
    cola_.push_back(
        {[inicio] { return std::optional(*inicio); }, de_raton(sf::Event::MouseButtonPressed, {})});
    cuadros(2);
    for (int k = 1; k <= 6; ++k) {
      cola_.push_back({[inicio, destino, k]() -> std::optional<sf::Vector2i> {
                         return *inicio + (*destino() - *inicio) * k / 6;
                       },
                       de_raton(sf::Event::MouseMoved, {})});
      cuadros(1);
    }
    cola_.push_back({destino, de_raton(sf::Event::MouseButtonReleased, {})});
    cuadros(1);
    hasta_que_acabe();
  }
  // The walk the game makes on its own (taking events meanwhile) and the
  // scene that follows it: the player waits for both.
  void hasta_que_acabe() {
    espero_parado();
    espero_al_juego();
    espero_parado();
    espero_al_juego();
  }
  // One item of the backpack dropped on another: they combine.
  void combino(A item, J dueno, A con) {
    arrastro_a(item, dueno, [con] { return pixel_sobre(*art(con).sprite); });
  }
  // Into the open dining-room cupboard, over its shelves.
  void guardo(A item) {
    arrastro_a(item, J::bastolfo, [] {
      const sf::FloatRect b =
          armarios::map_armarios.at(id_armario::comedor)->sprite->sprite.getGlobalBounds();
      return std::optional(pixel_de_mundo({b.left + b.width / 2.f, b.top + b.height / 2.f}));
    });
  }
  // A click on an item to pick it up, waiting for the walk and the scene.
  void recojo(A item) {
    clic_articulo(item);
    hasta_que_acabe();
  }
  // Up or down a ladder that ends at a door: the climb goes through it into
  // the room beyond.
  void trepo(id_escalera id, id_vista destino) {
    clic_escalera(id);
    espero([destino] { return jugadores::jugador_activo()->vista == destino; });
    espero_parado();
    espero_al_juego();
    cuadros(60);
  }

  // Stretch 2.

  // A click in the middle of an interface button (the menu's rows, the
  // keypad's keys, the band's menu button).
  void clic_boton(std::function<const boton*()> b) {
    clic_en([b]() -> std::optional<sf::Vector2i> {
      const boton* x = b();
      if (x == nullptr) return std::nullopt;
      const sf::FloatRect r = x->sprite->sprite.getGlobalBounds();
      return pixel_de_interfaz({r.left + r.width / 2.f, r.top + r.height / 2.f});
    });
  }
  // The band's menu button opens the options menu; then a click on its row.
  void elijo_en_el_menu(int fila) {
    clic_boton([] { return boton_menu_juego::btn_juego->btn; });
    espero([] { return botones_en_capa(CAPA_MENU).size() >= FILAS_MENU; });
    cuadros(3);
    clic_boton([fila]() -> const boton* {
      const auto filas = botones_en_capa(CAPA_MENU);
      return filas.size() > static_cast<std::size_t>(fila) ? filas[fila] : nullptr;
    });
    cuadros(3);
    espero_al_juego();
  }
  // Until the dropped item's use has run to its end (the walks and messages
  // that follow a scene are still part of it).
  void espero_al_soltar() {
    hasta_que_acabe();
    espero([] { return !mochila_de(jugadores::activo).arrastrando && !ARRASTRANDO_SPRITE; });
  }
  // A pipe section onto its broken pipe: the repair plays and he steps back.
  void repara(A tubo, A roto) {
    espero_al_juego();
    arrastro(tubo, J::bastolfo, [roto] {
      const sf::FloatRect r = art(roto).sprite->sprite.getGlobalBounds();
      return sf::Vector2f(r.left + r.width / 2.f - 8.f, r.top + r.height / 2.f - 8.f);
    }());
    espero_al_soltar();
    espero([roto] { return !art(roto).disponible; });
  }
  // The code typed on the keypad a code door shows, key by key.
  void tecleo_codigo(int codigo) {
    espero([] { return en_capa<teclado>(teclado::CAPA) != nullptr; });
    cuadros(3);
    for (char c : std::to_string(codigo)) {
      clic_boton([c]() -> const boton* {
        const teclado* t = en_capa<teclado>(teclado::CAPA);
        if (t == nullptr) return nullptr;
        for (std::size_t i = 0; i < teclado::TECLAS.size(); ++i)
          if (teclado::TECLAS[i].tono == c) return t->botones[i];
        return nullptr;
      });
      cuadros(2);
    }
    espero([] { return en_capa<teclado>(teclado::CAPA) == nullptr; });
  }
  // From the tower's eighth floor through dark rooms 2, 3 and 4 into 5, and
  // back.
  void a_oscuras_hasta_la_sala_5() {
    for (int puerta : {39, 2, 4, 7}) cruzo(puerta);
  }
  void de_la_sala_5_a_la_torre() {
    for (int puerta : {9, 8, 5, 3}) cruzo(puerta);
  }
  // The magnifier over the baby bottle: the close-up of the code waits for a
  // key once the lens has gone over it.
  void examino_con_la_lupa() {
    suelto_sobre(A::lupa, A::biberon);
    espero([] { return animacion::escena_en_curso(); });
    // A key every half second while it plays.
    for (int k = 0; k < 40; ++k) {
      espero(
          [n = std::make_shared<int>(0)] { return !animacion::escena_en_curso() || ++*n >= 25; });
      tecla_ya(sf::Keyboard::Space, false, [] { return animacion::escena_en_curso(); });
    }
    espero_al_soltar();
  }
  // An item of the backpack dropped on another, without waiting for what it
  // starts (a close-up that waits for a key).
  void suelto_sobre(A item, A con) {
    espero_al_juego();
    auto sobre = [](A x) {
      return [x]() -> std::optional<sf::Vector2i> { return pixel_sobre(*art(x).sprite); };
    };
    cola_.push_back({sobre(item), de_raton(sf::Event::MouseMoved, {})});
    cola_.push_back({sobre(item), de_raton(sf::Event::MouseButtonPressed, {})});
    cuadros(2);
    cola_.push_back({sobre(con), de_raton(sf::Event::MouseMoved, {})});
    cuadros(1);
    cola_.push_back({sobre(con), de_raton(sf::Event::MouseButtonReleased, {})});
    cuadros(1);
  }

  // Stretch 3.

  // Until no figure walks and no scene plays, seen on a few polls in a row: a
  // blocking walk (a hand-over's, the cat's) takes events on its last poll too.
  void espero_quietos() {
    auto quietos = [] {
      if (animacion::escena_en_curso()) return false;
      for (const auto& [id, j] : jugadores::map_jugadores)
        if (j != nullptr && j->sprite->yendo_a_destino) return false;
      return true;
    };
    for (int k = 0; k < 3; ++k) {
      espero(quietos);
      cuadros(2);
    }
    espero(quietos);
  }
  // Switches to a character with his button in the interface band, and waits
  // until the theatre curtain has opened on him; a click the game was not
  // ready for is made again.
  void cambio_a(J id) {
    espero_quietos();
    for (int k = 0; k < 4; ++k) {
      clic_ya([id] { return pixel_sobre(*botones_players::btn_jugs->boton_de(id)->sprite); },
              [id] { return jugadores::activo != id; });
      espero([id, f = 0]() mutable { return jugadores::activo == id || ++f >= 50; });
    }
    espero([id] {
      return jugadores::activo == id && en_capa<telon_jugadores>(cortina::CAPA) == nullptr;
    });
    cuadros(5);
  }
  // Drags an item from its slot and lets it go where `destino` says at the
  // moment of the release (the window pixel is worked out as the pointer
  // gets there: what it aims at may have moved).
  // Unless told not to, frames then go by until all is still again.
  void arrastro_hasta(A item, J dueno, std::function<sf::Vector2i()> destino,
                      bool espero_al_final = true) {
    auto inicio = std::make_shared<sf::Vector2i>();
    auto hueco = [item, dueno, inicio]() -> std::optional<sf::Vector2i> {
      *inicio = pixel_de_hueco(item, dueno);
      return *inicio;
    };
    espero_quietos();
    cola_.push_back({hueco, de_raton(sf::Event::MouseMoved, {})});
    cola_.push_back({[inicio]() -> std::optional<sf::Vector2i> { return *inicio; },
                     de_raton(sf::Event::MouseButtonPressed, {})});
    cuadros(2);
    for (int k = 1; k <= 6; ++k) {
      auto paso_k = [inicio, destino, k]() -> std::optional<sf::Vector2i> {
        return *inicio + (destino() - *inicio) * k / 6;
      };
      cola_.push_back({paso_k, de_raton(sf::Event::MouseMoved, {})});
      cuadros(1);
    }
    cola_.push_back({[destino]() -> std::optional<sf::Vector2i> { return destino(); },
                     de_raton(sf::Event::MouseButtonReleased, {})});
    cuadros(1);
    if (espero_al_final) espero_quietos();
  }
  // Onto another item of the same backpack: the dragged item's corner on the
  // middle of the other's slot (the slots close up once it has left its own).
  void arrastro_sobre(A item, J dueno, A otro) {
    arrastro_hasta(item, dueno, [otro, dueno] { return pixel_de_hueco(otro, dueno); });
  }
  // Onto a point of the world: the dragged item's corner there.
  void arrastro_a(A item, J dueno, sf::Vector2f p, bool espero_al_final = true) {
    arrastro_hasta(
        item, dueno, [p] { return pixel_de_mundo(p); }, espero_al_final);
  }
  // Hands an item to another character: dropped on the middle of his figure,
  // wherever he stands when it is let go.
  void doy(A item, J de, J a) {
    arrastro_hasta(item, de, [a] {
      const sf::FloatRect b = figura(a).sprite->sprite.getGlobalBounds();
      return pixel_de_mundo({b.left + b.width / 2.f - 8.f, b.top + b.height / 2.f - 8.f});
    });
  }
  // A scene that ends on a key once it has shown what it shows: the key is
  // pressed every ten frames, up to n times, while the scene goes on.
  void tecla_mientras_dure_la_escena(sf::Keyboard::Key k, int n) {
    auto en_curso = [] { return animacion::escena_en_curso(); };
    for (int i = 0; i < n; ++i) {
      tecla_ya(k, false, en_curso);
      espero([f = 0]() mutable { return ++f >= 10 || !animacion::escena_en_curso(); });
    }
  }
  // The window pixel at the middle of an item's backpack slot.
  static sf::Vector2i pixel_de_hueco(A item, J dueno) {
    const auto& l = mochila_de(dueno).get_items();
    std::size_t k = 0;
    for (auto it = l.begin(); it != l.end() && *it != item; ++it) ++k;
    return pixel_de_interfaz(mochila::POS_INI_ITEMS +
                             sf::Vector2f(mochila::PASO_HUECO * k + 8.f, 8.f));
  }

  // Stretch 4.

  // Walks to a point of the world computed when the click is made.
  void ando_a(std::function<sf::Vector2f()> p) { ando_a(nullptr, std::move(p)); }
  // The same, only while the condition holds when the click is due.
  void ando_a(std::function<bool()> solo_si, std::function<sf::Vector2f()> p) {
    clic_en([p]() -> std::optional<sf::Vector2i> { return pixel_de_mundo(p()); },
            std::move(solo_si));
    espero_parado();
  }
  // The fly swatter dragged from the backpack over every live fly in turn (a
  // few points about each, while it lives), then let go on the bare floor.
  void mato_las_moscas(J dueno, sf::Vector2f suelto_en) {
    espero_al_juego();
    auto hueco = [dueno]() -> std::optional<sf::Vector2i> {
      return pixel_de_hueco(A::matamoscas, dueno);
    };
    cola_.push_back({hueco, de_raton(sf::Event::MouseMoved, {})});
    cola_.push_back({hueco, de_raton(sf::Event::MouseButtonPressed, {})});
    cuadros(2);
    const sf::Vector2f alrededor[] = {{2.f, 2.f},  {-2.f, -2.f},  {-6.f, -6.f},  {4.f, -4.f},
                                      {-4.f, 4.f}, {-10.f, -2.f}, {-2.f, -10.f}, {6.f, 6.f}};
    for (std::size_t i = 0; i < moscas::array_moscas.size(); ++i)
      for (sf::Vector2f d : alrededor) {
        auto viva = [i] {
          return moscas::array_moscas[i]->visible && art(A::matamoscas).arrastrando;
        };
        auto sobre = [i, d]() -> std::optional<sf::Vector2i> {
          return pixel_de_mundo(moscas::array_moscas[i]->sprite->get_posicion() + d);
        };
        cola_.push_back({sobre, de_raton(sf::Event::MouseMoved, {}), nullptr, viva});
        cuadros(2);
      }
    auto fin = [suelto_en]() -> std::optional<sf::Vector2i> { return pixel_de_mundo(suelto_en); };
    cola_.push_back({fin, de_raton(sf::Event::MouseMoved, {})});
    cuadros(1);
    cola_.push_back({fin, de_raton(sf::Event::MouseButtonReleased, {})});
    cuadros(1);
  }
  // Drags an item from the backpack onto something that moves: the pointer
  // follows it while the item is still dragged, and lets go only if the game
  // has not ended the drag itself.
  void arrastro_tras(A item, J dueno, std::function<sf::Vector2f()> destino) {
    espero_al_juego();
    auto hueco = [item, dueno]() -> std::optional<sf::Vector2i> {
      return pixel_de_hueco(item, dueno);
    };
    auto arrastrado = [item] { return art(item).arrastrando; };
    cola_.push_back({hueco, de_raton(sf::Event::MouseMoved, {})});
    cola_.push_back({hueco, de_raton(sf::Event::MouseButtonPressed, {})});
    cuadros(2);
    for (int k = 1; k <= 12; ++k) {
      auto paso_k = [hueco, destino, k]() -> std::optional<sf::Vector2i> {
        const sf::Vector2i a = *hueco(), b = pixel_de_mundo(destino());
        return k >= 6 ? b : a + (b - a) * k / 6;
      };
      cola_.push_back({paso_k, de_raton(sf::Event::MouseMoved, {}), nullptr, arrastrado});
      cuadros(1);
    }
    auto fin = [destino]() -> std::optional<sf::Vector2i> { return pixel_de_mundo(destino()); };
    cola_.push_back({fin, de_raton(sf::Event::MouseButtonReleased, {}), nullptr, arrastrado});
    cuadros(1);
    espero_al_juego();
  }
  // From the bottom of the well up the ladder and the shaft, out by the
  // valve's hatch, down the stair tower and out by its ground-floor door.
  void subo_el_pozo_y_bajo_la_torre() {
    recorro(id_escalera::escalera_frente_pozo, true);
    por_el_pozo(false);
    cruzo(20);
    cruzo(24);
    for (int k = 10; k >= 3; --k) recorro(id_escalera{k}, false);
    cruzo(32);
  }
  // Along the tunnel to x, with clicks on the floor a little ahead as the
  // camera follows (never on the dead rat, which would be a click on it).
  void recorro_el_tunel_hasta(float x) {
    auto ahora = [] { return jugadores::jugador_activo()->sprite->get_x(); };
    auto falta = [x, ahora] {
      return jugadores::jugador_activo()->vista == id_vista::tunel && std::abs(ahora() - x) > 3.f;
    };
    for (int k = 0; k < 8; ++k)
      ando_a(falta, [x, ahora] {
        sf::Vector2f p(std::min(x, ahora() + 140.f), 738.f);
        const articulo& rata = art(A::rata_muerta);
        if (rata.sprite->visible) {
          sf::FloatRect r = rata.sprite->sprite.getGlobalBounds();
          r.left -= 3.f;
          r.width += 6.f;
          if (r.contains(p.x, r.top + 1.f)) p.x = r.left + r.width + 3.f;
        }
        return p;
      });
  }

  // --- The event source ------------------------------------------------------

  bool siguiente(sf::Event& e) {
    if (terminado_) {
      SALIDA_SOLICITADA = true;
      if (WINDOW.isOpen()) WINDOW.close();
      return false;
    }
    // What is on screen is read first, whatever the step was doing.
    if (lectura_.empty()) lee_lo_que_hay_en_pantalla();
    if (!lectura_.empty()) return entrego(lectura_, e);
    if (cola_.empty()) avanzo_la_ruta();
    return cola_.empty() ? false : entrego(cola_, e);
  }

 private:
  std::deque<gesto> cola_;     // the step's gestures
  std::deque<gesto> lectura_;  // reading a message, answering a question
  bool terminado_ = false;
  sf::Time inicio_paso_;

  bool entrego(std::deque<gesto>& cola, sf::Event& e) {
    if (cola.front().hasta && !cola.front().hasta()) {
      if (empezado && reloj.ahora() - inicio_paso_ > PLAZO_PASO)
        termino(std::string("el paso se queda esperando: ") + std::to_string(numero()) + ". " +
                ruta[actual].que + "; " + como_esta() + "; vista actual " +
                std::to_string(static_cast<int>(vistas::actual)) +
                (animacion::creditos_inicio != nullptr
                     ? ", con créditos (alfa " +
                           std::to_string(animacion::creditos_inicio->sprite.getColor().a) + ")"
                     : "") +
                (animacion::cielo_inicio != nullptr ? ", con cielo" : ""));
      return false;
    }
    gesto g = cola.front();
    cola.pop_front();
    if (g.solo_si && !g.solo_si()) return false;
    std::optional<sf::Vector2i> p;
    if (g.donde) p = g.donde();
    if (p) sf::Mouse::setPosition(*p, WINDOW);
    if (!g.evento) return false;
    e = *g.evento;
    if (p && e.type == sf::Event::MouseMoved) e.mouseMove = {p->x, p->y};
    if (p &&
        (e.type == sf::Event::MouseButtonPressed || e.type == sf::Event::MouseButtonReleased)) {
      e.mouseButton.x = p->x;
      e.mouseButton.y = p->y;
    }
    return true;
  }

  // A modal message is read and let go with a key; a question is answered yes.
  void lee_lo_que_hay_en_pantalla() {
    if (auto* q = en_capa<mensaje>(mensajes::CAPA_PREGUNTA)) {
      const id_mensaje id = id_de(q);
      preguntas.insert(id);
      const sf::FloatRect r = q->sprite->sprite.getLocalBounds();
      const mensajes::disposicion_si_no d =
          mensajes::dispongo_si_no(VISTA_INTERFAZ.getCenter(), {r.width, r.height},
                                   texturas::opc_si.tamano_frame, texturas::opc_no.tamano_frame);
      const sf::Vector2f si = d.si + texturas::opc_si.tamano_frame / 2.f;
      auto donde = [si]() -> std::optional<sf::Vector2i> { return pixel_de_interfaz(si); };
      lectura_.push_back({donde, de_raton(sf::Event::MouseMoved, {})});
      lectura_.push_back({donde, de_raton(sf::Event::MouseButtonPressed, {})});
      lectura_.push_back({});
      lectura_.push_back({donde, de_raton(sf::Event::MouseButtonReleased, {})});
      lectura_.push_back({});
      return;
    }
    if (en_capa<cortina_ventana>(mensajes::CAPA_FONDO) != nullptr) {
      if (auto* m = en_capa<mensaje>(mensajes::CAPA_MENSAJE)) leidos.insert(id_de(m));
      lectura_.push_back({nullptr, de_tecla(sf::Event::KeyPressed, sf::Keyboard::Space)});
      lectura_.push_back({});
      lectura_.push_back({nullptr, de_tecla(sf::Event::KeyReleased, sf::Keyboard::Space)});
      lectura_.push_back({});
    }
  }

  // What a failure report says of the game's state.
  static std::string como_esta() {
    const jugador* j = jugadores::jugador_activo();
    const sf::Vector2f p = j->sprite->get_posicion();
    const sf::Vector2f c = VISTA_JUEGO.getCenter();
    return "activo " + std::to_string(static_cast<int>(jugadores::activo)) + " en (" +
           std::to_string(p.x) + ", " + std::to_string(p.y) + "), vista " +
           std::to_string(static_cast<int>(j->vista)) + ", cámara en (" + std::to_string(c.x) +
           ", " + std::to_string(c.y) + ")";
  }

  static id_mensaje id_de(const mensaje* m) {
    for (const auto& [id, x] : mensajes::map_mensajes)
      if (x == m) return id;
    return id_mensaje::ninguno;
  }

  void termino(std::string por_que) {
    if (!por_que.empty() && fallo.empty()) fallo = std::move(por_que);
    terminado_ = true;
    cola_.clear();
    lectura_.clear();
  }

  void empiezo_paso() {
    if (actual == ruta.size()) return termino("");
    const paso& p = ruta[actual];
    if (p.espera != nullptr) {
      detenido_en =
          std::to_string(numero()) + ". " + p.que + " (" + p.espera + ")";
      return termino("");
    }
    inicio_paso_ = reloj.ahora();
    if (p.hace) p.hace(*this);
  }

  int numero() const { return static_cast<int>(actual) + base + 1; }

  void guardo_hito() const {
    if (!pasos || (base > 0 && actual == 0)) return;
    std::ofstream(*pasos / ("paso_" + std::to_string(numero()) + ".save"))
        << texto_de_partida(foto_de_la_partida());
  }

  void avanzo_la_ruta() {
    if (!empezado) {
      empezado = true;
      actual = 0;
      return empiezo_paso();
    }
    const paso& p = ruta[actual];
    if (reloj.ahora() - inicio_paso_ > PLAZO_PASO)
      return termino(std::string("el paso no llega a su hito: ") + std::to_string(numero()) + ". " +
                     p.que + "; " + como_esta());
    // A milestone counts once the scene that brings it has ended.
    if (animacion::escena_en_curso()) return;
    if (!p.logrado || p.logrado()) {
      char t[32];
      std::snprintf(t, sizeof t, "%.1f s", crono_juego::crono->tiempo_transcurrido().asSeconds());
      logros.push_back(std::to_string(numero()) + ". " + p.que + " [" + t + "]");
      guardo_hito();
      ++actual;
      return empiezo_paso();
    }
  }
};

// --- The route -----------------------------------------------------------------
// Coordinates are world pixels of the placeholder world (the walkable rooms,
// the items and the stand points of the game's tables).

std::vector<jugador_de_guion::paso> la_ruta() {
  return {
      // Opening screens, title and intro, then the mission report. The intro
      // is one scene from the last opening screen to play, and a milestone
      // counts once its scene has ended: the first row plays it all, the
      // second sees play start.
      {"pasa la advertencia y la crítica con una tecla", nullptr,
       [](jugador_de_guion& g) {
         for (id_vista v : {id_vista::advertencia, id_vista::critica}) {
           g.espero([v] { return vistas::actual == v; });
           g.cuadros(3);
           g.tecla_ya(sf::Keyboard::Space);
         }
         // The credits, fully faded in, wait for a key. (Before the sky is
         // built the intro's view looks like the report's: only the credits
         // tell the end of the intro.)
         g.espero(prueba_juego::creditos_a_la_vista);
         g.cuadros(3);
         g.tecla_ya(sf::Keyboard::Space, false, prueba_juego::creditos_a_la_vista);
         g.espero(prueba_juego::informe_a_la_vista);
         g.cuadros(3);
         g.clic_ya([]() -> std::optional<sf::Vector2i> {
           return pixel_de_interfaz({178.f + 54.f, 152.f + 14.f});
         });
       },
       nullptr},
      {"ve la intro, el título y el informe de la misión hasta el final", nullptr, nullptr,
       [] { return vistas::actual == id_vista::salida && animacion::cielo_inicio == nullptr; }},
      // The smallest window draws fastest: the run goes quicker.
      {"Ctrl+1: la ventana a su tamaño más pequeño", nullptr,
       [](jugador_de_guion& g) { g.tecla(sf::Keyboard::Num1, true); },
       [] { return WINDOW.getSize() == sf::Vector2u(video::ANCHO, video::ALTO); }},
      {"empieza: Bastolfo en la salida, el cronómetro en marcha", nullptr, nullptr,
       [] {
         return jugadores::activo == J::bastolfo && figura(J::bastolfo).vista == id_vista::salida &&
                !crono_juego::crono->pausado;
       }},
      // The rescuer: the key under the stone, the exit door.
      {"anda hacia la izquierda de la salida, hasta la piedra", nullptr,
       [](jugador_de_guion& g) {
         g.clic_mundo({335.f, 1160.f});
         g.espero_parado();
         g.clic_mundo({185.f, 1160.f});
         g.espero_parado();
       },
       [] {
         const sf::Vector2f p = figura(J::bastolfo).sprite->get_posicion();
         return !figura(J::bastolfo).sprite->yendo_a_destino && p.x < 200.f;
       }},
      {"mueve la piedra y aparece la llave", nullptr,
       [](jugador_de_guion& g) { g.clic_articulo(A::piedra); },
       [] { return art(A::piedra).usado && art(A::llave).sprite->visible; }},
      {"recoge la llave", nullptr, [](jugador_de_guion& g) { g.clic_articulo(A::llave); },
       [] { return lleva(J::bastolfo, A::llave); }},
      {"abre la puerta de la salida con la llave y cruza a la escalera", nullptr,
       [](jugador_de_guion& g) {
         g.espero_al_juego();
         g.arrastro(A::llave, J::bastolfo, {318.f, 1085.f});
         g.espero_al_juego();
         g.cruzo(21);
       },
       [] {
         return !puertas::map_puertas.at(id_puerta{21})->cerrada &&
                figura(J::bastolfo).vista == id_vista::rellano;
       }},
      {"sube la torre hasta arriba y baja por la trampilla de la llave del agua al pozo", nullptr,
       [](jugador_de_guion& g) {
         for (int k = 3; k <= 10; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(40);
         g.cruzo(25);
       },
       [] { return figura(J::bastolfo).vista == id_vista::pozo; }},
      {"baja por el pozo entre los murciélagos y cruza la reja al cuarto del traje", nullptr,
       [](jugador_de_guion& g) {
         g.por_el_pozo(true);
         g.por_el_pozo_hasta(966.f);
         g.cruzo(18);
       },
       [] { return figura(J::bastolfo).vista == id_vista::contenedor_traje; }},
      {"abre el contenedor y se pone el traje", nullptr,
       [](jugador_de_guion& g) {
         g.clic_sprite([] { return contenedores::contenedor_traje->sprite; });
         g.espero_parado();
         g.espero_al_juego();
         g.clic_sprite([] { return contenedores::contenedor_traje->sprite_traje; });
         g.espero_parado();
         g.espero_al_juego();
       },
       [] {
         return contenedores::contenedor_traje->traje_cogido && figura(J::bastolfo).disfrazado;
       }},
      {"vuelve por el pozo y la escalera hasta el comedor", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(17);
         g.recorro(id_escalera::escalera_frente_pozo, true);
         g.por_el_pozo(false);
         g.cruzo(20);
         g.cruzo(24);
         g.recorro(id_escalera{10}, false);
         g.recorro(id_escalera{9}, false);
         g.cruzo(38);
       },
       [] { return figura(J::bastolfo).vista == id_vista::comedor; }},
      {"abre el armario: el DVD y la pila", nullptr,
       [](jugador_de_guion& g) {
         g.clic_sprite([] { return armarios::map_armarios.at(id_armario::comedor)->sprite; });
         g.espero_parado();
         g.espero_al_juego();
         g.clic_articulo(A::dvd);
         g.espero_parado();
         g.espero_al_juego();
         g.clic_articulo(A::pila);
         g.espero_parado();
         g.espero_al_juego();
       },
       [] { return lleva(J::bastolfo, A::dvd) && lleva(J::bastolfo, A::pila); }},
      // ---- Stretch 1: the rescuer's first half, the guards' gifts and the
      // rooms with light.
      {"guarda la llave y la pila en el armario, baja la torre hasta la sala del ordenador y da "
       "el DVD al vigilante: la escalera de la cocina queda libre",
       nullptr,
       [](jugador_de_guion& g) {
         g.guardo(A::llave);
         g.guardo(A::pila);
         g.cruzo(22);
         g.recorro(id_escalera{8}, false);
         g.recorro(id_escalera{7}, false);
         g.recorro(id_escalera{6}, false);
         g.cruzo(35);
         g.espero_parado();
         g.espero_al_juego();
         g.cuadros(10);
         g.arrastro(A::dvd, J::bastolfo, {1808.f, 915.f});
         g.espero_al_juego();
         g.espero_parado();
       },
       [] {
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         return mochila_de(J::bastolfo).get_items().empty() && a.contiene(A::llave) &&
                a.contiene(A::pila) &&
                escaleras::map_escaleras.at(id_escalera::escalera_frente_pc)->utilizable;
       }},
      {"sube a la cocina: queso, biberón y lata de la nevera; una moneda del bote", nullptr,
       [](jugador_de_guion& g) {
         g.trepo(id_escalera::escalera_frente_pc, id_vista::cocina);
         g.clic_articulo(A::nevera);
         g.espero_parado();
         g.espero_al_juego();
         for (A a : {A::queso, A::biberon, A::lata_sardinas}) g.recojo(a);
         g.clic_articulo(A::bote_cumpleanos);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::moneda_1);
       },
       [] {
         for (A a : {A::queso, A::biberon, A::lata_sardinas, A::moneda_1})
           if (!lleva(J::bastolfo, a)) return false;
         return art(A::moneda_2).sprite->visible;
       }},
      {"baja de la cocina; una moneda en la recreativa: el vigilante de las taquillas se va; "
       "pilas de la taquilla",
       nullptr,
       [](jugador_de_guion& g) {
         // The kitchen's trapdoor lets him down at the foot of the ladder.
         g.cruzo(1);
         g.cruzo(42);
         g.recorro(id_escalera{6}, true);
         g.cruzo(36);
         g.espero_parado();
         g.arrastro(A::moneda_1, J::bastolfo, {1675.f, 1095.f});
         g.espero_al_juego();
         g.espero_parado();
         // The guard gets up and goes to play: the locker is free.
         g.espero([] { return art(A::taquilla).activo; });
         g.clic_articulo(A::taquilla);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::pilas_AAA);
       },
       [] {
         return art(A::arcade).activo && !lleva(J::bastolfo, A::moneda_1) &&
                lleva(J::bastolfo, A::pilas_AAA);
       }},
      {"deja biberón y lata en el armario, coge la pila; coge el mando de la jaula, le pone las "
       "pilas y enciende la tele: el vigilante se sienta",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(44);
         g.recorro(id_escalera{7}, true);
         g.recorro(id_escalera{8}, true);
         g.cruzo(38);
         g.guardo(A::biberon);
         g.guardo(A::lata_sardinas);
         g.recojo(A::pila);
         g.cruzo(22);
         g.recorro(id_escalera{8}, false);
         g.cruzo(37);
         g.clic_articulo(A::jaula_mando);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::mando_tv);
         g.combino(A::pilas_AAA, J::bastolfo, A::mando_tv);
         // Below the guard's feet, on the television.
         g.arrastro(A::mando_tv, J::bastolfo, {1690.f, 552.f});
         g.espero_al_juego();
         g.espero_parado();
       },
       [] {
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         return art(A::tv).activo && lleva(J::bastolfo, A::pila) && lleva(J::bastolfo, A::queso) &&
                a.contiene(A::biberon) && a.contiene(A::lata_sardinas) &&
                escaleras::map_escaleras.at(id_escalera::escalera_frente_tv)->utilizable;
       }},
      {"sube a la sala 6: linterna con la pila, veneno en el queso, abrelatas e imán", nullptr,
       [](jugador_de_guion& g) {
         g.trepo(id_escalera::escalera_frente_tv, id_vista::vista_6);
         g.recojo(A::linterna_off);
         g.combino(A::pila, J::bastolfo, A::linterna_off);
         g.recojo(A::veneno);
         g.combino(A::veneno, J::bastolfo, A::queso);
         g.recojo(A::abrelatas);
         g.recojo(A::iman);
       },
       [] {
         for (A a : {A::linterna_on, A::queso_envenenado, A::abrelatas, A::iman})
           if (!lleva(J::bastolfo, a)) return false;
         return true;
       }},
      {"al armario: abrelatas en la lata; guarda imán, queso envenenado y lata abierta", nullptr,
       [](jugador_de_guion& g) {
         // Room 6's trapdoor lets him down at the foot of the ladder.
         g.cruzo(6);
         g.cruzo(47);
         g.recorro(id_escalera{8}, true);
         g.cruzo(38);
         g.guardo(A::iman);
         g.recojo(A::lata_sardinas);
         g.combino(A::abrelatas, J::bastolfo, A::lata_sardinas);
         g.guardo(A::queso_envenenado);
         g.guardo(A::lata_sardinas_abierta);
       },
       [] {
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         for (A x : {A::llave, A::biberon, A::iman, A::queso_envenenado, A::lata_sardinas_abierta})
           if (!a.contiene(x)) return false;
         return figura(J::bastolfo).vista == id_vista::comedor &&
                mochila_de(J::bastolfo).get_items() == std::list<A>{A::linterna_on};
       }},
      // ---- Stretch 2: the rescuer's second half, to the exchange's grille.
      // The save and the load from the options menu, then on from the loaded
      // game. The dark rooms 2-5 lie in a row behind the tower's eighth floor;
      // the lit torch takes one of the four slots.
      {"guarda y carga la partida desde el menú y sigue con la linterna por las salas oscuras: "
       "primer tubo, llave inglesa y segundo tubo; cierra el agua con la llave inglesa",
       nullptr,
       [](jugador_de_guion& g) {
         g.elijo_en_el_menu(FILA_GUARDAR);
         g.espero([&g] { return g.leidos.count(id_mensaje::msj_partida_guardada) > 0; });
         g.elijo_en_el_menu(FILA_CARGAR);
         g.espero([&g] { return g.leidos.count(id_mensaje::msj_partida_cargada) > 0; });
         g.espero([] {
           return jugadores::activo == J::bastolfo && lleva(J::bastolfo, A::linterna_on) &&
                  !crono_juego::crono->pausado;
         });
         g.cuadros(10);
         g.cruzo(22);
         g.recorro(id_escalera{9}, true);
         g.cruzo(39);
         g.recojo(A::tubo_1);
         g.cruzo(2);
         g.recojo(A::llave_inglesa);
         g.cruzo(4);
         g.recojo(A::tubo_2);
         g.cruzo(8);
         g.cruzo(5);
         g.cruzo(3);
         g.recorro(id_escalera{10}, true);
         g.cruzo(40);
         g.arrastro(A::llave_inglesa, J::bastolfo, {1190.f, 1092.f});
         g.espero_parado();
         g.espero_al_juego();
       },
       [] {
         return art(A::llave_tuberia).usado && lleva(J::bastolfo, A::tubo_1) &&
                lleva(J::bastolfo, A::tubo_2) && lleva(J::bastolfo, A::llave_inglesa);
       }},
      {"baja a la sala de los tubos y repara los dos que lleva", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(24);
         for (int k = 10; k >= 5; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(34);
         g.repara(A::tubo_1, A::tubo_1_roto);
         g.repara(A::tubo_2, A::tubo_2_roto);
       },
       [] {
         return !art(A::tubo_1_roto).disponible && !art(A::tubo_2_roto).disponible &&
                !lleva(J::bastolfo, A::tubo_1) && !lleva(J::bastolfo, A::tubo_2);
       }},
      {"segunda pasada a oscuras: tercer tubo y lupa; repara el tercer tubo", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(23);
         for (int k = 5; k <= 9; ++k) g.recorro(id_escalera{k}, true);
         g.a_oscuras_hasta_la_sala_5();
         g.recojo(A::tubo_3);
         g.recojo(A::lupa);
         g.de_la_sala_5_a_la_torre();
         for (int k = 9; k >= 5; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(34);
         g.repara(A::tubo_3, A::tubo_3_roto);
       },
       [] {
         return !art(A::tubo_3_roto).disponible && lleva(J::bastolfo, A::lupa) &&
                lleva(J::bastolfo, A::llave_inglesa) && lleva(J::bastolfo, A::linterna_on);
       }},
      {"vuelve a abrir el agua; en el armario deja la llave inglesa y mira el biberón con la "
       "lupa: el número del código",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(23);
         for (int k = 5; k <= 10; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(40);
         g.arrastro(A::llave_inglesa, J::bastolfo, {1190.f, 1092.f});
         g.espero_al_soltar();
         g.espero([] { return !art(A::llave_tuberia).usado; });
         g.cruzo(24);
         g.recorro(id_escalera{10}, false);
         g.recorro(id_escalera{9}, false);
         g.cruzo(38);
         g.guardo(A::llave_inglesa);
         g.recojo(A::biberon);
         g.examino_con_la_lupa();
         g.guardo(A::lupa);
         g.guardo(A::biberon);
       },
       [] {
         return !art(A::llave_tuberia).usado && gotas::tuberia_abierta &&
                art(A::lupa).esta_en_armario() && art(A::biberon).esta_en_armario() &&
                art(A::llave_inglesa).esta_en_armario() && lleva(J::bastolfo, A::linterna_on);
       }},
      {"tercera pasada a oscuras: matamoscas y pala; deja la linterna en el armario y baja a "
       "la cocina por la otra moneda del bote",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(22);
         g.recorro(id_escalera{9}, true);
         for (int puerta : {39, 2, 4}) g.cruzo(puerta);
         g.recojo(A::matamoscas);
         g.cruzo(7);
         g.recojo(A::pala);
         g.de_la_sala_5_a_la_torre();
         g.recorro(id_escalera{9}, false);
         g.cruzo(38);
         g.guardo(A::linterna_on);
         g.cruzo(22);
         for (int k = 8; k >= 6; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(35);
         g.trepo(id_escalera::escalera_frente_pc, id_vista::cocina);
         g.recojo(A::moneda_2);
       },
       [] {
         return lleva(J::bastolfo, A::matamoscas) && lleva(J::bastolfo, A::pala) &&
                lleva(J::bastolfo, A::moneda_2) && art(A::linterna_on).esta_en_armario();
       }},
      {"baja a la sala de visitas: moneda en la máquina de bebidas, laxante del botiquín en el "
       "agua; da el agua con laxante al vigilante sediento: se va al váter",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(1);
         g.cruzo(42);
         g.recorro(id_escalera{5}, false);
         g.recorro(id_escalera{4}, false);
         g.cruzo(33);
         g.arrastro(A::moneda_2, J::bastolfo, {305.f, 470.f});
         g.espero_al_soltar();
         g.recojo(A::agua);
         g.cruzo(12);
         g.clic_articulo(A::botiquin);
         g.espero_parado();
         g.espero_al_juego();
         g.recojo(A::laxante);
         g.combino(A::laxante, J::bastolfo, A::agua);
         g.cruzo(43);
         g.espero_parado();
         g.arrastro(A::agua_laxante, J::bastolfo, {44.f, 508.f});
         g.espero_al_soltar();
       },
       [] {
         return !puertas::map_puertas.at(id_puerta{10})->vigilada &&
                mochila_de(J::soldado_water).contiene(A::agua_laxante) &&
                lleva(J::bastolfo, A::matamoscas) && lleva(J::bastolfo, A::pala);
       }},
      {"sube al armario por el imán y el queso envenenado, abre la puerta vigilada con el código "
       "del biberón y llega a la reja del intercambio",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(11);
         for (int k = 4; k <= 8; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(38);
         g.recojo(A::iman);
         g.recojo(A::queso_envenenado);
         g.cruzo(22);
         for (int k = 8; k >= 4; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(33);
         g.clic_puerta(10);
         g.tecleo_codigo(puertas::CODIGO_PUERTA_10);
         g.espero_parado();
         g.espero_al_juego();
         g.cuadros(60);
         g.cruzo(10);
       },
       [] {
         const jugador& b = figura(J::bastolfo);
         const armario& a = *armarios::map_armarios.at(id_armario::comedor);
         return b.vista == id_vista::intercambio &&
                b.sprite->get_x() >= mochilas::X_REJA_INTERCAMBIO && lleva(J::bastolfo, A::iman) &&
                lleva(J::bastolfo, A::matamoscas) && lleva(J::bastolfo, A::queso_envenenado) &&
                lleva(J::bastolfo, A::pala) && a.contiene(A::lata_sardinas_abierta) &&
                !puertas::map_puertas.at(id_puerta{10})->cerrada &&
                !puertas::map_puertas.at(id_puerta{45})->cerrada &&
                mochila_de(J::soldado_water).contiene(A::agua_laxante);
       }},
      // ---- Stretch 3: the captives meet the rescuer at the grille.
      {"Pistacho sobre el pulsador: las rejas se abren", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::pistacho);
         g.clic_mundo({1767.f, 751.f});
         g.espero_parado();
       },
       [] { return rejas_abiertas() && sobre_el_pulsador(J::pistacho); }},
      {"Melonia saca los cordones de las cuatro zapatillas y hace la cuerda", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::melonia);
         for (A z : {A::zapatilla_1, A::zapatilla_2, A::zapatilla_3, A::zapatilla_4}) {
           g.clic_articulo(z);
           g.espero_parado();
           g.espero_al_juego();
         }
         g.arrastro_sobre(A::cordones_4, J::melonia, A::cordones_1);
       },
       [] {
         return lleva(J::melonia, A::cuerda) && mochila_de(J::melonia).get_items().size() == 1;
       }},
      {"Melonia llega por las rejas abiertas al intercambio", nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(31);
         g.cruzo(27);
         g.cruzo(30);
       },
       [] {
         return figura(J::melonia).vista == id_vista::intercambio &&
                figura(J::melonia).sprite->get_x() < 1438.f;
       }},
      {"Bastolfo le da el imán por la reja y ella lo ata a la cuerda; luego el matamoscas, el "
       "queso envenenado y la pala",
       nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::bastolfo);
         g.doy(A::iman, J::bastolfo, J::melonia);
         g.cambio_a(J::melonia);
         g.arrastro_sobre(A::cuerda, J::melonia, A::iman);
         g.cambio_a(J::bastolfo);
         for (A a : {A::matamoscas, A::queso_envenenado, A::pala})
           g.doy(a, J::bastolfo, J::melonia);
       },
       [] {
         return mochila_de(J::bastolfo).get_items().empty() &&
                lleva_todo(J::melonia, LO_QUE_BAJA_A_MELONIA);
       }},
      {"Melonia vuelve a su cuarto, saca el destornillador por la ventana con el imán y vuelve "
       "al pulsador",
       nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::melonia);
         g.cruzo(46);
         g.cruzo(29);
         // Door 26 is at the top of the stairs: up them, and through it.
         g.clic_escalera(id_escalera{12});
         g.espero([] { return figura(J::melonia).vista == id_vista::zapatillas; });
         g.espero_parado();
         g.cuadros(60);
         // The view down the shaft ends on a key once the magnet is up again.
         g.arrastro_a(A::iman_cuerda, J::melonia, {1353.f, 866.f}, false);
         g.espero([] { return !art(A::destornillador).visible; });
         g.cuadros(380);
         g.tecla_mientras_dure_la_escena(sf::Keyboard::Space, 12);
         g.espero_al_juego();
         g.cruzo(31);
         g.cruzo(27);
         g.clic_mundo({1760.f, 751.f});
         g.espero_parado();
       },
       [] {
         return lleva_todo(J::melonia, LO_QUE_LLEVA_MELONIA) && sobre_el_pulsador(J::melonia) &&
                rejas_abiertas();
       }},
      {"Bastolfo trae la lata abierta del armario; Pistacho la recoge por la reja y la pone en "
       "el pulsador: el gato se sienta y las rejas quedan abiertas",
       nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::bastolfo);
         g.cruzo(45);
         g.cruzo(11);
         for (int k = 4; k <= 8; ++k) g.recorro(id_escalera{k}, true);
         g.cruzo(38);
         // The cupboard opened first if it was left shut.
         g.clic_en(
             [] { return pixel_sobre(*armarios::map_armarios.at(id_armario::comedor)->sprite); },
             [] { return armarios::map_armarios.at(id_armario::comedor)->cerrado; });
         g.espero_quietos();
         g.clic_articulo(A::lata_sardinas_abierta);
         g.espero_parado();
         g.espero_al_juego();
         g.cruzo(22);
         for (int k = 8; k >= 4; --k) g.recorro(id_escalera{k}, false);
         g.cruzo(33);
         g.cruzo(10);
         g.cambio_a(J::pistacho);
         g.cruzo(30);
         g.cambio_a(J::bastolfo);
         g.doy(A::lata_sardinas_abierta, J::bastolfo, J::pistacho);
         g.cambio_a(J::pistacho);
         g.cruzo(46);
         g.arrastro_a(A::lata_sardinas_abierta, J::pistacho, {1760.f, 744.f});
         g.clic_mundo({1840.f, 752.f});
         g.espero_parado();
       },
       [] {
         return art(A::lata_sardinas_abierta).usado && rejas_abiertas() &&
                lleva_todo(J::melonia, LO_QUE_LLEVA_MELONIA) && sobre_el_pulsador(J::gato) &&
                !sobre_el_pulsador(J::melonia) && !sobre_el_pulsador(J::pistacho) &&
                figura(J::melonia).vista == id_vista::pulsador &&
                figura(J::pistacho).vista == id_vista::pulsador;
       }},
      // ---- Stretch 4: the captives' way out, the boarding and the end.
      {"Melonia cruza a la sala de las moscas y las aplasta todas con el matamoscas", nullptr,
       [](jugador_de_guion& g) {
         // The captives' last stretch starts with whoever set the tin down.
         g.cambio_a(J::melonia);
         g.cruzo(29);
         g.mato_las_moscas(J::melonia, {1495.f, 755.f});
       },
       [] {
         return figura(J::melonia).vista == id_vista::moscas &&
                std::none_of(moscas::array_moscas.begin(), moscas::array_moscas.end(),
                             [](const mosca* m) { return m->visible; }) &&
                lleva(J::melonia, A::matamoscas);
       }},
      {"cruza a la sala de la reja del suelo, la abre con el destornillador y baja al túnel",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(28);
         g.espero_al_juego();
         g.arrastro(A::destornillador, J::melonia, {785.f, 555.f});
         g.espero_parado();
         g.espero_al_juego();
         g.cruzo(14);
       },
       [] {
         return !puertas::map_puertas.at(id_puerta{14})->cerrada &&
                figura(J::melonia).vista == id_vista::tunel && lleva(J::melonia, A::destornillador);
       }},
      {"el queso envenenado a la rata: se lo come y muere", nullptr,
       [](jugador_de_guion& g) {
         // While the rat is on screen, away from the edges.
         g.espero([] {
           const float x = ratas::rata_pasadizo->sprite->get_x();
           const float izquierda = VISTA_JUEGO.getCenter().x - VISTA_JUEGO.getSize().x / 2.f;
           return x > izquierda + 120.f && x < izquierda + 250.f;
         });
         g.arrastro_tras(A::queso_envenenado, J::melonia, [] {
           return ratas::rata_pasadizo->sprite->get_posicion() + sf::Vector2f(6.f, -3.f);
         });
       },
       [] {
         return !ratas::rata_pasadizo->sprite->visible && art(A::rata_muerta).sprite->visible &&
                !lleva(J::melonia, A::queso_envenenado);
       }},
      {"cava la tierra con la pala y abre la reja del pozo con el destornillador", nullptr,
       [](jugador_de_guion& g) {
         g.recorro_el_tunel_hasta(470.f);
         g.arrastro(A::pala, J::melonia, {560.f, 700.f});
         g.espero_parado();
         g.espero_al_juego();
         g.recorro_el_tunel_hasta(900.f);
         g.arrastro(A::destornillador, J::melonia, {946.f, 700.f});
         g.espero_parado();
         g.espero_al_juego();
       },
       [] {
         return art(A::tierra).usado && !art(A::tierra).sprite->visible &&
                !puertas::map_puertas.at(id_puerta{16})->cerrada;
       }},
      {"Melonia cruza al pozo, sube entre los murciélagos y baja la torre hasta la salida: libre",
       nullptr,
       [](jugador_de_guion& g) {
         g.cruzo(16);
         g.subo_el_pozo_y_bajo_la_torre();
       },
       [] { return figura(J::melonia).vista == id_vista::salida && figura(J::melonia).liberado; }},
      {"Pistacho por las moscas muertas, la reja del suelo y el túnel hasta el pozo", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::pistacho);
         g.cruzo(29);
         g.cruzo(28);
         g.cruzo(14);
         g.recorro_el_tunel_hasta(900.f);
         g.cruzo(16);
       },
       [] { return figura(J::pistacho).vista == id_vista::pozo; }},
      {"Pistacho sube el pozo y baja la torre hasta la salida: los dos libres", nullptr,
       [](jugador_de_guion& g) { g.subo_el_pozo_y_bajo_la_torre(); },
       [] {
         return figura(J::pistacho).vista == id_vista::salida && figura(J::pistacho).liberado &&
                figura(J::melonia).liberado;
       }},
      {"Bastolfo vuelve a la salida: el aviso de embarque, el haz del platillo y el final", nullptr,
       [](jugador_de_guion& g) {
         g.cambio_a(J::bastolfo);
         // He is left by the exchange's grille, or already in the visits room.
         if (figura(J::bastolfo).vista == id_vista::intercambio) g.cruzo(45);
         // The visits room is wider than the screen: the door to the tower
         // shows once he is along it.
         for (float x : {300.f, 440.f, 580.f}) g.ando_a([x] { return sf::Vector2f(x, 545.f); });
         g.cruzo(11);
         g.recorro(id_escalera{3}, false);
         g.cruzo(32);
       },
       [] {
         return PARTIDA_TERMINADA && figura(J::bastolfo).vista == id_vista::salida &&
                !figura(J::bastolfo).sprite->visible && !figura(J::melonia).sprite->visible &&
                !figura(J::pistacho).sprite->visible;
       }},
      {FILA_MENU_FINAL, nullptr, nullptr,
       [] {
         const cronometro& c = *crono_juego::crono;
         return c.parado && c.parpadeo && c.centrado && c.tiempo_transcurrido() > sf::Time::Zero;
       }},
  };
}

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
            g.tecla(sf::Keyboard::Num1, true);
          },
          [] { return WINDOW.getSize() == sf::Vector2u(video::ANCHO, video::ALTO); }};
}

std::optional<int> entero_del_entorno(const char* nombre) {
  const char* v = std::getenv(nombre);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::atoi(v);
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

TEST_F(recorrido, de_la_primera_pantalla_al_menu_final) {
  jugador_de_guion jugador;
  jugador.ruta = la_ruta();
  preparo_atajos(jugador, datos);
  tiempo::pon_fuente(&jugador.reloj);
  pon_fuente_eventos([&](sf::Event& e) { return jugador.siguiente(e); });

  const fs::path ejecutable = fs::path(VROKZEM_BINARIOS) / "vrokzem";
  const int codigo = arranca({ejecutable, datos});

  for (const std::string& l : jugador.logros) std::cout << "[ hito ] " << l << "\n";
  if (!jugador.detenido_en.empty())
    std::cout << "[ recorrido sin terminar ] se detiene en " << jugador.detenido_en << "\n";
  std::cout << "[ recorrido ] " << jugador.reloj.ahora().asSeconds() << " s de juego, "
            << jugador.leidos.size() << " mensajes leídos, " << jugador.preguntas.size()
            << " preguntas respondidas\n";

  EXPECT_EQ(codigo, 0);
  EXPECT_TRUE(jugador.empezado) << "el juego no llegó a pedir eventos";
  EXPECT_EQ(jugador.fallo, "");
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
  // Once the end menu is up, the mission's end was reported on the way.
  if (alcanzados == jugador.ruta.size() && jugador.ruta.back().que == FILA_MENU_FINAL) {
    EXPECT_EQ(jugador.leidos.count(id_mensaje::informe_fin_mision), 1u);
    EXPECT_EQ(jugador.leidos.count(id_mensaje::final_vida_cotidiana), 1u);
  }
}

}  // namespace
