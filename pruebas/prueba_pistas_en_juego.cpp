// The floating labels over the built world in the window at scale 3, with the
// camera on rooms far from the world's origin: the hover label of an item in
// the world, the hints a dragged item shows over what it could be used on or
// given to, each placed beside the pointer in the world's view, and a closed
// door's offer to open it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "interfaz/botones.h"
#include "motor/collision.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/puertas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using A = id_articulo;
using J = id_jugador;
using M = id_mensaje;

articulo& art(A id) {
  return *articulos::map_articulos.at(id);
}
mochila& mo(J id) {
  return *mochilas::map_mochilas.at(id);
}

// A point of the sprite well inside its solid pixels (its neighbours solid
// too), the nearest to the middle of its box.
std::optional<sf::Vector2f> punto_solido(const sf::Sprite& s) {
  const sf::FloatRect b = s.getGlobalBounds();
  const sf::Vector2f medio(b.left + b.width / 2.f, b.top + b.height / 2.f);
  std::optional<sf::Vector2f> mejor;
  float distancia = 1e9f;
  const auto solido = [&](sf::Vector2f p) { return Collision::singlePixelTest(s, p, 0); };
  for (float y = b.top + 1.5f; y < b.top + b.height - 1.f; y += 1.f)
    for (float x = b.left + 1.5f; x < b.left + b.width - 1.f; x += 1.f) {
      const sf::Vector2f p(x, y);
      if (!solido(p) || !solido(p + sf::Vector2f(1.f, 0.f)) ||
          !solido(p - sf::Vector2f(1.f, 0.f)) || !solido(p + sf::Vector2f(0.f, 1.f)) ||
          !solido(p - sf::Vector2f(0.f, 1.f)))
        continue;
      const float d = std::abs(x - medio.x) + std::abs(y - medio.y);
      if (d < distancia) distancia = d, mejor = p;
    }
  return mejor;
}

class pistas_en_juego : public prueba::con_aplicacion {
 protected:
  void SetUp() override {
    ASSERT_EQ(WINDOW.getSize(), sf::Vector2u(960, 600));
    MODO_DIOS = true;
    DELTA_TIME = 0.f;
    mundo_inicial();
  }
  void TearDown() override {
    mundo_inicial();
    MODO_DIOS = false;
    WINDOW.setMouseCursorVisible(true);
  }
  static void mundo_inicial() {
    articulos_como_al_empezar();
    ARRASTRANDO_SPRITE = CLIC_IZDO = SUELTO_BOTON_IZDO = false;
    mensajes::elimino_mensaje_flotante();
    jugadores::map_jugadores.at(J::bastolfo)->disfrazado = false;
  }

  // The camera on world point p as the camera following a figure there puts
  // it (inside p's room), then the real pointer on p. False when the display
  // did not leave the pointer there.
  static bool apunto_al_mundo(sf::Vector2f p) {
    for (const auto& [id, v] : vistas::map_vistas) {
      if (p.x < v.minimo_x || p.x >= v.max_x || p.y < v.minimo_y || p.y >= v.max_y) continue;
      vistas::cambio_vista(id);
      VISTA_JUEGO.setCenter(std::clamp(p.x, v.minimo_x + 160.f, v.max_x - 160.f),
                            std::clamp(p.y, v.minimo_y + 100.f, v.max_y - 100.f));
      break;
    }
    return pongo_puntero(WINDOW.mapCoordsToPixel(p, VISTA_JUEGO));
  }
  static bool pongo_puntero(sf::Vector2i pixel) { return prueba::pongo_raton(pixel) == pixel; }
  // One frame of these drawables' logic, each in the view the scene gives it.
  static void corro(std::initializer_list<dibujable*> ds) {
    MUESTRA_MENSAJE_FLOTANTE = false;
    for (dibujable* d : ds) {
      WINDOW.setView(d->en_vista_interfaz ? VISTA_INTERFAZ : VISTA_JUEGO);
      d->run();
    }
    if (!MUESTRA_MENSAJE_FLOTANTE) mensajes::elimino_mensaje_flotante();
  }
  // The label shown (0 none); a shown one must stand beside the pointer in
  // the world's view, pushed inside it.
  static M etiqueta() {
    if (!mensajes::mensaje_flotando) return M::ninguno;
    const M id = mensajes::id_mensaje_flotante;
    const mensaje* m = mensajes::map_mensajes.at(id);
    EXPECT_TRUE(ESCENA.contiene(const_cast<mensaje*>(m)));
    EXPECT_FALSE(m->en_vista_interfaz);
    const sf::FloatRect b = m->sprite->sprite.getGlobalBounds();
    const sf::Vector2f esperado = mensajes::posicion_flotante(
        raton::coordenadas(), {b.width, b.height}, VISTA_JUEGO.getCenter(), VISTA_JUEGO.getSize());
    EXPECT_NEAR(b.left, esperado.x, 0.01f) << "etiqueta " << static_cast<int>(id);
    EXPECT_NEAR(b.top, esperado.y, 0.01f) << "etiqueta " << static_cast<int>(id);
    return id;
  }
};

