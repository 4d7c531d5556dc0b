/*
 * Runs the figures that stand and walk in the world, from input to drawing. creo() builds them
 * into map_jugadores and ESCENA; jugador::run() then takes input for the active one, moves it,
 * advances its animation, and works out footsteps, layer and hover message from the result.
 * check_clic() offers a click on a figure to the guard and cat answers; one they do not take stays
 * in CLIC_IZDO, which run_jugador_activo() can turn into a walk. ir_a() holds its caller while it
 * runs the scene in a frame loop of its own.
 */
#include "mundo/jugadores.h"

#include <algorithm>
#include <cmath>

#include "interfaz/audio.h"
#include "interfaz/mensajes.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"
#include "mundo/articulos.h"
#include "mundo/contenedores.h"
#include "mundo/puertas.h"

namespace jugadores {

registro_de<id_jugador, jugador> map_jugadores;
id_jugador activo = id_jugador::bastolfo;
sprite_plus* boss_sentado = nullptr;
sprite_plus* soldado_en_tv = nullptr;
sprite_plus* soldado_arcade = nullptr;
sprite_plus* soldado_water = nullptr;

}  // namespace jugadores

namespace {

// A click walks only over the game area (interface coordinates).
constexpr float Y_MAXIMA_CLIC = 176.f;
// Seconds between two footsteps at least; also what a new walk starts with,
// so its first step sounds at once.
constexpr float PAUSA_PISADA = 0.25f;
// The seated guard holds his eyes open (frame 0) a random 2.4 to 5.2 s and
// blinks through the other frames at 0.06 s each.
constexpr float OJOS_ABIERTOS_MINIMO = 2.4f;
constexpr float OJOS_ABIERTOS_VARIACION = 2.8f;
constexpr float PARPADEO_BANCO = 0.06f;
// The blinking eyes: a patch of each frame of the bench sheet.
constexpr int OJOS_X = 7, OJOS_Y = 15, OJOS_LADO = 3;

// Scales a random number from 0 to 32767 onto the range: 0 gives 2.4 s, 16384 about 3.8 s, 32767
// gives 5.2 s.
float ojos_abiertos() {
  return OJOS_ABIERTOS_MINIMO + OJOS_ABIERTOS_VARIACION * static_cast<float>(aleatorio()) / 32767.f;
}

// Tests a range of enum values, so the guards' ids must stay together in id_jugador, with
// soldado_pc first and soldado_water last.
bool es_vigilante(id_jugador id) {
  const int n = static_cast<int>(id);
  return n >= static_cast<int>(id_jugador::soldado_pc) &&
         n <= static_cast<int>(id_jugador::soldado_water);
}

// Prepares a seated guard and hands back the same pointer, so the call can sit inside reemplazo().
// The guard starts hidden.
sprite_plus* sentado(sprite_plus* s, float tiempo_frame, punto_mundo p) {
  s->set_origen_0();
  s->modo_animacion = tipo_animacion::continua;
  s->tiempo_frame = tiempo_frame;
  s->visible = false;
  s->set_posicion(p.vector());
  return s;
}

}  // namespace

std::optional<sf::Vector2f> destino_de_clic(sf::Vector2f en_interfaz, sf::Vector2f en_mundo,
                                            bool en_pozo) {
  if (en_interfaz.y > Y_MAXIMA_CLIC) return std::nullopt;
  // On the ladder the click only chooses a height: one at (1300, 1000) becomes (1120, 966).
  if (en_pozo) {
    en_mundo.x = jugadores::X_POZO;
    en_mundo.y = std::clamp(en_mundo.y, jugadores::Y_MINIMA_POZO, jugadores::Y_MAXIMA_POZO);
  }
  return en_mundo;
}

int frame_de_pisada(const sprite_plus& s) {
  const unsigned f = s.get_frame_actual();
  return f == 0xFFFFFFFFu ? -1 : static_cast<int>(f);
}

// ---------------------------------------------------------------------------
// The figure

jugador::jugador(id_jugador nuevo, struct_textura const& t)
    : sprite(new sprite_plus(t)), id(nuevo) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  cambio_de_capa_pendiente = false;
  run_suspendido = false;
  set(nuevo);
}

