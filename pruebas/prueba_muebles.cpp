// The furniture scenes: a door's steps opening and closing, the contents cut
// to the gap, the door's last frame and the contents' visibility afterwards;
// the stone, the cage, the mirror, the change of clothes, the stairs' handle
// and the door tools played through and stopped at each of their keyframes.
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <map>
#include <memory>
#include <vector>

#include "animaciones/animacion.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"
#include "mundo/puertas.h"
#include "pruebas/prueba_animacion_comun.h"
#include "pruebas/prueba_sprite_comun.h"

namespace {

using A = id_articulo;
using prueba_animacion::foto_sprite;

TEST(giro_puerta, pasos_al_abrir_y_al_cerrar) {
  const animacion::pasos_puerta pasos{{{63, 73}, {52, 73}, {39, 73}, {31, 73}}};
  const auto abre = animacion::pasos_de_giro(pasos, 827.f, true);
  const auto cierra = animacion::pasos_de_giro(pasos, 827.f, false);
  const int frames_abre[] = {2, 3, 4, 5}, frames_cierra[] = {5, 4, 3, 2};
  const int ms_abre[] = {70, 75, 85, 90}, ms_cierra[] = {90, 85, 75, 70};
  const float bordes_abre[] = {890.f, 879.f, 866.f, 858.f};
  const float bordes_cierra[] = {858.f, 866.f, 879.f, 890.f};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(abre[k].frame, frames_abre[k]) << k;
    EXPECT_EQ(abre[k].ms, ms_abre[k]) << k;
    EXPECT_EQ(abre[k].x_min, bordes_abre[k]) << k;
    EXPECT_EQ(abre[k].x_max, 900.f) << k;
    EXPECT_EQ(cierra[k].frame, frames_cierra[k]) << k;
    EXPECT_EQ(cierra[k].ms, ms_cierra[k]) << k;
    EXPECT_EQ(cierra[k].x_min, bordes_cierra[k]) << k;
  }
}

TEST(giro_puerta, columnas_de_los_estantes_en_el_hueco) {
  struct caso {
    float x_min, x_max, b, sx;
    int w, primera, fin;
  } casos[] = {
      {890.f, 900.f, 869.f, 0.5f, 16, 16, 16},  // the gap right of the item: nothing
      {879.f, 900.f, 869.f, 0.5f, 16, 16, 16},
      {873.f, 900.f, 869.f, 0.5f, 16, 8, 16},  // the right half shows
      {858.f, 900.f, 869.f, 0.5f, 16, 0, 16},  // all of it
      {858.f, 873.f, 869.f, 0.5f, 16, 0, 8},
      {873.5f, 877.5f, 869.f, 0.5f, 16, 9, 16},
      {858.f, 900.f, 869.f, 1.f, 16, 0, 16},
      {871.5f, 872.5f, 869.f, 1.f, 16, 3, 3},  // less than a column: nothing
  };
  for (const caso& c : casos) {
    const animacion::columnas v = animacion::columnas_visibles(c.x_min, c.x_max, c.b, c.sx, c.w);
    EXPECT_EQ(v.primera, c.primera) << c.x_min << " " << c.x_max << " " << c.sx;
    EXPECT_EQ(v.fin, c.fin) << c.x_min << " " << c.x_max << " " << c.sx;
  }
}

// The scenes on small pictures of the sizes the game loads, with a stone, a
// jar and its two coins, the character standing at (100, 150).
class muebles_prueba : public prueba_animacion::escena_bloqueante {
 protected:
  static inline std::unique_ptr<struct_textura> figura, mueble, pequeno, piedra_t, bote_t;
  static inline std::map<id_articulo, articulo*> articulos_antes;
  // The props and what they hide.
  static constexpr A PROPIOS[] = {
      A::piedra, A::llave,       A::bote_cumpleanos, A::moneda_1,      A::moneda_2, A::dvd,
      A::pila,   A::jaula_mando, A::mando_tv,        A::espejo_lavabo, A::espejo};

  static void SetUpTestSuite() {
    figura = prueba_sprite::registro(25, 54, 4);
    mueble = prueba_sprite::registro(73, 80, 6);
    pequeno = prueba_sprite::registro(16, 16, 2);
    piedra_t = prueba_sprite::registro(44, 11, 4);
    bote_t = prueba_sprite::registro(65, 44, 2);
    articulos_antes = articulos::map_articulos;
    for (A id : PROPIOS) {
      const struct_textura& t =
          id == A::piedra ? *piedra_t : (id == A::bote_cumpleanos ? *bote_t : *pequeno);
      articulos::map_articulos[id] = new articulo(id, t, tag_articulo::ninguno);
    }
  }
  static void TearDownTestSuite() {
    for (A id : PROPIOS) delete articulos::map_articulos.at(id);
    articulos::map_articulos = articulos_antes;
  }

  jugador j{id_jugador::bastolfo, *figura};
  sprite_plus puerta{*mueble};

