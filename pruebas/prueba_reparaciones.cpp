// Repairs, digging and looking through: the spare pipe's push, the heap's
// erosion list (only its pixels, the marked and the diagonal ones kept, each
// third eaten in its own order, all gone at the end), the dig's strokes, the
// cactus prick, the camera down the shaft, and each scene stopped at every
// keyframe leaving nothing changed that a later keyframe would have changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using prueba_animacion::foto_sprite;

// ---------------------------------------------------------------------------
// Pure parts.

TEST(reparacion, empuje_del_tubo) {
  // The cases sit on both sides of each change. From 0.28 to 0.29 the column goes from 0 to 1
  // while the offset stays at (-4, 5); from 0.55 to 0.56 the spare pipe disappears and the repair
  // counts as done. The offsets are compared exactly, so the push has to land on these whole
  // positions.
  struct caso {
    float p;
    int columna;
    bool visible;
    sf::Vector2f desplazamiento;
    bool reparado;
  } casos[] = {
      {0.f, 0, true, {-8, 10}, false},  {0.28f, 0, true, {-4, 5}, false},
      {0.29f, 1, true, {-4, 5}, false}, {0.55f, 1, true, {0, 0}, false},
      {0.56f, 0, false, {0, 0}, true},  {0.9f, 0, false, {0, 0}, true},
      {1.f, 0, false, {0, 0}, true},
  };
  for (const caso& c : casos) {
    const animacion::empuje e = animacion::empuje_tubo(c.p);
    EXPECT_EQ(e.columna, c.columna) << c.p;
    EXPECT_EQ(e.visible, c.visible) << c.p;
    EXPECT_EQ(e.desplazamiento, c.desplazamiento) << c.p;
    EXPECT_EQ(e.reparado, c.reparado) << c.p;
  }
}

TEST(excavacion, fases_de_las_tres_paladas) {
  // u counts strokes: its whole part is the strokes finished, its fraction the point within the
  // current one. A stroke has 24 cells, so 0.41 gives 9.84, cell 9, and 0.42 gives 10.08, cell 10.
  // At 0.42 the shovel bites and paladas goes up. From there progreso grows in a straight line,
  // 0.155429 after 0.08 and 0.738286 after 0.38, and stops at 1. Within the stroke erosion is 1.6
  // times that, also capped: 0.155429 gives 0.248686, and 0.738286 would give 1.18, hence 1.
  struct caso {
    float u;
    int celda, paladas;
    float progreso, erosion;
  } casos[] = {
      {0.f, 0, 0, 0.f, 0.f},         {0.41f, 9, 0, 0.f, 0.f},
      {0.42f, 10, 1, 0.f, 0.f},      {0.5f, 12, 1, 0.155429f, 0.248686f},
      {0.8f, 19, 1, 0.738286f, 1.f}, {0.95f, 22, 1, 1.f, 1.f},
      {1.f, 0, 1, 1.f, 1.f},         {1.5f, 12, 2, 1.155429f, 1.248686f},
      {2.999f, 23, 3, 3.f, 3.f},
  };
  for (const caso& c : casos) {
    const animacion::fase_excavacion f = animacion::fase_de_excavacion(c.u);
    EXPECT_EQ(f.celda, c.celda) << c.u;
    EXPECT_EQ(f.paladas, c.paladas) << c.u;
    EXPECT_NEAR(f.progreso, c.progreso, 1e-4f) << c.u;
    EXPECT_NEAR(f.erosion, c.erosion, 1e-4f) << c.u;
  }
}

TEST(pozo, camara_y_viento) {
  // The way down starts at 100 and gains 50 per unit of t until it stops at 300, reached at t = 4.
  // The way up starts at 300 and loses 37.5 per unit, so 2 gives 225, and at 9 it is held at 0
  // instead of going negative. The wind is silent at both ends of the descent, rises to 80 and is
  // back to 40 at 3.7.
  struct caso {
    float t, bajada, subida, viento;
  } casos[] = {
      {0.f, 100, 300, 0},       {0.1f, 105, 296.25f, 32}, {2.f, 200, 225, 80},
      {3.7f, 285, 161.25f, 40}, {4.f, 300, 150, 0},       {9.f, 300, 0, 0},
  };
  for (const caso& c : casos) {
    EXPECT_NEAR(animacion::y_bajada(c.t), c.bajada, 1e-3f) << c.t;
    EXPECT_NEAR(animacion::y_subida(c.t), c.subida, 1e-3f) << c.t;
    EXPECT_NEAR(animacion::volumen_viento(c.t), c.viento, 1e-3f) << c.t;
  }
}

