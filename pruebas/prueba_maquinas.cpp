// Machines, guards and water: the bottle cut at the dispenser's slot, the
// guard's head taken off his body (seated on the bench or standing), the
// sardine put-down cells, who presses the machines, and every scene stopped at
// each of its keyframes leaving the sprites it borrowed as they were.
#include <gtest/gtest.h>

#include <memory>

#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using prueba_animacion::foto_sprite;

TEST(botella, se_corta_por_la_ranura) {
  // The bottle rests at (316, 517) at half scale, its picture 16 rows tall.
  const sf::Vector2f reposo(316.f, 517.f);
  const sf::IntRect r(0, 0, 16, 16);
  // Worked out by hand: y' = 517 + dy, cut c = ceil((516 - y') / 0.5) in [0, 16].
  struct esperado {
    float dy;
    int corte;
  } tabla[] = {{-10, 16}, {-9, 16}, {-7, 12}, {-4, 6}, {-2, 2}, {-1, 0}, {0, 0}};
  // At dy = -10 the formula gives 18 rows and the upper limit brings it down to 16; at dy = 0 it
  // gives -2 and the lower limit brings it up to 0. The heights are multiples of one half, which
  // floats hold exactly, so comparing with EXPECT_EQ is sound.
  for (const esperado& e : tabla) {
    const animacion::recorte_botella b = animacion::recorto_botella(reposo, r, 0.5f, e.dy);
    EXPECT_EQ(b.rectangulo, sf::IntRect(0, e.corte, 16, 16 - e.corte)) << e.dy;
    // Cutting c rows off the top has to push the sprite down by c * 0.5 px, or the rows that are
    // left would jump upwards. With dy = -4, 513 + 0.5 * 6 = 516.
    EXPECT_EQ(b.posicion, sf::Vector2f(316.f, 517.f + e.dy + 0.5f * static_cast<float>(e.corte)))
        << e.dy;
    // What shows never reaches above the slot.
    if (e.corte < 16) {
      // A bottle cut whole is left out because its position may lie above the slot: 507 + 8 = 515
      // for dy = -10. Its rectangle has no rows then, so nothing of it is drawn.
      EXPECT_GE(b.posicion.y, 516.f) << e.dy;
    }
  }
  // A taller picture keeps its lower part; its rectangle's top is kept.
  const animacion::recorte_botella b =
      animacion::recorto_botella({0.f, 517.f}, {32, 8, 16, 40}, 0.5f, -10.f);
  // At y 507 the cut is 18, allowed here because the limit is the picture's own 40 rows and not
  // 16. The rectangle's top goes from 8 to 8 + 18 = 26 and its height from 40 to 22.
  EXPECT_EQ(b.rectangulo, sf::IntRect(32, 26, 16, 22));
  EXPECT_EQ(b.posicion.y, 516.f);
}

TEST(vigilante, la_cabeza_aparte_de_pie_y_en_el_banco) {
  sf::Texture t;
  ASSERT_TRUE(t.create(100, 54));
  sf::Sprite guardia(t, {25, 0, 25, 54});
  guardia.setOrigin(12.f, 54.f);
  guardia.setPosition(200.f, 300.f);
  // A sprite keeps a pointer to its texture and no copy of it, so this one is declared outside the
  // loop to outlive the parts that use it.
  sf::Texture cabeza;
  ASSERT_TRUE(cabeza.create(25, 54));
  struct caso {
    bool banco;
    int corte;
    // On the bench the origin's y is 7 less (47 against 54), which draws the head 7 px lower. The
    // body's cut is also 7 rows lower (28 against 21), so head and body still meet.
    sf::Vector2f origen_cabeza;
  } casos[] = {{false, 21, {12, 54}}, {true, 28, {11, 47}}};
  for (const caso& c : casos) {
    animacion::partes_vigilante p = animacion::parto_vigilante(guardia, c.banco);
    EXPECT_EQ(p.cuerpo.getTextureRect(), sf::IntRect(25, c.corte, 25, 54 - c.corte));
    // The body stands exactly where his picture did.
    EXPECT_EQ(p.cuerpo.getTransform().transformPoint(0, 0),
              guardia.getTransform().transformPoint(0, static_cast<float>(c.corte)));
    // The head has 21 rows in both cases, even though the seated body starts at row 28.
    EXPECT_EQ(p.cabeza.getTextureRect(), sf::IntRect(0, 0, 25, 21));
    animacion::giro_cabeza(p.cabeza, guardia, c.banco, cabeza, 0);
    EXPECT_EQ(p.cabeza.getTexture(), &cabeza);
    EXPECT_EQ(p.cabeza.getTextureRect(), sf::IntRect(0, 0, 25, 21));
    EXPECT_EQ(p.cabeza.getOrigin(), c.origen_cabeza);
    animacion::giro_cabeza(p.cabeza, guardia, c.banco, cabeza, 1);
    // A smaller origin y draws the sprite lower: standing, 54 becomes 53 and the head drops 1 px
    // while its rectangle stays the same.
    EXPECT_EQ(p.cabeza.getOrigin(), c.origen_cabeza - sf::Vector2f(0.f, 1.f));  // a nod down
  }
}

