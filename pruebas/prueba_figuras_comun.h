#pragma once
// A corner of the world for the tests of the guards, the cat, the stairs and
// the push-button, with the world's doors and backpacks: the game's own
// pictures, a window at scale 1, time driven by the test (every frame shown
// moves it on by 16 ms, so a walk of seconds runs in a moment), and a player
// who answers each modal message with a click and remembers which ones he
// saw. A world built before (the running game's) is set aside meanwhile and
// put back whole afterwards; every figure, stairs, button, item and message a
// test adds is taken away again.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "interfaz/cronometro.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/texturas.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/escaleras.h"
#include "mundo/jugadores.h"
#include "mundo/mapa.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace prueba_figuras {

// The player: answers each modal message with a click as soon as it shows,
// and remembers which ones he saw.
class contestador {
 public:
  // The modal messages shown, in order.
  std::vector<id_mensaje> mostrados;
  // Looked at before every poll of events: may hand one event of its own.
  std::function<bool(sf::Event&)> antes_de_cada_evento;

  void instala() {
    pon_fuente_eventos([this](sf::Event& e) { return siguiente_evento(e); });
  }

 private:
  std::deque<sf::Event> pendientes;
  // The modal message already answered, while it stays up.
  std::optional<id_mensaje> contestado;

  bool siguiente_evento(sf::Event& e) {
    if (antes_de_cada_evento && antes_de_cada_evento(e)) return true;
    if (pendientes.empty()) {
      const auto m = prueba_mensajes::mensaje_modal();
      if (m != contestado) contestado.reset();
      if (!m || m == contestado) return false;
      contestado = m;
      mostrados.push_back(*m);
      sf::Event pulsa{};
      pulsa.type = sf::Event::MouseButtonPressed;
      pulsa.mouseButton.button = sf::Mouse::Left;
      sf::Event suelta = pulsa;
      suelta.type = sf::Event::MouseButtonReleased;
      pendientes = {pulsa, suelta};
    }
    e = pendientes.front();
    pendientes.pop_front();
    return true;
  }
};

class mundo : public ::testing::Test, protected contestador {
 protected:
  static void SetUpTestSuite() {
    recursos::abre(VROKZEM_PAQUETE);
    texturas::cargo();
    recursos::libera();
  }

  tiempo::reloj_manual reloj{sf::milliseconds(16)};

