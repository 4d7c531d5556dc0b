// The five test set-ups of the Ctrl shortcuts, over the whole world built
// from the real pack: which backpack ends with which items (taken from
// wherever they were), what shows, what is refused with message 21, what
// each one changes besides, and what they skip. And the curtain teleports:
// where they put a character, and what the tunnel's starts again; and the
// well that takes nobody while another character is in it. Last, the keys a
// player has, given to the real loop as the window gives them.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "mundo/ratas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_juego_comun.h"

namespace {

using A = id_articulo;
using J = id_jugador;

class atajos_en_juego : public prueba::con_aplicacion {
 protected:
  std::deque<sf::Event> cola;
  int sondeos_vacios = 0;
  bool mensaje_21_visto = false;
  // The modal messages up when events were given, each once in a row.
  std::vector<id_mensaje> vistos;
  tiempo::reloj_manual reloj{sf::milliseconds(20)};

  void SetUp() override {
    tiempo::pon_fuente(&reloj);
    // Events only for a refusal's click; a loop that waits for one that never
    // comes is ended by an exit request.
    pon_fuente_eventos([this](sf::Event& e) {
      if (cola.empty()) {
        if (++sondeos_vacios > 5000) SALIDA_SOLICITADA = true;
        return false;
      }
      mensaje_21_visto = mensaje_21_visto ||
                         ESCENA.contiene(mensajes::map_mensajes.at(id_mensaje::msj_mochila_llena));
      for (const auto& [id, m] : mensajes::map_mensajes)
        if (ESCENA.contiene(m) && m->en_vista_interfaz && m->capa == 20100 &&
            (vistos.empty() || vistos.back() != id))
          vistos.push_back(id);
      e = cola.front();
      cola.pop_front();
      return true;
    });
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    tiempo::pon_fuente(nullptr);
    SALIDA_SOLICITADA = LOGROS_SIN_GUARDAR = ARRASTRANDO_SPRITE = false;
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  }

  // A left click, for a modal message.
  void un_clic() {
    for (auto tipo : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased}) {
      sf::Event e{};
      e.type = tipo;
      e.mouseButton.button = sf::Mouse::Left;
      cola.push_back(e);
    }
  }

  static mochila& mo(J id) { return *mochilas::map_mochilas.at(id); }
  static articulo& art(A id) { return *articulos::map_articulos.at(id); }
  static std::vector<A> en(J id) {
    return std::vector<A>(mo(id).get_items().begin(), mo(id).get_items().end());
  }
  static void lleno(J id, std::vector<A> const& ids) {
    for (A a : ids) ASSERT_TRUE(mo(id).meto(a));
  }
  // The item is in exactly this backpack, and shows exactly when it should.
  static void esta_en(A id, J dueno, bool se_ve) {
    SCOPED_TRACE("articulo " + std::to_string(static_cast<int>(id)));
    for (auto& [propietario, m] : mochilas::map_mochilas)
      EXPECT_EQ(m->contiene(id), propietario == dueno)
          << "mochila " << static_cast<int>(propietario);
    EXPECT_TRUE(art(id).en_mochila);
    EXPECT_TRUE(ESCENA.contiene(&art(id)));
    EXPECT_EQ(art(id).visible, se_ve);
    EXPECT_EQ(art(id).sprite->visible, se_ve);
  }
};