  void SetUp() override {
    escena_bloqueante::SetUp();
    j.sprite->set_posicion(100.f, 150.f);
    puerta.set_origen_0();
    puerta.set_posicion(827.f, 856.f);
    for (A id : PROPIOS) art(id)->usado = false;
  }
  void TearDown() override {
    j.quito_disfraz();
    escena_bloqueante::TearDown();
  }

  static articulo* art(A id) { return articulos::map_articulos.at(id); }

  // A scene that must leave the character's sprite exactly as it found it.
  void deja_al_personaje(std::function<bool()> const& escena, int keyframes) {
    const foto_sprite antes(j.sprite->sprite);
    const int n = interrumpo_en_cada_keyframe(
        [] {}, escena, [&](int k) { EXPECT_EQ(foto_sprite(j.sprite->sprite), antes) << k; });
    EXPECT_EQ(n, keyframes);
    EXPECT_EQ(foto_sprite(j.sprite->sprite), antes);
  }
};

TEST_F(muebles_prueba, la_puerta_cierra_en_5_4_3_2_y_acaba_en_el_1) {
  std::vector<sprite_plus*> contenido;
  for (A id : {A::dvd, A::pila}) contenido.push_back(art(id)->sprite);
  art(A::dvd)->sprite->visible = true;
  art(A::pila)->sprite->visible = false;
  const animacion::pasos_puerta pasos{{{63, 73}, {52, 73}, {39, 73}, {31, 73}}};

  // The frame shown while each keyframe holds, read when the next one starts.
  std::vector<unsigned> frames;
  animacion::al_empezar_keyframe = [&](int k) {
    if (k > 0) frames.push_back(puerta.get_frame_actual());
    // Meanwhile the contents are hidden: their copies draw in the gap.
    EXPECT_FALSE(art(A::dvd)->sprite->visible);
  };
  puerta.set_frame_inicial(1);
  EXPECT_TRUE(animacion::giro_puerta_mueble(puerta, 937, contenido, pasos, false));
  EXPECT_EQ(frames, (std::vector<unsigned>{5, 4, 3}));
  EXPECT_EQ(puerta.get_frame_actual(), 1u);
  EXPECT_TRUE(art(A::dvd)->sprite->visible);
  EXPECT_FALSE(art(A::pila)->sprite->visible);  // hidden before, hidden after
  EXPECT_EQ(DELTA_TIME, 0.f);

  // Opening with nothing inside still turns the door; it ends on frame 0.
  frames.clear();
  animacion::al_empezar_keyframe = [&](int k) {
    if (k > 0) frames.push_back(puerta.get_frame_actual());
  };
  EXPECT_TRUE(animacion::giro_puerta_mueble(puerta, 937, {}, pasos, true));
  EXPECT_EQ(frames, (std::vector<unsigned>{2, 3, 4}));
  EXPECT_EQ(puerta.get_frame_actual(), 0u);

  const int n = interrumpo_en_cada_keyframe(
      [&] { puerta.set_frame_inicial(1); },
      [&] { return animacion::giro_puerta_mueble(puerta, 937, contenido, pasos, false); },
      [&](int k) {
        EXPECT_EQ(puerta.get_frame_actual(), 1u) << k;
        EXPECT_TRUE(art(A::dvd)->sprite->visible) << k;
        EXPECT_FALSE(art(A::pila)->sprite->visible) << k;
      });
  EXPECT_EQ(n, 4);
}

TEST_F(muebles_prueba, la_piedra_ya_movida_no_hace_nada) {
  articulo& piedra = *art(A::piedra);
  piedra.usado = true;
  LOGROS_SIN_GUARDAR = false;
  animacion::muevo_piedra(j, piedra);
  EXPECT_FALSE(LOGROS_SIN_GUARDAR);
  EXPECT_EQ(piedra.sprite->get_frame_actual(), 1u);
  LOGROS_SIN_GUARDAR = true;

  // It moves (and shows the key) at the tenth keyframe: stopped before, the
  // stone shows itself unmoved. The rescuer is posed and put back.
  const foto_sprite antes_b(j.sprite->sprite);
  const int n = interrumpo_en_cada_keyframe(
      [&] {
        piedra.usado = false;
        art(A::llave)->set_es_visible(false);
      },
      [&] {
        animacion::muevo_piedra(j, piedra);
        return !SALIDA_SOLICITADA;
      },
      [&](int k) {
        EXPECT_EQ(piedra.usado, k > 9) << k;
        EXPECT_EQ(art(A::llave)->sprite->visible, k > 9) << k;
        EXPECT_EQ(piedra.sprite->get_frame_actual(), k > 9 ? 1u : 0u) << k;
        EXPECT_EQ(foto_sprite(j.sprite->sprite), antes_b) << k;
      });
  EXPECT_EQ(n, 16);
  // Anyone else only stands there while it moves.
  piedra.usado = false;
  jugador melonia{id_jugador::melonia, *figura};
  const foto_sprite antes(melonia.sprite->sprite);
  animacion::al_empezar_keyframe = [&](int) {
    EXPECT_EQ(foto_sprite(melonia.sprite->sprite), antes);
  };
  animacion::muevo_piedra(melonia, piedra);
}

