#pragma once
// The running game for the tests, built from the game's pack once for a
// suite: the world as the player finds it, time driven by the test, and a
// scripted player whose every step waits for its moment (what the screen
// shows) before it moves the pointer and gives one event.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <deque>
#include <functional>
#include <optional>

#include "animaciones/animacion.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"

namespace prueba_juego {

using A = id_articulo;
using M = id_mensaje;

inline bool en_pantalla(M id) {
  return ESCENA.contiene(mensajes::map_mensajes.at(id));
}

class en_juego : public prueba::con_aplicacion {
 protected:
  tiempo::reloj_manual reloj_prueba{sf::milliseconds(16)};
  jugador_de_prueba jugador_prueba;

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    video::cambia_escala(1);
    tiempo::pon_fuente(&reloj_prueba);
    jugador_prueba.instala();
    articulos::inicializo();
    for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
  }
  void TearDown() override {
    animacion::al_empezar_keyframe = nullptr;
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    if (jugador* b = jugadores::map_jugadores.at(id_jugador::bastolfo); b->disfrazado)
      b->quito_disfraz();
    jugadores::activo = id_jugador::bastolfo;
    articulos::inicializo();
    for (auto& [id, m] : mochilas::map_mochilas) m->vaciar();
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    mensajes::elimino_mensaje_flotante();
  }

  static articulo& art(A id) { return *articulos::map_articulos.at(id); }
  static mochila& mochila_de(id_jugador id) { return *mochilas::map_mochilas.at(id); }

  // One frame of the game with a left click on the world point p.
  void clic_en(sf::Vector2f p) {
    const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(p, VISTA_JUEGO);
    ASSERT_EQ(prueba::pongo_raton(pixel), pixel);
    CLIC_IZDO = true;
    app->proceso();
    app->output();
  }

  // The message is dismissed with a key when it shows.
  void acepto(M id) {
    jugador_prueba.pasos.push_back(
        {[id] { return en_pantalla(id); }, {}, tecla(sf::Event::KeyPressed)});
    jugador_prueba.pasos.push_back({[] { return true; }, {}, tecla(sf::Event::KeyReleased)});
  }

  int keyframes = 0;
  void cuento_keyframes() {
    keyframes = 0;
    animacion::al_empezar_keyframe = [this](int) { ++keyframes; };
  }

  static sf::Vector2f centro(A id) {
    const sf::FloatRect b = art(id).sprite->sprite.getGlobalBounds();
    return {b.left + b.width / 2.f, b.top + b.height / 2.f};
  }
};

}  // namespace prueba_juego
