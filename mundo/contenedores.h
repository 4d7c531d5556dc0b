#pragma once
// The changing cabinet of view 10 with the disguise suit hanging in it. A
// click on its door walks the active character there and turns the door open
// or shut; while it is open a click on the suit lets the rescuer put it on,
// or take it off again. While the door turns, its leaf is drawn as a skewed
// quad turning around the hinge.
#include <SFML/Graphics.hpp>

#include <array>

#include "animaciones/animacion.h"
#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/sprite_plus.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

class contenedor : public dibujable {
 public:
  // The suit hangs this far from the container's corner.
  static inline const sf::Vector2f POS_TRAJE{36.f, 17.f};
  static inline const animacion::pasos_puerta PASOS_PUERTA{
      {{62, 73}, {48, 73}, {33, 73}, {33, 73}}};
  // The stand point: this far right of its right edge and below its bottom, facing left.
  static inline const sf::Vector2f DESDE_LA_ESQUINA{16.f, 8.f};

  contenedor();
  ~contenedor() override;
  contenedor(const contenedor&) = delete;
  contenedor& operator=(const contenedor&) = delete;

  void dibuja() override;
  void run() override;

  // Open / closed at once, the suit shown / hidden (loading, and the end of
  // the door's scene).
  void abre();
  void cierra();
  // The window pixel / the pointer is over the container (left and top edges
  // included).
  bool encima_de(sf::Vector2i pixel) const;
  bool raton_encima() const;
  void print_mensaje();

  sprite_plus* sprite;
  sprite_plus* sprite_traje;
  // The suit's own label is up, so the container's is not.
  bool mensaje_traje_mostrado = false;
  bool cerrado = true;
  // The rescuer is wearing the suit.
  bool traje_cogido = false;

 private:
  bool acerco();
  void giro_puerta();
  void cambio_traje(bool pongo);
  void dibuja_girando(unsigned frame);
};

namespace contenedores {

inline constexpr punto_mundo CONTENEDOR_POS{120, 856};

extern contenedor* contenedor_traje;

void creo();

// The labels: what the hover shows this frame.
struct entrada_etiqueta {
  bool arrastrando;
  bool cerrado;
  bool sobre_traje;
  bool traje_cogido;
  bool activo_disfrazado;
  bool sobre_contenedor;
  bool traje_mostrado;  // the suit's label was up
};
struct etiqueta {
  bool quito = false;  // the floating label goes first
  id_mensaje muestro = id_mensaje::ninguno;
  bool traje_mostrado = false;
};
etiqueta decido_etiqueta(entrada_etiqueta const& e);

// What a click does.
enum class accion_contenedor {
  ninguna,  // not the container's click
  nada,     // he walks there and nothing happens
  puerta,   // the door turns
  pongo_traje,
  quito_traje,
};
accion_contenedor decido_clic(bool cerrado, bool sobre_traje, bool sobre_contenedor,
                              bool traje_cogido, id_jugador activo, bool disfrazado);

// The door leaf of turning frame f (2..5) in the container's own coordinates,
// for a sheet of frames W wide: positions and texture columns, in strip order
// (hinge top, hinge bottom, free edge top, free edge bottom).
std::array<sf::Vertex, 4> hoja_puerta(unsigned frame, float ancho);

}  // namespace contenedores