TEST_F(atajos_en_juego, las_cinco_preparaciones) {
  using prepara = void (aplicacion::*)();
  struct caso {
    const char* nombre;
    std::function<void()> antes;
    prepara preparacion;
    bool rechazo;  // message 21, nothing changes
    bool logro;    // the set-up finished: progress to save
    std::vector<std::pair<J, std::vector<A>>> mochilas_despues;
    std::function<void()> comprueba;
  };
  const auto nada = [] {};
  const caso casos[] = {
      {"matamoscas: de otra mochila a la del activo, recogible y visible",
       [] {
         jugadores::activo = J::bastolfo;
         lleno(J::melonia, {A::pala, A::matamoscas});
         art(A::matamoscas).recogible = false;
       },
       &aplicacion::preparo_prueba_matamoscas,
       false,
       true,
       {{J::bastolfo, {A::matamoscas}}, {J::melonia, {A::pala}}},
       [] {
         esta_en(A::matamoscas, J::bastolfo, true);
         EXPECT_TRUE(art(A::matamoscas).recogible);
       }},
      {"matamoscas ya en la mochila: nada",
       [] { lleno(J::bastolfo, {A::matamoscas}); },
       &aplicacion::preparo_prueba_matamoscas,
       false,
       false,
       {{J::bastolfo, {A::matamoscas}}},
       nada},
      {"matamoscas con un articulo arrastrado: nada",
       [] { ARRASTRANDO_SPRITE = true; },
       &aplicacion::preparo_prueba_matamoscas,
       false,
       false,
       {{J::bastolfo, {}}},
       nada},
      {"matamoscas con la mochila llena: rechazo 21",
       [] {
         lleno(J::bastolfo, {A::llave, A::agua, A::pila, A::lupa});
       },
       &aplicacion::preparo_prueba_matamoscas,
       true,
       false,
       {{J::bastolfo, {A::llave, A::agua, A::pila, A::lupa}}},
       [] { EXPECT_FALSE(art(A::matamoscas).en_mochila); }},
      {"tunel: tres articulos al activo y el activo al tunel",
       [] {
         jugadores::activo = J::melonia;
         lleno(J::pistacho, {A::pala});
       },
       &aplicacion::preparo_prueba_tunel,
       false,
       true,
       {{J::melonia, {A::queso_envenenado, A::pala, A::matamoscas}}, {J::pistacho, {}}},
       [] {
         for (A id : {A::queso_envenenado, A::pala, A::matamoscas}) {
           esta_en(id, J::melonia, true);
           EXPECT_TRUE(art(id).recogible);
         }
         EXPECT_EQ(jugadores::map_jugadores.at(J::melonia)->vista, id_vista::tunel);
       }},
      {"tunel sin sitio para los tres: rechazo 21",
       [] {
         lleno(J::bastolfo, {A::llave, A::agua});
       },
       &aplicacion::preparo_prueba_tunel,
       true,
       false,
       {{J::bastolfo, {A::llave, A::agua}}},
       nada},
      {"wilson: la lata y el abrelatas a Pistacho, ocultos si no es el activo",
       [] { lleno(J::bastolfo, {A::abrelatas}); },
       &aplicacion::preparo_prueba_wilson,
       false,
       true,
       {{J::pistacho, {A::lata_sardinas, A::abrelatas}}, {J::bastolfo, {}}},
       [] {
         esta_en(A::lata_sardinas, J::pistacho, false);
         esta_en(A::abrelatas, J::pistacho, false);
       }},
      {"wilson con Pistacho activo: se ven",
       [] { jugadores::activo = J::pistacho; },
       &aplicacion::preparo_prueba_wilson,
       false,
       true,
       {{J::pistacho, {A::lata_sardinas, A::abrelatas}}},
       [] { esta_en(A::lata_sardinas, J::pistacho, true); }},
      {"wilson con la lata ya usada: nada",
       [] { art(A::lata_sardinas).usado = true; },
       &aplicacion::preparo_prueba_wilson,
       false,
       false,
       {{J::pistacho, {}}},
       nada},
      {"wilson con las dos ya en su mochila: nada",
       [] {
         lleno(J::pistacho, {A::abrelatas, A::lata_sardinas});
       },
       &aplicacion::preparo_prueba_wilson,
       false,
       false,
       {{J::pistacho, {A::abrelatas, A::lata_sardinas}}},
       nada},
      {"llave de agua: la llave inglesa y los tubos que aun gotean",
       [] {
         jugadores::activo = J::melonia;
         gotas::map_gotas.at(A::tubo_2)->gotea = false;
       },
       &aplicacion::preparo_prueba_llave_agua,
       false,
       true,
       {{J::bastolfo, {A::llave_inglesa, A::tubo_1, A::tubo_3}}},
       [] {
         gotas::map_gotas.at(A::tubo_2)->gotea = true;
         esta_en(A::llave_inglesa, J::bastolfo, false);
         esta_en(A::tubo_3, J::bastolfo, false);
         EXPECT_FALSE(art(A::tubo_2).en_mochila);
       }},
      {"llave de agua sin sitio para cuatro: rechazo 21",
       [] { lleno(J::bastolfo, {A::llave}); },
       &aplicacion::preparo_prueba_llave_agua,
       true,
       false,
       {{J::bastolfo, {A::llave}}},
       nada},
      {"llave de agua sin nada que falte: nada",
       [] {
         lleno(J::bastolfo, {A::llave_inglesa, A::tubo_1, A::tubo_2, A::tubo_3});
       },
       &aplicacion::preparo_prueba_llave_agua,
       false,
       false,
       {{J::bastolfo, {A::llave_inglesa, A::tubo_1, A::tubo_2, A::tubo_3}}},
       nada},
      {"laxante con la mochila de Bastolfo llena: rechazo 21",
       [] {
         lleno(J::bastolfo, {A::llave, A::agua, A::pila, A::lupa});
       },
       &aplicacion::preparo_prueba_laxante,
       true,
       false,
       {{J::bastolfo, {A::llave, A::agua, A::pila, A::lupa}}},
       [] {
         for (auto& [tubo, g] : gotas::map_gotas) EXPECT_TRUE(g->gotea);
       }},
      {"laxante ya dado al vigilante: nada",
       [] { lleno(J::soldado_water, {A::agua_laxante}); },
       &aplicacion::preparo_prueba_laxante,
       false,
       false,
       {{J::soldado_water, {A::agua_laxante}}, {J::bastolfo, {}}},
       [] {
         for (auto& [tubo, g] : gotas::map_gotas) EXPECT_TRUE(g->gotea);
       }},
      // Last: it stops the drops for good.
      {"laxante: el agua a Bastolfo desde todas las mochilas, el agua abierta",
       [] {
         lleno(J::melonia, {A::agua_laxante});
         art(A::llave_tuberia).usado = true;
       },
       &aplicacion::preparo_prueba_laxante,
       false,
       true,
       {{J::bastolfo, {A::agua_laxante}}, {J::melonia, {}}},
       [] {
         esta_en(A::agua_laxante, J::bastolfo, true);
         for (auto& [tubo, g] : gotas::map_gotas) {
           EXPECT_FALSE(g->gotea);
           EXPECT_FALSE(ESCENA.contiene(g));
         }
         for (A roto : {A::tubo_1_roto, A::tubo_2_roto, A::tubo_3_roto}) {
           EXPECT_EQ(art(roto).sprite->get_frame_actual(), 1u);
           EXPECT_FALSE(art(roto).disponible);
         }
         EXPECT_FALSE(art(A::llave_tuberia).usado);
         EXPECT_EQ(art(A::llave_tuberia).sprite->get_frame_actual(), 0u);
       }},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    articulos_como_al_empezar();
    c.antes();
    LOGROS_SIN_GUARDAR = false;
    mensaje_21_visto = false;
    sondeos_vacios = 0;
    cola.clear();
    if (c.rechazo) {
      for (auto tipo : {sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased}) {
        sf::Event e{};
        e.type = tipo;
        e.mouseButton.button = sf::Mouse::Left;
        cola.push_back(e);
      }
    }
    (app->*c.preparacion)();
    EXPECT_FALSE(SALIDA_SOLICITADA) << "a loop waited for input that never came";
    EXPECT_EQ(mensaje_21_visto, c.rechazo);
    EXPECT_TRUE(cola.empty());
    EXPECT_EQ(LOGROS_SIN_GUARDAR, c.logro);
    for (const auto& [id, lista] : c.mochilas_despues)
      EXPECT_EQ(en(id), lista) << "mochila " << static_cast<int>(id);
    c.comprueba();
    SALIDA_SOLICITADA = ARRASTRANDO_SPRITE = false;
  }
  articulos_como_al_empezar();
}

