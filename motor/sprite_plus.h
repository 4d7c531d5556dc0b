#pragma once
// The picture object of the game: one SFML sprite over a texture record whose
// strips are cut into equal frames. It animates, blinks, walks step by step
// or towards a point without leaving the walkable area or entering an
// obstacle, and answers pixel-exact pointer and overlap tests.
#include <SFML/Graphics.hpp>

#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_set>

#include "motor/enganche.h"
#include "motor/escena.h"
#include "motor/texturas.h"

// Direction of the last step; picks the walking strip. The values are plain
// ints: the sprite keeps them in int members, so owners write and compare
// them as direccion_movimiento::parado, tipo_animacion::continua...
namespace direccion_movimiento {
enum valor : int { izquierda = 0, derecha = 1, arriba = 2, abajo = 3, parado = 4 };
}

// Standing pose shown while the sprite is parado.
namespace pose_sprite {
enum valor : int { frente = 0, espalda = 1, vista_dcha = 2, vista_izda = 3 };
}

// What run() does with the frames each game frame.
namespace tipo_animacion {
enum valor : int { ninguna = 0, una_vez = 1, continua = 3, al_reves = 6 };
}

// Nine anchors of the 320x200 screen, for sprites with a centred origin.
enum class posicion_ventana : int {
  centro = 0,
  centro_derecha = 1,
  centro_izquierda = 2,
  centro_abajo = 3,
  derecha_abajo = 4,
  izquierda_abajo = 5,
  centro_arriba = 6,
  derecha_arriba = 7,
  izquierda_arriba = 8,
};

// Where a sprite of global size tam stands at an anchor; nothing for a value
// that is not an anchor.
std::optional<sf::Vector2f> posicion_en_pantalla(posicion_ventana p, sf::Vector2f tam);

// Centre of a camera of half size mitad that follows p without showing
// anything outside the rectangle [minimo, maximo].
sf::Vector2f centro_camara(sf::Vector2f p, sf::Vector2f mitad, sf::Vector2f minimo,
                           sf::Vector2f maximo);

class sprite_plus : public dibujable {
 public:
  explicit sprite_plus(struct_textura const& t);
  ~sprite_plus() override;
  sprite_plus(const sprite_plus&) = delete;
  sprite_plus& operator=(const sprite_plus&) = delete;

  void dibuja() override;
  // The animation chosen by modo_animacion, one game frame of it.
  void run() override;

  // Rebuilds the sprite on the initial record's front texture with frames of
  // w x h: frame 0, origin at the frame's centre, at (0, 0), standing front,
  // with limits that keep the frame inside the map (tamano_mapa).
  void set(float w, float h);

  // The map sprites walk on, as the world sets it up: its size in world
  // pixels (unbounded until then), and whether a point of it is walkable.
  static inline sf::Vector2f tamano_mapa{std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::infinity()};
  static inline enganche<bool(sf::Vector2f)> transitable{"sprite_plus::transitable"};

  // --- Textures ---
  // Shows t at frame 0 (the climbing picture instead while climbing). False,
  // and nothing changes, when it cannot be shown.
  bool actualiza_textura(sf::Texture const& t);
  // Shows the texture direccion and pose call for.
  void actualiza_textura();
  void set_vista_izquierda();
  void set_vista_derecha();
  void set_vista_frente();
  void set_trepando(bool b);
  void set_textura_trepar_zona_10(bool b);
  void set_texturas(struct_textura const& t);
  void reset_texturas();

  // --- Frames ---
  void reinicia_animacion();
  // Frame k, unchecked.
  void set_frame_inicial(unsigned k);
  void set_frame_final();
  void set_frame_inicial_aleatorio();
  // The frame shown; 0xFFFFFFFF for a picture of fewer than two frames or
  // with an unusable frame size.
  unsigned get_frame_actual() const;
  // Next frame, wrapping or holding at the last; true at the last frame.
  bool calcula_frame(bool ciclico);
  // Previous frame; true at frame 0.
  bool calcula_frame_reversa();
  // The looping step: the strip, or the record's pose table, once the frame
  // time is gathered.
  void anima_continuo();

  // Advances the blink clock by DELTA_TIME; whether the sprite shows in
  // this frame.
  bool avanza_parpadeo();

