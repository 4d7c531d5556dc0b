/*
 * Decides what hovering over or clicking the cabinet and its suit does, then carries it out and
 * draws the result. The choices sit in decido_etiqueta() and decido_clic(), which work on plain
 * values, while the class gathers those values and acts on the answer. In run() the label comes
 * first, then a click leads to a walk, and only a completed walk leads to the door's or the suit's
 * animation. The cerrado flag ties these paths together, and changes only once the door's
 * animation has succeeded.
 */
#include "mundo/contenedores.h"

#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/registro.h"
#include "motor/texturas.h"
#include "motor/video.h"

namespace contenedores {

contenedor* contenedor_traje = nullptr;

}  // namespace contenedores

namespace {

// The left columns of the closed picture hold the hinge; the door leaf
// starts there.
constexpr int X_BISAGRA = 33;
// The leaf's front, in the closed picture, ends at this column.
constexpr int X_BORDE_HOJA = 68;
// The leaf's top and bottom at the hinge.
constexpr float Y_ARRIBA_HOJA = 4.f;
constexpr float Y_ABAJO_HOJA = 76.f;

// For door frames 2 to 5: where the leaf's free edge is, and how far it
// reaches above and below the hinge's height.
struct pose_hoja {
  // At frame 3 the edge is at x 48 with dy 4, so it spans y 0 to 80 instead of 4 to 76.
  int x, dy;
};
constexpr pose_hoja POSES_HOJA[] = {{62, 2}, {48, 4}, {31, 5}, {16, 3}};

// Frames 0 and 1 are the closed and open pictures at rest, which the sprite draws by itself.
bool girando(unsigned frame) {
  return frame >= 2 && frame <= 5;
}

}  // namespace

contenedor::contenedor()
    : sprite(new sprite_plus(texturas::contenedor_traje)),
      sprite_traje(new sprite_plus(texturas::disfraz)) {
  visible = true;
  en_vista_interfaz = false;
  afectado_por_linterna = true;
  capa = 0;
  sprite->set_origen_0();
  sprite->set_posicion(contenedores::CONTENEDOR_POS.vector());
  sprite_traje->set_origen_0();
  sprite_traje->set_posicion(contenedores::CONTENEDOR_POS.vector() + POS_TRAJE);
  sprite_traje->visible = false;
}

contenedor::~contenedor() {
  delete sprite;
  delete sprite_traje;
}

// The frame, the suit's visibility and cerrado must change together, because drawing, hovering and
// clicks each read a different one.
void contenedor::abre() {
  sprite->set_frame_inicial(1);
  sprite_traje->visible = true;
  cerrado = false;
}

void contenedor::cierra() {
  sprite->set_frame_inicial(0);
  sprite_traje->visible = false;
  cerrado = true;
}

bool contenedor::encima_de(sf::Vector2i pixel) const {
  return sprite->visible && sprite->sprite.getGlobalBounds().contains(raton::en_mundo(pixel));
}

bool contenedor::raton_encima() const {
  return encima_de(raton::pixel());
}

// ---------------------------------------------------------------------------
// Labels and clicks

namespace contenedores {

// The suit takes precedence over the container: over a free suit in an open container the answer
// is msj_poner_traje, not msj_cerrar. While dragging or closed, traje_mostrado passes through
// unchanged.
etiqueta decido_etiqueta(entrada_etiqueta const& e) {
  etiqueta r;
  r.traje_mostrado = e.traje_mostrado;
  if (e.arrastrando) return r;
  if (e.cerrado) {
    if (e.sobre_contenedor) r.muestro = id_mensaje::msj_abrir;
    return r;
  }
  if (e.sobre_traje) {
    r.quito = true;
    if (!e.traje_cogido) {
      r.muestro = id_mensaje::msj_poner_traje;
      r.traje_mostrado = true;
    } else if (e.activo_disfrazado) {
      r.muestro = id_mensaje::msj_quitar_traje;
      r.traje_mostrado = true;
    }
  } else {
    // Off the suit the flag drops, which lets the container's own label through just below.
    r.traje_mostrado = false;
  }
  if (e.sobre_contenedor && !r.traje_mostrado) r.muestro = id_mensaje::msj_cerrar;
  return r;
}

// The suit's spot is tested before the door. With the suit hanging there, bastolfo undisguised
// gets pongo_traje and anyone else gets nada, so a click on it never shuts the door.
accion_contenedor decido_clic(bool cerrado, bool sobre_traje, bool sobre_contenedor,
                              bool traje_cogido, id_jugador activo, bool disfrazado) {
  const bool clic_en_traje = !cerrado && sobre_traje;
  if (!clic_en_traje)
    return sobre_contenedor ? accion_contenedor::puerta : accion_contenedor::ninguna;
  const bool rescatador = activo == id_jugador::bastolfo;
  if (traje_cogido) {
    // Once the suit is taken its spot is empty for an undisguised character, so the click counts
    // as one on the door.
    if (!disfrazado) return accion_contenedor::puerta;
    return rescatador ? accion_contenedor::quito_traje : accion_contenedor::nada;
  }
  return rescatador && !disfrazado ? accion_contenedor::pongo_traje : accion_contenedor::nada;
}

}  // namespace contenedores