TEST(cactus, keyframes_del_pinchazo) {
  int total = 0;
  int destellos = 0;
  for (const animacion::cuadro_cactus& c : animacion::CUADROS_CACTUS) {
    total += c.ms;
    // The comparison adds 1 for a match, so this counts the keyframes that use cell 1. There must
    // be exactly one, because the scene test below expects to see the flash a single time.
    destellos += c.celda == 1;
  }
  EXPECT_EQ(total, 745);
  EXPECT_EQ(destellos, 1);
  EXPECT_EQ(animacion::CUADROS_CACTUS[2].dx, -4.f);
  EXPECT_EQ(animacion::CUADROS_CACTUS[2].dy, -5.f);
  // The last offset is where the character is left: the scene test below finds her 8 to the left
  // of where she stood.
  EXPECT_EQ(animacion::CUADROS_CACTUS.back().dx, -8.f);
}

// A heap of 40 x 60: opaque but for a hole, with the marker at column 10 in
// rows 31-49 (row 50 reads row 49) and another beyond column 25, ignored.
sf::Image monton() {
  sf::Image i;
  i.create(40, 60, sf::Color(170, 85, 0));
  // These five clear rows leave 55 x 40 = 2200 opaque pixels, and they check that the list skips
  // what is already transparent.
  for (unsigned y = 0; y < 5; ++y)
    for (unsigned x = 0; x < 40; ++x) i.setPixel(x, y, sf::Color::Transparent);
  for (unsigned y = 31; y <= 49; ++y) i.setPixel(10, y, sf::Color(170, 0, 0));
  i.setPixel(30, 40, sf::Color(170, 0, 0));
  return i;
}

// The two diagonal bands the shovel leaves, worked out here apart from the code under test. Each
// is three pixels wide and moves one column left every three rows: row 51 keeps columns 8-10 and
// 20-22, row 54 keeps 7-9 and 19-21.
bool en_diagonal(unsigned x, unsigned y) {
  if (y <= 50 || x > 25) return false;
  // The casts come before the subtraction because d goes negative to the left of the first band;
  // in unsigned arithmetic it would wrap round. The early return keeps y - 51 at zero or more, so
  // the division rounds down.
  const int d = static_cast<int>(x) + (static_cast<int>(y) - 51) / 3 - 9;
  return (d >= -1 && d <= 1) || (d >= 11 && d <= 13);
}

TEST(excavacion, pixeles_que_la_pala_se_lleva) {
  const sf::Image i = monton();
  const std::vector<sf::Vector2u> lista = animacion::pixeles_del_monton(i);
  // Collects the pixels already seen: insert reports false for a repeated one, which would
  // otherwise be counted twice when the list is split into thirds.
  std::set<std::pair<unsigned, unsigned>> vistos;
  for (const sf::Vector2u p : lista) {
    EXPECT_NE(i.getPixel(p.x, p.y).a, 0) << p.x << "," << p.y;
    EXPECT_FALSE(en_diagonal(p.x, p.y)) << p.x << "," << p.y;
    // The marker is at column 10, and the column after it is kept as well, so in these rows the
    // first pixel that may go is at column 12.
    if (p.y >= 31 && p.y <= 50) {
      EXPECT_GT(p.x, 11u) << p.x << "," << p.y;
    }
    EXPECT_TRUE(vistos.insert({p.x, p.y}).second) << p.x << "," << p.y;
  }
  // Row by row, left to right.
  EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end(), [](sf::Vector2u a, sf::Vector2u b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  }));
  // Every other opaque pixel is there.
  std::size_t esperados = 0;
  // Counts the complement by brute force, so the list is checked for missing pixels and not just
  // for wrong ones. Here it gives 2200 opaque - 240 beside the marker - 54 on the diagonals =
  // 1906.
  for (unsigned y = 0; y < 60; ++y)
    for (unsigned x = 0; x < 40; ++x) {
      const bool guardado = (y >= 31 && y <= 50 && x <= 11) || en_diagonal(x, y);
      if (i.getPixel(x, y).a != 0 && !guardado) ++esperados;
    }
  EXPECT_EQ(lista.size(), esperados);
  // Without the marker every column of those rows may go.
  sf::Image sin_marca = i;
  for (unsigned y = 31; y <= 49; ++y) sin_marca.setPixel(10, y, sf::Color(170, 85, 0));
  const auto lista_sin = animacion::pixeles_del_monton(sin_marca);
  // Rows 31 to 50 are 20 rows, and columns 0 to 11 are 12 columns, so 240 pixels are released. Row
  // 50 is among them although its own pixels were not touched, since it follows the marker of row
  // 49. The mark at column 30 is still in this picture and holds nothing back.
  EXPECT_EQ(lista_sin.size(), esperados + 20 * 12);
  // A picture without size must give an empty list, with no pixel read from it.
  EXPECT_TRUE(animacion::pixeles_del_monton(sf::Image()).empty());
}

