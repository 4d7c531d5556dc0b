/*
 * Builds the doors from the tables and carries a click on one through to its result. A click
 * records a pending crossing and starts the walk; later passes compare the character's position
 * with the arrival point, gather the surroundings into an entorno_llegada, let decido_llegada
 * choose and carry out that choice. The decision changes no door, so the rules stay apart from
 * sounds, messages and movement. The pending flags are shared through map_puertas, and a new click
 * clears them all before setting its own.
 */
#include "mundo/puertas.h"
#include "mundo/mapa.h"

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "animaciones/animacion.h"
#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "interfaz/teclado.h"
#include "motor/collision.h"
#include "motor/globales.h"
#include "mundo/gotas.h"
#include "mundo/jugadores.h"
#include "mundo/mochilas.h"

namespace puertas {

registro_de<id_puerta, puerta> map_puertas;
bool menu_bajo_el_puntero = false;

namespace {

// Draws nothing: in each pass of the scene it asks the menu button, once for
// every door.
class vigia_menu : public dibujable {
 public:
  vigia_menu() {
    en_vista_interfaz = true;
    afectado_por_linterna = false;
  }
  void dibuja() override {}
  void run() override { miro_el_boton_menu(); }
};

// fila_de and construye index the tables with id - 1, so a row out of place would give a door
// another one's data. This turns such a slip into a build error.
constexpr bool tabla_en_orden() {
  int n = 1;
  for (const fila_puerta& f : TABLA)
    if (static_cast<int>(f.id) != n++) return false;
  return true;
}
static_assert(tabla_en_orden(), "the door table must list doors 1 to 48 in order");

// The stair tower, where only the door of the character's own floor offers
// its hint: his feet within this height of its stand point.
constexpr float ALTURA_PLANTA = 20.f;

sf::Vector2f punto_arriba_de(id_escalera e) {
  for (const escaleras::fila_escalera& f : escaleras::TABLA)
    if (f.id == e) return f.punto_arriba.vector();
  throw std::logic_error("escalera desconocida");
}

jugador& activo() {
  return *jugadores::map_jugadores.at(jugadores::activo);
}

void cancelo_paseo() {
  activo().sprite->yendo_a_destino = false;
}

void rechazo(id_mensaje m) {
  cancelo_paseo();
  mensajes::muestro_rechazo(m);
}

entorno_llegada entorno_de(const puerta& p) {
  entorno_llegada e;
  const jugador& j = activo();
  e.disfrazado = j.disfrazado;
  if (p.tiene_salida()) {
    const id_vista destino = map_puertas.at(p.salida)->vista;
    // A door without a pair keeps the default, a lit destination.
    e.luz_destino = vistas::map_vistas.at(destino).luz;
  }
  const mochila& m = *mochilas::map_mochilas.at(j.id);
  e.linterna_on = m.contiene(id_articulo::linterna_on);
  e.linterna_sin_bateria = m.contiene(id_articulo::linterna_off);
  e.tuberias_reparadas = gotas::tuberias_reparadas();
  e.tuberia_abierta = gotas::tuberia_abierta;
  return e;
}

// Opens the pair too, silently.
void abro_pareja(const puerta& p) {
  // abre() does not touch the pair itself, so the two doors cannot keep opening each other.
  if (p.tiene_salida()) map_puertas.at(p.salida)->abre(false);
}

bool restringida(const puerta& p, bool disfrazado) {
  if (disfrazado) return false;
  // With cerrada the refusal ends once the door is open, as for door 23; with siempre, as for door
  // 33, an open door still refuses anyone undisguised.
  switch (cerradura_de(p.id).restringida) {
    case restriccion::ninguna:
      return false;
    case restriccion::cerrada:
      return p.cerrada;
    case restriccion::siempre:
      return true;
  }
  return false;
}

// The toilet: only door 12 is looked at. Nothing when it lets the character
// through; the refusal otherwise.
id_mensaje water_roto(const puerta& p, const entorno_llegada& e, std::ostream& traza) {
  traza << "Chequea si está water roto." << std::endl;
  if (!cerradura_de(p.id).water) return id_mensaje::ninguno;
  // Repaired pipes are not enough: the water must be open too, or the refusal asks for that
  // instead of giving the door's own message.
  if (e.tuberias_reparadas)
    return e.tuberia_abierta ? id_mensaje::ninguno : id_mensaje::msj_abre_agua;
  traza << "Las tuberías no están reparadas." << std::endl;
  return p.mensaje_rechazo;
}

}  // namespace

const fila_puerta& fila_de(id_puerta id) {
  return TABLA[static_cast<int>(id) - 1];
}

decision_llegada decido_llegada(const puerta& p, const entorno_llegada& e, std::ostream& traza) {
  using enum llegada;
  // Comes before the open-door test, because some doors stay restricted even when open.
  if (restringida(p, e.disfrazado)) return {rechaza, id_mensaje::msj_acceso_restringido};
  if (!p.cerrada) {
    if (!p.tiene_salida()) return {};
    // Light in the room behind or a lit torch is enough. Without either, a torch lacking its
    // battery adds a second message to the refusal.
    if (e.luz_destino || e.linterna_on) return {cruza};
    return {rechaza, id_mensaje::msj_muy_oscuro,
            e.linterna_sin_bateria ? id_mensaje::msj_linterna_sin_bateria : id_mensaje::ninguno};
  }
  if (p.abre_fuera) return {rechaza, id_mensaje::msj_abre_fuera};
  if (const id_mensaje m = water_roto(p, e, traza); m != id_mensaje::ninguno) return {rechaza, m};
  // Door 10 has both a guard and a code, so it refuses while vigilada is set and reaches the
  // keypad test after that. The backpack is not searched for the key here: a door refuses for as
  // long as llave holds an item.
  if (p.vigilada || p.llave != id_articulo::ninguno) return {rechaza, p.mensaje_rechazo};
  if (p.con_codigo) return {teclado};
  if (p.reja) return {};
  return {abre};
}

resultado_codigo compruebo_codigo(int tecleado, int codigo) {
  if (tecleado < 0) return resultado_codigo::cancelado;
  // Tested before the door's own code, so a door whose code equals the master code reports
  // maestro, not correcto.
  if (tecleado == CODIGO_MAESTRO) return resultado_codigo::maestro;
  if (tecleado == codigo) return resultado_codigo::correcto;
  return resultado_codigo::incorrecto;
}

puerta* construye(id_puerta id) {
  const fila_puerta& f = fila_de(id);
  auto* p = new puerta(id, *TEXTURAS[static_cast<int>(id) - 1], f.posicion.vector());
  const fila_cerradura c = cerradura_de(id);
  p->salida = f.salida;
  p->punto_paso = f.punto_paso.vector();
  p->vista = f.vista;
  p->llave = c.llave;
  p->mensaje_rechazo = c.mensaje_rechazo;
  p->con_codigo = c.con_codigo;
  if (c.con_codigo) p->codigo = CODIGO_PUERTA_10;
  p->por_escalera = f.escalera != id_escalera{0};
  p->escalera_acceso = f.escalera;
  p->reja = c.reja;
  p->vigilada = c.vigilada;
  p->abre_fuera = c.abre_fuera;
  if (c.reja) p->sprite->tiempo_frame = puerta::TIEMPO_FRAME_REJA;
  // Has to follow the assignment of reja, which cierra() reads to choose between playing the strip
  // backwards and showing the closed frame.
  if (f.cerrada) p->cierra(false);
  return p;
}

void olvido_cruces() {
  for (auto& [id, p] : map_puertas)
    if (p != nullptr) p->cruce_pendiente = false;
}

void miro_el_boton_menu() {
  menu_bajo_el_puntero = boton_menu_juego::raton_encima();
}

void creo() {
  static vigia_menu vigia;
  ESCENA.inserta(&vigia, CAPA_VIGIA_MENU);
  for (const fila_puerta& f : TABLA) {
    puerta*& p = map_puertas[f.id];
    // A door that already exists is put into the scene as it stands, so a second call does not
    // reset whether it is open.
    if (p == nullptr) p = construye(f.id);
    ESCENA.inserta(p, CAPA);
  }
}

}  // namespace puertas