TEST_F(pistas_en_juego, etiqueta_de_un_articulo_bajo_el_puntero) {
  struct caso {
    const char* nombre;
    A id;
    std::function<void()> prepara;
    bool encima;  // the pointer on the item, or beside its box
    M esperado;
  };
  const auto nada = [] {};
  const caso casos[] = {
      {"la pala", A::pala, nada, true, art(A::pala).mensaje_flotante},
      {"al lado de la pala", A::pala, nada, false, M::ninguno},
      {"la pala ya no disponible", A::pala, [] { art(A::pala).disponible = false; }, true,
       M::ninguno},
      {"la pala con otro articulo arrastrado", A::pala, [] { ARRASTRANDO_SPRITE = true; }, true,
       M::ninguno},
      {"el mando sin pilas", A::mando_tv, [] { art(A::mando_tv).activo = false; }, true,
       art(A::mando_tv).mensaje_flotante},
      {"el mando con pilas", A::mando_tv, [] { art(A::mando_tv).activo = true; }, true,
       M::msj_nombre_mando_con_pilas},
      {"la ventana con el destornillador fuera", A::ventana_izda, nada, true,
       art(A::ventana_izda).mensaje_flotante},
      {"la ventana con el destornillador en una mochila", A::ventana_izda,
       [] { ASSERT_TRUE(mo(J::bastolfo).meto(A::destornillador)); }, true, M::ninguno},
  };
  ASSERT_NE(art(A::pala).mensaje_flotante, M::ninguno);
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    mundo_inicial();
    articulo& a = art(c.id);
    a.set_es_visible(true);
    c.prepara();
    const auto p = punto_solido(a.sprite->sprite);
    ASSERT_TRUE(p.has_value());
    const sf::FloatRect caja = a.sprite->sprite.getGlobalBounds();
    const sf::Vector2f donde = c.encima ? *p : sf::Vector2f(caja.left + caja.width + 4.f, p->y);
    if (!apunto_al_mundo(donde)) GTEST_SKIP() << "the display does not move the pointer";
    EXPECT_NE(VISTA_JUEGO.getCenter(), sf::Vector2f(160.f, 100.f));  // away from the origin
    corro({&a});
    EXPECT_EQ(etiqueta(), c.esperado);
  }
}

