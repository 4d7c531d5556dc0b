#pragma once
// The dining room's cupboard: five shelves of two holes, up to ten items. A
// click walks the active character to it and turns its doors open or shut;
// while open its items show on the shelves and are picked up like any item,
// and an item dragged onto it is stored in the next free hole (or, with the
// cupboard full and the backpack full, swapped for a stored one).
#include <SFML/Graphics.hpp>

#include <array>
#include <cstddef>
#include <list>
#include <map>

#include "animaciones/animacion.h"
#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "mundo/articulos.h"

class armario : public dibujable {
 public:
  static constexpr std::size_t CAPACIDAD = 10;
  // How far down from the cupboard's corner each shelf is, and how far right
  // the two holes of a shelf are.
  static constexpr std::array<float, 5> ALTURAS_ESTANTES = {7.f, 23.f, 40.f, 56.f, 68.f};
  static constexpr std::array<float, 2> X_HUECOS = {42.f, 56.f};
  // The gap its doors leave while they turn.
  static inline const animacion::pasos_puerta PASOS_PUERTA{
      {{63, 73}, {52, 73}, {39, 73}, {31, 73}}};
  // Where the character stands to use it: right of it, at this y, facing left.
  static constexpr float X_DESDE_EL_BORDE = 15.f;
  static constexpr float Y_DE_USO = 956.f;

  armario(id_armario id, struct_textura const& t, sf::Vector2f posicion);
  ~armario() override;
  armario(const armario&) = delete;
  armario& operator=(const armario&) = delete;

  void dibuja() override;
  void run() override;

  // Walks the active character to where he uses it; false when he did not arrive.
  bool acerco_para_usarlo();
  // Open / closed at once, the stored items shown / hidden (loading, and the
  // end of the door's scene).
  void abre();
  void cierra();
  bool puedo_meter(id_articulo id) const;
  bool lleno() const;
  bool contiene(id_articulo id) const;
  // The top-left corner of an item lying in hole i.
  sf::Vector2f posicion_hueco(std::size_t i) const;
  void posiciono_articulos();
  // The item lies in this cupboard: at half size, in its hole, one layer
  // above the cupboard, shown only while it is open.
  void coloco_articulo(id_articulo id);
  // Stores an item in the next hole; false when full or already stored.
  bool meto(id_articulo id);
  // Takes an item out (as it enters a backpack); the later ones move up a hole.
  void saco(id_articulo id);
  // The new item takes the old one's hole; false when the old one is not
  // stored, the new one is, or the cupboard is closed.
  bool reemplazo(id_articulo viejo, id_articulo nuevo);
  void vaciar();
  // Replaces the contents (loading); false, leaving it empty, for a list that
  // does not fit or repeats an item.
  bool meto_articulos(std::list<id_articulo> const& lista);
  std::list<id_articulo> const& get_items() const { return items; }
  // The active character puts the item on its shelf; true when it went in.
  bool guardo_en_estante(id_articulo id);
  // The stored item a drop at punto (the dropped picture covering rect) goes
  // for: the first under the point, else the one it covers most; none when
  // it covers none.
  id_articulo objetivo_intercambio(sf::Vector2f punto, sf::FloatRect rect) const;
  // The window pixel / the pointer is over the cupboard itself (not over an
  // item on its shelves).
  bool encima_de(sf::Vector2i pixel) const;
  bool raton_encima() const;
  void print_mensaje();

  id_armario id;
  std::list<id_articulo> items;
  bool cerrado = true;
  sprite_plus* sprite;
};

namespace armarios {

inline constexpr punto_mundo ARMARIO_COMEDOR_POS{827, 856};

extern registro_de<id_armario, armario> map_armarios;

// Builds the dining room's cupboard with the DVD and the battery on its first shelf.
void creo();

// Dropping an item on the full cupboard swaps it for the stored item aimed at
// only when the backpack was full before the drag (it holds 3 now) and that
// item is not in it; anything else is refused with 80.
bool intercambio_permitido(std::size_t en_mochila, id_articulo objetivo, bool objetivo_en_mochila);

}  // namespace armarios
