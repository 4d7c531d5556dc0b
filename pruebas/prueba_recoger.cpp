// Picking up, handing over and storing: how high an item lies for the hand,
// how long a step takes, the item's way through the exchange grille, which
// rows the poses take, and each scene stopped at every one of its keyframes
// leaving the characters, the item and the scene as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "motor/recursos.h"
#include "motor/texturas.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using animacion::alcance;
using prueba_animacion::foto_sprite;

// Both limits belong to the lower band: 17 is still suelo and 37 still medio, while half a pixel
// more moves up a band. A negative height, an item lower than the feet, counts as suelo.
TEST(recoger, alcance_por_la_altura_del_objeto) {
  struct caso {
    float d;
    alcance a;
  } casos[] = {{-5.f, alcance::suelo},  {0.f, alcance::suelo},  {17.f, alcance::suelo},
               {17.5f, alcance::medio}, {37.f, alcance::medio}, {37.5f, alcance::alto},
               {80.f, alcance::alto}};
  for (const caso& c : casos) EXPECT_EQ(animacion::alcance_de(c.d), c.a) << c.d;
}

// A step lasts 5 ms per pixel, held between 85 and 360 ms: 17.2 px gives 86, 40 px gives 200, 72
// px just reaches the upper limit and 500 px stays there. Even a step of no length takes the
// minimum.
TEST(recoger, pasos_variantes_y_tiras) {
  struct paso {
    float e;
    int ms;
  } pasos[] = {{0.f, 85},   {4.f, 85},   {17.f, 85},  {17.2f, 86},
               {40.f, 200}, {72.f, 360}, {500.f, 360}};
  for (const paso& p : pasos) EXPECT_EQ(animacion::duracion_paso(p.e), p.ms) << p.e;

  // The flag changes the row for character 1, from 0 to 1. Any number from 3 up shares row 3, so 6
  // does not index past the four rows of the picking-up sheet.
  EXPECT_EQ(animacion::variante_recogida(1, false), 0);
  EXPECT_EQ(animacion::variante_recogida(1, true), 1);
  EXPECT_EQ(animacion::variante_recogida(2, true), 2);
  EXPECT_EQ(animacion::variante_recogida(3, false), 3);
  EXPECT_EQ(animacion::variante_recogida(6, false), 3);

  // A strip that did not load (character 3's side strips are files of their
  // own) still has one column.
  EXPECT_EQ(animacion::columnas_tira(100, 25), 4);
  // Never zero columns, which would leave no frame to show: 20 / 25 rounds down to 0 and is raised
  // to 1, and a frame width of 0 gives 1 instead of a division by zero.
  EXPECT_EQ(animacion::columnas_tira(0, 25), 1);
  EXPECT_EQ(animacion::columnas_tira(20, 25), 1);
  EXPECT_EQ(animacion::columnas_tira(100, 0), 1);
}

// Rows 0 to 4 are all the rows of the handover sheet, measured as five in the sheet test at the
// end. Character 1 has one row for both values of the flag; characters 2 and 3 move down two rows
// when it is set.
TEST(entregar, filas_de_quien_da_y_quien_recibe) {
  EXPECT_EQ(animacion::fila_entrega(1, false), 0);
  EXPECT_EQ(animacion::fila_entrega(1, true), 0);
  EXPECT_EQ(animacion::fila_entrega(2, false), 1);
  EXPECT_EQ(animacion::fila_entrega(2, true), 3);
  EXPECT_EQ(animacion::fila_entrega(3, false), 2);
  EXPECT_EQ(animacion::fila_entrega(3, true), 4);
}