TEST_F(muebles_prueba, el_cambio_de_ropa_al_reves_y_la_cabina_solo_en_la_celda_0) {
  // What each keyframe shows, read by a drawable drawn with the scene.
  struct espia : animacion::dibujo_local {
    std::function<void()> mira;
    void dibuja() override { mira(); }
  } ojo;
  struct visto {
    int celda;
    bool cabina;
    bool operator==(const visto&) const = default;
  };
  std::vector<visto> vistos;
  ojo.mira = [&] {
    const visto v{j.sprite->sprite.getTextureRect().left / 55, puerta.visible};
    if (vistos.empty() || !(vistos.back() == v)) vistos.push_back(v);
  };
  animacion::en_escena en(ojo, 5000);

  EXPECT_TRUE(animacion::cambio_disfraz(j, puerta));
  EXPECT_EQ(vistos, (std::vector<visto>{{0, true}, {1, false}, {2, false}, {3, false}}));
  EXPECT_TRUE(puerta.visible);

  j.pongo_disfraz();
  vistos.clear();
  EXPECT_TRUE(animacion::cambio_disfraz(j, puerta));
  EXPECT_EQ(vistos, (std::vector<visto>{{3, false}, {2, false}, {1, false}, {0, true}}));
  EXPECT_TRUE(puerta.visible);

  // A cabin that was hidden stays hidden throughout.
  vistos.clear();
  puerta.visible = false;
  EXPECT_TRUE(animacion::cambio_disfraz(j, puerta));
  for (const visto& v : vistos) EXPECT_FALSE(v.cabina);
  EXPECT_FALSE(puerta.visible);
  puerta.visible = true;

  deja_al_personaje([&] { return animacion::cambio_disfraz(j, puerta); }, 4);
  EXPECT_TRUE(puerta.visible);
}

TEST_F(muebles_prueba, las_poses_paradas_en_cada_keyframe_dejan_todo_como_estaba) {
  deja_al_personaje(
      [&] {
        animacion::abro_jaula(j);
        return !SALIDA_SOLICITADA;
      },
      4);
  deja_al_personaje(
      [&] {
        animacion::rompo_espejo(j);
        return !SALIDA_SOLICITADA;
      },
      4);
  for (id_puerta p : {id_puerta::pta_frente, id_puerta::pta_reja_dcha_tunel})
    deja_al_personaje([&] { return animacion::uso_herramienta_en_acceso(j, p); }, 5);
  j.pongo_disfraz();
  // Disguised at door 21: three keyframes; elsewhere he bends down first and
  // straightens up after (four frames each way).
  deja_al_personaje([&] { return animacion::uso_herramienta_en_acceso(j, id_puerta::pta_frente); },
                    3);
  deja_al_personaje(
      [&] { return animacion::uso_herramienta_en_acceso(j, id_puerta::pta_abajo_cocina); },
      4 + 5 + 4);
}

TEST_F(muebles_prueba, el_tirador_le_deja_mirandolo) {
  sprite_plus tirador{*pequeno};
  tirador.set_origen_0();
  tirador.set_posicion(120.f, 90.f);
  std::vector<float> escalas;
  animacion::al_empezar_keyframe = [&](int k) {
    if (k > 0) escalas.push_back(j.sprite->sprite.getScale().x);
  };
  EXPECT_TRUE(animacion::tirador_escaleras(j, tirador));
  EXPECT_EQ(escalas, (std::vector<float>{-1.f, -1.f, -1.f, -1.f}));  // mirrored: on his right
  EXPECT_EQ(j.sprite->pose, pose_sprite::vista_dcha);
  animacion::al_empezar_keyframe = nullptr;

  tirador.set_posicion(60.f, 90.f);
  EXPECT_TRUE(animacion::tirador_escaleras(j, tirador));
  deja_al_personaje(
      [&] {
        const bool ok = animacion::tirador_escaleras(j, tirador);
        EXPECT_EQ(j.sprite->pose, pose_sprite::vista_izda);
        return ok;
      },
      5);
}

TEST_F(muebles_prueba, la_tapa_del_bote_y_las_monedas) {
  articulo& bote = *art(A::bote_cumpleanos);
  bote.sprite->set_posicion(16.f, 112.f);
  const foto_sprite antes(bote.sprite->sprite);
  std::vector<sf::IntRect> rectangulos;
  animacion::al_empezar_keyframe = [&](int) {
    rectangulos.push_back(bote.sprite->sprite.getTextureRect());
  };
  EXPECT_TRUE(animacion::quito_tapa_bote(bote));
  // Without its lid all along: the picture right of the lidded one.
  for (const sf::IntRect& r : rectangulos) EXPECT_EQ(r, sf::IntRect(65, 0, 44, 44));
  EXPECT_EQ(rectangulos.size(), 6u);
  EXPECT_EQ(foto_sprite(bote.sprite->sprite), antes);

  const int n = interrumpo_en_cada_keyframe(
      [] {}, [&] { return animacion::quito_tapa_bote(bote); },
      [&](int k) { EXPECT_EQ(foto_sprite(bote.sprite->sprite), antes) << k; });
  EXPECT_EQ(n, 6);
}

}  // namespace
