#pragma once
// The running game for the tests of the backpack's release chain: built for
// the suite from the game's pack, time driven by the test (16 ms a frame
// shown), hazards off, and a player who dismisses every modal message as soon
// as it shows and remembers which ones he saw, then gives the events queued
// for him, then the steps that wait for their moment. Each test starts with every
// item as the world was built, empty backpacks and the figures at their
// places, and leaves them so, with the views put back.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "animaciones/animacion.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"
#include "mundo/puertas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_jugador_comun.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace prueba_cadena {

using A = id_articulo;
using M = id_mensaje;
using J = id_jugador;

class juego_en_marcha : public prueba::con_aplicacion {
 protected:
  tiempo::reloj_manual reloj{sf::milliseconds(16)};
  // The modal messages shown, in order.
  std::vector<M> mostrados;
  // Events handed to the game before any answer (the player's own moves).
  std::deque<sf::Event> eventos;
  // The player's moves that wait for what the screen shows, after those.
  prueba_juego::jugador_de_prueba jugador_prueba;

  void SetUp() override {
    if (!WINDOW.isOpen()) video::configuro();
    video::cambia_escala(1);
    vista_juego_antes = VISTA_JUEGO;
    vista_interfaz_antes = VISTA_INTERFAZ;
    tiempo::pon_fuente(&reloj);
    pon_fuente_eventos([this](sf::Event& e) { return siguiente_evento(e); });
    MODO_DIOS = true;
    repongo();
  }

  void TearDown() override {
    animacion::al_empezar_keyframe = nullptr;
    repongo();
    VISTA_JUEGO = vista_juego_antes;
    VISTA_INTERFAZ = vista_interfaz_antes;
    MODO_DIOS = false;
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
  }

  // Items, backpacks, figures, doors and the current view as the world was built.
  static void repongo() {
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = ARRASTRANDO_SPRITE = false;
    mensajes::elimino_mensaje_flotante();
    articulos::inicializo();
    for (auto& [id, m] : mochilas::map_mochilas) {
      m->vaciar();
      ESCENA.elimina(m);
    }
    ESCENA.inserta(mochilas::map_mochilas.at(J::bastolfo), mochila::CAPA);
    for (const jugadores::fila_jugador& f : jugadores::FIGURAS) {
      if (f.id == J::gato) continue;
      jugador& j = *jugadores::map_jugadores.at(f.id);
      if (j.disfrazado) j.quito_disfraz();
      j.vista = f.vista;
      j.sprite->yendo_a_destino = false;
      j.sprite->velocidad = f.velocidad;
      j.set_es_visible(true);
      if (f.id == J::soldado_taquilla) {
        j.sientate_en_banco_taquillas();
      } else {
        j.sprite->reset_texturas();
        j.sprite->set_vista_frente();
        j.sprite->set_posicion(f.posicion.vector());
      }
    }
    for (sprite_plus* s : {jugadores::boss_sentado, jugadores::soldado_en_tv,
                           jugadores::soldado_arcade, jugadores::soldado_water}) {
      ESCENA.elimina(s);
      s->visible = false;
    }
    for (const puertas::fila_puerta& f : puertas::TABLA) {
      puerta& p = *puertas::map_puertas.at(f.id);
      if (f.cerrada) p.cierra(false);
      p.vigilada = puertas::cerradura_de(f.id).vigilada;
      p.cruce_pendiente = false;
    }
    jugadores::activo = J::bastolfo;
    vistas::cambio_vista(id_vista::salida);
  }

  static articulo& art(A id) { return *articulos::map_articulos.at(id); }
  static mochila& mochila_de(J id) { return *mochilas::map_mochilas.at(id); }
  static jugador& figura(J id) { return *jugadores::map_jugadores.at(id); }
  static std::vector<A> en(J id) {
    return {mochila_de(id).get_items().begin(), mochila_de(id).get_items().end()};
  }
  static bool en_escena(A id) { return ESCENA.contiene(&art(id)); }

  // The character, active with his backpack on show, standing at p in view v
  // with the camera on him; the items given in his backpack.
  static jugador& pongo(J id, id_vista v, sf::Vector2f p, std::vector<A> items = {}) {
    for (auto& [quien, m] : mochilas::map_mochilas) {
      ESCENA.elimina(m);
      m->cierro();
    }
    mochila& m = mochila_de(id);
    ESCENA.inserta(&m, mochila::CAPA);
    for (A a : items) EXPECT_TRUE(m.meto(a));
    m.abro();
    jugadores::activo = id;
    return coloco(id, v, p);
  }
  // Another figure, standing at p in view v.
  static jugador& coloco(J id, id_vista v, sf::Vector2f p) {
    jugador& j = figura(id);
    j.vista = v;
    j.sprite->yendo_a_destino = false;
    j.sprite->set_posicion(p);
    if (id == jugadores::activo) {
      vistas::cambio_vista(v);
      j.sprite->set_vista();
    }
    return j;
  }