void contenedor::print_mensaje() {
  const bool abierto = !cerrado;
  // The values are matched to entrada_etiqueta by position and are all bool, so swapping two would
  // still compile.
  const contenedores::etiqueta e = contenedores::decido_etiqueta({
      ARRASTRANDO_SPRITE,
      cerrado,
      abierto && !ARRASTRANDO_SPRITE && sprite_traje->raton_encima(),
      traje_cogido,
      jugadores::esta_protegido(),
      raton_encima(),
      mensaje_traje_mostrado,
  });
  // Removal comes before showing, or the new label would be wiped out.
  if (e.quito) mensajes::elimino_mensaje_flotante();
  if (e.muestro != id_mensaje::ninguno) mensajes::muestro_mensaje_flotante(e.muestro);
  mensaje_traje_mostrado = e.traje_mostrado;
}

void contenedor::run() {
  print_mensaje();
  if (!CLIC_IZDO || ARRASTRANDO_SPRITE) return;
  jugador* j = jugadores::jugador_activo();
  if (j == nullptr) return;
  // Uses the place of the click, not where the pointer is now.
  const sf::Vector2i donde = raton::pixel_clic();
  const bool sobre_traje = !cerrado && sprite_traje->pixel_encima(donde);
  const contenedores::accion_contenedor a = contenedores::decido_clic(
      cerrado, sobre_traje, encima_de(donde), traje_cogido, j->id, j->disfrazado);
  // Returning before the flags are cleared leaves a click that missed the container pending.
  if (a == contenedores::accion_contenedor::ninguna) return;
  CLIC_IZDO = false;
  SUELTO_BOTON_IZDO = false;
  if (!acerco()) return;
  switch (a) {
    case contenedores::accion_contenedor::puerta:
      return giro_puerta();
    case contenedores::accion_contenedor::pongo_traje:
      return cambio_traje(true);
    case contenedores::accion_contenedor::quito_traje:
      return cambio_traje(false);
    default:
      return;
  }
}

bool contenedor::acerco() {
  jugador* j = jugadores::jugador_activo();
  const sf::FloatRect b = sprite->sprite.getGlobalBounds();
  const sf::Vector2f punto{b.left + b.width + DESDE_LA_ESQUINA.x,
                           b.top + b.height + DESDE_LA_ESQUINA.y};
  return j != nullptr &&
         j->acerco_para_interactuar(id_vista::contenedor_traje, punto, vista_sprite::izquierda);
}

// The suit joins the animation only while it hangs inside. If the animation returns false, the
// door keeps its former state.
void contenedor::giro_puerta() {
  std::vector<sprite_plus*> contenido;
  if (!traje_cogido) contenido.push_back(sprite_traje);
  if (!animacion::giro_puerta_mueble(*sprite, capa, contenido, PASOS_PUERTA, cerrado)) return;
  // cerrado still holds the state from before the turn, so this flips it.
  if (cerrado)
    abre();
  else
    cierra();
  LOGROS_SIN_GUARDAR = true;
}