// The path has two halves that meet at the gap at fraction 0.5, not one straight line: the
// straight middle would be x 1430, and the gap gives 1429. At 0.25 the item is half way to the
// gap, (1460 + 1428.5) / 2 = 1444.25, rounded to 1444.
TEST(entregar, por_la_reja_pasa_por_su_hueco_y_encoge) {
  const sf::Vector2f da{1460.f, 520.f}, recibe{1400.f, 515.f};
  EXPECT_EQ(animacion::objeto_por_la_reja(da, recibe, 0.f), da);
  EXPECT_EQ(animacion::objeto_por_la_reja(da, recibe, 0.25f), sf::Vector2f(1444.f, 519.f));
  // The grille's gap, at x 1428.5, rounded to a whole pixel.
  EXPECT_EQ(animacion::objeto_por_la_reja(da, recibe, 0.5f), sf::Vector2f(1429.f, 518.f));
  EXPECT_EQ(animacion::objeto_por_la_reja(da, recibe, 1.f), recibe);
  // A fraction past 1, as a late frame may give, stays at the receiver's hand and does not
  // overshoot.
  EXPECT_EQ(animacion::objeto_por_la_reja(da, recibe, 1.4f), recibe);

  // A 16-pixel picture: 9 pixels away from the grille, 5.5 at it.
  EXPECT_FLOAT_EQ(animacion::escala_por_la_reja(1428.5f, 16.f), 5.5f / 16.f);
  // The size grows evenly over 8 px on either side of the gap: 4 px away it is 5.5 + 3.5 * 4 / 8 =
  // 7.25, the same on both sides, and from 8 px on it stays at 9.
  EXPECT_FLOAT_EQ(animacion::escala_por_la_reja(1432.5f, 16.f), 7.25f / 16.f);
  EXPECT_FLOAT_EQ(animacion::escala_por_la_reja(1424.5f, 16.f), 7.25f / 16.f);
  EXPECT_FLOAT_EQ(animacion::escala_por_la_reja(1436.5f, 16.f), 9.f / 16.f);
  EXPECT_FLOAT_EQ(animacion::escala_por_la_reja(1300.f, 16.f), 9.f / 16.f);
  // Small pictures are never blown up.
  EXPECT_FLOAT_EQ(animacion::escala_por_la_reja(1300.f, 4.f), 1.f);
}

// A few figures and an item over small pictures of their own, in the scene.
class escenas_recoger : public prueba_animacion::escena_bloqueante {
 protected:
  std::unique_ptr<struct_textura> figura = prueba_sprite::registro(25, 54, 4);
  std::unique_ptr<struct_textura> figura_sin_izda =
      prueba_sprite::registro(25, 54, 4, {ranura_textura::izda});
  std::unique_ptr<struct_textura> dibujo_objeto = prueba_sprite::registro(16, 16, 2);
  // The figures live here until the fixture ends, even after a test takes them out of ESCENA.
  // Holding them by pointer keeps their addresses fixed when the vector grows, which the raw
  // pointers in ESCENA and the references from figura_en depend on.
  std::vector<std::unique_ptr<jugador>> figuras;
  std::unique_ptr<articulo> objeto;
  // The drawing order before a scene, filled by foto_escena and compared by address, so a leftover
  // helper sprite, a lost figure or a changed order all show.
  std::vector<dibujable*> escena_antes;

  void SetUp() override {
    escena_bloqueante::SetUp();
    objeto = std::make_unique<articulo>(id_articulo::lupa, *dibujo_objeto, tag_articulo::ninguno);
    ESCENA.inserta(objeto.get(), 100);
  }
  // ESCENA holds raw pointers, so the figures and the item leave it before their owners are
  // destroyed. Tests may already have removed a figure that is still in figuras, so removing one
  // that is absent has to be harmless.
  void TearDown() override {
    for (auto& j : figuras) ESCENA.elimina(j.get());
    ESCENA.elimina(objeto.get());
    escena_bloqueante::TearDown();
  }

  // Adds a figure with its feet at pie and enters it in the scene. Its layer is the row of its
  // feet, so feet at y 150 give layer 150. Without t it uses the complete picture set.
  jugador& figura_en(id_jugador id, id_vista v, sf::Vector2f pie,
                     struct_textura const* t = nullptr) {
    figuras.push_back(std::make_unique<jugador>(id, t ? *t : *figura));
    jugador& j = *figuras.back();
    j.vista = v;
    j.sprite->set_posicion(pie);
    j.capa = static_cast<int>(pie.y);
    ESCENA.inserta(&j, j.capa);
    return j;
  }