  void SetUp() override {
    if (!WINDOW.isOpen()) {
      WINDOW.create(sf::VideoMode(video::ANCHO, video::ALTO, 32), "pruebas de figuras",
                    sf::Style::Titlebar | sf::Style::Close);
      WINDOW.clear();
      WINDOW.display();
    }
    VISTA_INTERFAZ = video::pantalla();
    VISTA_JUEGO = video::pantalla();
    if (crono_juego::crono == nullptr) crono_juego::crono = new cronometro();
    tiempo::pon_fuente(&reloj);
    instala();
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = true;  // a close only requests the exit: the window stays
    suelta_entradas();
    DELTA_TIME = 0.f;
    // A world built before (the running game's) waits aside, whole.
    escena_antes = std::exchange(ESCENA.elementos, {});
    fondo_antes = std::exchange(ESCENA.hay_fondo, false);
    jugadores_antes = jugadores::map_jugadores;
    jugadores::map_jugadores.clear();
    activo_antes = jugadores::activo;
    pulsadores_antes = pulsadores::map_pulsadores;
    pulsadores::map_pulsadores.clear();
    escaleras_antes = escaleras::map_escaleras;
    escaleras::map_escaleras.clear();
    puertas_antes = puertas::map_puertas;
    puertas::map_puertas.clear();
    mochilas_antes = mochilas::map_mochilas;
    mochilas::map_mochilas.clear();
    vistas_antes = vistas::map_vistas;
    camino_antes = SPRITE_CAMINO;
    vista_antes = vistas::actual;
    vistas::creo();
    puertas::creo();
    mochilas::creo();
    for (id_articulo a : {id_articulo::lata_sardinas_abierta, id_articulo::tv}) articulo_de(a);
    // The hover hints, wherever the display's pointer happens to rest.
    con_mensajes({id_mensaje::msj_hablar, id_mensaje::msj_mirar, id_mensaje::msj_subir_escalera,
                  id_mensaje::msj_bajar_escalera, id_mensaje::msj_abrir});
  }

  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    mensajes::elimino_mensaje_flotante();
    for (auto& [id, j] : jugadores::map_jugadores) delete j;
    for (auto& [id, p] : pulsadores::map_pulsadores) delete p;
    for (auto& [id, e] : escaleras::map_escaleras) delete e;
    for (auto& [id, p] : puertas::map_puertas) delete p;
    for (auto& [id, m] : mochilas::map_mochilas) delete m;
    for (auto& [a, antes] : articulos_propios) {
      delete articulos::map_articulos.at(a);
      if (antes != nullptr)
        articulos::map_articulos[a] = antes;
      else
        articulos::map_articulos.erase(a);
    }
    for (id_mensaje m : mensajes_propios) {
      delete mensajes::map_mensajes.at(m);
      mensajes::map_mensajes.erase(m);
    }
    ESCENA.elementos = escena_antes;
    ESCENA.hay_fondo = fondo_antes;
    jugadores::map_jugadores = jugadores_antes;
    jugadores::activo = activo_antes;
    pulsadores::map_pulsadores = pulsadores_antes;
    escaleras::map_escaleras = escaleras_antes;
    puertas::map_puertas = puertas_antes;
    mochilas::map_mochilas = mochilas_antes;
    vistas::map_vistas = vistas_antes;
    SPRITE_CAMINO = camino_antes;
    vistas::cambio_vista(vista_antes);
    SALIDA_SOLICITADA = false;
    LOGROS_SIN_GUARDAR = false;
    suelta_entradas();
    DELTA_TIME = 0.f;
  }

  static void suelta_entradas() {
    TECLA_IZQUIERDA = TECLA_DERECHA = TECLA_ARRIBA = TECLA_ABAJO = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
  }

  // A figure of the game in a view at a point, in the registry and the scene.
  jugador* figura(id_jugador id, id_vista v, sf::Vector2f p) {
    jugador* j = jugadores::nueva_figura(id);
    j->vista = v;
    if (id == id_jugador::gato)
      jugadores::gato_a_su_sitio(*j);
    else
      j->sprite->set_posicion(p);
    jugadores::map_jugadores[id] = j;
    ESCENA.inserta(j);
    return j;
  }

  pulsador* boton() {
    pulsadores::creo();
    return pulsadores::map_pulsadores.at(id_pulsador::rejas);
  }

  // The test's own item, fresh from its row of the table (one the world had
  // already is put back afterwards).
  articulo* articulo_de(id_articulo id) {
    auto& a = articulos::map_articulos[id];
    if (!articulos_propios.count(id)) {
      articulos_propios[id] = a;
      for (const auto& f : articulos::TABLA)
        if (f.id == id) {
          a = new articulo(id, *f.textura, f.tag);
          a->activo = !f.inactivo;
        }
    }
    return a;
  }

  // The view on screen, the camera on its middle.
  static void en_pantalla(id_vista v) {
    vistas::cambio_vista(v);
    vistas::centra_vista();
  }

  // Every message the test may meet, over a small picture where the table
  // has none yet.
  void con_mensajes(std::initializer_list<id_mensaje> ids) {
    for (id_mensaje id : ids) {
      auto& m = mensajes::map_mensajes[id];
      if (m != nullptr) continue;
      m = new mensaje(texturas::pulsador);
      mensajes_propios.push_back(id);
    }
  }

  // The frame as composed for the window, scale 1.
  static sf::Image pantalla() {
    sf::Texture t;
    EXPECT_TRUE(ESCENA.captura(t));
    return t.copyToImage();
  }
  // The pixel of the screen where a world point is seen.
  static sf::Color en_el_mundo(const sf::Image& img, sf::Vector2f p) {
    const sf::Vector2f esquina = VISTA_JUEGO.getCenter() - VISTA_JUEGO.getSize() / 2.f;
    return img.getPixel(static_cast<unsigned>(std::floor(p.x - esquina.x)),
                        static_cast<unsigned>(std::floor(p.y - esquina.y)));
  }

 private:
  std::map<id_articulo, articulo*> articulos_propios;
  std::multimap<int, dibujable*> escena_antes;
  bool fondo_antes = false;
  std::map<id_jugador, jugador*> jugadores_antes;
  id_jugador activo_antes{};
  std::map<id_pulsador, pulsador*> pulsadores_antes;
  std::map<id_escalera, escalera*> escaleras_antes;
  std::map<id_puerta, puerta*> puertas_antes;
  std::map<id_jugador, mochila*> mochilas_antes;
  std::map<id_vista, vista> vistas_antes;
  sf::Sprite camino_antes;
  id_vista vista_antes{};
  std::vector<id_mensaje> mensajes_propios;
};

}  // namespace prueba_figuras
