// Close-ups and examining: where the magnifying glass goes and the lens it
// draws, the lace from the sneaker to the hand, the poisoned cheese that
// cannot be prepared, the bottle close-up and the play timer, and every scene
// stopped at each of its keyframes.
#include <gtest/gtest.h>

#include <memory>

#include "interfaz/cronometro.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using prueba_animacion::foto_sprite;

// Each stretch k eases between its ends. Taking stretch 2 from (121, 140), where 1 ends, to (150,
// 145), where 3 starts, a straight line would give x = 128 at a quarter; the expected 126 holds
// only with a slow start.
TEST(lupa, centro_en_cada_tramo_con_su_suavizado) {
  struct caso {
    int k;
    // Progress within the stretch. Values outside 0 to 1 are clamped: in stretch 3, 2 gives the
    // same centre as 1, and -1 gives its start.
    float p;
    sf::Vector2f centro;
  } casos[] = {
      {0, 0.f, {49, 156}},   {0, 1.f, {78, 148}},  {0, 0.5f, {64, 152}},  // (63.5, 152) rounded
      {1, 0.f, {78, 148}},   {1, 1.f, {121, 140}}, {2, 0.25f, {126, 141}},
      {3, 1.f, {184, 127}},  {3, 2.f, {184, 127}},  // held at the end
      {3, -1.f, {150, 145}},
  };
  for (const caso& c : casos)
    EXPECT_EQ(animacion::centro_lupa(c.k, c.p), c.centro) << c.k << " " << c.p;
}

// The fan is one centre vertex plus 26 rim points, the last repeating the first. Positions and
// texture coordinates share one pixel space, so the magnification comes only from reading the
// texture nearer the centre than the vertex stands.
TEST(lupa, la_lente_muestra_lo_de_debajo_aumentado) {
  const sf::Vector2f l(100.f, 80.f);
  const sf::VertexArray v = animacion::lente_lupa(l);
  ASSERT_EQ(v.getPrimitiveType(), sf::TriangleFan);
  ASSERT_EQ(v.getVertexCount(), 27u);
  EXPECT_EQ(v[0].position, l);
  EXPECT_EQ(v[0].texCoords, l);
  struct caso {
    std::size_t i;
    sf::Vector2f borde;
  } casos[] = {{1, {-44, 1}}, {7, {2, -56}}, {13, {46, 1}}, {25, {-44, 15}}, {26, {-44, 1}}};
  for (const caso& c : casos) {
    // The rim is the listed outline enlarged by 1.03, and its texture offset is that divided by
    // 2.8. Point 13: 46 * 1.03 = 47.38, so it stands at x = 147.38 and reads the texture at about
    // 116.92.
    const sf::Vector2f o = c.borde * 1.03f;
    EXPECT_EQ(v[c.i].position, l + o) << c.i;
    EXPECT_NEAR(v[c.i].texCoords.x, l.x + o.x / 2.8f, 1e-4f) << c.i;
    EXPECT_NEAR(v[c.i].texCoords.y, l.y + o.y / 2.8f, 1e-4f) << c.i;
  }
  // Vertex colour multiplies the texture, so anything but opaque white would tint or fade what is
  // seen through the lens.
  for (std::size_t i = 0; i < v.getVertexCount(); ++i)
    EXPECT_EQ(v[i].color, sf::Color(255, 255, 255, 255)) << i;
  // The fan closes on its first rim point.
  EXPECT_EQ(v[26].position, v[1].position);
}

TEST(cordon, puntos_de_cada_keyframe) {
  const sf::Vector2f s(130.f, 95.f), pies(100.f, 100.f);
  // The sneaker on his right: the hand at (113, 82).
  EXPECT_TRUE(animacion::puntos_cordon(0, s, pies, 1.f).empty());
  EXPECT_EQ(animacion::puntos_cordon(1, s, pies, 1.f), (std::vector<sf::Vector2f>{s, {120, 89}}));
  // The middle point hangs one pixel below the midpoint of sneaker and hand: (130 + 113) / 2 =
  // 121.5 and (95 + 82) / 2 + 1 = 89.5.
  EXPECT_EQ(animacion::puntos_cordon(2, s, pies, 1.f),
            (std::vector<sf::Vector2f>{s, {121.5f, 89.5f}, {113, 82}}));
  // From here the lace has left the sneaker: its points hang from the hand and s no longer counts.
  // With side -1 the x offsets from the feet change sign, so 113 becomes 87.
  EXPECT_EQ(animacion::puntos_cordon(3, s, pies, 1.f),
            (std::vector<sf::Vector2f>{{113, 82}, {116, 84}, {117, 87}, {115, 88}}));
  // On his left everything turns the other way.
  EXPECT_EQ(animacion::puntos_cordon(3, {70, 95}, pies, -1.f),
            (std::vector<sf::Vector2f>{{87, 82}, {84, 84}, {83, 87}, {85, 88}}));
}