TEST(excavacion, cada_tercio_en_su_orden_y_al_final_no_queda_nada) {
  const sf::Image i = monton();
  for (const bool derecha : {true, false}) {
    animacion::desgaste_del_monton d(i, derecha, 1234u);
    const std::size_t n = d.pixeles.size();
    ASSERT_EQ(n, animacion::pixeles_del_monton(i).size());
    // Integer division: 40 / 7 is 5, so a heap 40 wide has 7 values.
    EXPECT_EQ(d.ondas.size(), 40u / 7 + 2);
    for (float r : d.ondas) {
      EXPECT_GE(r, -5.f);
      EXPECT_LT(r, 5.f);
    }
    for (int t = 0; t < 3; ++t) {
      // The centres march across the heap, from the side dug from.
      const float c = 40.f * (0.18f + 0.3f * static_cast<float>(t));
      // Digging from one side the centres are expected near 7.2, 19.2 and 31.2; from the other
      // they are mirrored, near 32.8, 20.8 and 8.8. The margin of 5 leaves room for the random
      // part.
      EXPECT_NEAR(d.centros[t], derecha ? c : 40.f - c, 5.f) << t;
      // Multiplying before dividing makes the thirds meet without gaps or overlaps even when n is
      // not a multiple of 3: with 1906 pixels they are 0-635, 635-1270 and 1270-1906, the last one
      // pixel longer.
      const std::size_t desde = t * n / 3, hasta = (t + 1) * n / 3;
      // Starts at the second pixel of the third, because the key depends on t and keys of
      // different thirds are not comparable. Equal keys are accepted. The ASSERT stops at the
      // first pixel out of order rather than reporting hundreds.
      for (std::size_t k = desde + 1; k < hasta; ++k)
        ASSERT_LE(d.clave(t, d.pixeles[k - 1]), d.clave(t, d.pixeles[k])) << t << " " << k;
    }
    // The same seed, the same order.
    EXPECT_EQ(animacion::desgaste_del_monton(i, derecha, 1234u).pixeles, d.pixeles);

    // The bound is exclusive: a third clears floor(n / 3) pixels, no more.
    EXPECT_TRUE(d.desgasto(1.f));
    EXPECT_EQ(d.borrados, n / 3);
    // The two neighbours of the boundary: the last pixel of the first third is already clear and
    // the first of the second third is still whole.
    EXPECT_EQ(d.imagen.getPixel(d.pixeles[n / 3 - 1].x, d.pixeles[n / 3 - 1].y).a, 0);
    EXPECT_NE(d.imagen.getPixel(d.pixeles[n / 3].x, d.pixeles[n / 3].y).a, 0);
    EXPECT_FALSE(d.desgasto(0.5f));  // never back
    EXPECT_TRUE(d.desgasto(3.f));
    EXPECT_EQ(d.borrados, n);
    // With everything eaten, a larger amount changes nothing and the call says so by returning
    // false.
    EXPECT_FALSE(d.desgasto(4.f));
    for (const sf::Vector2u p : d.pixeles) EXPECT_EQ(d.imagen.getPixel(p.x, p.y).a, 0);
    // What the shovel may not take is still there.
    EXPECT_NE(d.imagen.getPixel(5, 40).a, 0);
    // Column 9 of row 51 is the middle of the first diagonal band; column 5 of row 40, above, lies
    // beside the marker.
    EXPECT_NE(d.imagen.getPixel(9, 51).a, 0);
  }
  EXPECT_NE(animacion::desgaste_del_monton(i, true, 1u).pixeles,
            animacion::desgaste_del_monton(i, true, 2u).pixeles);
}

