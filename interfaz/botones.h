#pragma once
// The clickable image of the interface: its frames are a hover strip (frame 0
// at rest, the last one highlighted), it can look inactive, and it tests the
// pointer pixel by pixel or by its rectangle in the interface view.
#include <SFML/Graphics.hpp>

#include "motor/escena.h"
#include "motor/sprite_plus.h"

class boton : public dibujable {
 public:
  // Seconds per frame of a looping hover animation.
  static constexpr float TIEMPO_FRAME_BOTON = 0.25f;
  // Colour an inactive button without an inactive look is drawn with.
  static const sf::Color COLOR_INACTIVO;

  explicit boton(struct_textura const& t);
  // The second texture is the inactive look.
  boton(struct_textura const& t, struct_textura const& apagado);
  ~boton() override;
  boton(const boton&) = delete;
  boton& operator=(const boton&) = delete;

  void inicializo(struct_textura const& t);

  void dibuja() override;
  void run() override;
  // encima: the pointer is already known to be over the button; false tests it.
  void run(bool encima);

  void set_posicion(float x, float y);
  void set_posicion(posicion_ventana p);
  void set_origen_centro();
  void set_origen_0();
  void suma_posicion(float dx, float dy);
  void set_animacion_continua(bool b);
  void reinicia_animacion();

  // The window pixel, mapped into VISTA_INTERFAZ, lies in the sprite's global
  // bounds (left and top edges in, right and bottom out); false while the
  // sprite is hidden.
  bool contiene_pixel(sf::Vector2i pixel) const;
  bool raton_encima();
  bool clic_izdo();

  sprite_plus* sprite = nullptr;
  bool animacion_continua = false;
  sprite_plus* sprite_off = nullptr;
  bool activo = true;
  bool prueba_rectangular = false;
};

// A window pixel in VISTA_INTERFAZ coordinates, exact on whole values at
// every window scale.
sf::Vector2f pixel_en_interfaz(sf::Vector2i pixel);

// The hover animation a button plays: highlighted only under the pointer,
// while nothing is dragged, visible and active.
int modo_hover(bool encima, bool arrastrando, bool visible, bool activo, bool continua);
