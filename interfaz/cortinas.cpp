/*
 * Draws the black bands, the dim backdrop, the black wipe and the old-television effect. Bands and
 * backdrop are fixed shapes set up in their constructors. The wipe and the television run blocking
 * loops that read window events, work out the picture from the seconds elapsed and show it, so a
 * slow frame skips part of the movement instead of lengthening it. The television works on one
 * captured frame: valor turns time into a position on the switch-on timeline and etapa_de turns
 * that position into a shape to draw.
 */
#include "interfaz/cortinas.h"

#include <algorithm>
#include <cmath>

#include "interfaz/audio.h"
#include "motor/graficos.h"
#include "motor/video.h"

const sf::Color cortina_superior::COLOR(0, 0, 0, 255);
const sf::Color cortina_inferior::COLOR(0, 0, 0, 255);
const sf::Color cortina_negra::COLOR(0, 0, 0, 255);
const sf::Color cortina_ventana::COLOR_CORTINA(0, 0, 0, 255);

namespace {

sf::Color con_alfa(sf::Color c, sf::Uint8 a) {
  c.a = a;
  return c;
}

// Writes the corners clockwise from the top left, so v must already hold four vertices. The top
// pair takes one colour and the bottom pair the other, and the graphics card blends between them;
// equal colours give a flat fill.
void cuadro(sf::VertexArray& v, sf::FloatRect r, sf::Color arriba, sf::Color abajo) {
  v[0] = sf::Vertex({r.left, r.top}, arriba);
  v[1] = sf::Vertex({r.left + r.width, r.top}, arriba);
  v[2] = sf::Vertex({r.left + r.width, r.top + r.height}, abajo);
  v[3] = sf::Vertex({r.left, r.top + r.height}, abajo);
}

void de_interfaz(dibujable& d) {
  d.visible = true;
  d.en_vista_interfaz = true;
  d.afectado_por_linterna = true;
  d.capa = 0;
}

sf::Vector2f tamano_ventana() {
  return sf::Vector2f(WINDOW.getSize());
}

// Every pending event; a close asks for the exit.
void atiende_eventos() {
  sf::Event e;
  while (leo_evento_ventana(e))
    if (e.type == sf::Event::Closed) solicita_salida();
}

bool interrumpido() {
  return !WINDOW.isOpen() || SALIDA_SOLICITADA;
}

}  // namespace

// ---------------------------------------------------------------------------
// The bands

cortina_superior::cortina_superior() {
  de_interfaz(*this);
  // The lower colour is the same black with alpha 0, so only the opacity changes down the band.
  cuadro(vertices, {0.f, 0.f, float(video::ANCHO), ALTO}, COLOR, con_alfa(COLOR, 0));
}

void cortina_superior::dibuja() {
  WINDOW.draw(vertices);
}

void cortina_superior::run() {}

cortina_inferior::cortina_inferior() {
  de_interfaz(*this);
  const float y = float(video::ALTO) - ALTO;
  cuadro(vertices, {0.f, y, float(video::ANCHO), ALTO}, COLOR, COLOR);
}

void cortina_inferior::dibuja() {
  WINDOW.draw(vertices);
}

void cortina_inferior::run() {}

namespace cortinas {

cortina_superior* superior = nullptr;
cortina_inferior* inferior = nullptr;

void creo() {
  if (superior == nullptr) superior = new cortina_superior();
  ESCENA.inserta(superior, CAPA_SUPERIOR);
  if (inferior == nullptr) inferior = new cortina_inferior();
  ESCENA.inserta(inferior, CAPA_INFERIOR);
}

}  // namespace cortinas

// ---------------------------------------------------------------------------
// The black wipe

sf::FloatRect rectangulo_cortina_negra(bool cerrando, float t, sf::Vector2f ventana) {
  // For a 960x600 window at t = 0.25, covering gives a width of 240 at x = 0, and uncovering a
  // width of 720 at x = 240.
  if (cerrando) return {0.f, 0.f, t * ventana.x, ventana.y};
  const float ancho = ventana.x * (1.f - t);
  return {ventana.x - ancho, 0.f, ancho, ventana.y};
}

cortina_negra::cortina_negra() {
  de_interfaz(*this);
  rectangulo.setSize({0.f, tamano_ventana().y});
  rectangulo.setPosition(0.f, 0.f);
  rectangulo.setFillColor(COLOR);
}

void cortina_negra::inicio_animacion(bool cerrar) {
  cerrando = cerrar;
  const sf::Vector2f v = tamano_ventana();
  // Sets the starting shape, empty or full, so that a draw before the first run already shows the
  // right state.
  rectangulo.setSize({cerrar ? 0.f : v.x, v.y});
  rectangulo.setPosition(0.f, 0.f);
  reloj_cortina.restart();
  animando = true;
}