class primeros_planos : public prueba_animacion::escena_bloqueante {
 protected:
  // Declared before the two players, which are built from it: members are constructed in
  // declaration order and destroyed in reverse.
  std::unique_ptr<struct_textura> figura = prueba_sprite::registro(25, 54, 4);
  jugador melonia{id_jugador::melonia, *figura};
  jugador bastolfo{id_jugador::bastolfo, *figura};
  std::unique_ptr<struct_textura> r_zapatilla = prueba_sprite::registro(16, 16, 1);
  articulo zapatilla{id_articulo::zapatilla_3, *r_zapatilla, tag_articulo::ninguno};
  std::map<id_jugador, jugador*> jugadores_antes;
  cronometro* crono_antes = nullptr;
  cronometro crono;
  // Taken at the end of SetUp, so what the set-up itself adds is not counted. The subtraction in
  // de_mas is unsigned: a drawable lost from the scene gives a huge number, which also fails a
  // comparison with 0.
  std::size_t en_escena_antes = 0;

  // Drawables the scene left in (or put in) the scene.
  std::size_t de_mas() const { return ESCENA.en_orden().size() - en_escena_antes; }

  void SetUp() override {
    escena_bloqueante::SetUp();
    jugadores_antes = jugadores::map_jugadores;
    jugadores::map_jugadores = {{id_jugador::melonia, &melonia}, {id_jugador::bastolfo, &bastolfo}};
    jugadores::activo = id_jugador::melonia;
    crono_antes = crono_juego::crono;
    crono_juego::crono = &crono;
    melonia.sprite->set_posicion(100.f, 150.f);
    melonia.capa = 150;
    zapatilla.sprite->set_posicion(115.f, 140.f);
    zapatilla.capa = 156;
    en_escena_antes = ESCENA.en_orden().size();
  }
  void TearDown() override {
    pon_fuente_eventos(nullptr);
    crono_juego::crono = crono_antes;
    // The global map and the timer pointer must be put back before the fixture dies, or they would
    // keep pointing at its destroyed members.
    jugadores::map_jugadores = jugadores_antes;
    jugadores::activo = id_jugador::bastolfo;
    escena_bloqueante::TearDown();
  }
};

TEST_F(primeros_planos, el_queso_sin_su_dibujo_no_se_envenena) {
  const sf::Texture antes = texturas::msj_queso_envenenado.textura_frente;
  texturas::msj_queso_envenenado.textura_frente = sf::Texture();
  int keyframes = 0;
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  // A nonzero marker. The interrupted telephone scene below leaves DELTA_TIME at 0, so finding 0.5
  // again shows that nothing was played.
  DELTA_TIME = 0.5f;
  EXPECT_FALSE(animacion::preparo_queso());
  EXPECT_EQ(keyframes, 0);
  EXPECT_EQ(DELTA_TIME, 0.5f);  // no scene played
  texturas::msj_queso_envenenado.textura_frente = antes;
}

TEST_F(primeros_planos, el_queso_con_su_dibujo_en_cinco_keyframes) {
  sf::Image i;
  i.create(320, 172, sf::Color(0, 0, 170));
  const sf::Texture antes = texturas::msj_queso_envenenado.textura_frente;
  ASSERT_TRUE(texturas::msj_queso_envenenado.textura_frente.loadFromImage(i));
  EXPECT_EQ(cuenta_keyframes([] { return animacion::preparo_queso(); }), 5);
  interrumpo_en_cada_keyframe([] {}, [] { return animacion::preparo_queso(); }, [](int) {});
  texturas::msj_queso_envenenado.textura_frente = antes;
}

TEST_F(primeros_planos, el_biberon_deja_el_crono_como_estaba) {
  prueba_animacion::tecla_en_cada_espera();
  for (const bool pausado : {false, true}) {
    crono.reset();
    if (pausado) crono.pauso();
    // Set anew in each round, so that ending in parado is the scene's doing and not the starting
    // state.
    melonia.sprite->direccion = direccion_movimiento::izquierda;
    int keyframes = 0;
    bool crono_parado = true;
    animacion::al_empezar_keyframe = [&](int) {
      ++keyframes;
      crono_parado = crono_parado && crono.pausado;
    };
    animacion::examino_biberon();
    EXPECT_EQ(keyframes, 4);
    EXPECT_TRUE(crono_parado);
    EXPECT_EQ(crono.pausado, pausado);
    EXPECT_EQ(melonia.sprite->direccion, direccion_movimiento::parado);
    EXPECT_EQ(de_mas(), 0u);
  }
}