  // The active character's backpack starts dragging the item.
  static mochila& arrastro(A d) {
    mochila& m = mochila_de(jugadores::activo);
    std::size_t hueco = 0;
    for (A a : m.get_items()) {
      if (a == d) break;
      ++hueco;
    }
    EXPECT_LT(hueco, m.get_items().size()) << "not in the backpack";
    CLIC_IZDO = true;
    m.empiezo_arrastre(hueco);
    return m;
  }
  // The dragged item with its centre at a world point.
  static void centro_en(A d, sf::Vector2f p) {
    const sf::FloatRect b = art(d).sprite->sprite.getGlobalBounds();
    art(d).sprite->set_posicion(p - sf::Vector2f(b.width / 2.f, b.height / 2.f));
  }
  // The dragged item over an item's slot in the band.
  static void sobre_hueco(A d, A otro) {
    const sf::FloatRect b = art(otro).sprite->sprite.getGlobalBounds();
    const sf::Vector2f en_interfaz(b.left + b.width / 2.f, b.top + b.height / 2.f);
    const sf::Vector2i pixel = WINDOW.mapCoordsToPixel(en_interfaz, VISTA_INTERFAZ);
    centro_en(d, WINDOW.mapPixelToCoords(pixel, VISTA_JUEGO));
  }
  // The dragged item over a sprite of the world, and over none of the figures
  // but those allowed (false when no such place was found).
  static bool sobre(A d, const sprite_plus* objetivo, std::vector<J> tambien = {}) {
    const sf::FloatRect b = objetivo->sprite.getGlobalBounds();
    for (float y = b.top + 1.f; y < b.top + b.height; y += 2.f)
      for (float x = b.left + 1.f; x < b.left + b.width; x += 2.f) {
        centro_en(d, {x, y});
        if (!art(d).sprite->choca(objetivo)) continue;
        bool libre = true;
        for (const auto& [id, j] : jugadores::map_jugadores)
          if (j != nullptr && id != jugadores::activo &&
              std::find(tambien.begin(), tambien.end(), id) == tambien.end() &&
              art(d).sprite->choca(j->sprite))
            libre = false;
        if (libre) return true;
      }
    return false;
  }
  static bool sobre(A d, A objetivo) { return sobre(d, art(objetivo).sprite); }
  static bool sobre(A d, J quien) { return sobre(d, figura(quien).sprite, {quien}); }

  // Lets the dragged item go.
  void suelto() {
    SUELTO_BOTON_IZDO = true;
    mochila_de(jugadores::activo).suelto();
  }

 private:
  sf::View vista_juego_antes;
  sf::View vista_interfaz_antes;
  std::optional<M> contestado;
  std::deque<sf::Event> respuesta;
  sf::Time ultima_tecla;

  bool siguiente_evento(sf::Event& e) {
    if (tiempo::ahora() > sf::seconds(900)) {
      ADD_FAILURE() << "the scene never ends";
      solicita_salida();
      return false;
    }
    if (respuesta.empty()) {
      const auto m = prueba_mensajes::mensaje_modal();
      if (m != contestado) contestado.reset();
      if (m && m != contestado) {
        contestado = m;
        mostrados.push_back(*m);
        sf::Event tecla{};
        tecla.type = sf::Event::KeyPressed;
        tecla.key.code = sf::Keyboard::Space;
        respuesta.push_back(tecla);
        tecla.type = sf::Event::KeyReleased;
        respuesta.push_back(tecla);
      }
    }
    // A close-up that waits for a key or a click once it has been seen: a key
    // each second of a scene with no message up.
    if (respuesta.empty() && !prueba_mensajes::mensaje_modal() && animacion::escena_en_curso() &&
        tiempo::ahora() - ultima_tecla >= sf::seconds(1)) {
      ultima_tecla = tiempo::ahora();
      sf::Event tecla{};
      tecla.type = sf::Event::KeyPressed;
      tecla.key.code = sf::Keyboard::Space;
      respuesta.push_back(tecla);
      tecla.type = sf::Event::KeyReleased;
      respuesta.push_back(tecla);
    }
    if (!respuesta.empty()) {
      e = respuesta.front();
      respuesta.pop_front();
      return true;
    }
    if (!eventos.empty()) {
      e = eventos.front();
      eventos.pop_front();
      return true;
    }
    return !jugador_prueba.pasos.empty() && jugador_prueba.como_fuente()(e);
  }
};

}  // namespace prueba_cadena