// ---------------------------------------------------------------------------
// The scenes.

class reparaciones : public prueba_animacion::escena_bloqueante {
 protected:
  // Both characters are built on this record, so it is declared before them: members are built in
  // order and destroyed in reverse, and the record outlives its users.
  std::unique_ptr<struct_textura> figura = prueba_sprite::registro(25, 54, 4);
  jugador bastolfo{id_jugador::bastolfo, *figura};
  jugador melonia{id_jugador::melonia, *figura};
  // Copies of the global state the tests replace. SetUp fills them before changing anything and
  // TearDown puts them back, so that one test does not show in the next.
  std::map<id_jugador, jugador*> jugadores_antes;
  std::map<id_articulo, articulo*> articulos_antes;
  sf::View camara_antes;
  id_vista vista_antes = id_vista::cocina;
  std::size_t en_escena_antes = 0;

  void SetUp() override {
    escena_bloqueante::SetUp();
    camara_antes = VISTA_JUEGO;
    vista_antes = vistas::actual;
    vistas::creo();
    jugadores_antes = jugadores::map_jugadores;
    articulos_antes = articulos::map_articulos;
    // From here on the global map points at members of this fixture, so TearDown must restore the
    // old map before they are destroyed.
    jugadores::map_jugadores = {{id_jugador::bastolfo, &bastolfo}, {id_jugador::melonia, &melonia}};
    en_escena_antes = ESCENA.en_orden().size();
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    // The scene holds plain pointers to the characters; they are taken out while they still exist.
    for (jugador* j : {&bastolfo, &melonia}) ESCENA.elimina(j);
    jugadores::map_jugadores = jugadores_antes;
    articulos::map_articulos = articulos_antes;
    jugadores::activo = id_jugador::bastolfo;
    vistas::cambio_vista(vista_antes);
    // The camera is restored after the change of view, so the saved one is what remains whatever
    // that change does to it.
    VISTA_JUEGO = camara_antes;
    escena_bloqueante::TearDown();
  }

  // Drawables the scene under test has left behind, measured against the count taken after the
  // last setup. The subtraction is unsigned: if something were missing it would wrap to a huge
  // number, so comparing with 0 catches both cases.
  std::size_t de_mas() const { return ESCENA.en_orden().size() - en_escena_antes; }

  // The character, active, in the scene, standing at p in view v.
  jugador& pongo(jugador& j, id_vista v, sf::Vector2f p) {
    jugadores::activo = j.id;
    j.vista = v;
    vistas::cambio_vista(v);
    j.sprite->set_posicion(p);
    j.sprite->velocidad = 400.f;
    // Removing before inserting keeps the character in the scene once, even when SetUp has already
    // placed her. The count for de_mas() is taken afterwards so that it includes her.
    ESCENA.elimina(&j);
    ESCENA.inserta(&j, static_cast<int>(p.y));
    en_escena_antes = ESCENA.en_orden().size();
    return j;
  }
};

TEST_F(reparaciones, el_pinchazo_retrocede_solo_si_acaba) {
  jugador& j = pongo(melonia, id_vista::pc, {1849.f, 940.f});
  const sf::Vector2f p = j.sprite->get_posicion();
  std::vector<bool> destello;
  animacion::al_empezar_keyframe = [&](int) {
    // Looks for the flash by its layer. The seven values expected below, one per keyframe, also
    // prove that a single drawable uses that layer throughout.
    for (dibujable* d : ESCENA.en_orden())
      if (d->capa == 9997) destello.push_back(d->visible);
  };
  animacion::pinchazo_cactus(j);
  // Seen at the start of each keyframe: only after cell 1's.
  EXPECT_EQ(destello, (std::vector<bool>{false, false, true, false, false, false, false}));
  EXPECT_EQ(j.sprite->get_posicion(), p - sf::Vector2f(8.f, 0.f));
  EXPECT_EQ(de_mas(), 0u);
  // The full run has moved her 8 to the left, so she goes back before the picture that the
  // interrupted runs are compared with is taken.
  j.sprite->set_posicion(p);
  const foto_sprite antes(j.sprite->sprite);
  // The three functions prepare a run, play it and say whether it reached the end, and check what
  // is left after stopping at keyframe k. Here the end is recognised by the exit flag still being
  // down.
  const int n = interrumpo_en_cada_keyframe([&] { j.sprite->set_posicion(p); },
                                            [&] {
                                              animacion::pinchazo_cactus(j);
                                              return !SALIDA_SOLICITADA;
                                            },
                                            [&](int k) {
                                              EXPECT_EQ(foto_sprite(j.sprite->sprite), antes) << k;
                                              EXPECT_EQ(de_mas(), 0u) << k;
                                            });
  EXPECT_EQ(n, 7);
}