void cortina_negra::dibuja() {
  WINDOW.draw(rectangulo);
}

void cortina_negra::run() {
  if (!animando) return;
  const float t = reloj_cortina.getElapsedTime().asSeconds();
  // Leaving here keeps t / DURACION at or below 1 for the calculation that follows. The last
  // rectangle computed stays in place for the final frame.
  if (t > DURACION) {
    animando = false;
    reloj_cortina.restart();
    return;
  }
  const sf::FloatRect r = rectangulo_cortina_negra(cerrando, t / DURACION, tamano_ventana());
  rectangulo.setSize({r.width, r.height});
  rectangulo.setPosition(r.left, r.top);
}

namespace cortina {

void run(bool cerrar, bool escena_activa) {
  auto* c = new cortina_negra();
  c->inicio_animacion(cerrar);
  ESCENA.inserta(c, CAPA);
  while (WINDOW.isOpen()) {
    atiende_eventos();
    if (!c->animando) break;
    // The wipe is in the scene, so ESCENA.run() advances it along with the world. With the world
    // stopped, only the wipe's own run is called, or animando would never turn false and the loop
    // would not end.
    if (escena_activa) {
      DELTA_TIME = RELOJ.restart().asSeconds();
      ESCENA.run();
    } else {
      DELTA_TIME = 0.f;
      c->run();
    }
    ESCENA.dibuja();
  }
  ESCENA.kill(c);
  // Discards the time spent in the wipe, so the next frame does not receive it as one huge step.
  // With the scene active the clock was already restarted on each pass.
  if (!escena_activa) RELOJ.restart();
}

void abro(bool escena_activa) {
  run(false, escena_activa);
}

void cierro(bool escena_activa) {
  run(true, escena_activa);
}

}  // namespace cortina

// ---------------------------------------------------------------------------
// The dim backdrop

cortina_ventana::cortina_ventana() : cortina_ventana(con_alfa(COLOR_CORTINA, ALFA)) {}

cortina_ventana::cortina_ventana(sf::Color const& color) {
  en_vista_interfaz = true;
  rectangulo.setSize(tamano_ventana());
  rectangulo.setPosition(0.f, 0.f);
  rectangulo.setFillColor(color);
}

void cortina_ventana::dibuja() {
  WINDOW.draw(rectangulo);
}

void cortina_ventana::run() {}

// ---------------------------------------------------------------------------
// The old television