  // --- Drawing ---
  // Draws s as this sprite would be drawn (flashlight copy included), with
  // no visibility or blink check.
  void dibuja_pose(sf::Sprite const& s) const;
  void set_invisible();

  // --- Position ---
  void set_posicion(float x, float y);
  void set_posicion(sf::Vector2f const& p);
  void set_posicion(posicion_ventana p);
  void suma_posicion(float dx, float dy);
  void set_posicion_raton();
  float get_x() const;
  float get_y() const;
  sf::Vector2f get_posicion() const;
  void set_origen_centro();
  void set_origen_pie();
  void set_origen_0();
  void set_escala(float f);
  void set_escala(float x, float y);
  // Bottom of the global bounds.
  float pie_y() const;
  // Bottom centre of the global bounds.
  sf::Vector2f pie() const;
  // Top-left position that centres this sprite on otro, 4 px higher.
  sf::Vector2f get_posicion_centro_de(const sprite_plus* otro) const;
  void set_centro();
  // The camera follows this sprite inside the current view.
  void set_vista();

  // --- Hit tests ---
  // The window pixel is on a solid pixel of the visible sprite. Leaves the
  // window on the sprite's view.
  bool pixel_encima(sf::Vector2i pixel);
  // The pointer of the pass is (raton::pixel).
  bool raton_encima();
  // The same for a point in the sprite's own view coordinates.
  bool punto_encima(sf::Vector2f punto) const;
  // A left click is pending and its press was on the sprite.
  bool clic_izdo();
  // Some pixel is solid in both sprites (otro visible).
  bool choca(const sprite_plus* otro) const;

  // --- Walking ---
  bool izquierda();
  bool derecha();
  bool arriba();
  bool abajo();
  bool fuera_de_camino() const;
  void inserta_obstaculo(sprite_plus* o);
  // o is visible and the bounding boxes overlap with a positive area.
  bool colisiona_con(const sprite_plus* o) const;
  // The sprite overlaps one of its visible obstacles.
  bool choca_con_obstaculo() const;
  void muevo(sf::Vector2f destino);
  void muevo_a_xy();
  void actualizo_a_parado();
  void parar(bool b);
  bool get_esta_parado() const;

  float progreso = 0.f;
  bool textura_trepar_zona_10 = false;
  bool usa_camino = true;
  bool trepando = false;
  sf::Vector2f posicion_inicial;
  sf::Sprite sprite;
  const struct_textura* texturas;
  const struct_textura* texturas_iniciales;
  sf::Vector2f tamano_frame;
  float velocidad = 200.f;
  float limite_minimo_x = 0.f;
  float limite_minimo_y = 0.f;
  float limite_max_x = 0.f;
  float limite_max_y = 0.f;
  int direccion = direccion_movimiento::parado;
  int pose = pose_sprite::frente;
  float tiempo_frame = 0.f;
  float acumulador_frame = 0.f;
  int modo_animacion = tipo_animacion::ninguna;
  bool en_movimiento = false;
  bool animacion_terminada = false;
  std::unordered_set<sprite_plus*> obstaculos;
  bool parpadeo = false;
  float acumulador_parpadeo = 0.f;
  float periodo_parpadeo = 0.1f;
  std::size_t indice_pose = 0;
  bool yendo_a_destino = false;
  sf::Vector2f destino;
  sf::Vector2f destino_final;
  bool rodeo_horizontal = false;
  bool rodeo_vertical = false;

 private:
  // What a refused move puts back.
  struct estado {
    sf::Sprite sprite;
    int direccion;
    int pose;
    float acumulador_frame;
    std::size_t indice_pose;
  };

  estado guarda() const;
  void restaura(const estado& e);
  // One step towards hacia, one unit vector along an axis.
  bool da_paso(int hacia, sf::Vector2f sentido);
  // Number of frames of the strip shown, when the frame operations may use
  // it (at least minimo frames); nothing otherwise.
  std::optional<unsigned> frames_utiles(unsigned minimo) const;
  sf::IntRect rectangulo_frame(long k) const;
  // Whether the last blink decision showed the sprite.
  bool parpadeo_visible = true;
};