TEST(sardinas, celdas_de_cada_personaje) {
  struct caso {
    int id;
    bool disfrazado;
    int celdas[3];
  } casos[] = {{1, false, {0, 1, 2}},
               {1, true, {3, 4, 5}},
               {2, false, {10, 11, 12}},
               {2, true, {10, 11, 12}},
               {3, false, {17, 18, 19}}};
  for (const caso& c : casos)
    for (int f = 0; f < 3; ++f)
      EXPECT_EQ(animacion::celda_dejo_sardinas(c.id, c.disfrazado, f), c.celdas[f])
          << c.id << " " << c.disfrazado << " " << f;
}

class maquinas : public prueba_animacion::escena_bloqueante {
 protected:
  // Declared before the players because members are built in order of declaration and each player
  // is built from this record; being destroyed in the reverse order, it also outlives them.
  std::unique_ptr<struct_textura> figura = prueba_sprite::registro(25, 54, 4);
  jugador bastolfo{id_jugador::bastolfo, *figura};
  jugador pistacho{id_jugador::pistacho, *figura};
  jugador soldado{id_jugador::soldado_tv, *figura};
  std::unique_ptr<struct_textura> r_objeto = prueba_sprite::registro(16, 16, 1);
  articulo maquina{id_articulo::pepsi, *r_objeto, tag_articulo::ninguno};
  articulo agua{id_articulo::agua, *r_objeto, tag_articulo::ninguno};
  // The sheet is a global that other tests share, so the fixture keeps a copy here and puts it
  // back at the end.
  sf::Texture sardinas_antes;

  void SetUp() override {
    escena_bloqueante::SetUp();
    for (jugador* j : {&bastolfo, &pistacho, &soldado}) j->sprite->set_posicion(374.f, 545.f);
    maquina.sprite->set_posicion(281.f, 446.f);
    agua.sprite->set_escala(0.5f);
    agua.sprite->set_posicion(316.f, 517.f);
    // The copy must be taken before loadFromImage below replaces the contents.
    sardinas_antes = texturas::personajes_dejan_sardinas;
    sf::Image hoja;
    // Eight columns by three rows of 53x68 cells, enough for cells 0 to 23. The tests look at
    // rectangles and not at pixels, so one flat colour will do.
    hoja.create(8 * 53, 3 * 68, sf::Color::Red);
    ASSERT_TRUE(texturas::personajes_dejan_sardinas.loadFromImage(hoja));
  }
  void TearDown() override {
    texturas::personajes_dejan_sardinas = sardinas_antes;
    escena_bloqueante::TearDown();
  }
};

TEST_F(maquinas, solo_el_rescatador_disfrazado_pulsa_las_maquinas) {
  int keyframes = 0;
  // The hook runs as each keyframe starts, so a count of zero tells a scene that was skipped from
  // one that was played; both return true.
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  EXPECT_TRUE(animacion::uso_aparato(bastolfo, id_articulo::tv));
  EXPECT_TRUE(animacion::uso_aparato(pistacho, id_articulo::arcade));
  EXPECT_EQ(keyframes, 0);
  bastolfo.disfrazado = true;
  // The remote's sheet for the television, the coin's for any other machine.
  for (const id_articulo m : {id_articulo::tv, id_articulo::arcade}) {
    // Cleared for each machine, so that the sheet seen in the previous round cannot satisfy the
    // check.
    const sf::Texture* hoja = nullptr;
    animacion::al_empezar_keyframe = [&](int k) {
      // When keyframe 1 starts, keyframe 0 is still on show, so this is the scene's sheet. After
      // the scene it would be too late, as the sprite has its own texture back.
      if (k == 1) hoja = bastolfo.sprite->sprite.getTexture();
    };
    EXPECT_TRUE(animacion::uso_aparato(bastolfo, m));
    EXPECT_EQ(hoja, m == id_articulo::tv ? &texturas::personajes_pulsan_mando_tv
                                         : &texturas::personajes_insertan_moneda);
  }
}

