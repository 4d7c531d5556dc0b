// The frame every blocking scene shares: bending down and straightening up,
// the close-ups, and what a scene stopped at any keyframe leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using prueba_animacion::foto_sprite;

// Straightening up runs through the same cells backwards, and the hand's row goes with the cell,
// not with the step: cell 9 has row 3 whether it comes last going down or first coming up. From
// one id to the next the cells move on by 7.
TEST(flexion, celdas_y_filas_de_la_mano_por_personaje) {
  struct caso {
    int id;
    bool abajo;
    int celdas[4];
    int manos[4];
  } casos[] = {
      {1, true, {6, 7, 8, 9}, {0, 1, 2, 3}},     {1, false, {9, 8, 7, 6}, {3, 2, 1, 0}},
      {2, true, {13, 14, 15, 16}, {0, 1, 2, 3}}, {2, false, {16, 15, 14, 13}, {3, 2, 1, 0}},
      {3, true, {20, 21, 22, 23}, {0, 1, 2, 3}}, {3, false, {23, 22, 21, 20}, {3, 2, 1, 0}},
  };
  for (const caso& c : casos)
    for (int k = 0; k < 4; ++k) {
      const auto f = animacion::cuadro_de_flexion(c.id, c.abajo, k);
      EXPECT_EQ(f.celda, c.celdas[k]) << c.id << " " << c.abajo << " " << k;
      EXPECT_EQ(f.fila_mano, c.manos[k]) << c.id << " " << c.abajo << " " << k;
    }
  // With 8 columns, cell 9 is column 9 % 8 = 1 and row 9 / 8 = 1. Cell 23 below is column 7 and
  // row 2, the last of an 8 by 3 sheet.
  EXPECT_EQ(animacion::celda_en_columnas(9, 8, 53, 68), sf::IntRect(53, 68, 53, 68));
  EXPECT_EQ(animacion::celda_en_columnas(23, 8, 53, 68), sf::IntRect(7 * 53, 2 * 68, 53, 68));
}

TEST(flexion, solo_se_agachan_los_cautivos_y_el_disfrazado) {
  EXPECT_FALSE(animacion::tiene_flexion(1, false));
  EXPECT_TRUE(animacion::tiene_flexion(1, true));
  EXPECT_TRUE(animacion::tiene_flexion(2, false));
  EXPECT_TRUE(animacion::tiene_flexion(3, false));
  // The disguise flag is set here to show that it gives a bend to id 1 and not to the guards' ids.
  for (int guardia = 4; guardia <= 8; ++guardia)
    EXPECT_FALSE(animacion::tiene_flexion(guardia, true));
}

// The width is divided by 320 and rounded down, with a minimum of 1: 639 still gives one column,
// 640 gives two, and an empty sheet gives 1 and not 0.
TEST(primer_plano, columnas_de_la_hoja) {
  struct caso {
    unsigned ancho;
    int columnas;
  } casos[] = {{3840, 12}, {320, 1}, {639, 1}, {640, 2}, {100, 1}, {0, 1}};
  for (const caso& c : casos)
    EXPECT_EQ(animacion::columnas_primer_plano(c.ancho), c.columnas) << c.ancho;
}

class marco_prueba : public prueba_animacion::escena_bloqueante {
 protected:
  // Must stay above the player, which is built from this record and has to be destroyed before it.
  std::unique_ptr<struct_textura> figura = prueba_sprite::registro(25, 54, 4);
  jugador j{id_jugador::melonia, *figura};
  sf::Texture hoja_antes;

  void SetUp() override {
    escena_bloqueante::SetUp();
    sf::Image hoja;
    hoja.create(8 * 53, 3 * 68, sf::Color::Red);
    // Saved before the load below, so that TearDown can give the shared sheet back to the tests
    // that follow.
    hoja_antes = texturas::personajes_dejan_sardinas;
    ASSERT_TRUE(texturas::personajes_dejan_sardinas.loadFromImage(hoja));
    j.sprite->set_posicion(100.f, 150.f);
  }
  void TearDown() override {
    texturas::personajes_dejan_sardinas = hoja_antes;
    escena_bloqueante::TearDown();
  }
};