  // The item's centre at q.
  void objeto_en(sf::Vector2f q) { objeto->sprite->set_posicion(q - sf::Vector2f(8.f, 8.f)); }

  // To be called once the figures of the case are in the scene and before the animation runs; a
  // figure added later would look like a leftover.
  void foto_escena() { escena_antes = ESCENA.en_orden(); }

  // Everything a picking-up scene borrows is back.
  void compruebo_devuelto(jugador& j, foto_sprite const& antes, int k) {
    // k is the keyframe the scene was stopped at, or -1 after a run to the end; it serves just to
    // tell failures apart.
    EXPECT_EQ(foto_sprite(j.sprite->sprite), antes) << k;
    EXPECT_TRUE(j.sprite->visible) << k;
    EXPECT_TRUE(objeto->visible) << k;
    EXPECT_TRUE(objeto->sprite->visible) << k;
    EXPECT_EQ(ESCENA.en_orden(), escena_antes) << k;
  }
};

TEST_F(escenas_recoger, recoger_lleva_la_mano_al_objeto_y_lo_esconde_desde_el_agarre) {
  // Mid height on the character's left: a step in, five poses, a step back;
  // the hand of the grab (the fourth keyframe) is on the item's centre.
  jugador& j = figura_en(id_jugador::melonia, id_vista::zapatillas, {200.f, 150.f});
  // The item is 25 px above the feet, between 17 and 37, so this is the medium reach, and 20 px to
  // their left.
  const sf::Vector2f q{180.f, 125.f};
  objeto_en(q);
  foto_escena();
  const foto_sprite antes(j.sprite->sprite);
  std::vector<bool> objeto_visible;
  sf::Vector2f en_la_mano;
  // Runs as a keyframe begins, with k counted from 1. The held picture is looked for two layers
  // above the higher of figure and item; if none is there, en_la_mano stays at (0, 0) and the
  // comparison with q fails.
  animacion::al_empezar_keyframe = [&](int k) {
    objeto_visible.push_back(objeto->sprite->visible);
    if (k != 4) return;
    for (auto [capa, d] : ESCENA.elementos)
      if (capa == std::max(j.capa, objeto->capa) + 2)
        if (auto* s = dynamic_cast<sprite_plus*>(d)) en_la_mano = s->sprite.getPosition();
  };
  ASSERT_TRUE(animacion::recojo_objeto(j, *objeto));
  // The item still shows as the grab, keyframe 4, begins, and is hidden in the three that follow.
  // Playing the scene does not take the item away: it must be visible again afterwards.
  EXPECT_EQ(objeto_visible, (std::vector<bool>{true, true, true, true, false, false, false}));
  EXPECT_EQ(en_la_mano, q);
  compruebo_devuelto(j, antes, -1);
}

