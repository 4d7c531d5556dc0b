/*
 * Runs the cupboard and the dropping of backpack items on it. A click goes through run(): the
 * character walks over, the door scene plays, and only then do the doors change state. A drop goes
 * through mochila::check_meto_armario(), which stores the item or swaps it when the cupboard is
 * full. The order of items decides which hole each one lies in, and the en_armario of each stored
 * item has to agree with that list, so both are changed together.
 */
#include "mundo/armarios.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"

namespace armarios {

registro_de<id_armario, armario> map_armarios;

}  // namespace armarios

namespace {

articulo* articulo_de(id_articulo id) {
  return articulos::map_articulos.at(id);
}

constexpr float ESCALA_EN_ESTANTE = 0.5f;

// Rectangles that do not overlap give 0, which objetivo_intercambio() never takes as a candidate.
float area_comun(sf::FloatRect const& a, sf::FloatRect const& b) {
  sf::FloatRect comun;
  if (!a.intersects(b, comun)) return 0.f;
  return comun.width * comun.height;
}

}  // namespace

armario* articulo::armario_origen() const {
  return armarios::map_armarios.at(en_armario);
}

armario::armario(id_armario id_, struct_textura const& t, sf::Vector2f posicion)
    : id(id_), sprite(new sprite_plus(t)) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  sprite->set_origen_0();
  sprite->set_posicion(posicion);
}

armario::~armario() {
  delete sprite;
}

void armario::dibuja() {
  sprite->dibuja();
}

// ---------------------------------------------------------------------------
// Contents

bool armario::lleno() const {
  return items.size() >= CAPACIDAD;
}

bool armario::contiene(id_articulo id_) const {
  return std::find(items.begin(), items.end(), id_) != items.end();
}

bool armario::puedo_meter(id_articulo id_) const {
  return !lleno() && !contiene(id_);
}

// Holes are numbered left to right, then down: hole 5 is column 5 % 2 = 1 and shelf 5 / 2 = 2, so
// it lies at (56, 40) from the cupboard's corner. From 10 on, at() throws.
sf::Vector2f armario::posicion_hueco(std::size_t i) const {
  return sprite->get_posicion() + sf::Vector2f(X_HUECOS.at(i % 2), ALTURAS_ESTANTES.at(i / 2));
}

// The hole is the item's place in the list, so this has to run again whenever the list changes.
void armario::posiciono_articulos() {
  std::size_t i = 0;
  for (id_articulo a : items) articulo_de(a)->sprite->set_posicion(posicion_hueco(i++));
}

// The item must already be in items, or posiciono_articulos() would not give it a hole.
void armario::coloco_articulo(id_articulo id_) {
  articulo* a = articulo_de(id_);
  a->en_mochila = false;
  a->arrastrando = false;
  a->set_interfaz(false);
  a->en_armario = id;
  a->sprite->set_escala(ESCALA_EN_ESTANTE);
  posiciono_articulos();
  // Inserting is the fallback for when the change of layer reports false.
  if (!ESCENA.cambia_de_capa(a, capa + 1)) ESCENA.inserta(a, capa + 1);
  a->set_es_visible(!cerrado);
}

bool armario::meto(id_articulo id_) {
  if (!puedo_meter(id_)) return false;
  items.push_back(id_);
  coloco_articulo(id_);
  return true;
}

// Only the link to the cupboard and the place in the list are undone here; scale, layer and
// interface flag stay as the shelf left them, for the caller to set.
void armario::saco(id_articulo id_) {
  const auto it = std::find(items.begin(), items.end(), id_);
  if (it == items.end()) return;
  articulo_de(id_)->en_armario = id_armario::ninguno;
  mensajes::elimino_mensaje_flotante();
  items.erase(it);
  posiciono_articulos();
}

bool armario::reemplazo(id_articulo viejo, id_articulo nuevo) {
  const auto it = std::find(items.begin(), items.end(), viejo);
  // The last test also refuses swapping an item for itself, since the old one is stored.
  if (it == items.end() || cerrado || contiene(nuevo)) return false;
  articulo_de(viejo)->en_armario = id_armario::ninguno;
  *it = nuevo;
  // Written into the same list node, so the other items keep their holes.
  coloco_articulo(nuevo);
  return true;
}