jugador::~jugador() {
  delete sprite;
}

// The constructor ends with this call, so creo() has to write a row's view and speed afterwards;
// otherwise a guard meant to walk at 50 would go at 200. Calling it again later puts these
// defaults back over the row's values.
void jugador::set(id_jugador nuevo) {
  sprite->velocidad = 200.f;
  sprite->tiempo_frame = 0.09f;
  sprite->set_origen_pie();
  id = nuevo;
  // The earth heap blocks every figure, once the items are built.
  if (const auto it = articulos::map_articulos.find(id_articulo::tierra);
      it != articulos::map_articulos.end())
    sprite->inserta_obstaculo(it->second->sprite);
  sprite->yendo_a_destino = false;
  sprite->destino = sprite->destino_final = sf::Vector2f();
  vista = id_vista::cocina;
  disfrazado = false;
  liberado = false;
}

void jugador::set_es_visible(bool b) {
  visible = b;
  sprite->visible = b;
}

bool jugador::pongo_disfraz() {
  if (id != id_jugador::bastolfo) return false;
  disfrazado = true;
  sprite->set_texturas(texturas::disfrazado);
  // The costume's container may not be built yet; when it is, its flag follows the disguise both
  // here and in quito_disfraz().
  if (contenedores::contenedor_traje != nullptr)
    contenedores::contenedor_traje->traje_cogido = true;
  return true;
}

void jugador::quito_disfraz() {
  if (id != id_jugador::bastolfo) return;
  disfrazado = false;
  sprite->reset_texturas();
  if (contenedores::contenedor_traje != nullptr)
    contenedores::contenedor_traje->traje_cogido = false;
}

// The line has a tolerance of 1.5, so x from 1118.5 to 1121.5 counts. The bottom itself does not:
// a figure brought to y 966, the lowest point a click allows, is off the ladder and can walk
// sideways again.
bool jugador::esta_en_pozo_zona_10() const {
  return vista == id_vista::pozo && sprite->texturas->textura_trepar.getSize().x != 0 &&
         std::fabs(sprite->get_x() - jugadores::X_POZO) <= 1.5f &&
         sprite->get_y() < jugadores::Y_MAXIMA_POZO;
}

void jugador::actualiza_textura_trepar_zona_10() {
  const bool en_pozo = esta_en_pozo_zona_10();
  // Puts the figure exactly on the line only once it has stopped, so a walk still under way is not
  // disturbed.
  if (en_pozo && !sprite->yendo_a_destino && sprite->get_x() != jugadores::X_POZO)
    sprite->set_posicion(jugadores::X_POZO, sprite->get_y());
  sprite->set_textura_trepar_zona_10(en_pozo);
}

// No flag records the seat: it is read from the bench texture together with the continuous
// animation. Changing either one ends the blinking in run() and the split drawing in dibuja().
bool jugador::sentado_en_banco() const {
  return sprite->texturas == &texturas::soldado_banco_taquillas &&
         sprite->modo_animacion == tipo_animacion::continua;
}

void jugador::sientate_en_banco_taquillas() {
  sprite_plus& s = *sprite;
  s.set_posicion(jugadores::fila_de(id_jugador::soldado_taquilla).posicion.vector());
  s.direccion = direccion_movimiento::parado;
  s.pose = pose_sprite::vista_izda;
  s.texturas = &texturas::soldado_banco_taquillas;
  s.sprite.setTexture(texturas::soldado_banco_taquillas.textura_frente);
  s.reinicia_animacion();
  s.acumulador_frame = 0.f;
  // The strip begins with the eyes open, so the first frame gets the long random time; run() sets
  // the later ones.
  s.tiempo_frame = ojos_abiertos();
  s.modo_animacion = tipo_animacion::continua;
}

// ---------------------------------------------------------------------------
// Every frame