// The counts add up from the poses and the two steps: 5 poses at medium or high reach, 13 for the
// crouch and rise, plus 2 for stepping in and back. A figure already at the reaching point, here
// (204, 152) for an item at (180, 125), saves both steps: 7 becomes 5. A count of 0 means that no
// scene plays.
TEST_F(escenas_recoger, cuantos_keyframes_segun_quien_donde_y_a_que_altura) {
  struct caso {
    const char* que;
    id_jugador id;
    bool disfrazado;
    id_vista vista;
    sf::Vector2f pie;
    sf::Vector2f q;
    id_articulo id_objeto;
    int keyframes;
  } casos[] = {
      {"a media altura",
       id_jugador::melonia,
       false,
       id_vista::zapatillas,
       {200, 150},
       {180, 125},
       id_articulo::lupa,
       7},
      {"ya en el punto de alcance, sin pasos",
       id_jugador::melonia,
       false,
       id_vista::zapatillas,
       {204, 152},
       {180, 125},
       id_articulo::lupa,
       5},
      {"alto",
       id_jugador::pistacho,
       false,
       id_vista::zapatillas,
       {200, 150},
       {220, 100},
       id_articulo::lupa,
       7},
      {"del suelo: se agacha y se levanta",
       id_jugador::melonia,
       false,
       id_vista::zapatillas,
       {200, 150},
       {180, 140},
       id_articulo::lupa,
       15},
      {"la llave de la salida",
       id_jugador::bastolfo,
       false,
       id_vista::salida,
       {104, 1168},
       {79, 1156},
       id_articulo::llave,
       15},
      {"disfrazado se agacha a la llave",
       id_jugador::bastolfo,
       true,
       id_vista::salida,
       {104, 1168},
       {79, 1156},
       id_articulo::llave,
       15},
      {"el rescatador no se agacha a otra cosa",
       id_jugador::bastolfo,
       false,
       id_vista::salida,
       {104, 1168},
       {79, 1156},
       id_articulo::lupa,
       0},
      {"el rescatador sin disfraz lejos de la salida",
       id_jugador::bastolfo,
       false,
       id_vista::zapatillas,
       {200, 150},
       {180, 125},
       id_articulo::lupa,
       0},
      {"en la cocina no hay sitio",
       id_jugador::melonia,
       false,
       id_vista::cocina,
       {200, 150},
       {180, 125},
       id_articulo::lupa,
       0},
      {"a oscuras",
       id_jugador::pistacho,
       false,
       id_vista::zona_oscura_3,
       {800, 150},
       {780, 125},
       id_articulo::lupa,
       0},
  };
  for (const caso& c : casos) {
    jugador& j = figura_en(c.id, c.vista, c.pie);
    j.disfrazado = c.disfrazado;
    // The one item serves all the cases, so its id and place are set anew before the photos are
    // taken.
    objeto->id = c.id_objeto;
    objeto_en(c.q);
    const foto_sprite antes(j.sprite->sprite);
    foto_escena();
    EXPECT_EQ(cuenta_keyframes([&] { return animacion::recojo_objeto(j, *objeto); }), c.keyframes)
        << c.que;
    compruebo_devuelto(j, antes, -1);
    // The next case must not find this figure in its scene; the object itself stays in figuras.
    ESCENA.elimina(&j);
  }
  // A coin is never reached for by the rescuer; a hidden item by nobody.
  jugador& b = figura_en(id_jugador::bastolfo, id_vista::salida, {104, 1168});
  objeto->tag = tag_articulo::moneda;
  EXPECT_EQ(cuenta_keyframes([&] { return animacion::recojo_objeto(b, *objeto); }), 0);
  jugador& m = figura_en(id_jugador::melonia, id_vista::zapatillas, {200, 150});
  // The tag is cleared first, so that being a coin plays no part in the next zero.
  objeto->tag = tag_articulo::ninguno;
  objeto->sprite->visible = false;
  EXPECT_EQ(cuenta_keyframes([&] { return animacion::recojo_objeto(m, *objeto); }), 0);
  objeto->sprite->visible = true;
}

// The cases cover a medium reach, a crouch, the key at the exit and a high reach to the left with
// the left strip missing. The photos are taken once, before the first interruption, so whatever
// one stopped run leaves behind fails the checks from then on.
TEST_F(escenas_recoger, recoger_interrumpido_en_cada_keyframe_lo_devuelve_todo) {
  struct caso {
    id_jugador id;
    id_vista vista;
    sf::Vector2f pie;
    sf::Vector2f q;
    id_articulo id_objeto;
    struct_textura const* t;
  } casos[] = {
      {id_jugador::melonia,
       id_vista::zapatillas,
       {200, 150},
       {180, 125},
       id_articulo::lupa,
       nullptr},
      {id_jugador::melonia,
       id_vista::zapatillas,
       {200, 150},
       {180, 140},
       id_articulo::lupa,
       nullptr},
      {id_jugador::bastolfo,
       id_vista::salida,
       {104, 1168},
       {79, 1156},
       id_articulo::llave,
       nullptr},
      // Character 3 without his left strip: the steps still run.
      {id_jugador::pistacho,
       id_vista::zapatillas,
       {200, 150},
       {180, 100},
       id_articulo::lupa,
       figura_sin_izda.get()},
  };
  for (const caso& c : casos) {
    jugador& j = figura_en(c.id, c.vista, c.pie, c.t);
    objeto->id = c.id_objeto;
    objeto_en(c.q);
    const foto_sprite antes(j.sprite->sprite);
    foto_escena();
    const int n =
        interrumpo_en_cada_keyframe([] {}, [&] { return animacion::recojo_objeto(j, *objeto); },
                                    [&](int k) { compruebo_devuelto(j, antes, k); });
    // A scene that never played would have no keyframe to stop at and would pass without a single
    // check.
    EXPECT_GT(n, 0);
    ESCENA.elimina(&j);
  }
}