// Behind the black wipe to the tunnel, the toilet or the exchange room: the
// character stands at the place, in its room on screen, and a captive is
// freed only in the exit; the toilet's and the exchange's drop the mouse's
// click, release and drag first; the tunnel's starts it again, the rat alive
// on its line and the heap of earth not dug.
TEST_F(atajos_en_juego, los_telones_llevan_a_su_sitio) {
  struct caso {
    const char* nombre;
    void (jugador::*tele)();
    const jugadores::destino_fijo& destino;
    bool suelta_el_raton;
  } casos[] = {
      {"tunel", &jugador::tele_transporte_tunel, jugadores::TELE_TUNEL, false},
      {"wc", &jugador::tele_transporte_wc, jugadores::TELE_WC, true},
      {"intercambio", &jugador::tele_transporte_intercambio, jugadores::TELE_INTERCAMBIO, true},
  };
  rata& r = *ratas::rata_pasadizo;
  articulo& tierra = art(A::tierra);
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    jugador& m = pongo(J::melonia, id_vista::salida, {400.f, 1160.f});
    m.liberado = true;
    r.restauro_estado({300.f, 725.f}, true);
    tierra.usado = true;
    tierra.set_es_visible(false);
    CLIC_IZDO = SUELTO_BOTON_IZDO = c.suelta_el_raton;
    (m.*c.tele)();
    EXPECT_FALSE(SALIDA_SOLICITADA);
    EXPECT_EQ(m.vista, c.destino.vista);
    EXPECT_EQ(vistas::actual, c.destino.vista);
    EXPECT_EQ(m.sprite->get_posicion(), c.destino.punto.vector());
    EXPECT_FALSE(m.liberado);
    EXPECT_FALSE(CLIC_IZDO || SUELTO_BOTON_IZDO);
    const bool tunel = c.destino.vista == id_vista::tunel;
    EXPECT_EQ(r.sprite->visible, tunel);
    EXPECT_EQ(tierra.usado, !tunel);
    EXPECT_EQ(tierra.sprite->visible, tunel);
    if (tunel) {
      EXPECT_EQ(r.sprite->get_posicion(), ratas::PUNTO_A.vector());
      EXPECT_FALSE(art(A::rata_muerta).visible);
    }
    CLIC_IZDO = SUELTO_BOTON_IZDO = false;
  }
  r.restauro_estado(ratas::PUNTO_A.vector(), false);
  articulos_como_al_empezar();
}

