/*
 * Keeps each character's backpack as an ordered list of item ids and runs the dragging of items
 * out of it. The global mouse flags drive run: a click takes an item off the list, hints show
 * while it is held, and its release offers it to a chain of rules, the last resort being the
 * backpack again. meto_en_hueco and saco keep the item's flags, layer and place on screen in step
 * with the list, so other code should go through them. An item in hand belongs to no list;
 * objeto_en_uso remembers it.
 */
#include "mundo/mochilas.h"

#include <algorithm>
#include <iterator>

#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/armarios.h"
#include "mundo/mochilas_comun.h"
#include "mundo/puertas.h"
#include "mundo/pulsadores.h"

namespace mochilas {

registro_de<id_jugador, mochila> map_mochilas;

}  // namespace mochilas

namespace {

using namespace mochilas::detalle;

// Standing exactly on X_REJA_INTERCAMBIO counts as the right side.
bool a_la_izquierda_de_la_reja(const jugador& j) {
  return j.sprite->get_x() < mochilas::X_REJA_INTERCAMBIO;
}

// Whether the active character a could hand an item to b: anywhere but in
// view 14, where the grille parts them unless they stand on the same side or
// can pass it through.
bool intercambio_posible(const jugador& a, const jugador& b) {
  const bool ambos_en_la_reja =
      a.vista == id_vista::intercambio && b.vista == id_vista::intercambio;
  // Two captives on opposite sides fail both tests and cannot trade; figures in different rooms
  // pass here, and the caller's collision test decides.
  return !ambos_en_la_reja || intercambio_directo(a, b) || pueden_intercambiar_por_la_reja(a, b);
}

}  // namespace

// Direct handing is for two different captives in one room, so any pair with Bastolfo gives false.
bool intercambio_directo(jugador const& a, jugador const& b) {
  if (!es_cautivo(a.id) || !es_cautivo(b.id) || a.id == b.id) return false;
  if (a.vista != b.vista) return false;
  return a.vista != id_vista::intercambio ||
         a_la_izquierda_de_la_reja(a) == a_la_izquierda_de_la_reja(b);
}

// Bastolfo must be on the right and the captive on the left, given in either order. The rooms are
// not compared here, so the caller must know that both are at the grille.
bool pueden_intercambiar_por_la_reja(jugador const& a, jugador const& b) {
  auto por_la_reja = [](const jugador& rescatador, const jugador& cautivo) {
    return rescatador.id == id_jugador::bastolfo && !a_la_izquierda_de_la_reja(rescatador) &&
           es_cautivo(cautivo.id) && a_la_izquierda_de_la_reja(cautivo);
  };
  return por_la_reja(a, b) || por_la_reja(b, a);
}

// ---------------------------------------------------------------------------
// The container

mochila::mochila() {
  visible = true;
  en_vista_interfaz = true;
  afectado_por_linterna = true;
  capa = 0;
}

bool mochila::contiene(id_articulo id) const {
  return std::find(items.begin(), items.end(), id) != items.end();
}

bool mochila::llena() const {
  return static_cast<int>(items.size()) == MAX_ITEMS;
}

int mochila::huecos_libres() const {
  return MAX_ITEMS - static_cast<int>(items.size());
}

bool mochila::meto(id_articulo id) {
  // Fullness is tested before duplicates, so an item already inside a full backpack still brings
  // up the message; in one with space left it is refused silently.
  if (static_cast<int>(items.size()) >= MAX_ITEMS) {
    mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
    return false;
  }
  if (contiene(id)) return false;
  meto_en_hueco(id, items.size());
  return true;
}

// Tests neither space nor duplicates: callers do that first. An item held by another backpack must
// also be taken out of it beforehand, since only the cupboard is emptied here.
void mochila::meto_en_hueco(id_articulo id, std::size_t hueco) {
  articulo* a = articulo_de(id);
  if (a->esta_en_armario()) {
    a->armario_origen()->saco(id);
  }
  a->en_armario = id_armario::ninguno;
  a->en_mochila = true;
  a->arrastrando = false;
  a->set_interfaz(true);
  a->sprite->set_escala(1.f);
  a_la_capa(a, articulos::CAPA_INTERFAZ);
  // The slot is clamped to the end: with three items, slot 1 puts it second and slot 7 puts it
  // last.
  items.insert(std::next(items.begin(), static_cast<long>(std::min(hueco, items.size()))), id);
  posiciono_articulos();
  mensajes::elimino_mensaje_flotante();
  anticipo_primeros_planos();
}