// The two stand on either side of the grille's gap, x 1400 and 1460 around 1428.5. The same lambda
// is counted, interrupted and timed, so it has to be repeatable: a run, even one cut short, leaves
// nothing that alters the next.
TEST_F(escenas_recoger, entregar_cara_a_cara_y_por_la_reja) {
  for (bool reja : {false, true}) {
    jugador& da = figura_en(id_jugador::melonia, id_vista::intercambio, {1400.f, 540.f});
    jugador& recibe = figura_en(id_jugador::bastolfo, id_vista::intercambio, {1460.f, 545.f});
    const foto_sprite antes_da(da.sprite->sprite), antes_recibe(recibe.sprite->sprite);
    foto_escena();
    const auto escena = [&] { return animacion::entrego_objeto(da, recibe, *objeto, reja); };
    EXPECT_EQ(cuenta_keyframes(escena), 5) << reja;
    const int n = interrumpo_en_cada_keyframe(
        [] {}, escena,
        [&](int k) {
          EXPECT_EQ(foto_sprite(da.sprite->sprite), antes_da) << k;
          EXPECT_EQ(foto_sprite(recibe.sprite->sprite), antes_recibe) << k;
          EXPECT_EQ(ESCENA.en_orden(), escena_antes) << k;
        });
    EXPECT_EQ(n, 5);
    // The handover lasts its 550 ms, not less.
    const sf::Time t0 = tiempo::ahora();
    EXPECT_TRUE(escena());
    EXPECT_GE(tiempo::ahora() - t0, sf::milliseconds(550));
    // Both leave before the second round, which brings in a pair of its own at the same places.
    ESCENA.elimina(&da);
    ESCENA.elimina(&recibe);
  }
}

// The scene takes the item's id and not the item, so the fixture's own item just stays in the
// drawing order. Both kinds of water play the same 7 keyframes, more than the 5 columns of the
// drinking sheet, so some poses are shown again.
TEST_F(escenas_recoger, el_soldado_recibe_el_dvd_o_bebe) {
  struct caso {
    id_articulo id;
    int keyframes;
  } casos[] = {{id_articulo::dvd, 3}, {id_articulo::agua, 7}, {id_articulo::agua_laxante, 7}};
  for (const caso& c : casos) {
    jugador& s = figura_en(id_jugador::soldado_pc, id_vista::pc, {1816.f, 945.f});
    const foto_sprite antes(s.sprite->sprite);
    foto_escena();
    const auto escena = [&] { return animacion::soldado_recibe_objeto(s, c.id); };
    EXPECT_EQ(cuenta_keyframes(escena), c.keyframes);
    interrumpo_en_cada_keyframe([] {}, escena,
                                [&](int k) {
                                  EXPECT_EQ(foto_sprite(s.sprite->sprite), antes) << k;
                                  EXPECT_TRUE(s.sprite->visible) << k;
                                  EXPECT_EQ(ESCENA.en_orden(), escena_antes) << k;
                                });
    ESCENA.elimina(&s);
  }
}