// Needs an active character; run() and acerco() both check for one beforehand.
void contenedor::cambio_traje(bool pongo) {
  jugador* j = jugadores::jugador_activo();
  if (!animacion::cambio_disfraz(*j, *sprite_traje)) return;
  if (!pongo)
    j->quito_disfraz();
  else if (j->pongo_disfraz())
    audio::reproduzco_efecto(audio::sound_logro);
  LOGROS_SIN_GUARDAR = true;
}

// ---------------------------------------------------------------------------
// Drawing

namespace contenedores {

// The frame must be 2 to 5, as it indexes the pose table after subtracting 2. With ancho 100,
// frame 3 has x 48 and maps columns 33 to 68 of the closed picture; frame 4 has x 31, past the
// hinge, and maps columns 133 back to 100, in the open picture.
std::array<sf::Vertex, 4> hoja_puerta(unsigned frame, float ancho) {
  const pose_hoja p = POSES_HOJA[frame - 2];
  // Its front faces the viewer until the free edge passes the hinge; then
  // the inside of the door shows, from the open picture.
  const bool de_frente = p.x > X_BISAGRA - 1;
  const float bisagra = de_frente ? static_cast<float>(X_BISAGRA) : ancho + X_BISAGRA;
  const float borde = de_frente ? static_cast<float>(X_BORDE_HOJA) : ancho;
  const auto x = static_cast<float>(p.x);
  const auto dy = static_cast<float>(p.dy);
  const auto b = static_cast<float>(X_BISAGRA);
  return {
      sf::Vertex({b, Y_ARRIBA_HOJA}, {bisagra, Y_ARRIBA_HOJA}),
      sf::Vertex({b, Y_ABAJO_HOJA}, {bisagra, Y_ABAJO_HOJA}),
      sf::Vertex({x, Y_ARRIBA_HOJA - dy}, {borde, Y_ARRIBA_HOJA}),
      sf::Vertex({x, Y_ABAJO_HOJA + dy}, {borde, Y_ABAJO_HOJA}),
  };
}

}  // namespace contenedores

void contenedor::dibuja_girando(unsigned frame) {
  const int w = static_cast<int>(sprite->tamano_frame.x);
  const int h = static_cast<int>(sprite->tamano_frame.y);
  // The hinge's side of the closed picture, then the open picture without its door.
  sf::Sprite copia = sprite->sprite;
  copia.setTextureRect({0, 0, X_BISAGRA, h});
  sprite->dibuja_pose(copia);
  // The open picture lies one frame width to the right in the sheet, hence the w added to the
  // column.
  copia.setTextureRect({w + X_BISAGRA, 0, w - X_BISAGRA, h});
  // Column 33 is local to the sprite; its transform gives the world position where the two pieces
  // meet.
  copia.setPosition(
      sprite->sprite.getTransform().transformPoint(static_cast<float>(X_BISAGRA), 0.f));
  sprite->dibuja_pose(copia);
  // The leaf, turning around the hinge.
  const auto v = contenedores::hoja_puerta(frame, static_cast<float>(w));
  sf::RenderStates estados(sprite->sprite.getTransform());
  estados.texture = sprite->sprite.getTexture();
  // The leaf bypasses dibuja_pose(), so the flashlight's pass is made here, ahead of the normal
  // draw.
  if (ACTIVO_SHADER_LINTERNA && sprite->afectado_por_linterna)
    ESCENA.en_blanco_y_negro(v, sf::TriangleStrip, estados);
  WINDOW.draw(v.data(), v.size(), sf::TriangleStrip, estados);
}

void contenedor::dibuja() {
  if (!sprite->visible) return;
  const unsigned frame = sprite->get_frame_actual();
  if (girando(frame))
    dibuja_girando(frame);
  else
    sprite->dibuja();
  // Drawn last to lie over the container. During an opening turn cerrado is still true, so no suit
  // is drawn here.
  if (!traje_cogido && !cerrado) sprite_traje->dibuja();
}

// ---------------------------------------------------------------------------
// The container

namespace contenedores {

// The layer is the foot line, which is valid here because the constructor has already placed the
// sprite.
void creo() {
  reemplazo(contenedor_traje, new contenedor());
  ESCENA.inserta(contenedor_traje, static_cast<int>(contenedor_traje->sprite->pie_y()));
}

}  // namespace contenedores
