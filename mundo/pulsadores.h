#pragma once
// The floor push-button of view 17: while somebody stands on it, the two
// pairs of grilles it drives stay open (29 with its pair 27, and 30 with its
// pair 46). Its state is never kept: every frame it is worked out again from
// where the figures stand.
#include <SFML/Graphics.hpp>

#include <map>

#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "mundo/vistas.h"

enum class id_puerta : int;

enum class id_pulsador : int { rejas = 1 };

class pulsador : public dibujable {
 public:
  // Not pressed; the picture's top-left corner at the position.
  pulsador(id_puerta reja, id_pulsador id, struct_textura const& t, sf::Vector2f posicion);
  ~pulsador() override;
  pulsador(const pulsador&) = delete;
  pulsador& operator=(const pulsador&) = delete;

  void dibuja() override;
  // Who stands on it, then the grilles follow.
  void run() override;

  // Pressed while one of the figures stands on it; frame 1 pressed, 0 up.
  void check_pulsaciones();
  // A visible sprite overlapping the button on solid pixels, its feet not
  // below the button's bottom edge (in front of the button is not on it).
  bool esta_encima(const sprite_plus* s) const;
  // Opens the grilles while pressed and closes them when not, silently; the
  // grilles' sound, when asked, once per change and only with view 17 shown.
  void check_apertura_puerta(bool con_sonido);

  sprite_plus* sprite;
  // The first grille it drives; the second pair is fixed.
  id_puerta puerta_reja;
  id_pulsador id;
  bool pulsado = false;
};

namespace pulsadores {

inline constexpr punto_mundo POSICION{1750, 746};
// The grille beside the button, and the second grille with its pair.
inline constexpr id_puerta REJA = id_puerta{29};
inline constexpr id_puerta SEGUNDA_REJA = id_puerta{30};
inline constexpr id_puerta PAREJA_SEGUNDA_REJA = id_puerta{46};

extern registro_de<id_pulsador, pulsador> map_pulsadores;

// Builds the one button and puts it in the scene.
void creo();

// Whether the grilles' sound plays: asked for, view 17 on screen, and the
// grilles about to change (pressed while the first one is closed, or
// released while it is open).
bool suenan_rejas(bool con_sonido, bool en_pantalla, bool pulsado, bool reja_cerrada);

}  // namespace pulsadores