TEST_F(marco_prueba, flexion_lleva_el_objeto_en_la_mano_y_deja_el_sprite_como_estaba) {
  sf::Sprite& s = j.sprite->sprite;
  const foto_sprite antes(s);
  // It needs no texture, since the position it is given is all that gets checked.
  sf::Sprite llevado;
  reloj_prueba.paso_por_frame = sf::Time::Zero;  // only the rests move time
  const sf::Time t0 = tiempo::ahora();
  ASSERT_TRUE(animacion::flexion(j, s, false, true, &llevado, nullptr));
  // Four keyframes resting 65 ms each make at least 260 ms; with drawn frames adding no time, a
  // rest left out would fall short of it.
  EXPECT_GE(tiempo::ahora() - t0, sf::milliseconds(4 * 65));
  EXPECT_EQ(foto_sprite(s), antes);
  // Straightening up ends on the first cell (13) with the hand in row 0, mirrored.
  sf::Sprite pose = s;
  animacion::pongo_hoja(pose, texturas::personajes_dejan_sardinas, {24.f, 60.f}, true);
  pose.setTextureRect(animacion::celda_en_columnas(13, 8, 53, 68));
  // The carried sprite, unlike the player's, is not put back: it stays where the hand left it, for
  // the caller to go on from there.
  EXPECT_EQ(llevado.getPosition(), pose.getTransform().transformPoint(animacion::mano_flexion(0)));
}

TEST_F(marco_prueba, flexion_sin_poses_vuelve_enseguida) {
  jugador b{id_jugador::bastolfo, *figura};
  const foto_sprite antes(b.sprite->sprite);
  int keyframes = 0;
  animacion::al_empezar_keyframe = [&](int) { ++keyframes; };
  // The rescuer without his disguise has no bending cells. The result is true all the same, so a
  // caller does not take the missing bend for an interruption.
  EXPECT_TRUE(animacion::flexion(b, b.sprite->sprite, true, false, nullptr, nullptr));
  EXPECT_EQ(keyframes, 0);
  EXPECT_EQ(foto_sprite(b.sprite->sprite), antes);
}

TEST_F(marco_prueba, interrumpida_en_cualquier_keyframe_devuelve_false_y_lo_pone_todo_en_su_sitio) {
  sf::Sprite& s = j.sprite->sprite;
  const foto_sprite antes(s);
  sf::Sprite llevado;
  // The position (-1, -1) marks a hand that has not moved, and it is set again before the scene
  // because the carried sprite keeps its last place.
  const int n = interrumpo_en_cada_keyframe(
      [&] { llevado.setPosition(-1.f, -1.f); },
      [&] { return animacion::flexion(j, s, true, false, &llevado, nullptr); },
      [&](int k) {
        EXPECT_EQ(foto_sprite(s), antes) << k;
        // The hand moved only for the keyframes that were applied.
        if (k == 0)
          EXPECT_EQ(llevado.getPosition(), sf::Vector2f(-1.f, -1.f));
        else
          EXPECT_NE(llevado.getPosition(), sf::Vector2f(-1.f, -1.f));
      });
  EXPECT_EQ(n, 4);
}

TEST_F(marco_prueba, primeros_planos_completos_vacios_e_interrumpidos) {
  sf::Texture hoja;
  ASSERT_TRUE(hoja.create(640, 344));
  // One entry per keyframe: three entries, three keyframes. The sheet of 640x344 holds two columns
  // and two rows of 172.
  const int tres[] = {30, 30, 30};
  EXPECT_EQ(
      cuenta_keyframes([&] { return animacion::reproduzco_primer_plano(hoja, 1, tres, 172); }), 3);

  // Both are given values other than zero first, or the checks after the call could not tell a
  // reset from nothing having happened.
  DELTA_TIME = 1.f;
  RELOJ.restart();
  reloj_prueba.avanza(sf::seconds(2));
  // With an empty list there is nothing to show, yet the frame time and the clock are still set
  // back to zero, as the next lines check.
  EXPECT_TRUE(animacion::reproduzco_primer_plano(hoja, 0, {}, 172));
  EXPECT_EQ(DELTA_TIME, 0.f);
  EXPECT_EQ(RELOJ.getElapsedTime(), sf::Time::Zero);

  interrumpo_en_cada_keyframe(
      [] {}, [&] { return animacion::reproduzco_primer_plano(hoja, 1, tres, 172); }, [](int) {});
}

TEST_F(marco_prueba, la_ventana_cerrada_para_la_escena_sin_pedir_nada) {
  int empezados = 0;
  animacion::al_empezar_keyframe = [&](int) {
    ++empezados;
    // Has to come before the request, since it is having nothing unsaved that lets the window
    // close straight away.
    LOGROS_SIN_GUARDAR = false;
    solicita_salida();  // nothing unsaved: the window closes at once
  };
  EXPECT_FALSE(animacion::flexion(j, j.sprite->sprite, true, false, nullptr, nullptr));
  // The window closes as keyframe 0 starts, so keyframe 1 must not begin: the scene has to notice
  // a closed window, not just a pending request.
  EXPECT_EQ(empezados, 1);
  EXPECT_FALSE(WINDOW.isOpen());
}

}  // namespace
