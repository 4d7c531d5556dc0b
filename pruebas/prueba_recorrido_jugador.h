#pragma once
// The player of the whole-game playthrough: what he does at the window (each
// gesture a step queues: pointer moves, clicks, drags from the backpack, keys),
// how he reads what the game tells him, and how he follows a route of steps,
// each with the milestone he then sees. It is the game's event source for the
// run, and drives its time.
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
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "animaciones/animacion.h"
#include "guardado/archivo.h"
#include "interfaz/botones.h"
#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "interfaz/teclado.h"
#include "juego/arranque.h"
#include "motor/escena.h"
#include "motor/globales.h"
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
#include "pruebas/prueba_eventos_jugador.h"

namespace recorrido_guion {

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

using prueba_juego::de_raton;

inline sf::Event de_tecla(sf::Event::EventType tipo, sf::Keyboard::Key k, bool ctrl = false) {
  sf::Event e{};
  e.type = tipo;
  e.key.code = k;
  e.key.control = ctrl;
  return e;
}

inline sf::Vector2i pixel_de_mundo(sf::Vector2f p) {
  return WINDOW.mapCoordsToPixel(p, VISTA_JUEGO);
}
inline sf::Vector2i pixel_de_interfaz(sf::Vector2f p) {
  return WINDOW.mapCoordsToPixel(p, VISTA_INTERFAZ);
}

// The window pixel nearest the middle of a figure or item where it shows
// (its picture is not transparent there): where a player clicks on it.
inline std::optional<sf::Vector2i> pixel_sobre(const sprite_plus& s) {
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
inline T* en_capa(int capa) {
  auto [de, a] = ESCENA.elementos.equal_range(capa);
  for (auto it = de; it != a; ++it)
    if (auto* t = dynamic_cast<T*>(it->second)) return t;
  return nullptr;
}

// The bat that flies across the well at height y.
inline const murcielago* murcielago_en(float y) {
  for (const auto& [capa, d] : ESCENA.elementos)
    if (const auto* m = dynamic_cast<const murcielago*>(d); m != nullptr && m->punto_1.y == y)
      return m;
  return nullptr;
}

// The options menu's rows, in the order they are shown.
constexpr int CAPA_MENU = 20300;
constexpr std::size_t FILAS_MENU = 7;
constexpr int FILA_CARGAR = 1, FILA_GUARDAR = 2;

inline std::vector<const boton*> botones_en_capa(int capa) {
  std::vector<const boton*> r;
  auto [de, a] = ESCENA.elementos.equal_range(capa);
  for (auto it = de; it != a; ++it)
    if (const auto* b = dynamic_cast<const boton*>(it->second)) r.push_back(b);
  return r;
}

inline jugador& figura(J id) {
  return *jugadores::map_jugadores.at(id);
}
inline mochila& mochila_de(J id) {
  return *mochilas::map_mochilas.at(id);
}
inline articulo& art(A id) {
  return *articulos::map_articulos.at(id);
}
inline bool lleva(J quien, A que) {
  return mochila_de(quien).contiene(que);
}

// The push-button, its grilles, and what the rescuer sends down.
inline bool sobre_el_pulsador(J quien) {
  return pulsadores::map_pulsadores.at(id_pulsador::rejas)->esta_encima(figura(quien).sprite);
}
inline bool lleva_todo(J quien, std::vector<A> const& lista) {
  return std::all_of(lista.begin(), lista.end(), [quien](A a) { return lleva(quien, a); });
}
inline bool rejas_abiertas() {
  return std::none_of(std::begin(REJAS_DEL_PULSADOR), std::end(REJAS_DEL_PULSADOR),
                      [](int r) { return puertas::map_puertas.at(id_puerta{r})->cerrada; });
}

// The run's time: 20 ms of game time for every frame shown, and at each
// frame a look the player asks for.
class reloj_del_recorrido : public tiempo::reloj_manual {
 public:
  explicit reloj_del_recorrido(std::function<void()> en_cada_cuadro)
      : reloj_manual(sf::milliseconds(20)), en_cada_cuadro_(std::move(en_cada_cuadro)) {}
  void frame_mostrado() override {
    reloj_manual::frame_mostrado();
    en_cada_cuadro_();
  }

 private:
  std::function<void()> en_cada_cuadro_;
};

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
  // At every frame of the game the world is read back as a save holds it.
  reloj_del_recorrido reloj{[this] { leo_de_vuelta(); }};
  std::size_t cuadros_leidos = 0;  // frames whose saved state was read back
  // The game as a save holds it at each milestone reached: its row and the text.
  std::vector<std::pair<int, std::string>> partidas_de_los_hitos;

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

  // --- Errands: dragging anywhere, combining, the cupboard, ladders ----------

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

  // --- The options menu, the keypad, the dark rooms and the repairs ----------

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

  // --- The captives: waiting for all to be still, switching, handing over ----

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

  // --- The way out: the flies, the rat, the tunnel, the well and the tower ---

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
  std::optional<estado_partida> ultima_foto_;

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
      detenido_en = std::to_string(numero()) + ". " + p.que + " (" + p.espera + ")";
      return termino("");
    }
    inicio_paso_ = reloj.ahora();
    if (p.hace) p.hace(*this);
  }

  int numero() const { return static_cast<int>(actual) + base + 1; }

  // The game as a save holds it at this milestone reads back as written (a
  // save the game makes is one it takes at the next start); it is kept for
  // the load into a world of its own once the run is over, and in the folder
  // of the shortcut when asked.
  void guardo_hito() {
    const std::string texto = texto_de_partida(foto_de_la_partida());
    std::istringstream is(texto);
    estado_partida leida;
    if ((!archivo{}.cargo_partida(leida, is) || texto_de_partida(leida) != texto) && fallo.empty())
      fallo =
          "la partida guardada en el hito " + std::to_string(numero()) + " no se lee:\n" + texto;
    partidas_de_los_hitos.emplace_back(numero(), texto);
    if (!pasos || (base > 0 && actual == 0)) return;
    std::ofstream(*pasos / ("paso_" + std::to_string(numero()) + ".save")) << texto;
  }

  // The world as a save would hold it at this frame (the player could open
  // the menu and save now) reads back as the same state: the first frame
  // that does not ends the run. Read again only when it has changed.
  void leo_de_vuelta() {
    if (!empezado || terminado_ || jugadores::map_jugadores.empty() ||
        crono_juego::crono == nullptr)
      return;
    estado_partida foto = foto_de_la_partida();
    if (ultima_foto_ && foto == *ultima_foto_) return;
    ++cuadros_leidos;
    const std::string texto = texto_de_partida(foto);
    std::istringstream is(texto);
    estado_partida leida;
    std::string motivo;
    if (!archivo{}.cargo_partida(leida, is, motivo))
      return termino("en el paso " + std::to_string(numero()) + " (" + como_esta() +
                     "), la partida guardada no se lee (" + motivo + "):\n" + texto);
    if (!(leida == foto))
      return termino("en el paso " + std::to_string(numero()) + " (" + como_esta() +
                     "), la partida guardada se lee distinta:\n" + texto + "\nleída:\n" +
                     texto_de_partida(leida));
    ultima_foto_ = std::move(foto);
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

}  // namespace recorrido_guion