// Adds a heap made from the picture of monton() to the common fixture, with the captive beside it
// in the tunnel and a fixed seed so the pixels go in the same order in each run.
class excavacion_escena : public reparaciones {
 protected:
  std::unique_ptr<struct_textura> r_tierra = std::make_unique<struct_textura>();
  articulo tierra{id_articulo::tierra, *r_tierra, tag_articulo::ninguno};
  sf::Image imagen = monton();
  std::size_t opacos = 0;

  void SetUp() override {
    reparaciones::SetUp();
    ASSERT_TRUE(r_tierra->textura_frente.loadFromImage(imagen));
    r_tierra->tamano_frame = {40.f, 60.f};
    tierra.sprite->set_texturas(*r_tierra);
    // The article was built while its texture was still empty. Passing true makes the sprite take
    // its rectangle from the loaded picture instead of keeping the old one.
    tierra.sprite->sprite.setTexture(r_tierra->textura_frente, true);
    tierra.sprite->set_posicion(516.f, 677.f);
    pongo(melonia, id_vista::tunel, {495.f, 736.f});
    animacion::semilla_excavacion = 7u;
    for (unsigned y = 0; y < 60; ++y)
      for (unsigned x = 0; x < 40; ++x) opacos += imagen.getPixel(x, y).a != 0;
  }
  void TearDown() override {
    // The seed is global, so it is cleared here or later tests would go on digging with it.
    animacion::semilla_excavacion.reset();
    reparaciones::TearDown();
  }

  // Counts on whatever texture the sprite has at that moment: the eroded picture while the scene
  // runs, and the article's own once it has been put back.
  std::size_t opacos_del_monton() const {
    const sf::Image i = tierra.sprite->sprite.getTexture()->copyToImage();
    std::size_t n = 0;
    for (unsigned y = 0; y < i.getSize().y; ++y)
      for (unsigned x = 0; x < i.getSize().x; ++x) n += i.getPixel(x, y).a != 0;
    return n;
  }
};

// The refusal has to come before any keyframe, with the heap left in view.
TEST_F(excavacion_escena, solo_cavan_los_cautivos) {
  int keyframes = 0;
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  EXPECT_FALSE(animacion::cavo_tierra(bastolfo, tierra, true));
  EXPECT_EQ(keyframes, 0);
  EXPECT_TRUE(tierra.visible);
}

TEST_F(excavacion_escena, un_monton_sin_dibujo_no_se_cava_ni_cambia) {
  r_tierra->textura_frente = sf::Texture();
  tierra.sprite->sprite.setTexture(r_tierra->textura_frente, true);
  const foto_sprite antes(tierra.sprite->sprite);
  int keyframes = 0;
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  // An arbitrary value to recognise: if the call advanced a frame or reset the clock before giving
  // up, it would no longer be 0.5.
  DELTA_TIME = 0.5f;
  EXPECT_FALSE(animacion::cavo_tierra(melonia, tierra, true));  // and does not throw
  EXPECT_EQ(keyframes, 0);
  EXPECT_EQ(DELTA_TIME, 0.5f);
  EXPECT_TRUE(tierra.visible);
  EXPECT_TRUE(melonia.sprite->visible);
  EXPECT_EQ(foto_sprite(tierra.sprite->sprite), antes);
}