TEST_F(pistas_en_juego, pistas_al_arrastrar_un_articulo) {
  struct caso {
    const char* nombre;
    J propietario;
    std::vector<A> en_mochila;                    // the first is dragged
    std::function<const sprite_plus*()> destino;  // a sprite in the world; null: slot 1
    std::function<void()> prepara;
    M esperado;
  };
  const auto de = [](A id) { return [id]() -> const sprite_plus* { return art(id).sprite; }; };
  const auto puerta_de = [](A llave) {
    return [llave]() -> const sprite_plus* {
      for (const auto& [id, p] : puertas::map_puertas)
        if (p->llave == llave) {
          p->cerrada = true;
          return p->sprite;
        }
      return nullptr;
    };
  };
  const auto figura = [](J id) {
    return [id]() -> const sprite_plus* { return jugadores::map_jugadores.at(id)->sprite; };
  };
  const auto hueco = []() -> const sprite_plus* { return nullptr; };
  const auto nada = [] {};
  const caso casos[] = {
      {"la llave sobre su puerta",
       J::bastolfo,
       {A::llave},
       puerta_de(A::llave),
       nada,
       M::msj_abrir_con_llave},
      {"el destornillador sobre su rejilla",
       J::bastolfo,
       {A::destornillador},
       puerta_de(A::destornillador),
       nada,
       M::msj_desatornillar_rejilla},
      {"el mando sobre la television",
       J::bastolfo,
       {A::mando_tv},
       de(A::tv),
       nada,
       M::msj_encender_tv},
      {"el mando sobre la television ya no disponible",
       J::bastolfo,
       {A::mando_tv},
       de(A::tv),
       [] { art(A::tv).disponible = false; },
       M::ninguno},
      {"un tubo sobre su tuberia rota",
       J::bastolfo,
       {A::tubo_1},
       de(A::tubo_1_roto),
       nada,
       M::msj_reparar_tuberia},
      {"un tubo sobre otra tuberia",
       J::bastolfo,
       {A::tubo_1},
       de(A::tubo_2_roto),
       nada,
       M::ninguno},
      {"una moneda sobre la maquina de bebidas",
       J::bastolfo,
       {A::moneda_1},
       de(A::pepsi),
       nada,
       M::msj_sacar_agua},
      {"una moneda sobre la maquina recreativa",
       J::bastolfo,
       {A::moneda_2},
       de(A::arcade),
       nada,
       M::msj_echar_moneda},
      {"la llave inglesa sobre la llave de paso, disfrazado",
       J::bastolfo,
       {A::llave_inglesa},
       de(A::llave_tuberia),
       [] {
         jugadores::map_jugadores.at(J::bastolfo)->disfrazado = true;
         art(A::llave_tuberia).usado = false;
       },
       M::msj_cortar_el_agua},
      {"la llave inglesa sin disfraz",
       J::bastolfo,
       {A::llave_inglesa},
       de(A::llave_tuberia),
       nada,
       M::ninguno},
      {"la pala de una cautiva sobre la tierra",
       J::melonia,
       {A::pala},
       de(A::tierra),
       nada,
       M::msj_cavar},
      {"la pala de Bastolfo sobre la tierra",
       J::bastolfo,
       {A::pala},
       de(A::tierra),
       nada,
       M::ninguno},
      {"la pila sobre la linterna de la mochila",
       J::bastolfo,
       {A::pila, A::linterna_off},
       hueco,
       nada,
       M::msj_poner_pila},
      {"un cordon sobre otro de la mochila",
       J::pistacho,
       {A::cordones_1, A::cordones_2},
       hueco,
       nada,
       M::msj_atar_cordones},
      {"un articulo sobre otro personaje: dar",
       J::bastolfo,
       {A::pala},
       figura(J::melonia),
       nada,
       M::msj_dar},
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    mundo_inicial();
    jugadores::activo = c.propietario;
    mochila& m = mo(c.propietario);
    for (A id : c.en_mochila) ASSERT_TRUE(m.meto(id));
    c.prepara();
    const A arrastrado = c.en_mochila.front();
    articulo& d = art(arrastrado);
    CLIC_IZDO = true;
    m.empiezo_arrastre(0);
    ASSERT_TRUE(m.arrastrando);
    ASSERT_TRUE(ARRASTRANDO_SPRITE);

    // Where the dragged item's solid middle must fall, and so the pointer.
    const sprite_plus* destino = c.destino();
    bool puesto = false;
    if (destino != nullptr) {
      const auto p = punto_solido(destino->sprite);
      ASSERT_TRUE(p.has_value());
      const auto q = punto_solido(d.sprite->sprite);
      ASSERT_TRUE(q.has_value());
      const sf::Vector2f desfase = *q - d.sprite->sprite.getPosition();
      puesto = apunto_al_mundo(*p - desfase);
      EXPECT_NE(VISTA_JUEGO.getCenter(), sf::Vector2f(160.f, 100.f));
    } else {
      // The partner now sits in slot 0: the dragged item's corner on it.
      const articulo& pareja = art(c.en_mochila[1]);
      const sf::FloatRect b = pareja.sprite->sprite.getGlobalBounds();
      apunto_al_mundo({1200.f, 600.f});
      puesto = pongo_puntero(WINDOW.mapCoordsToPixel({b.left + 2.f, b.top + 2.f}, VISTA_INTERFAZ));
    }
    if (!puesto) GTEST_SKIP() << "the display does not move the pointer";
    corro({&d, &m});
    corro({&d, &m});
    EXPECT_EQ(d.sprite->get_posicion(), raton::coordenadas());
    EXPECT_EQ(etiqueta(), c.esperado);
    if (c.esperado != M::msj_dar) {
      EXPECT_EQ(m.aviso_actual, c.esperado);
    }
  }
}