// Leaves the item as if picked up: marked as dragged, in the world's view and on the drag layer.
// The items after it close the gap. A caller that only moves it elsewhere must put it in another
// container to undo this.
bool mochila::saco(id_articulo id) {
  const auto it = std::find(items.begin(), items.end(), id);
  if (it == items.end()) return false;
  articulo* a = articulo_de(id);
  a->en_mochila = false;
  a->arrastrando = true;
  a->set_interfaz(false);
  items.erase(it);
  posiciono_articulos();
  a_la_capa(a, articulos::CAPA_ARRASTRE);
  return true;
}

void mochila::vaciar() {
  // The hint goes first, while aviso_actual still says which one it is.
  quito_aviso(aviso_actual);
  aviso_actual = id_mensaje::ninguno;
  // Unlike saco, no item is left marked as dragged. Their visibility and positions are not
  // changed.
  for (id_articulo id : items) {
    articulo* a = articulo_de(id);
    a->en_mochila = false;
    a->arrastrando = false;
    a->set_interfaz(false);
    a_la_capa(a, articulos::CAPA_INTERFAZ);
  }
  items.clear();
  arrastrando = false;
  objeto_en_uso = id_articulo::ninguno;
}

// Replaces the whole contents. A list that is too long is refused before anything is touched, but
// a repeated id is found midway: for A, B, A the old contents are already gone and the backpack
// ends empty.
bool mochila::meto_articulos(std::list<id_articulo> const& lista) {
  if (static_cast<int>(lista.size()) > MAX_ITEMS) return false;
  vaciar();
  for (id_articulo id : lista) {
    if (llena()) {
      mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
      vaciar();
      return false;
    }
    if (contiene(id)) {
      vaciar();
      return false;
    }
    meto_en_hueco(id, items.size());
  }
  return true;
}

// Only the items are shown or hidden by abro and cierro; putting the backpack itself in the scene
// is up to the caller.
void mochila::abro() {
  for (id_articulo id : items) articulo_de(id)->set_es_visible(true);
}

void mochila::cierro() {
  for (id_articulo id : items) articulo_de(id)->set_es_visible(false);
}

void mochila::posiciono_articulos() {
  float x = 0.f;
  for (id_articulo id : items) {
    // Slot i lies i times PASO_HUECO to the right of POS_INI_ITEMS, so places follow the list's
    // order alone.
    articulo_de(id)->sprite->set_posicion(POS_INI_ITEMS + sf::Vector2f(x, 0.f));
    x += PASO_HUECO;
  }
}

bool mochila::uso_obj_con_obj_de_mochila(id_articulo a, id_articulo b) const {
  // Only b has to be inside: a is the item in hand, which has already left the list.
  if (!contiene(b)) return false;
  const sf::Sprite& arrastrado = articulo_de(a)->sprite->sprite;
  // The dragged item follows the pointer in the world's view; the slots
  // are in the interface's.
  const sf::Vector2i en_ventana = WINDOW.mapCoordsToPixel(arrastrado.getPosition(), VISTA_JUEGO);
  // The corner passes through window pixels to get from one view to the other, while the box keeps
  // its width and height unchanged.
  const sf::Vector2f esquina = WINDOW.mapPixelToCoords(en_ventana, VISTA_INTERFAZ);
  const sf::FloatRect caja = arrastrado.getGlobalBounds();
  return sf::FloatRect(esquina.x, esquina.y, caja.width, caja.height)
      .intersects(articulo_de(b)->sprite->sprite.getGlobalBounds());
}

void mochila::dibuja() {
  sf::RectangleShape hueco({LADO_HUECO, LADO_HUECO});
  sf::Color c = hueco.getFillColor();
  // An alpha of 64 out of 255 leaves the white squares about a quarter opaque. The items are not
  // drawn here.
  c.a = 64;
  hueco.setFillColor(c);
  for (int i = 0; i < MAX_ITEMS; ++i) {
    hueco.setPosition(POS_INI_ITEMS.x + PASO_HUECO * static_cast<float>(i), Y_HUECO);
    WINDOW.draw(hueco);
  }
}

// ---------------------------------------------------------------------------
// Dragging

void mochila::run() {
  if (CLIC_IZDO)
    if (const auto hueco = hueco_bajo(raton::pixel_clic())) empiezo_arrastre(*hueco);
  // suelto clears ARRASTRANDO_SPRITE, so no hint is raised for an item just dropped.
  if (SUELTO_BOTON_IZDO) suelto();
  if (ARRASTRANDO_SPRITE) avisos();
}

std::optional<std::size_t> mochila::hueco_bajo(sf::Vector2i pixel) const {
  std::size_t i = 0;
  for (id_articulo id : items) {
    if (articulo_de(id)->en_mochila_bajo(pixel)) return i;
    ++i;
  }
  return std::nullopt;
}