TEST_F(excavacion_escena, tres_paladas_se_llevan_el_monton) {
  const std::size_t n = animacion::pixeles_del_monton(imagen).size();
  const foto_sprite antes(tierra.sprite->sprite);
  // At the start of each stroke the strokes before it have eaten their thirds.
  std::vector<std::size_t> quedan;
  bool oculto = true;
  animacion::al_empezar_keyframe = [&](int k) {
    // Accumulates with &&, so one keyframe with the standing figure visible is enough to leave it
    // false for good.
    oculto = oculto && !melonia.sprite->visible;
    if (k > 0) quedan.push_back(opacos_del_monton());
  };
  EXPECT_TRUE(animacion::cavo_tierra(melonia, tierra, false));
  // The first keyframe is skipped because nothing has been eaten yet. With 2200 opaque pixels and
  // 1906 that may go, 1565 remain at the start of the second stroke and 930 at the start of the
  // third.
  EXPECT_EQ(quedan, (std::vector<std::size_t>{opacos - n / 3, opacos - 2 * n / 3}));
  EXPECT_TRUE(oculto);
  EXPECT_FALSE(tierra.visible);
  EXPECT_FALSE(tierra.sprite->visible);
  EXPECT_TRUE(melonia.sprite->visible);
  EXPECT_EQ(foto_sprite(tierra.sprite->sprite), antes);  // its own picture back, whole
  EXPECT_EQ(de_mas(), 0u);
  // The erosion works on another picture: the article's own texture still has all its opaque
  // pixels after the heap has gone.
  EXPECT_EQ(opacos_del_monton(), opacos);
}

// Stopping at any of the three strokes must undo the erosion, show heap and character again and
// take out what the scene had added. The heap is made visible before each run, since a finished
// dig hides it.
TEST_F(excavacion_escena, interrumpida_el_monton_vuelve_entero) {
  const foto_sprite antes(tierra.sprite->sprite);
  const int n =
      interrumpo_en_cada_keyframe([&] { tierra.set_es_visible(true); },
                                  [&] { return animacion::cavo_tierra(melonia, tierra, true); },
                                  [&](int k) {
                                    EXPECT_TRUE(tierra.visible) << k;
                                    EXPECT_TRUE(tierra.sprite->visible) << k;
                                    EXPECT_TRUE(melonia.sprite->visible) << k;
                                    EXPECT_EQ(foto_sprite(tierra.sprite->sprite), antes) << k;
                                    EXPECT_EQ(opacos_del_monton(), opacos) << k;
                                    EXPECT_EQ(de_mas(), 0u) << k;
                                  });
  EXPECT_EQ(n, 3);
}

// Puts a ladder, a broken pipe with two frames (0 broken, 1 repaired) and the character in the
// same view, with the ladder at x 940 and him at 800, so that he has to walk to it first.
class reparacion_escena : public reparaciones {
 protected:
  std::unique_ptr<struct_textura> r_escalera = prueba_sprite::registro(34, 106, 2);
  sprite_plus escalera{*r_escalera};
  std::unique_ptr<struct_textura> r_roto = prueba_sprite::registro(24, 16, 2);
  articulo roto{id_articulo::tubo_1_roto, *r_roto, tag_articulo::ninguno};
  std::unique_ptr<struct_textura> r_tubo = prueba_sprite::registro(16, 16, 1);
  articulo tubo{id_articulo::tubo_1, *r_tubo, tag_articulo::ninguno};

  void SetUp() override {
    reparaciones::SetUp();
    escalera.set_origen_pie();
    escalera.set_posicion(940.f, 1152.f);
    // The layer is the height of the foot. The tests check that the ladder has it again
    // afterwards, or it would be drawn in the wrong order.
    ESCENA.inserta(&escalera, 1152);
    roto.sprite->set_posicion(864.f, 1012.f);
    bastolfo.disfrazado = true;
    pongo(bastolfo, id_vista::gotas, {800.f, 1152.f});
  }
  void TearDown() override {
    ESCENA.elimina(&escalera);
    reparaciones::TearDown();
  }

  // Returns true when the whole repair is done, including the return of the ladder.
  bool repara() { return animacion::reparo_tuberia(bastolfo, roto, tubo, 872.f, escalera); }
  unsigned frame_del_tubo() const { return roto.sprite->get_frame_actual(); }
};