// A closed door offers to be opened under the pointer. In the stair tower
// only the door of the active character's own floor does, and not while he
// is on a flight. While the pointer rests on the band's menu button no door
// reacts, not even to the arrival it was waiting for.
TEST_F(pistas_en_juego, la_pista_de_una_puerta_cerrada) {
  const auto puerta_de = [](int id) -> puerta& { return *puertas::map_puertas.at(id_puerta{id}); };
  puerta& primera = puerta_de(32);
  puerta& tercera = puerta_de(34);
  puerta& visitas = puerta_de(11);
  jugador& m = pongo(J::melonia, id_vista::rellano, primera.punto_paso);
  for (puerta* p : {&primera, &tercera, &visitas}) ASSERT_TRUE(p->cerrada);
  const auto pista_sobre = [](puerta& p) {
    const auto punto = punto_solido(p.sprite->sprite);
    EXPECT_TRUE(punto.has_value());
    if (!punto || !apunto_al_mundo(*punto)) return static_cast<M>(-1);
    corro({&p});
    return etiqueta();
  };
  EXPECT_EQ(pista_sobre(primera), M::msj_abrir);
  EXPECT_EQ(pista_sobre(tercera), M::ninguno);
  m.en_escalera = true;
  EXPECT_EQ(pista_sobre(primera), M::ninguno);
  m.en_escalera = false;
  // Outside the tower, any closed door of the room on screen.
  pongo(J::melonia, id_vista::visitas, {300.f, 545.f});
  EXPECT_EQ(pista_sobre(visitas), M::msj_abrir);

  // Waiting for her at the first floor's door, with the pointer on the menu button.
  pongo(J::melonia, id_vista::rellano, primera.punto_paso);
  primera.cruce_pendiente = true;
  const boton& menu = *boton_menu_juego::btn_juego->btn;
  const sf::FloatRect r = menu.sprite->sprite.getGlobalBounds();
  if (!pongo_puntero(WINDOW.mapCoordsToPixel({r.left + r.width / 2.f, r.top + r.height / 2.f},
                                             VISTA_INTERFAZ)))
    GTEST_SKIP() << "the display does not move the pointer";
  // The scene asks the menu button before its doors run.
  puertas::miro_el_boton_menu();
  corro({&primera});
  EXPECT_EQ(etiqueta(), M::ninguno);
  EXPECT_TRUE(primera.cruce_pendiente);
  EXPECT_TRUE(primera.cerrada);
  // Off the button, the arrival opens it.
  ASSERT_TRUE(apunto_al_mundo(primera.punto_paso + sf::Vector2f(-30.f, 0.f)));
  puertas::miro_el_boton_menu();
  corro({&primera});
  EXPECT_FALSE(primera.cruce_pendiente);
  EXPECT_FALSE(primera.cerrada);
  primera.cierra(false);
  puerta_de(21).cierra(false);
}

}  // namespace