void jugador::run() {
  // Position and frame are taken before input and movement, because pisadas() compares them with
  // the values after the step.
  const sf::Vector2f antes = sprite->get_posicion();
  const bool puede_sonar = id != id_jugador::gato && vista == vistas::actual && visible &&
                           sprite->visible && !en_escalera && !sprite->trepando;
  const int frame_antes = puede_sonar ? frame_de_pisada(*sprite) : -1;

  // Input comes first, so a walk ordered in this frame already advances in it; the ladder check
  // follows the movement and sees the new position.
  run_jugador_activo();
  if (sprite->yendo_a_destino) sprite->muevo_a_xy();
  actualiza_textura_trepar_zona_10();

  const bool banco = sentado_en_banco();
  const bool ojos_antes = banco && sprite->get_frame_actual() == 0;
  sprite->run();
  pisadas(frame_antes, antes, puede_sonar);
  if (banco) {
    const bool ojos = sprite->get_frame_actual() == 0;
    // The time changes only when the eyes open or close. Setting it every frame would draw a new
    // random wait each time. Leaving frame 0 sets 0.06 s, coming back to it draws a new time
    // between 2.4 and 5.2 s.
    if (ojos != ojos_antes) sprite->tiempo_frame = ojos ? ojos_abiertos() : PARPADEO_BANCO;
  }

  // The layer follows the foot's y, cut to a whole number, and the change is flagged only when
  // that number differs: moving from 945.2 to 945.8 leaves it at 945.
  const int nueva_capa = static_cast<int>(sprite->pie_y());
  if (nueva_capa != capa) {
    capa = nueva_capa;
    cambio_de_capa_pendiente = true;
  }
  print_mensaje();

  if (id == jugadores::activo) {
    // The well's step sound needs a change of height on the ladder line, so standing still on it
    // is silent.
    audio::actualizo_pasos_pozo(!sprite->trepando && esta_en_pozo_zona_10() &&
                                sprite->get_y() != antes.y);
    sprite->set_vista();
  }
}

// A footstep sounds when a moving figure's animation enters frame 0 and at least 0.25 s of walking
// have passed since the last one. If frame 0 comes round after 0.2 s, that step is skipped and the
// time goes on adding up. On the first frame without movement the sound is stopped and the timer
// refilled, so the next walk does not have to wait.
void jugador::pisadas(int frame_antes, sf::Vector2f antes, bool puede_sonar) {
  const int frame = frame_de_pisada(*sprite);
  const bool pisando =
      puede_sonar && !esta_en_pozo_zona_10() && frame >= 0 && sprite->get_posicion() != antes;
  if (pisando) {
    tiempo_pisada += DELTA_TIME;
    if (frame == 0 && frame_antes != 0 && tiempo_pisada >= PAUSA_PISADA) {
      audio::reproduzco_pisada_suelo(id, pisada_alterna);
      pisada_alterna = !pisada_alterna;
      tiempo_pisada = 0.f;
    }
  } else if (andaba) {
    audio::detengo_pisada_suelo(id);
    tiempo_pisada = PAUSA_PISADA;
  }
  andaba = pisando;
}

void jugador::print_mensaje() {
  if (ARRASTRANDO_SPRITE || !vistas::en_pantalla(vista)) return;
  const bool vigilante = es_vigilante(id);
  if (!vigilante && id != id_jugador::gato) return;
  if (!sprite->raton_encima()) return;
  if (vigilante) {
    mensajes::muestro_mensaje_flotante(id_mensaje::msj_hablar);
    return;
  }
  // Once the open tin has been used, the cat no longer shows the message.
  if (articulos::map_articulos.at(id_articulo::lata_sardinas_abierta)->usado) return;
  mensajes::muestro_mensaje_flotante(id_mensaje::msj_mirar);
}

void jugador::run_jugador_activo() {
  // While climbing, the figure takes neither keys nor clicks.
  if (sprite->trepando || id != jugadores::activo) return;
  if (TECLA_ABAJO) sprite->abajo();
  if (TECLA_ARRIBA) sprite->arriba();
  if (TECLA_DERECHA && !esta_en_pozo_zona_10()) sprite->derecha();
  if (TECLA_IZQUIERDA && !esta_en_pozo_zona_10()) sprite->izquierda();
  // The click is consumed only if a walk began; one over the interface band stays set for whoever
  // handles it.
  if (CLIC_IZDO && muevo()) CLIC_IZDO = false;
}