void armario::vaciar() {
  for (id_articulo id_ : items) {
    articulo* a = articulo_de(id_);
    a->en_armario = id_armario::ninguno;
    a->arrastrando = false;
    a->set_interfaz(false);
    a->set_es_visible(false);
  }
  items.clear();
}

bool armario::meto_articulos(std::list<id_articulo> const& lista) {
  if (lista.size() > CAPACIDAD) return false;
  vaciar();
  for (id_articulo id_ : lista) {
    // A repeated item shows up only here, with earlier ones already stored; emptying again leaves
    // no half-loaded list.
    if (!meto(id_)) {
      vaciar();
      return false;
    }
  }
  return true;
}

void armario::abre() {
  sprite->set_frame_inicial(1);
  for (id_articulo id_ : items) articulo_de(id_)->set_es_visible(true);
  cerrado = false;
}

void armario::cierra() {
  sprite->set_frame_inicial(0);
  for (id_articulo id_ : items) articulo_de(id_)->set_es_visible(false);
  cerrado = true;
}

// ---------------------------------------------------------------------------
// Using it

bool armario::acerco_para_usarlo() {
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr) return false;
  const sf::FloatRect b = sprite->sprite.getGlobalBounds();
  return j->acerco_para_interactuar(
      id_vista::comedor, {b.left + b.width + X_DESDE_EL_BORDE, Y_DE_USO}, vista_sprite::izquierda);
}

// The item joins the list only after the walk and the scene have both succeeded, so a failure in
// either leaves the cupboard as it was. During the scene a half-size copy stands in for it, placed
// at the next free hole: with 5 items stored that is hole 5, on shelf 2.
bool armario::guardo_en_estante(id_articulo id_) {
  if (cerrado || !puedo_meter(id_)) return false;
  if (!acerco_para_usarlo()) return false;
  const std::size_t hueco = items.size();
  sf::Sprite copia = articulo_de(id_)->sprite->sprite;
  copia.setPosition(posicion_hueco(hueco));
  copia.setScale(ESCALA_EN_ESTANTE, ESCALA_EN_ESTANTE);
  if (!animacion::guardo_en_armario(*jugadores::jugador_activo(), copia, hueco / 2, capa))
    return false;
  if (!meto(id_)) return false;
  LOGROS_SIN_GUARDAR = true;
  return true;
}

id_articulo armario::objetivo_intercambio(sf::Vector2f punto, sf::FloatRect rect) const {
  id_articulo mejor = id_articulo::ninguno;
  float mayor = 0.f;
  for (id_articulo id_ : items) {
    const sprite_plus* s = articulo_de(id_)->sprite;
    if (!s->visible) continue;
    const sf::FloatRect b = s->sprite.getGlobalBounds();
    // A direct hit ends the search, even if an earlier item shares more area with the dropped
    // picture.
    if (b.contains(punto)) return id_;
    const float area = area_comun(b, rect);
    // Strictly greater: on a tie the item stored first wins, and an area of 0 never does.
    if (area > mayor) {
      mayor = area;
      mejor = id_;
    }
  }
  return mejor;
}

bool armario::encima_de(sf::Vector2i pixel) const {
  if (!sprite->visible) return false;
  if (!sprite->sprite.getGlobalBounds().contains(raton::en_mundo(pixel))) return false;
  // Shut, the whole box counts. Open, a pixel over a stored item belongs to that item, so clicking
  // it does not also close the doors.
  if (cerrado) return true;
  return std::none_of(items.begin(), items.end(),
                      [pixel](id_articulo id_) { return articulo_de(id_)->encima_de(pixel); });
}

bool armario::raton_encima() const {
  return encima_de(raton::pixel());
}

void armario::print_mensaje() {
  if (ARRASTRANDO_SPRITE || !raton_encima()) return;
  mensajes::muestro_mensaje_flotante(cerrado ? id_mensaje::msj_abrir : id_mensaje::msj_cerrar);
}

