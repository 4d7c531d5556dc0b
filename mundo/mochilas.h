#pragma once
// The backpacks: up to four items per character in slot order. The three
// characters have one, and so have the two guards who take an item. Only the
// active character's backpack is in the scene: drawn in the interface band as
// four slot squares with its items in them, and answering the mouse. An item
// is dragged out of its slot with the left button; on release the rules that
// may take it are tried in a fixed order, and when none does it goes back
// into the backpack.
#include <SFML/Graphics.hpp>

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <vector>

#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"

class armario;

// A dragged item dropped on a partner item of the same backpack makes a new
// item: the pair, the hint shown over the partner and the message of the result.
struct combinacion {
  id_articulo en_uso;
  id_articulo en_mochila;
  id_mensaje aviso;
  id_mensaje mensaje_resultado;
  // PENDIENTE(combinaciones): the action (a member of mochila) and the animation played first.
};

class mochila : public dibujable {
 public:
  static constexpr int MAX_ITEMS = 4;
  // Interface position of slot 0's item; each slot is PASO_HUECO further right.
  static inline const sf::Vector2f POS_INI_ITEMS{4.f, 180.f};
  static constexpr float PASO_HUECO = 19.f;
  // The translucent squares behind the slots.
  static constexpr float LADO_HUECO = 18.f;
  static constexpr float Y_HUECO = 179.f;
  // The backpack's layer in the interface band.
  static constexpr int CAPA = 10000;

  mochila();
  ~mochila() override = default;

  void dibuja() override;
  void run() override;

  // Puts an item in at the end: a full backpack refuses with message 21,
  // an item already in is not put twice.
  bool meto(id_articulo id);
  // Puts an item at a slot, without checks.
  void meto_en_hueco(id_articulo id, std::size_t hueco);
  // Takes an item out to be dragged.
  bool saco(id_articulo id);
  void vaciar();
  // Replaces the contents; false, with the backpack left empty, for a list
  // that does not fit or repeats an item.
  bool meto_articulos(std::list<id_articulo> const& lista);
  std::list<id_articulo> const& get_items() const { return items; }
  bool contiene(id_articulo id) const;
  bool llena() const;
  int huecos_libres() const;
  // Every listed item shown / hidden.
  void abro();
  void cierro();
  void posiciono_articulos();
  // Item b is in this backpack and the dragged item a overlaps its slot.
  bool uso_obj_con_obj_de_mochila(id_articulo a, id_articulo b) const;

  // The three steps of run().
  // The slot of the first listed item under the pointer.
  std::optional<std::size_t> hueco_bajo_el_raton() const;
  void empiezo_arrastre(std::size_t hueco);
  void suelto();
  void avisos();

  // For the rules that walk the character or play an animation with the
  // dragged item: hidden meanwhile (no longer following the pointer), and its
  // visibility put back when the action does not complete.
  void oculto_objeto_en_uso();
  void restauro_objeto_en_uso();

  // The rules of the release chain that store the dragged item in the
  // cupboard, or swap it there for a stored one (armarios.cpp).
  bool check_meto_armario();
  bool intercambio_con_armario(armario& a, id_articulo t);

  // The row of the combination table for the dragged item, if any.
  const combinacion* combinacion_del_objeto_en_uso() const;

  id_jugador propietario{};
  id_articulo objeto_en_uso = id_articulo::ninguno;
  std::list<id_articulo> items;
  bool arrastrando = false;
  std::size_t hueco_origen = 0;
  id_mensaje aviso_actual = id_mensaje::ninguno;

 private:
  void cadena_al_soltar();
  bool muestro_mensaje_dar();
  id_mensaje aviso_de_uso() const;
  bool visible_antes_de_ocultar = true;
};

// Captives 2 and 3 in the same view (and, in view 14, on the same side of its
// grille) hand items over face to face.
bool intercambio_directo(jugador const& a, jugador const& b);
// The rescuer on the right of view 14's grille and a captive on its left.
bool pueden_intercambiar_por_la_reja(jugador const& a, jugador const& b);

namespace mochilas {

// The grille that splits view 14.
inline constexpr float X_REJA_INTERCAMBIO = 1438.f;

// A pipe section and the broken pipe it mends; the x in view 23 where the
// repair ladder goes.
struct tramo {
  id_articulo tubo;
  id_articulo tubo_roto;
  float x_escalera;
};
inline constexpr tramo TRAMOS[] = {
    {id_articulo::tubo_1, id_articulo::tubo_1_roto, 872.f},
    {id_articulo::tubo_2, id_articulo::tubo_2_roto, 913.f},
    {id_articulo::tubo_3, id_articulo::tubo_3_roto, 835.f},
};

// The owners, in the order the backpacks are built.
inline constexpr id_jugador PROPIETARIOS[] = {id_jugador::bastolfo, id_jugador::melonia,
                                              id_jugador::pistacho, id_jugador::soldado_pc,
                                              id_jugador::soldado_water};

extern std::map<id_jugador, mochila*> map_mochilas;

// Builds the five backpacks; the first character's goes into the scene.
void creo();

// The active character's backpack holds the lit torch.
bool activo_lleva_linterna();

// The items of the list that the backpack does not hold yet.
std::vector<id_articulo> faltan(const mochila& m, std::vector<id_articulo> const& lista);
// Brings the items into the backpack: each is first taken out of the first
// backpack (in key order) that gives it up, then put in. A backpack without
// room for all of them refuses with message 21 and nothing moves. False when
// refused or when an item did not go in (the rest then stay where they were).
bool traigo_a_mochila(mochila& destino, std::vector<id_articulo> const& lista);

}  // namespace mochilas