bool jugador::muevo() {
  const sf::Vector2i pixel = raton::pixel_clic();
  const auto destino = destino_de_clic(raton::en_vista(pixel, VISTA_INTERFAZ),
                                       raton::en_mundo(pixel), esta_en_pozo_zona_10());
  if (!destino) return false;
  // A new walk order replaces any door crossing still pending, so the figure does not go through a
  // door it was sent to earlier.
  puertas::olvido_cruces();
  sprite->muevo(*destino);
  return true;
}

void jugador::dibuja() {
  if (!sentado_en_banco() || !sprite->visible) {
    sprite->dibuja();
    return;
  }
  // Seated on the bench only the eyes blink: the body stays on frame 0.
  const int w = static_cast<int>(sprite->tamano_frame.x);
  // Body and eyes are drawn from copies, so the animated sprite keeps its own texture rectangle.
  const int h = static_cast<int>(sprite->tamano_frame.y);
  sf::Sprite cuerpo = sprite->sprite;
  cuerpo.setTextureRect(sf::IntRect(0, 0, w, h));
  sprite->dibuja_pose(cuerpo);
  const int frame = frame_de_pisada(*sprite);
  // Frame 0 already has its eyes in the body just drawn, and -1 means there is no frame to cut a
  // patch from.
  if (frame <= 0) return;
  sf::Sprite ojos = sprite->sprite;
  ojos.setTextureRect(sf::IntRect(frame * w + OJOS_X, OJOS_Y, OJOS_LADO, OJOS_LADO));
  // Moving the origin back by the patch's offset places it over the body's eyes: its corner lands
  // 7 right and 15 down from the body's corner, at the same scale and position.
  ojos.setOrigin(cuerpo.getOrigin() - sf::Vector2f(OJOS_X, OJOS_Y));
  sprite->dibuja_pose(ojos);
}

// ---------------------------------------------------------------------------
// Blocking walks

bool jugador::ir_a(float x, float y) {
  return ir_a(sf::Vector2f(x, y), 5.f);
}

bool jugador::ir_a(sf::Vector2f destino, float tolerancia) {
  // A figure already within the tolerance stays where it is, not moved onto the exact point;
  // acerco_para_interactuar() sets the position itself for that reason.
  if (IGUAL_COORDENADAS(sprite->get_posicion(), destino, tolerancia)) return true;
  sprite->usa_camino = false;
  sprite->muevo(destino);
  // The mouse flags are cleared before the loop, since run_jugador_activo() would otherwise take
  // the same click inside it and send the figure elsewhere.
  CLIC_IZDO = false;
  ARRASTRANDO_SPRITE = false;
  SUELTO_BOTON_IZDO = false;
  bool llegado = false;
  while (WINDOW.isOpen()) {
    sf::Event e;
    while (leo_evento_ventana(e))
      if (e.type == sf::Event::Closed) solicita_salida();
    // The walk can end short of the target, so arrival is measured again here. Only a figure
    // within the tolerance is put on the point; otherwise the result is false.
    if (!sprite->yendo_a_destino) {
      llegado = IGUAL_COORDENADAS(sprite->get_posicion(), destino, tolerancia);
      if (llegado) sprite->set_posicion(destino);
      break;
    }
    // The caller's frame loop is held up meanwhile, so this loop has to measure its own frame time
    // for movement and animation.
    DELTA_TIME = RELOJ.restart().asSeconds();
    ESCENA.run();
    ESCENA.dibuja();
  }
  // Path use is switched back on whether the figure arrived, stopped short or the window closed.
  sprite->usa_camino = true;
  return llegado;
}

bool jugador::acerco_para_interactuar(id_vista v, sf::Vector2f punto, vista_sprite cara) {
  // Going to act on something is an order of its own.
  puertas::olvido_cruces();
  if (v != vistas::actual || v != vista) return false;
  // An exit requested during the walk counts as not arriving, so the caller does not go on with
  // its action.
  if (!ir_a(punto, 5.f) || SALIDA_SOLICITADA) return false;
  sprite->yendo_a_destino = false;
  sprite->set_posicion(punto);
  switch (cara) {
    case vista_sprite::espalda:
      sprite->direccion = direccion_movimiento::arriba;
      break;
    case vista_sprite::izquierda:
      sprite->set_vista_izquierda();
      break;
    default:
      sprite->set_vista_derecha();
      break;
  }
  sprite->actualizo_a_parado();
  return true;
}