TEST_F(maquinas, cada_escena_interrumpida_devuelve_lo_prestado) {
  bastolfo.disfrazado = true;
  // The pictures are taken after the disguise is set and before any scene runs, so all the scenes
  // are measured against the same starting state.
  const foto_sprite b(bastolfo.sprite->sprite);
  const foto_sprite p(pistacho.sprite->sprite);
  const foto_sprite a(agua.sprite->sprite);
  const std::size_t en_escena = ESCENA.en_orden().size();
  struct escena {
    const char* nombre;
    std::function<bool()> juega;
    // Written out by hand so that a keyframe lost or added is noticed. The 13 of the sardines
    // agree with four to bend down, five to put them down and four to straighten up.
    int keyframes;
  } escenas[] = {
      {"aparato", [&] { return animacion::uso_aparato(bastolfo, id_articulo::tv); }, 3},
      {"pago", [&] { return animacion::pago_agua(bastolfo, maquina); }, 5},
      {"botella",
       [&] {
         animacion::cae_botella_del_dispensador(agua);
         // This scene returns nothing, so whether it ran to its end is read from the exit flag, to
         // give it the same shape as the others.
         return !SALIDA_SOLICITADA;
       },
       10},
      {"sardinas", [&] { return animacion::dejo_sardinas(pistacho, sf::Sprite()); }, 13},
  };
  for (const escena& e : escenas) {
    EXPECT_EQ(cuenta_keyframes(e.juega), e.keyframes) << e.nombre;
    // The preparation is empty on purpose: each stopped run has to leave things ready for the next
    // one, with nothing put back by hand.
    interrumpo_en_cada_keyframe(
        [] {}, e.juega,
        [&](int k) {
          EXPECT_EQ(foto_sprite(bastolfo.sprite->sprite), b) << e.nombre << " " << k;
          EXPECT_EQ(foto_sprite(pistacho.sprite->sprite), p) << e.nombre << " " << k;
          EXPECT_EQ(foto_sprite(agua.sprite->sprite), a) << e.nombre << " " << k;
          // A drawable the scene added and did not take out again would make this count grow.
          EXPECT_EQ(ESCENA.en_orden().size(), en_escena) << e.nombre << " " << k;
        });
  }
}

TEST_F(maquinas, el_pago_se_inclina_hacia_la_ranura) {
  // Unlike the machines of uso_aparato, the payment is played without the disguise too.
  bastolfo.disfrazado = false;
  // Cell 2 leans all the way: 80 px right of the machine.
  float x = 0.f;
  animacion::al_empezar_keyframe = [&](int k) {
    // Cell 2 is on show when keyframe 3 starts. The machine is at x 281, so he should be at 281 +
    // 80 = 361, 13 px left of where he began.
    if (k == 3) x = bastolfo.sprite->sprite.getPosition().x;
  };
  EXPECT_TRUE(animacion::pago_agua(bastolfo, maquina));
  EXPECT_EQ(x, 361.f);
  EXPECT_EQ(bastolfo.sprite->get_posicion(), sf::Vector2f(374.f, 545.f));
}

TEST_F(maquinas, el_rescatador_sin_disfraz_deja_las_sardinas_sin_agacharse) {
  // Cells 0, 1, 2, 1, 0 of the sheet: at the start of each keyframe the one before shows.
  std::vector<sf::IntRect> celdas;
  animacion::al_empezar_keyframe = [&](int k) {
    // Keyframe 0 is skipped because the sprite still has its own figure then. Five keyframes thus
    // leave four rectangles, and the last cell is not recorded as no keyframe follows it.
    if (k > 0) celdas.push_back(bastolfo.sprite->sprite.getTextureRect());
  };
  EXPECT_TRUE(animacion::dejo_sardinas(bastolfo, sf::Sprite()));
  EXPECT_EQ(celdas, (std::vector<sf::IntRect>{
                        {0, 0, 53, 68}, {53, 0, 53, 68}, {106, 0, 53, 68}, {53, 0, 53, 68}}));
}

TEST_F(maquinas, el_vigilante_siempre_vuelve_a_verse) {
  soldado.capa = 549;
  const foto_sprite antes(soldado.sprite->sprite);
  bool oculto = true;
  // The flag gathers all the keyframes: if he is visible at the start of any one, it stays false
  // to the end.
  animacion::al_empezar_keyframe = [&](int) { oculto = oculto && !soldado.sprite->visible; };
  EXPECT_TRUE(animacion::vigilante_se_vuelve(soldado, true));
  EXPECT_TRUE(oculto);
  EXPECT_TRUE(soldado.sprite->visible);
  soldado.sprite->visible = false;  // hidden before: visible after all the same
  // He is hidden again before the scene because a run leaves him visible, and the check would then
  // pass without the scene having done anything.
  interrumpo_en_cada_keyframe([&] { soldado.sprite->visible = false; },
                              [&] { return animacion::vigilante_se_vuelve(soldado, false); },
                              [&](int k) {
                                EXPECT_TRUE(soldado.sprite->visible) << k;
                                // The picture covers the inner sf::Sprite, while visibility
                                // belongs to the object around it; that is why the two are checked
                                // apart.
                                EXPECT_EQ(foto_sprite(soldado.sprite->sprite), antes) << k;
                              });
}

}  // namespace