// No key source is installed here, so the test passes only if the stop at keyframe 2 skips the
// wait for a key. The timer must be left running too.
TEST_F(primeros_planos, el_biberon_interrumpido_no_espera_ni_para_el_crono) {
  crono.reset();
  interrumpe_en(2);
  animacion::examino_biberon();  // no key comes: it would wait for ever
  EXPECT_FALSE(crono.pausado);
  EXPECT_EQ(de_mas(), 0u);
}

// Only the figure passed in differs from the next test: with Bastolfo the call succeeds at once,
// with no keyframes, while Melonia plays twelve.
TEST_F(primeros_planos, el_rescatador_saca_el_cordon_sin_gesto) {
  int keyframes = 0;
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  const foto_sprite antes(bastolfo.sprite->sprite);
  EXPECT_TRUE(animacion::saco_cordon(bastolfo, zapatilla));
  EXPECT_EQ(keyframes, 0);
  EXPECT_EQ(foto_sprite(bastolfo.sprite->sprite), antes);
}

TEST_F(primeros_planos, el_cordon_se_agacha_tira_y_se_levanta) {
  sf::Image hoja;
  // A plain sheet of 424 by 204 stands in for the art, so the bending can play without the game's
  // pictures.
  hoja.create(8 * 53, 3 * 68, sf::Color::Red);
  const sf::Texture antes_flexion = texturas::personajes_dejan_sardinas;
  ASSERT_TRUE(texturas::personajes_dejan_sardinas.loadFromImage(hoja));
  const foto_sprite antes(melonia.sprite->sprite);
  // Bend (4), pull (4), straighten (4); the lace in the scene only while pulling.
  bool linea_al_tirar = true;
  bool linea_al_agacharse = false;
  // The hook runs as a keyframe starts, so the lace must already be there when 4 begins and gone
  // when 8 begins. One flag starts true and needs the lace in all of 4 to 7; the other starts
  // false and catches it in any from 8 on. Keyframes 0 to 3 touch neither.
  animacion::al_empezar_keyframe = [&](int k) {
    const bool hay_linea = de_mas() > 0;
    if (k >= 4 && k < 8) linea_al_tirar = linea_al_tirar && hay_linea;
    if (k >= 8) linea_al_agacharse = linea_al_agacharse || hay_linea;
  };
  EXPECT_TRUE(animacion::saco_cordon(melonia, zapatilla));
  EXPECT_TRUE(linea_al_tirar);
  EXPECT_FALSE(linea_al_agacharse);
  EXPECT_EQ(cuenta_keyframes([&] { return animacion::saco_cordon(melonia, zapatilla); }), 12);
  interrumpo_en_cada_keyframe([] {}, [&] { return animacion::saco_cordon(melonia, zapatilla); },
                              [&](int k) {
                                // Wherever the scene is cut, even half bent, her sprite must be as
                                // it was and no lace may stay behind.
                                EXPECT_EQ(foto_sprite(melonia.sprite->sprite), antes) << k;
                                EXPECT_EQ(de_mas(), 0u) << k;
                              });
  texturas::personajes_dejan_sardinas = antes_flexion;
}

TEST_F(primeros_planos, el_telefono_interrumpido_antes_del_teclado_da_menos_uno) {
  const foto_sprite antes(bastolfo.sprite->sprite);
  bastolfo.disfrazado = true;
  for (int k = 0; k < 4; ++k) {
    // Cleared in each round so that an exit request from the previous one cannot stop this run
    // early.
    SALIDA_SOLICITADA = false;
    interrumpe_en(k);
    int empezados = 0;
    // Copied first because the assignment below replaces the hook: the new one counts and then
    // calls the interrupter. Stopped at k = 2, keyframes 0, 1 and 2 have started, hence k + 1.
    const auto hook = animacion::al_empezar_keyframe;
    animacion::al_empezar_keyframe = [&](int n) {
      ++empezados;
      hook(n);
    };
    DELTA_TIME = 1.f;
    EXPECT_EQ(animacion::marcar_telefono(bastolfo), -1) << k;
    EXPECT_EQ(empezados, k + 1) << k;  // nothing after the stop, no keypad
    EXPECT_EQ(DELTA_TIME, 0.f);
    EXPECT_EQ(foto_sprite(bastolfo.sprite->sprite), antes) << k;
  }
}

}  // namespace