// ---------------------------------------------------------------------------
// One door

puerta::puerta(id_puerta nuevo, struct_textura const& t, sf::Vector2f posicion)
    : sprite(new sprite_plus(t)), id(nuevo) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  sprite->set_origen_0();
  sprite->set_posicion(posicion);
}

puerta::~puerta() {
  delete sprite;
}

void puerta::dibuja() {
  sprite->dibuja();
}

bool puerta::tiene_salida() const {
  return salida != id_puerta{0};
}

void puerta::abre(bool con_sonido) {
  if (!cerrada) return;
  // A grille makes no sound here, whatever con_sonido says.
  if (reja) {
    sprite->modo_animacion = tipo_animacion::una_vez;
  } else {
    sprite->set_frame_inicial(1);
    if (con_sonido) audio::reproduzco_puerta(true);
  }
  cerrada = false;
}

void puerta::cierra(bool con_sonido) {
  if (!cerrada) {
    if (reja) {
      sprite->modo_animacion = tipo_animacion::al_reves;
    } else {
      sprite->set_frame_inicial(0);
      if (con_sonido) audio::reproduzco_puerta(false);
    }
  }
  cerrada = true;
}

sf::Vector2f puerta::punto_llegada() const {
  return por_escalera ? puertas::punto_arriba_de(escalera_acceso) : punto_paso;
}

