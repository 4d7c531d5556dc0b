/*
 * Builds the clickable images of the interface band and turns clicks on them into actions. A
 * button's pass tests the pointer against its sprite, picks the hover animation and advances it; a
 * click is judged separately, by where the press fell. The character and mission buttons pass
 * their action on through peticiones, while the menu button runs the options menu from inside its
 * own pass. The creo functions keep one instance of each object and hand it to the scene, which
 * then drives it.
 */
#include "interfaz/botones.h"

#include "interfaz/peticiones.h"
#include "motor/globales.h"
#include "motor/raton.h"
#include "motor/video.h"

const sf::Color boton::COLOR_INACTIVO(128, 128, 128, 110);

namespace {
// Returns a new sprite that the caller owns; boton deletes both of its sprites in its destructor.
sprite_plus* sprite_de_boton(struct_textura const& t) {
  auto* s = new sprite_plus(t);
  s->en_vista_interfaz = true;
  s->set_origen_0();
  s->tiempo_frame = 0.f;
  return s;
}
}  // namespace

// The window pixel in interface coordinates. SFML maps through a float matrix
// and lands a hair short of whole values (pixel 300 at scale 3 gives 99.99999),
// which would leave a pointer on a button's left or top edge outside it; the
// interface view is never rotated, so the proportion is taken here in double.
sf::Vector2f pixel_en_interfaz(sf::Vector2i pixel) {
  const sf::IntRect vp = WINDOW.getViewport(VISTA_INTERFAZ);
  const sf::Vector2f centro = VISTA_INTERFAZ.getCenter();
  const sf::Vector2f tam = VISTA_INTERFAZ.getSize();
  // Multiplying before dividing keeps whole results exact. With a 320-unit view centred at 160 and
  // a 960-pixel viewport starting at 0, pixel 300 gives 160 - 160 + 300 * 320 / 960 = 100.
  const double x = centro.x - tam.x / 2.0 + (pixel.x - vp.left) * double(tam.x) / vp.width;
  const double y = centro.y - tam.y / 2.0 + (pixel.y - vp.top) * double(tam.y) / vp.height;
  return {static_cast<float>(x), static_cast<float>(y)};
}

int modo_hover(bool encima, bool arrastrando, bool visible, bool activo, bool continua) {
  if (!encima || arrastrando || !visible || !activo) return tipo_animacion::ninguna;
  return continua ? tipo_animacion::continua : tipo_animacion::una_vez;
}

// sprite_off keeps its null initialiser here, and that null is what makes dibuja fall back to
// tinting the normal sprite.
boton::boton(struct_textura const& t) {
  inicializo(t);
}

boton::boton(struct_textura const& t, struct_textura const& apagado) {
  inicializo(t);
  sprite_off = sprite_de_boton(apagado);
}

boton::~boton() {
  delete sprite;
  delete sprite_off;
}

// Meant to be called once per object, as the constructors do: it stores a new sprite without
// deleting an earlier one.
void boton::inicializo(struct_textura const& t) {
  visible = true;
  en_vista_interfaz = true;
  afectado_por_linterna = true;
  capa = 0;
  animacion_continua = false;
  activo = true;
  prueba_rectangular = false;
  sprite = sprite_de_boton(t);
}

void boton::dibuja() {
  if (activo) {
    sprite->dibuja();
  } else if (sprite_off != nullptr) {
    sprite_off->dibuja();
  } else {
    // The same sprite serves the active look, so its colour must be put back after the tinted
    // draw. SFML multiplies texture and colour: 128 halves each channel and alpha 110 of 255
    // leaves about 43% opacity.
    const sf::Color antes = sprite->sprite.getColor();
    sprite->sprite.setColor(COLOR_INACTIVO);
    sprite->dibuja();
    sprite->sprite.setColor(antes);
  }
}

void boton::run() {
  run(false);
}

void boton::run(bool encima) {
  // A true from the caller is trusted as it stands, but a false cannot force "not over": the
  // pointer is then tested here.
  if (!encima) encima = raton_encima();
  sprite->modo_animacion =
      modo_hover(encima, ARRASTRANDO_SPRITE, sprite->visible, activo, animacion_continua);
  // This happens on each pass without a hover, not just on the one where the pointer leaves, so
  // the next hover starts from the beginning of the strip.
  if (sprite->modo_animacion == tipo_animacion::ninguna) sprite->reinicia_animacion();
  sprite->run();
}