TEST_F(reparacion_escena, sube_repara_y_devuelve_la_escalera) {
  const foto_sprite escalera_antes(escalera.sprite);
  // Where he is at the start of each stretch: at the foot, at the top, at the top.
  std::vector<float> alturas;
  std::vector<unsigned> frames;
  animacion::al_empezar_keyframe = [&](int) {
    alturas.push_back(bastolfo.sprite->get_y());
    frames.push_back(frame_del_tubo());
  };
  EXPECT_TRUE(repara());
  // The leak's centre is at y 1020: the top stand 44 below it.
  EXPECT_EQ(alturas, (std::vector<float>{1140.f, 1064.f, 1064.f, 1140.f}));
  // The pipe changes during the second stretch: it is still broken when that one starts and
  // already repaired when the third does.
  EXPECT_EQ(frames, (std::vector<unsigned>{0, 0, 1, 1}));
  EXPECT_EQ(frame_del_tubo(), 1u);
  EXPECT_EQ(foto_sprite(escalera.sprite), escalera_antes);
  EXPECT_EQ(escalera.capa, 1152);
  EXPECT_TRUE(escalera.visible);
  // He ends 12 to the left of the ladder, which is back at 940, and looking right, towards it.
  EXPECT_EQ(bastolfo.sprite->get_posicion(), sf::Vector2f(928.f, 1152.f));
  EXPECT_EQ(bastolfo.sprite->sprite.getTexture(), &figura->textura_vista_dcha);
  EXPECT_EQ(de_mas(), 0u);
}

TEST_F(reparacion_escena, interrumpida_el_tubo_sigue_roto_y_la_escalera_en_su_sitio) {
  const foto_sprite escalera_antes(escalera.sprite);
  const int n = interrumpo_en_cada_keyframe(
      [&] {
        // The frame and his position are put back before each run, so that all of them start from
        // the same broken pipe and the same walk.
        roto.sprite->set_frame_inicial(0);
        bastolfo.sprite->set_posicion(800.f, 1152.f);
      },
      [&] { return repara(); },
      [&](int k) {
        // This holds for the last two keyframes too, where the repaired frame was already showing:
        // stopping there takes the pipe back to frame 0.
        EXPECT_EQ(frame_del_tubo(), 0u) << k;
        EXPECT_EQ(foto_sprite(escalera.sprite), escalera_antes) << k;
        EXPECT_EQ(escalera.capa, 1152) << k;
        EXPECT_TRUE(escalera.visible) << k;
        EXPECT_EQ(bastolfo.sprite->sprite.getTexture(), &figura->textura_vista_izda) << k;
        EXPECT_EQ(de_mas(), 0u) << k;
      });
  EXPECT_EQ(n, 4);
}

TEST_F(reparacion_escena, si_no_vuelve_con_la_escalera_el_tubo_no_queda_arreglado) {
  // He cannot walk back: his view is no longer the one on screen.
  animacion::al_empezar_keyframe = [&](int k) {
    // Keyframe 3 is the last stretch, when the pipe already shows as repaired. Failing there
    // checks that the repair is undone when the walk back does not happen, even though nobody
    // asked to leave.
    if (k == 3) bastolfo.vista = id_vista::pc;
  };
  EXPECT_FALSE(repara());
  EXPECT_EQ(frame_del_tubo(), 0u);
  EXPECT_TRUE(escalera.visible);
  EXPECT_EQ(escalera.get_posicion(), sf::Vector2f(940.f, 1152.f));
}

TEST_F(reparacion_escena, sin_llegar_a_la_escalera_no_hace_nada) {
  // With his view changed beforehand the first walk fails, so the repair must give up before its
  // first keyframe with him and the ladder where they were.
  bastolfo.vista = id_vista::pc;
  int keyframes = 0;
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  EXPECT_FALSE(repara());
  EXPECT_EQ(keyframes, 0);
  EXPECT_EQ(bastolfo.sprite->get_posicion(), sf::Vector2f(800.f, 1152.f));
  EXPECT_EQ(escalera.get_posicion(), sf::Vector2f(940.f, 1152.f));
}

