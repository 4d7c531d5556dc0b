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
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <vector>

#include "interfaz/mensajes.h"
#include "motor/escena.h"
#include "motor/registro.h"
#include "mundo/articulos.h"
#include "mundo/jugadores.h"

class armario;
class mochila;

// A dragged item dropped on a partner item of the same backpack: the pair,
// what it makes of them, the hint shown over the partner, the message of the
// result, the scene played first (none: null) and, when that scene is a
// close-up, its sheet, decoded ahead once both items are in the backpack.
struct combinacion {
  id_articulo en_uso;
  id_articulo en_mochila;
  void (mochila::*accion)();
  id_mensaje aviso;
  id_mensaje mensaje_resultado;
  bool (*animacion_previa)();
  const sf::Texture* hoja_primer_plano = nullptr;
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
  // The slot of the first listed item under the window pixel (a drag starts
  // where its press was).
  std::optional<std::size_t> hueco_bajo(sf::Vector2i pixel) const;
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
  // Each close-up a drop in this backpack can play (both items of its
  // combination here, or the four laces) starts decoding its sheet on a
  // thread of its own, if it has not: its first frame then only uploads it.
  // `llega` counts as here already: an item on its way in (being picked up or
  // handed over), whose question and scene give the decoding its time.
  void anticipo_primeros_planos(id_articulo llega = id_articulo::ninguno) const;

  // --- The rules of the release chain (mochilas_combinaciones.cpp and
  // mochilas_entregas.cpp). Each returns true when it took the dragged item.
  bool check_combinacion();
  bool check_uso_cordones();
  bool check_uso_pala();
  bool check_uso_llave();
  bool check_uso_llave_inglesa();
  bool check_uso_mando_tv();
  bool check_uso_espejo();
  bool check_uso_iman_cuerda();
  bool check_uso_tubo();
  bool check_insert_coin();
  bool check_saco_agua();
  bool check_uso_lata_sardinas();
  bool check_doy_articulo();

  // Uses up an item of a combination: out of the list (unless it is the
  // dragged one), hidden and out of the scene.
  void consumo_articulo_combinado(id_articulo id);
  // The item a combination makes goes into this backpack (a full one refuses
  // with message 21 and the item stays off-screen).
  void guardo_resultado_combinado(id_articulo id);
  // Exactly three laces in the backpack: with the dragged one, a rope.
  bool tengo_cordones_para_hacer_cuerda() const;

  // What each combination makes.
  void pongo_pila_linterna();
  void pongo_pilas_mando();
  void leo_numero_biberon();
  void abro_lata();
  void ato_cuerda_al_iman();
  void mezclo_agua_y_laxante();
  void mezclo_queso_y_veneno();

  // The two guards' gifts and what follows: the boss sits down at his
  // computer, the thirsty guard runs to the toilet. False, refused with 21,
  // when the guard's backpack is full.
  bool doy_dvd_a_boss();
  bool doy_agua_laxante_a_soldado_water();

  id_jugador propietario{};
  id_articulo objeto_en_uso = id_articulo::ninguno;
  std::list<id_articulo> items;
  bool arrastrando = false;
  std::size_t hueco_origen = 0;
  id_mensaje aviso_actual = id_mensaje::ninguno;

 private:
  void cadena_al_soltar();
  // The active character walks up to the guard and the guard takes the item.
  bool acerco_y_entrego_al_vigilante(articulo& d, jugador& vigilante);
  // Between the three characters: face to face, through the grille, or plainly.
  bool entrego_a_companero(jugador& a, jugador& b);
  bool traspaso(jugador& a, jugador& b);
  bool muestro_mensaje_dar();
  id_mensaje aviso_de_uso() const;
  bool visible_antes_de_ocultar = true;
};

// Captives 2 and 3 in the same view (and, in view 14, on the same side of its
// grille) hand items over face to face.
bool intercambio_directo(jugador const& a, jugador const& b);
// The rescuer on the right of view 14's grille and a captive on its left.
bool pueden_intercambiar_por_la_reja(jugador const& a, jugador const& b);
// The straight line between the two points lies on the walkable area.
bool camino_de_entrega(sf::Vector2f desde, sf::Vector2f hasta);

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

// Where a character stands to act on something, and which way he faces.
struct puesto {
  sf::Vector2f punto;
  vista_sprite cara;
  bool operator==(const puesto&) const = default;
};

// Where the key or the screwdriver is used on a door, from the door's
// picture's bounds and its stand point.
puesto puesto_en_puerta(id_puerta p, sf::FloatRect caja, sf::Vector2f punto_paso);

// Where the digger stands beside the heap (bounds given): on its left when he
// is left of its middle, else on its right.
struct lado_del_monton {
  sf::Vector2f punto;
  bool por_la_izquierda;
  bool operator==(const lado_del_monton&) const = default;
};
lado_del_monton junto_al_monton(sf::FloatRect monton, float x_personaje);

// The stand point at view 14's grille on the side of x.
puesto puesto_en_la_reja(float x);

// Where two captives at a and b stand to hand an item over face to face: the
// first pair of spots (around their midpoint, then around a, then around b;
// each at their half-distance clamped to 12..16, then at 12) that both reach
// along a walkable line. Nothing when there is none.
struct sitios_entrega {
  sf::Vector2f da;
  sf::Vector2f recibe;
  // The giver faces right (the receiver left), or the other way round.
  bool da_mira_derecha;
  bool operator==(const sitios_entrega&) const = default;
};
using camino_libre = std::function<bool(sf::Vector2f desde, sf::Vector2f hasta)>;
std::optional<sitios_entrega> busco_sitios_de_entrega(sf::Vector2f a, sf::Vector2f b,
                                                      camino_libre const& camino);

// What a guard or the cat does with an item dropped on him.
enum class respuesta_regalo { acepta, rechaza, comenta };
struct regalo {
  respuesta_regalo respuesta;
  id_mensaje mensaje = id_mensaje::ninguno;
  bool operator==(const regalo&) const = default;
};
regalo regalo_a(id_jugador quien, id_articulo id, tag_articulo tag);

// Where the guards go when they leave their posts.
inline constexpr punto_mundo BOSS_AL_ORDENADOR{1722, 945};
inline constexpr punto_mundo SOLDADO_A_LA_TELE{1733, 549};
inline constexpr punto_mundo SOLDADO_A_LA_RECREATIVA{1682, 1136};
inline constexpr punto_mundo SOLDADO_AL_VATER{158, 530};
// Where the repairer walks once a pipe is mended.
inline constexpr punto_mundo TRAS_LA_REPARACION{800, 1152};
// Where the bottle bought at the drinks machine lands.
inline constexpr punto_mundo BOTELLA_EN_DISPENSADOR{316, 517};

// The owners, in the order the backpacks are built.
inline constexpr id_jugador PROPIETARIOS[] = {id_jugador::bastolfo, id_jugador::melonia,
                                              id_jugador::pistacho, id_jugador::soldado_pc,
                                              id_jugador::soldado_water};

extern registro_de<id_jugador, mochila> map_mochilas;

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