void boton::set_posicion(float x, float y) {
  sprite->set_posicion(x, y);
  if (sprite_off != nullptr) sprite_off->set_posicion(x, y);
}

void boton::set_posicion(posicion_ventana p) {
  sprite->set_posicion(p);
  if (sprite_off != nullptr) sprite_off->set_posicion(p);
}

void boton::set_origen_centro() {
  sprite->set_origen_centro();
}

void boton::set_origen_0() {
  sprite->set_origen_0();
}

void boton::suma_posicion(float dx, float dy) {
  sprite->suma_posicion(dx, dy);
}

void boton::set_animacion_continua(bool b) {
  animacion_continua = b;
  sprite->tiempo_frame = TIEMPO_FRAME_BOTON;
}

void boton::reinicia_animacion() {
  sprite->reinicia_animacion();
  sprite->modo_animacion = tipo_animacion::ninguna;
}

bool boton::contiene_pixel(sf::Vector2i pixel) const {
  if (!sprite->visible) return false;
  return sprite->sprite.getGlobalBounds().contains(pixel_en_interfaz(pixel));
}

bool boton::encima_de(sf::Vector2i pixel) {
  if (prueba_rectangular) return contiene_pixel(pixel);
  return sprite->pixel_encima(pixel);
}

bool boton::raton_encima() {
  return encima_de(raton::pixel());
}

// Uses the position of the press, not the current one, so pressing elsewhere and sliding onto the
// button does not count. It only reads the flag: the click stays pending until somebody clears it.
bool boton::clic_izdo() {
  return CLIC_IZDO && encima_de(raton::pixel_clic());
}

// ---------------------------------------------------------------------------
// The buttons of the interface band.

namespace {

// One row per character. Textures are held by address and read only when the buttons are built, so
// the table does not need them loaded first. Row order is also the order in which clicks are
// tested.
struct fila_boton_jugador {
  id_jugador id;
  struct_textura const* normal;
  struct_textura const* apagado;
  float x;
};

// clang-format off
const fila_boton_jugador BOTONES_JUGADORES[] = {
    {id_jugador::bastolfo, &texturas::boton_bastolfo, &texturas::boton_bastolfo_off, 83.f},
    {id_jugador::melonia, &texturas::boton_melonia, &texturas::boton_melonia_off, 103.f},
    {id_jugador::pistacho, &texturas::boton_pistacho, &texturas::boton_pistacho_off, 123.f},
};
// clang-format on
constexpr float Y_BANDA = 175.f;
// Centres of the menu and mission buttons and of the mission label.
constexpr float Y_CENTRO_BANDA = 187.5f;
constexpr float X_MENU = 307.f;
constexpr float X_MISION = 178.f;
constexpr float Y_ETIQUETA_MISION = 167.f;

// Clears press and release together, so that whatever runs next, in this pass or in a menu's own
// loop, does not take the same click again.
void suelta_clic() {
  CLIC_IZDO = false;
  SUELTO_BOTON_IZDO = false;
}

}  // namespace

botones_jugadores::botones_jugadores() {
  en_vista_interfaz = true;
  for (const auto& f : BOTONES_JUGADORES) {
    auto* b = new boton(*f.normal, *f.apagado);
    b->set_posicion(f.x, Y_BANDA);
    if (f.id == id_jugador::bastolfo) btn_bastolfo = b;
    if (f.id == id_jugador::melonia) btn_melonia = b;
    if (f.id == id_jugador::pistacho) btn_pistacho = b;
    ESCENA.inserta(b, CAPA);
  }
}

botones_jugadores::~botones_jugadores() {
  for (boton* b : {btn_bastolfo, btn_melonia, btn_pistacho}) {
    // Out of the scene first, so that it is not left holding a pointer to a deleted button.
    ESCENA.elimina(b);
    delete b;
  }
}

void botones_jugadores::dibuja() {}