TEST_F(escenas_recoger, guardar_en_el_armario) {
  jugador& j = figura_en(id_jugador::bastolfo, id_vista::comedor, {906.f, 956.f});
  const foto_sprite antes(j.sprite->sprite);
  foto_escena();
  for (std::size_t estante : {0u, 2u, 7u}) {
    // A fresh copy for each shelf: the scene may move it without touching the item's own sprite or
    // carrying a change into the next round.
    sf::Sprite copia = objeto->sprite->sprite;
    copia.setPosition(869.f, 863.f);
    // 956 is the row of the figure's feet, and so its layer too. The count is 9 whichever of the
    // three shelves is used.
    const auto escena = [&] { return animacion::guardo_en_armario(j, copia, estante, 956); };
    EXPECT_EQ(cuenta_keyframes(escena), 9) << estante;
    interrumpo_en_cada_keyframe([] {}, escena,
                                [&](int k) {
                                  EXPECT_EQ(foto_sprite(j.sprite->sprite), antes) << k;
                                  EXPECT_TRUE(j.sprite->visible) << k;
                                  EXPECT_EQ(ESCENA.en_orden(), escena_antes) << k;
                                });
  }
}

}  // namespace

// The game's pose sheets: in every cell the figure stands on the row above the
// pose's origin, right at its x, and nothing under its feet goes lower (a hand
// in front may reach an item lying lower).
TEST(recoger_hojas, los_pies_de_cada_pose_en_su_origen) {
  // The pack has to be open while the textures load. It can be released before the checks, which
  // read the textures alone.
  recursos::abre(VROKZEM_PAQUETE);
  texturas::cargo();
  recursos::libera();
  struct hoja {
    const char* nombre;
    const sf::Texture& t;
    int columnas, filas, w, h;
    // Measured from the cell's top left corner. The feet stand on the row just above it, so where
    // origen.y equals h, as in the 54-pixel-high cells, the feet touch the bottom edge.
    sf::Vector2i origen;
  } hojas[] = {
      {"recogen", texturas::personajes_recogen_objeto, 5, 4, 53, 74, {39, 72}},
      {"guarda", texturas::bastolfo_guarda_armario, 13, 1, 53, 74, {39, 72}},
      {"dejan", texturas::personajes_dejan_sardinas, 8, 3, 53, 68, {24, 60}},
      {"piedra", texturas::bastolfo_mueve_piedra, 15, 1, 49, 54, {31, 54}},
      {"entrega", texturas::personajes_entrega_objeto, 2, 5, 49, 54, {25, 54}},
      {"dvd", texturas::soldado_recibe_dvd, 3, 1, 39, 54, {12, 54}},
      {"bebe", texturas::soldado_bebe_agua, 5, 1, 39, 54, {12, 54}},
      {"llave de paso", texturas::bastolfo_gira_llave, 5, 1, 45, 54, {12, 54}},
  };
  for (const hoja& h : hojas) {
    const sf::Image img = h.t.copyToImage();
    // getPixel does not check its bounds, so a sheet of another size has to stop the test here.
    // For the first sheet the size is 5 * 53 = 265 by 4 * 74 = 296.
    ASSERT_EQ(img.getSize(), sf::Vector2u(h.columnas * h.w, h.filas * h.h)) << h.nombre;
    for (int f = 0; f < h.filas; ++f)
      for (int c = 0; c < h.columnas; ++c) {
        const int x0 = c * h.w, y0 = f * h.h;
        bool pie = false;
        // One pixel that is not fully transparent within 3 px of the origin is enough, since the
        // legs may be apart in a pose.
        for (int dx = -3; dx <= 3; ++dx)
          pie = pie || img.getPixel(x0 + h.origen.x + dx, y0 + h.origen.y - 1).a > 0;
        EXPECT_TRUE(pie) << h.nombre << " celda " << c << " fila " << f;
        // Looks at the rows from the origin down to the cell's end, 5 px to each side: rows 72 and
        // 73, columns 34 to 44 in the first sheet. Where the origin is at the bottom edge there
        // are no such rows and nothing is checked.
        for (int y = h.origen.y; y < h.h; ++y)
          for (int x = h.origen.x - 5; x <= h.origen.x + 5; ++x)
            ASSERT_EQ(img.getPixel(x0 + x, y0 + y).a, 0)
                << h.nombre << " celda " << c << " fila " << f << " bajo los pies";
      }
  }
}