// Prepares the shaft scenes: borrowed strips for the rope, the screwdriver as the one article in
// the global map, and the character in the view to which the magnet scene returns.
class pozo_escena : public reparaciones {
 protected:
  // The rope's strips, three frames each, for the length of the test.
  struct tira_prestada {
    // The reference is declared first because the two copies below are initialised from it, in
    // order of declaration and before the constructor's body overwrites the record.
    struct_textura& r;
    sf::Texture antes = r.textura_frente;
    sf::Vector2f tamano_antes = r.tamano_frame;
    explicit tira_prestada(struct_textura& t) : r(t) {
      sf::Image i;
      i.create(3 * 11, 286, sf::Color::White);
      EXPECT_TRUE(r.textura_frente.loadFromImage(i));
      r.tamano_frame = {11.f, 286.f};
    }
    // The records are global, so the destructor gives them back their texture and frame size when
    // the fixture is destroyed.
    ~tira_prestada() {
      r.textura_frente = antes;
      r.tamano_frame = tamano_antes;
    }
  };
  tira_prestada bajo{texturas::bajo_iman};
  tira_prestada subo{texturas::subo_destornillador};
  std::unique_ptr<struct_textura> r_objeto = prueba_sprite::registro(16, 16, 1);
  articulo destornillador{id_articulo::destornillador, *r_objeto, tag_articulo::ninguno};

  void SetUp() override {
    reparaciones::SetUp();
    // Comes after the common SetUp, which has already saved the real map for TearDown to restore.
    articulos::map_articulos = {{id_articulo::destornillador, &destornillador}};
    pongo(melonia, id_vista::zapatillas, {1376.f, 940.f});
  }
};

TEST_F(pozo_escena, el_iman_pesca_el_destornillador_y_vuelve_a_la_vista) {
  prueba_animacion::tecla_en_cada_espera();
  vistas::cambio_vista(id_vista::pozo);
  float mas_abajo = 0.f;
  // Overwritten at each keyframe, so it ends up with the height of the camera at the start of the
  // last one.
  animacion::al_empezar_keyframe = [&](int) { mas_abajo = VISTA_JUEGO.getCenter().y; };
  animacion::ver_vista_iman_cuerda();
  EXPECT_FALSE(destornillador.visible);
  EXPECT_EQ(vistas::actual, id_vista::zapatillas);
  EXPECT_GT(mas_abajo, 100.f);  // the raising starts down the shaft
  EXPECT_EQ(de_mas(), 0u);
}

TEST_F(pozo_escena, el_iman_acaba_tambien_si_se_pide_salir) {
  vistas::cambio_vista(id_vista::pozo);
  for (int k = 0; k < 2; ++k) {
    // The previous round has left the exit flag up and may have hidden the screwdriver; both are
    // reset so that the second round stops at its own keyframe.
    SALIDA_SOLICITADA = false;
    destornillador.visible = true;
    interrumpe_en(k);
    animacion::ver_vista_iman_cuerda();
    // Stopped while lowering the screwdriver stays; while raising it is gone.
    EXPECT_EQ(destornillador.visible, k == 0) << k;
    // Unlike the complete scene, an interrupted one does not go back to the character's view.
    EXPECT_EQ(vistas::actual, id_vista::pozo) << k;
    EXPECT_EQ(de_mas(), 0u) << k;
  }
}

TEST_F(pozo_escena, el_espejo_deja_la_camara_como_estaba) {
  prueba_animacion::tecla_en_cada_espera();
  const sf::Vector2f centro = VISTA_JUEGO.getCenter();
  const foto_sprite antes(melonia.sprite->sprite);
  float mas_abajo = 0.f;
  animacion::al_empezar_keyframe = [&](int) {
    mas_abajo = std::max(mas_abajo, VISTA_JUEGO.getCenter().y);
  };
  animacion::ver_vista_espejo(melonia);
  EXPECT_EQ(VISTA_JUEGO.getCenter(), centro);
  EXPECT_EQ(foto_sprite(melonia.sprite->sprite), antes);
  // Nothing is prepared between runs: the scene itself must leave the camera and the figure as
  // they were, whether it finishes or is stopped.
  const int n = interrumpo_en_cada_keyframe([] {},
                                            [&] {
                                              animacion::ver_vista_espejo(melonia);
                                              return !SALIDA_SOLICITADA;
                                            },
                                            [&](int k) {
                                              EXPECT_EQ(VISTA_JUEGO.getCenter(), centro) << k;
                                              EXPECT_EQ(foto_sprite(melonia.sprite->sprite), antes)
                                                  << k;
                                            });
  EXPECT_EQ(n, 39);  // 19 cells there, the view down the grating, 19 back
}

}  // namespace