// ---------------------------------------------------------------------------
// The registry

namespace jugadores {

struct_textura const& textura_de(id_jugador id) {
  switch (id) {
    case id_jugador::bastolfo:
      return texturas::bastolfo;
    case id_jugador::melonia:
      return texturas::melonia;
    case id_jugador::pistacho:
      return texturas::pistacho;
    case id_jugador::gato:
      return texturas::gato;
    default:
      return texturas::soldado;
  }
}

// An id without a row gets the first one, bastolfo's, so the reference returned is always valid.
const fila_jugador& fila_de(id_jugador id) {
  for (const auto& f : FIGURAS)
    if (f.id == id) return f;
  return FIGURAS[0];
}

// Builds each figure from its row, places it, and only then registers it and inserts it into the
// scene. The cat and the bench guard go through functions of their own, because the plain foot
// position would not give them their pose. The view is changed once bastolfo stands in his place,
// as set_vista() is called on his sprite.
void creo() {
  for (const fila_jugador& f : FIGURAS) {
    jugador* j = nueva_figura(f.id);
    j->vista = f.vista;
    j->sprite->velocidad = f.velocidad;
    if (f.id == id_jugador::gato)
      gato_a_su_sitio(*j);
    else if (f.id == id_jugador::soldado_taquilla)
      j->sientate_en_banco_taquillas();
    else
      j->sprite->set_posicion(f.posicion.vector());
    map_jugadores.pon(f.id, j);
    ESCENA.inserta(j);
    if (f.id == id_jugador::bastolfo) {
      vistas::cambio_vista(id_vista::salida);
      j->sprite->set_vista();
    }
  }
  reemplazo(boss_sentado, sentado(new sprite_plus(texturas::soldado_sentado), 0.2f, {1699, 898}));
  reemplazo(soldado_en_tv,
            sentado(new sprite_plus(texturas::soldado_sentado_frente), 0.12f, {1692, 485}));
  reemplazo(soldado_arcade, sentado(new sprite_plus(texturas::soldado_arcade), 0.2f, {1670, 1082}));
  reemplazo(soldado_water,
            sentado(nuevo_vigilante_en_vater(texturas::soldado_caca), 1.f, {1428, 1092}));
}

// Can be null when the active id has no figure, which the callers here check before using it.
jugador* jugador_activo() {
  return map_jugadores[activo];
}

void detengo_al_activo() {
  if (jugador* j = jugador_activo()) j->sprite->actualizo_a_parado();
}

bool esta_protegido() {
  const jugador* j = jugador_activo();
  return j != nullptr && j->disfrazado;
}

// The guard on the toilet is tried first, being a separate sprite outside map_jugadores. He
// answers only when the toilet view is on screen and the active character is in it too.
void check_clic() {
  jugador* activo_ahora = jugador_activo();
  if (CLIC_IZDO && !ARRASTRANDO_SPRITE && vistas::actual == id_vista::wc &&
      soldado_water != nullptr && activo_ahora != nullptr && activo_ahora->vista == id_vista::wc &&
      soldado_water->clic_izdo()) {
    CLIC_IZDO = false;
    SUELTO_BOTON_IZDO = false;
    // A look at something, like any other: the walk and a door it was
    // heading for are given up.
    activo_ahora->sprite->yendo_a_destino = false;
    puertas::olvido_cruces();
    mensajes::muestro(id_mensaje::msj_vigilante_operacion_vater);
    return;
  }
  for (const auto& [id, j] : map_jugadores) {
    if (j == nullptr || !j->sprite->clic_izdo()) continue;
    // The characters leave the click to the hotspots and to walking.
    bool atendido = false;
    if (es_vigilante(id))
      atendido = clic_vigilante(id);
    else if (id == id_jugador::gato)
      atendido = clic_gato_wilson();
    if (atendido) {
      CLIC_IZDO = false;
      ARRASTRANDO_SPRITE = false;
      SUELTO_BOTON_IZDO = false;
    }
    // The first figure hit ends the search, even when nobody took the click. In that case the
    // flags stay set, so a click on a playable character can still become a walk.
    return;
  }
}

}  // namespace jugadores