// The well takes one of the three at a time: into it with another inside,
// refusal 263 and he stays where he was; once it is empty, down he goes.
TEST_F(atajos_en_juego, al_pozo_solo_de_uno_en_uno) {
  jugador& p = pongo(J::pistacho, id_vista::pozo, {1120.f, 966.f});
  const sf::Vector2f junto_a_25 = puertas::map_puertas.at(id_puerta{25})->punto_paso;
  jugador& b = pongo(J::bastolfo, id_vista::llave_agua, junto_a_25);
  vistos.clear();
  un_clic();
  b.cruzo_puerta(id_puerta{20});
  EXPECT_EQ(vistos, std::vector<id_mensaje>{id_mensaje::msj_pozo_ocupado});
  EXPECT_TRUE(cola.empty());
  EXPECT_EQ(b.vista, id_vista::llave_agua);
  EXPECT_EQ(b.sprite->get_posicion(), junto_a_25);

  p.vista = id_vista::salida;
  vistos.clear();
  b.cruzo_puerta(id_puerta{20});
  EXPECT_TRUE(vistos.empty());
  EXPECT_EQ(b.vista, id_vista::pozo);
  EXPECT_EQ(b.sprite->get_posicion(), puertas::map_puertas.at(id_puerta{20})->punto_paso);
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

// The player's keys, each in the poll of a pass of the real loop: an arrow
// held walks the character played and its release stops him; P holds the
// game on the pause screen until a key; M switches the music; F opens the end
// menu, whose quitting, with progress unsaved, asks whether to save first.
class teclas_en_juego : public prueba_juego::en_juego {
 protected:
  static sf::Event tecla(sf::Event::EventType t, sf::Keyboard::Key k) {
    sf::Event e{};
    e.type = t;
    e.key.code = k;
    return e;
  }
  // What the player does once `cuando` holds.
  void luego(std::function<bool()> cuando, sf::Event e,
             std::optional<sf::Vector2i> raton = std::nullopt) {
    jugador_prueba.pasos.push_back({std::move(cuando), raton, e, 3});
  }
  void luego(sf::Event e) {
    jugador_prueba.pasos.push_back({[] { return true; }, std::nullopt, e});
  }
  // Passes of the real loop until every step is taken, and n more.
  void cuadros(int n = 1) {
    for (int i = 0; i < 100 && !jugador_prueba.pasos.empty(); ++i) ASSERT_TRUE(app->cuadro());
    ASSERT_TRUE(jugador_prueba.pasos.empty()) << "steps left";
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->cuadro());
  }
};