void mochila::empiezo_arrastre(std::size_t hueco) {
  if (hueco >= items.size()) return;
  CLIC_IZDO = false;
  // A release still pending would make run drop the item in the same pass.
  SUELTO_BOTON_IZDO = false;
  ARRASTRANDO_SPRITE = true;
  // The id is copied out because saco erases its place in the list.
  const id_articulo id = *std::next(items.begin(), static_cast<long>(hueco));
  hueco_origen = hueco;
  saco(id);
  arrastrando = true;
  objeto_en_uso = id;
}

void mochila::suelto() {
  WINDOW.setMouseCursorVisible(true);
  if (arrastrando) {
    quito_aviso(aviso_actual);
    aviso_actual = id_mensaje::ninguno;
    if (objeto_en_uso != id_articulo::ninguno) {
      articulo* d = articulo_de(objeto_en_uso);
      // Something may have ended the drag on the item itself, as oculto_objeto_en_uso does; the
      // rules are then not consulted.
      if (d->arrastrando) {
        // Dropped where the button came up, wherever the pointer is by now.
        if (const auto donde = raton::pixel_suelta())
          d->sprite->set_posicion(raton::en_mundo(*donde));
        cadena_al_soltar();
      }
      // d was fetched before the chain, so the right item is released even if a rule has changed
      // objeto_en_uso.
      d->arrastrando = false;
    }
    arrastrando = false;
    objeto_en_uso = id_articulo::ninguno;
  }
  SUELTO_BOTON_IZDO = false;
  ARRASTRANDO_SPRITE = false;
  CLIC_IZDO = false;
}

// The rules that may take the dropped item, in this order; each returns true
// when it took it (used, given, stored, or put back by the rule itself), and
// the first that does ends the chain.
void mochila::cadena_al_soltar() {
  if (check_meto_armario()) return;
  // The open tin comes before giving, in step with muestro_mensaje_dar, which offers no giving
  // while the tin is over the push button.
  if (check_uso_lata_sardinas()) return;
  if (check_doy_articulo()) return;
  if (check_saco_agua()) return;
  if (check_combinacion()) return;
  if (check_uso_pala()) return;
  if (check_uso_llave()) return;
  if (check_uso_llave_inglesa()) return;
  if (check_uso_mando_tv()) return;
  if (check_uso_cordones()) return;
  if (check_uso_espejo()) return;
  if (check_uso_iman_cuerda()) return;
  if (check_uso_tubo()) return;
  if (check_insert_coin()) return;
  // Nobody took it: back into the backpack, after the items left in it.
  meto(objeto_en_uso);
}

void mochila::oculto_objeto_en_uso() {
  articulo* d = articulo_de(objeto_en_uso);
  d->arrastrando = false;
  // Only one visibility is remembered, so each hiding needs its restauro_objeto_en_uso before the
  // next; hiding twice in a row would remember false.
  visible_antes_de_ocultar = d->sprite->visible;
  d->set_es_visible(false);
}

void mochila::restauro_objeto_en_uso() {
  articulo_de(objeto_en_uso)->set_es_visible(visible_antes_de_ocultar);
}

// ---------------------------------------------------------------------------
// Hints while dragging

void mochila::avisos() {
  if (objeto_en_uso == id_articulo::ninguno) return;
  // Giving takes precedence over the hints for use, and aviso_actual keeps the last of those.
  if (muestro_mensaje_dar()) return;
  const id_mensaje h = aviso_de_uso();
  if (h != id_mensaje::ninguno)
    mensajes::muestro_mensaje_flotante(h);
  else
    quito_aviso(aviso_actual);
  aviso_actual = h;
}

bool mochila::muestro_mensaje_dar() {
  const articulo* d = articulo_de(objeto_en_uso);
  if (objeto_en_uso == id_articulo::lata_sardinas_abierta && sobre_el_pulsador(*d)) return false;
  const jugador* activo = jugadores::jugador_activo();
  for (const auto& [id, j] : jugadores::map_jugadores) {
    if (j == nullptr || id == jugadores::activo) continue;
    if (activo != nullptr && !intercambio_posible(*activo, *j)) continue;
    if (d->sprite->choca(j->sprite)) {
      mensajes::elimino_mensaje_flotante();
      mensajes::muestro_mensaje_flotante(id_mensaje::msj_dar);
      return true;
    }
  }
  // Removed by its id, so a hint for use that is on screen stays.
  mensajes::elimino_mensaje_flotante(id_mensaje::msj_dar);
  return false;
}