void armario::run() {
  print_mensaje();
  // The click is tested where it was made, not where the pointer is now.
  if (!CLIC_IZDO || ARRASTRANDO_SPRITE || !encima_de(raton::pixel_clic())) return;
  // The click is spent before the walk starts, so it stays used up even if the character does not
  // arrive.
  CLIC_IZDO = false;
  SUELTO_BOTON_IZDO = false;
  if (!acerco_para_usarlo()) return;
  std::vector<sprite_plus*> contenido;
  for (id_articulo id_ : items) contenido.push_back(articulo_de(id_)->sprite);
  // The doors keep their state when the scene returns false, so cerrado still matches the picture.
  if (!animacion::giro_puerta_mueble(*sprite, capa, contenido, PASOS_PUERTA, cerrado)) return;
  if (cerrado)
    abre();
  else
    cierra();
  LOGROS_SIN_GUARDAR = true;
}

// ---------------------------------------------------------------------------
// The registry

namespace armarios {

// The items have to be built first, because meto() looks the two up in map_articulos.
void creo() {
  auto* a = new armario(id_armario::comedor, texturas::armario, ARMARIO_COMEDOR_POS.vector());
  map_armarios.pon(id_armario::comedor, a);
  ESCENA.inserta(a, static_cast<int>(a->sprite->pie_y()));
  a->meto(id_articulo::dvd);
  a->meto(id_articulo::pila);
}

bool intercambio_permitido(std::size_t en_mochila, id_articulo objetivo, bool objetivo_en_mochila) {
  return en_mochila == static_cast<std::size_t>(mochila::MAX_ITEMS - 1) &&
         objetivo != id_articulo::ninguno && !objetivo_en_mochila;
}

}  // namespace armarios

// ---------------------------------------------------------------------------
// The backpack's rule: an item dropped on the open cupboard.

bool mochila::check_meto_armario() {
  // True means that the drop has been dealt with, even when the item merely went back to the
  // backpack. A full cupboard is tested by the release point and the picture's box, one with room
  // by the collision of the two sprites.
  const id_articulo d = objeto_en_uso;
  articulo* arrastrado = articulo_de(d);
  for (auto& [id, a] : armarios::map_armarios) {
    if (a->cerrado) continue;
    if (a->lleno()) {
      // The place where the button was let go, or the present pointer when none is recorded. A
      // copy is moved there, so the dragged sprite itself stays put.
      const sf::Vector2f p = raton::en_mundo(raton::pixel_suelta().value_or(raton::pixel()));
      sf::Sprite copia = arrastrado->sprite->sprite;
      copia.setPosition(p);
      const sf::FloatRect r = copia.getGlobalBounds();
      const sf::FloatRect caja = a->sprite->sprite.getGlobalBounds();
      if (!a->sprite->visible || !(caja.contains(p) || caja.intersects(r))) continue;
      const id_articulo t = a->objetivo_intercambio(p, r);
      if (armarios::intercambio_permitido(items.size(), t, contiene(t))) {
        if (intercambio_con_armario(*a, t)) return true;
      } else {
        mensajes::muestro_rechazo(id_mensaje::msj_armario_lleno);
      }
      // Reached after a refusal and also after a swap that failed: either way the item returns to
      // the hole it was dragged from.
      meto_en_hueco(d, hueco_origen);
      return true;
    }
    if (!arrastrado->sprite->choca(a->sprite)) continue;
    if (!a->puedo_meter(d)) {
      mensajes::muestro_rechazo(id_mensaje::msj_armario_lleno);
      return false;
    }
    // Hidden while the scene draws its own copy; otherwise the item would be seen twice.
    oculto_objeto_en_uso();
    if (a->guardo_en_estante(d)) {
      audio::reproduzco_efecto(audio::sound_coger);
      return true;
    }
    restauro_objeto_en_uso();
    if (!SALIDA_SOLICITADA) return false;
    // Leaving: the item goes back into the backpack now, not at the end of the chain.
    meto(d);
    return true;
  }
  return false;
}

bool mochila::intercambio_con_armario(armario& a, id_articulo t) {
  const id_articulo d = objeto_en_uso;
  oculto_objeto_en_uso();
  // The walk comes first, so nothing has changed hands if the character does not arrive. After the
  // exchange the stored item takes the backpack hole that the dragged one left.
  if (a.acerco_para_usarlo() && a.reemplazo(t, d)) {
    meto_en_hueco(t, hueco_origen);
    LOGROS_SIN_GUARDAR = true;
    audio::reproduzco_efecto(audio::sound_coger);
    return true;
  }
  restauro_objeto_en_uso();
  return false;
}