TEST_F(teclas_en_juego, flechas_pausa_musica_y_menu_final) {
  using K = sf::Keyboard;
  jugador& b = pongo(J::bastolfo, id_vista::salida, {606.f, 1172.f});

  luego(tecla(sf::Event::KeyPressed, K::Left));
  cuadros(10);
  const float andado = b.sprite->get_x();
  EXPECT_LT(andado, 606.f);
  luego(tecla(sf::Event::KeyReleased, K::Left));
  cuadros(10);
  EXPECT_EQ(b.sprite->get_x(), andado);

  bool en_pausa = false;
  luego(tecla(sf::Event::KeyPressed, K::P));
  luego(
      [&] {
        en_pausa = ESCENA.contiene(crono_juego::txt_pausa) && crono_juego::crono->pausado;
        return en_pausa;
      },
      tecla(sf::Event::KeyPressed, K::Space));
  luego(tecla(sf::Event::KeyReleased, K::Space));
  cuadros();
  EXPECT_TRUE(en_pausa);
  EXPECT_FALSE(ESCENA.contiene(crono_juego::txt_pausa));
  EXPECT_FALSE(crono_juego::crono->pausado);

  const bool musica = audio::MUSICA_ON;
  luego(tecla(sf::Event::KeyPressed, K::M));
  cuadros();
  EXPECT_EQ(audio::MUSICA_ON, !musica);
  luego(tecla(sf::Event::KeyPressed, K::M));
  cuadros();
  EXPECT_EQ(audio::MUSICA_ON, musica);

  LOGROS_SIN_GUARDAR = true;
  bool menu_final = false, pregunta = false;
  const cronometro& crono = *crono_juego::crono;
  luego(tecla(sf::Event::KeyPressed, K::F));
  luego(
      [&] {
        menu_final = crono.capa == 20300 && crono.centrado && crono.parpadeo;
        return menu_final;
      },
      prueba_juego::boton(sf::Event::MouseButtonPressed),
      WINDOW.mapCoordsToPixel({160.f, 122.f}, VISTA_INTERFAZ));
  luego(
      [&] {
        pregunta = prueba_juego::en_pantalla(id_mensaje::msj_guardar_al_salir);
        return pregunta;
      },
      prueba_juego::evento_de(sf::Event::Closed));
  cuadros();
  EXPECT_TRUE(menu_final);
  EXPECT_TRUE(pregunta);
  EXPECT_TRUE(WINDOW.isOpen());
  EXPECT_FALSE(SALIDA_SOLICITADA);
  EXPECT_EQ(crono.capa, 10000);
}

}  // namespace