id_mensaje mochila::aviso_de_uso() const {
  using A = id_articulo;
  using M = id_mensaje;
  const articulo* d = articulo_de(objeto_en_uso);
  auto sobre = [d](A x) { return d->sprite->choca(articulo_de(x)->sprite); };
  const bool de_un_cautivo = es_cautivo(propietario);

  // Combinations with an item in the backpack are looked at before anything in the world.
  if (const combinacion* c = combinacion_del_objeto_en_uso())
    if (uso_obj_con_obj_de_mochila(d->id, c->en_mochila)) return c->aviso;

  switch (d->id) {
    case A::llave:
    case A::destornillador:
      // Any closed door that takes this item will do; the item alone decides between the two
      // texts.
      for (const auto& [id, p] : puertas::map_puertas)
        if (p->cerrada && p->llave == d->id && d->sprite->choca(p->sprite))
          return d->id == A::llave ? M::msj_abrir_con_llave : M::msj_desatornillar_rejilla;
      return M::ninguno;
    case A::pala:
      return de_un_cautivo && sobre(A::tierra) ? M::msj_cavar : M::ninguno;
    case A::llave_inglesa: {
      const jugador* j = jugadores::jugador_activo();
      if (propietario != id_jugador::bastolfo || j == nullptr || !j->disfrazado ||
          !sobre(A::llave_tuberia))
        return M::ninguno;
      // usado stands for the water being cut off, so the hint offers the opposite action.
      return articulo_de(A::llave_tuberia)->usado ? M::msj_abrir_el_agua : M::msj_cortar_el_agua;
    }
    case A::lata_sardinas_abierta:
      return sobre_el_pulsador(*d) ? M::msj_colocar_sardinas : M::ninguno;
    case A::mando_tv:
      return articulo_de(A::tv)->disponible && sobre(A::tv) ? M::msj_encender_tv : M::ninguno;
    case A::cordones_1:
    case A::cordones_2:
    case A::cordones_3:
    case A::cordones_4:
      // The cord in hand is no longer in items, so it cannot be matched with itself.
      for (A otro : items)
        if (articulo_de(otro)->tag == tag_articulo::cordon &&
            uso_obj_con_obj_de_mochila(d->id, otro))
          return M::msj_atar_cordones;
      return M::ninguno;
    case A::iman_cuerda:
      return articulos::ventana_tiene_destornillador() && sobre(A::ventana_izda) ? M::msj_bajar_iman
                                                                                 : M::ninguno;
    case A::espejo:
      return de_un_cautivo && articulos::ventana_tiene_destornillador() && sobre(A::ventana_izda)
                 ? M::msj_mirar_con_espejo
                 : M::ninguno;
    case A::tubo_1:
    case A::tubo_2:
    case A::tubo_3:
      for (const mochilas::tramo& t : mochilas::TRAMOS)
        if (t.tubo == d->id) return sobre(t.tubo_roto) ? M::msj_reparar_tuberia : M::ninguno;
      return M::ninguno;
    case A::moneda_1:
    case A::moneda_2:
      // The drinks machine is asked first, should the coin touch both.
      if (articulo_de(A::pepsi)->disponible && sobre(A::pepsi)) return M::msj_sacar_agua;
      if (articulo_de(A::arcade)->disponible && sobre(A::arcade)) return M::msj_echar_moneda;
      return M::ninguno;
    default:
      return M::ninguno;
  }
}

// ---------------------------------------------------------------------------
// The registry

namespace mochilas {

// Only Bastolfo's backpack enters the scene; the others start hidden until cambio_jugador swaps
// them in. The owner is set here because the hints depend on it.
void creo() {
  for (id_jugador id : PROPIETARIOS) {
    auto* m = new mochila();
    m->propietario = id;
    map_mochilas.pon(id, m);
    if (id == id_jugador::bastolfo)
      ESCENA.inserta(m, mochila::CAPA);
    else
      m->cierro();
  }
}

bool activo_lleva_linterna() {
  const jugador* j = jugadores::jugador_activo();
  return j != nullptr && map_mochilas.at(j->id)->contiene(id_articulo::linterna_on);
}

// Keeps the order of lista, and an absent id listed twice comes out twice.
std::vector<id_articulo> faltan(const mochila& m, std::vector<id_articulo> const& lista) {
  std::vector<id_articulo> v;
  for (id_articulo id : lista)
    if (!m.contiene(id)) v.push_back(id);
  return v;
}

// lista must not repeat an absent id, because the second copy would be refused by meto with the
// earlier ones already moved.
bool traigo_a_mochila(mochila& destino, std::vector<id_articulo> const& lista) {
  const std::vector<id_articulo> nuevos = faltan(destino, lista);
  // Space is checked for all of them before any moves: with two free slots and five ids, two of
  // them already carried, three are missing and nothing is taken.
  if (static_cast<int>(nuevos.size()) > destino.huecos_libres()) {
    mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
    return false;
  }
  for (id_articulo id : nuevos) {
    // Whoever carries it gives it up. If no backpack does, meto still brings it in, out of its
    // cupboard if it is in one.
    for (auto& [propietario, m] : map_mochilas)
      if (m != &destino && m->saco(id)) break;
    if (!destino.meto(id)) return false;
  }
  return true;
}

}  // namespace mochilas