bool puerta::ofrece_pista() const {
  if (ARRASTRANDO_SPRITE || !cerrada || reja) return false;
  if (vista != id_vista::rellano) return true;
  const jugador& j = puertas::activo();
  if (j.vista != id_vista::rellano || j.en_escalera) return false;
  sf::Vector2f pie = j.sprite->pie();
  // Feet at y 860 are 7 from a stand point at 867, so that door offers its hint; one at 969 is 109
  // away and does not.
  return std::fabs(pie.y - punto_paso.y) <= puertas::ALTURA_PLANTA && en_camino(pie);
}

void puerta::run() {
  // Leaves before the arrival check as well, so a pending crossing waits until the pointer is off
  // the menu button.
  if (puertas::menu_bajo_el_puntero) {
    mensajes::elimino_mensaje_flotante();
    return;
  }
  sprite->run();
  // A door off the screen is under no pointer.
  if (vistas::en_pantalla(vista) && ofrece_pista() && sprite->raton_encima())
    mensajes::muestro_mensaje_flotante(id_mensaje::msj_abrir);
  // Runs before the click is read and without asking whether the door is on screen; a click made
  // in this pass is judged from the next one.
  check_cruzo_puerta();
  if (!vistas::en_pantalla(vista) || !sprite->clic_izdo()) return;
  // Uses the click up, so code that reads the flag later in the pass does not act on it too.
  CLIC_IZDO = false;
  // A door at the top of stairs is reached by climbing them, as a click on
  // the stairs does: the stairs' hint shows over it.
  if (por_escalera) {
    escaleras::map_escaleras.at(escalera_acceso)->subo_escalera();
    return;
  }
  // Must come before the next line, since it clears this door's flag along with the others.
  puertas::olvido_cruces();
  cruce_pendiente = true;
  puertas::activo().sprite->muevo(punto_paso);
}

void puerta::check_cruzo_puerta() {
  if (!cruce_pendiente) return;
  jugador& j = puertas::activo();
  if (!IGUAL_COORDENADAS(j.sprite->get_posicion(), punto_llegada(), TOLERANCIA_LLEGADA)) return;
  // Cleared before acting, so one arrival gives one result. A door opened now is crossed by a
  // further click.
  cruce_pendiente = false;
  // The animation is started just for this character at a closed door of the landing; when it
  // returns false, the arrival ends there and the door stays as it is.
  if (cerrada && vista == id_vista::rellano && j.id == id_jugador::bastolfo &&
      !animacion::tirador_escaleras(j, *sprite))
    return;
  const puertas::decision_llegada d =
      puertas::decido_llegada(*this, puertas::entorno_de(*this), std::cout);
  switch (d.accion) {
    case puertas::llegada::nada:
      return;
    case puertas::llegada::rechaza:
      puertas::rechazo(d.mensaje);
      if (d.aviso != id_mensaje::ninguno) mensajes::muestro(d.aviso);
      return;
    case puertas::llegada::cruza:
      j.cruzo_puerta(salida);
      return;
    case puertas::llegada::teclado:
      cerrada_con_codigo();
      return;
    case puertas::llegada::abre:
      // This door sounds and its pair opens silently, so a single sound is heard.
      abre(true);
      puertas::abro_pareja(*this);
      LOGROS_SIN_GUARDAR = true;
      ESCENA.dibuja();
      return;
  }
}

bool puerta::cerrada_con_codigo() {
  // Stops the walk before the keypad appears, so the character is standing still whatever is
  // typed.
  puertas::cancelo_paseo();
  const int tecleado = teclado::mostrar(teclado::modo::codigo_puerta);
  const puertas::resultado_codigo r = puertas::compruebo_codigo(tecleado, codigo);
  // A cancelled entry leaves the door closed without sound or message; a wrong code gives both.
  if (r == puertas::resultado_codigo::cancelado) return true;
  if (r == puertas::resultado_codigo::incorrecto) {
    audio::reproduzco_efecto(audio::sound_error);
    mensajes::muestro(id_mensaje::msj_codigo_incorrecto);
    return true;
  }
  abre(true);
  puertas::abro_pareja(*this);
  LOGROS_SIN_GUARDAR = true;
  audio::reproduzco_efecto(audio::sound_logro);
  ESCENA.dibuja();
  if (r == puertas::resultado_codigo::maestro) {
    mensajes::muestro(id_mensaje::msj_cod_maestro);
    puertas::cancelo_paseo();
  }
  return true;
}