void botones_jugadores::run() {
  if (!CLIC_IZDO) return;
  for (const auto& f : BOTONES_JUGADORES) {
    // Not null here: each id in the table has its case in boton_de and got its button in the
    // constructor.
    boton* b = boton_de(f.id);
    if (b->activo && b->sprite->clic_izdo()) {
      peticiones::cambia_jugador(f.id);
      return;
    }
  }
}

boton* botones_jugadores::boton_de(id_jugador id) const {
  switch (id) {
    case id_jugador::bastolfo:
      return btn_bastolfo;
    case id_jugador::melonia:
      return btn_melonia;
    case id_jugador::pistacho:
      return btn_pistacho;
    default:
      return nullptr;
  }
}

namespace botones_players {

botones_jugadores* btn_jugs = nullptr;

void creo() {
  if (btn_jugs == nullptr) btn_jugs = new botones_jugadores();
  // Must follow the build, because pon_activo does nothing while btn_jugs is null.
  desactivo_boton(id_jugador::bastolfo);
  ESCENA.inserta(btn_jugs, 0);
}

namespace {
void pon_activo(id_jugador id, bool activo) {
  if (btn_jugs == nullptr) return;
  if (boton* b = btn_jugs->boton_de(id)) b->activo = activo;
}
}  // namespace

void activo_boton(id_jugador id) {
  pon_activo(id, true);
}

void desactivo_boton(id_jugador id) {
  pon_activo(id, false);
}

}  // namespace botones_players

// The inner button is not inserted into the scene; this object owns it and forwards drawing and
// passes to it. With the rectangular test, transparent pixels of the image take clicks too.
boton_menu::boton_menu() : btn(new boton(texturas::boton_menu)) {
  visible = true;
  en_vista_interfaz = true;
  btn->prueba_rectangular = true;
  btn->set_origen_centro();
  btn->set_posicion(X_MENU, Y_CENTRO_BANDA);
}

boton_menu::~boton_menu() {
  delete btn;
}

void boton_menu::dibuja() {
  btn->dibuja();
}

void boton_menu::run() {
  btn->run();
  if (ARRASTRANDO_SPRITE || !btn->clic_izdo()) return;
  // Has to come before the menu, which blocks in its own loop and would otherwise start with this
  // click still pending.
  suelta_clic();
  menu_opciones::run();
}

namespace boton_menu_juego {

boton_menu* btn_juego = nullptr;

void creo() {
  if (btn_juego == nullptr) btn_juego = new boton_menu();
  ESCENA.inserta(btn_juego, boton_menu::CAPA);
}

bool raton_encima() {
  return btn_juego != nullptr && btn_juego->btn->encima_de(raton::pixel());
}

}  // namespace boton_menu_juego

boton_mision_juego::boton_mision_juego()
    : boton(texturas::boton_mision), etiqueta(texturas::msj_boton_mision) {
  prueba_rectangular = true;
  set_origen_centro();
  set_posicion(X_MISION, Y_CENTRO_BANDA);
  etiqueta.en_vista_interfaz = true;
  etiqueta.set_origen_centro();
  etiqueta.set_posicion(X_MISION, Y_ETIQUETA_MISION);
}

void boton_mision_juego::creo() {
  // Being a static local, the button lives until the program ends; the scene only receives its
  // address and must not delete it.
  static boton_mision_juego icono;
  ESCENA.inserta(&icono, CAPA);
}

void boton_mision_juego::dibuja() {
  boton::dibuja();
  if (muestra_etiqueta) etiqueta.dibuja();
}

void boton_mision_juego::run() {
  if (!visible || !WINDOW.isOpen() || SALIDA_SOLICITADA) {
    // dibuja looks at this flag alone, so it is cleared before leaving or the label would stay on
    // from an earlier pass.
    muestra_etiqueta = false;
    return;
  }
  // Without the keyboard focus it still highlights under the pointer, but
  // shows no label and takes no click.
  const bool atiende = video::tiene_foco() && !ARRASTRANDO_SPRITE;
  const bool encima = atiende && raton_encima();
  muestra_etiqueta = encima;
  // When encima is false, boton::run tests the pointer itself, which is how the highlight survives
  // without the focus; during a drag modo_hover still refuses it.
  boton::run(encima);
  if (!atiende || !clic_izdo()) return;
  muestra_etiqueta = false;
  suelta_clic();
  peticiones::informe_mision();
}
