#include "interfaz/botones.h"

#include "motor/globales.h"
#include "motor/video.h"

const sf::Color boton::COLOR_INACTIVO(128, 128, 128, 110);

namespace {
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
  const double x = centro.x - tam.x / 2.0 + (pixel.x - vp.left) * double(tam.x) / vp.width;
  const double y = centro.y - tam.y / 2.0 + (pixel.y - vp.top) * double(tam.y) / vp.height;
  return {static_cast<float>(x), static_cast<float>(y)};
}

int modo_hover(bool encima, bool arrastrando, bool visible, bool activo, bool continua) {
  if (!encima || arrastrando || !visible || !activo) return tipo_animacion::ninguna;
  return continua ? tipo_animacion::continua : tipo_animacion::una_vez;
}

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
  if (!encima) encima = raton_encima();
  sprite->modo_animacion =
      modo_hover(encima, ARRASTRANDO_SPRITE, sprite->visible, activo, animacion_continua);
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

bool boton::raton_encima() {
  if (prueba_rectangular) return contiene_pixel(sf::Mouse::getPosition(WINDOW));
  return sprite->raton_encima();
}

bool boton::clic_izdo() {
  return CLIC_IZDO && raton_encima();
}