namespace transicion_tv {

namespace {

constexpr float FIN_PUNTO = 0.03f;
constexpr float FIN_LINEA = 0.065f;
constexpr float DURACION_LINEA = FIN_LINEA - FIN_PUNTO;
constexpr float DURACION_IMAGEN = 0.055f;
// The switch-off holds the dot this much longer than the switch-on shows it.
constexpr float PUNTO_RETENIDO = 0.045f;
constexpr float CENTRO_X = 160.f, CENTRO_Y = 100.f;
const sf::Color CIAN(85, 255, 255);
const sf::Time PAUSA = sf::milliseconds(8);

// The captured frame (built with the other graphics objects).
graficos::diferido<sf::Texture> captura_;
sf::Texture& CAPTURA = captura_.objeto;

// The captured frame drawn as `s` places it, replacing what lies under it.
void dibuja_captura(const sf::Sprite& s) {
  WINDOW.draw(s, sf::RenderStates(sf::BlendNone));
}

int redondea(float x) {
  return static_cast<int>(std::lround(x));
}

void rectangulo(float x, float y, float w, float h, sf::Color c) {
  sf::RectangleShape r({w, h});
  r.setPosition(x, y);
  r.setFillColor(c);
  WINDOW.draw(r);
}

void dibuja_etapa(const etapa& e, const sf::Texture& captura) {
  switch (e.que) {
    case etapa::tipo::negro:
      return;
    case etapa::tipo::punto:
      return rectangulo(CENTRO_X, CENTRO_Y, 1.f, 1.f, e.color);
    case etapa::tipo::linea:
      // The integer halving keeps the line on whole units: width 320 starts at x = 0 and width 1
      // at x = 160, exactly where the dot is drawn.
      return rectangulo(CENTRO_X - float(e.ancho / 2), CENTRO_Y, float(e.ancho), 1.f, e.color);
    case etapa::tipo::imagen:
      break;
  }
  const sf::Vector2f t(captura.getSize());
  const float arriba = CENTRO_Y - float(e.alto / 2);
  sf::Sprite s(captura);
  // Brings the capture from window pixels to interface units. A 960x600 frame at full height 200
  // is scaled by 1/3 both ways; smaller heights squash it vertically only.
  s.setScale(float(video::ANCHO) / t.x, float(e.alto) / t.y);
  s.setPosition(0.f, arriba);
  dibuja_captura(s);
  if (!e.rayas) return;
  for (int y = 2; y < e.alto; y += 6)
    rectangulo(0.f, arriba + float(y), float(video::ANCHO), 1.f, sf::Color::Black);
}

bool anima_tv(bool encendiendo) {
  if (interrumpido()) return false;
  // Without a capture the effect is skipped, and the result is still true because callers read
  // false as window closed or exit requested. The switch-on draws the scene once, so the screen
  // does not keep the old picture.
  if (!ESCENA.captura(CAPTURA)) {
    if (encendiendo) ESCENA.dibuja();
    return true;
  }
  const float duracion = encendiendo ? DURACION_ENCENDIDO : DURACION_APAGADO;
  DELTA_TIME = 0.f;
  reloj r;
  bool clic = false;
  for (;;) {
    atiende_eventos();
    if (interrumpido()) break;
    const float t = r.getElapsedTime().asSeconds();
    // The sound starts when valor passes 0, that is, when the dot first appears; clic keeps it to
    // one play per effect.
    if (encendiendo && !clic && t >= RETRASO_CLIC) {
      clic = true;
      audio::reproduzco_clic_tv();
    }
    WINDOW.clear(sf::Color::Black);
    WINDOW.setView(VISTA_INTERFAZ);
    dibuja_etapa(etapa_de(valor(encendiendo, t), encendiendo), CAPTURA);
    ESCENA.muestra();
    // Checked after showing the frame, so an uninterrupted effect ends on its final state: full
    // picture for the switch-on, black for the switch-off.
    if (t >= duracion) break;
    tiempo::espera(PAUSA);
  }
  RELOJ.restart();
  return !interrumpido();
}

}  // namespace

// The switch-off walks the timeline backwards from 0.12. It reaches the dot at t = 0.09, holds
// 0.03 until t = 0.135, then falls to 0 at 0.165. The held value lands in the line stage with
// width 1, which looks the same as the dot at full brightness.
float valor(bool encendiendo, float t) {
  if (encendiendo) return t - RETRASO_CLIC;
  const float s = DURACION_APAGADO - t - PUNTO_RETENIDO;
  if (s > FIN_PUNTO) return s;
  if (t < DURACION_APAGADO - FIN_PUNTO) return FIN_PUNTO;
  return DURACION_APAGADO - t;
}

etapa etapa_de(float s, bool encendiendo) {
  etapa e;
  if (s <= 0.f) return e;
  if (s < FIN_PUNTO) {
    e.que = etapa::tipo::punto;
    e.color = s < 0.01f ? sf::Color(85, 85, 85) : s < 0.02f ? sf::Color(170, 170, 170) : CIAN;
    return e;
  }
  e.color = CIAN;
  if (s < FIN_LINEA) {
    e.que = etapa::tipo::linea;
    // For s = 0.0545 the line is 0.7 of the way: 1 + round(223.3) = 224 units wide.
    e.ancho = std::min(1 + redondea(319.f * (s - FIN_PUNTO) / DURACION_LINEA), 320);
    return e;
  }
  const float f = std::min((s - FIN_LINEA) / DURACION_IMAGEN, 1.f);
  // Squaring f makes the picture open slowly and then quickly: f = 0.5 gives 50, so a height of
  // 51, and f = 1 gives 200. While this rounds to 0 the full-width line is kept, which joins the
  // two stages without a jump.
  const int alto = redondea(199.f * f * f);
  if (alto == 0) {
    e.que = etapa::tipo::linea;
    e.ancho = 320;
    return e;
  }
  e.que = etapa::tipo::imagen;
  e.alto = 1 + alto;
  e.rayas = encendiendo && f > 0.25f && f < 0.65f;
  return e;
}

void preparo() {
  if (!WINDOW.isOpen() || !ESCENA.copia_la_ventana(CAPTURA)) return;
  sf::Sprite nada(CAPTURA);
  // At scale zero the draw is issued but covers no pixels, and going through dibuja_captura gives
  // it the same blend mode as the real effect.
  nada.setScale(0.f, 0.f);
  dibuja_captura(nada);
}

bool apaga() {
  return anima_tv(false);
}

bool enciende() {
  return anima_tv(true);
}

}  // namespace transicion_tv
