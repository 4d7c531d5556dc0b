/*
 * Keeps play time as a banked total, acumulado, plus the run of a clock that counts only while the
 * timer is neither paused nor stopped. Pausing banks the run and resuming restarts the clock, so
 * the time in between is left out. run has calculo turn the sum into text, and a changed text goes
 * through compongo, which builds the picture that dibuja places. crono_juego holds the game's
 * timer and wraps its pause around a blocking wait.
 */
#include "interfaz/cronometro.h"

#include <algorithm>
#include <cstdio>

#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "interfaz/espera.h"
#include "motor/globales.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"

namespace {

std::string dos_cifras(long long n) {
  char b[32];
  std::snprintf(b, sizeof b, "%02lld", n);
  return b;
}

// The ambient loops stop while the timer stands.
void detengo_ambiente(bool pausa) {
  audio::detengo_goteo();
  audio::detengo_grillos();
  audio::detengo_aire();
  audio::detengo_ambiente_interior(pausa);
  audio::detengo_correteo_rata();
}

// Takes only ':' or a digit ('7' gives index 7); any other character would index outside the
// digits.
struct_textura const& textura_de(char c) {
  return c == ':' ? texturas::digito_2_puntos : texturas::array_numeros[c - '0'];
}

}  // namespace

// 3725 gives 01, 02 and 05; 360000 gives 100 hours, since dos_cifras pads but never cuts.
partes_tiempo partes_de(long long s) {
  if (s < 0) s = 0;
  return {dos_cifras(s / 3600), dos_cifras((s % 3600) / 60), dos_cifras(s % 60)};
}

// At x 254, 01:23:45 starts at 254 - 3 * 8 = 230 and 100:23:45 at 222, so the first minute digit
// stays at 254. Centred, eight characters start at 254 - 32 = 222.
float inicio_texto(float x, bool centrado, std::size_t caracteres, std::size_t digitos_hora) {
  if (centrado) return x - static_cast<float>(caracteres) * cronometro::ANCHO_CARACTER / 2.f;
  return x - static_cast<float>(digitos_hora + 1) * cronometro::ANCHO_CARACTER;
}

cronometro::cronometro() {
  visible = true;
  en_vista_interfaz = true;
  afectado_por_linterna = true;
  capa = 0;
  calculo();
}

cronometro::~cronometro() {
  delete rotulo;
}

sf::Time cronometro::tiempo_transcurrido() const {
  if (pausado || parado) return acumulado;
  return std::min(acumulado + reloj.getElapsedTime(), TIEMPO_MAXIMO);
}

void cronometro::sumo_lo_corrido() {
  acumulado = std::min(acumulado + reloj.getElapsedTime(), TIEMPO_MAXIMO);
}

void cronometro::reset() {
  reloj.restart();
  acumulado = sf::Time::Zero;
  pausado = false;
  parado = false;
}

void cronometro::inicio() {
  if (pausado) {
    pausado = false;
    reloj.restart();
    parado = false;
  } else {
    reloj.restart();
    pausado = false;
    parado = false;
    acumulado = sf::Time::Zero;
  }
}

void cronometro::pauso() {
  detengo_ambiente(true);
  // The clock has not been restarted since the first pause, so banking again would count the same
  // run twice.
  if (pausado) return;
  sumo_lo_corrido();
  pausado = true;
}

void cronometro::continuo() {
  if (!pausado || parado) return;
  // The clock went on during the pause; restarting it drops that stretch.
  reloj.restart();
  pausado = false;
}

void cronometro::paro() {
  detengo_ambiente(false);
  sumo_lo_corrido();
  pausado = true;
  parado = true;
}

// pausado is left alone, so a paused timer stays paused at the new total.
void cronometro::set_tiempo_inicial(float s) {
  acumulado = s < 0.f ? sf::Time::Zero : std::min(sf::seconds(s), TIEMPO_MAXIMO);
  reloj.restart();
  parado = false;
  calculo();
}

std::string cronometro::texto_completo() const {
  return horas + ":" + minutos + ":" + segundos;
}

void cronometro::calculo() {
  // Integer division keeps whole seconds exact; a float loses single seconds past 16777216.
  const partes_tiempo p = partes_de(tiempo_transcurrido().asMicroseconds() / 1000000);
  horas = p.horas;
  minutos = p.minutos;
  segundos = p.segundos;
  const std::string nuevo = texto_completo();
  // The null test forces a composition until there is a label to draw.
  if (nuevo == texto && rotulo != nullptr) return;
  texto = nuevo;
  compongo();
}

// The reference holds only until another new character is added, when glifos_ may reallocate.
const sf::Image& cronometro::glifo(char c) {
  for (const auto& [caracter, imagen] : glifos_)
    if (caracter == c) return imagen;
  return glifos_.emplace_back(c, textura_de(c).textura_frente.copyToImage()).second;
}

// Each character's solid pixels go into the picture at its place, so a
// character wider than its place shows under the next one's clear pixels as
// when each was drawn on its own.
void cronometro::compongo() {
  unsigned ancho = 0, alto = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const sf::Vector2u t = glifo(texto[i]).getSize();
    if (t.x > 0) ancho = std::max(ancho, static_cast<unsigned>(i * ANCHO_CARACTER) + t.x);
    alto = std::max(alto, t.y);
  }
  sf::Image imagen;
  // A texture cannot be created with a zero side, hence at least 1 by 1.
  imagen.create(std::max(ancho, 1u), std::max(alto, 1u), sf::Color::Transparent);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const sf::Image& g = glifo(texto[i]);
    const unsigned x0 = static_cast<unsigned>(i * ANCHO_CARACTER);
    for (unsigned y = 0; y < g.getSize().y; ++y)
      for (unsigned x = 0; x < g.getSize().x; ++x)
        if (const sf::Color c = g.getPixel(x, y); c.a > 0) imagen.setPixel(x0 + x, y, c);
  }
  // update needs a texture that fits the picture, whose size changes when, say, the hours reach
  // three digits.
  if (lamina.getSize() != imagen.getSize() &&
      !lamina.create(imagen.getSize().x, imagen.getSize().y))
    return;
  lamina.update(imagen);
  if (rotulo == nullptr) {
    rotulo = new sprite_plus(textura_de('0'));
    rotulo->en_vista_interfaz = true;
    rotulo->afectado_por_linterna = false;
  }
  // true resets the drawn rectangle to the whole of lamina, which may have changed size.
  rotulo->sprite.setTexture(lamina, true);
  rotulo->set_origen_0();
}

void cronometro::run() {
  if (!parado) calculo();
}

void cronometro::dibuja() {
  dibuja(posicion.x, posicion.y, centrado);
}

void cronometro::dibuja(float x, float y, bool centrar) {
  if (rotulo == nullptr) return;
  if (rotulo->parpadeo != parpadeo) rotulo->acumulador_parpadeo = 0.f;
  rotulo->parpadeo = parpadeo;
  rotulo->periodo_parpadeo = periodo_parpadeo;
  rotulo->set_posicion(inicio_texto(x, centrar, texto.size(), horas.size()), y);
  rotulo->dibuja();
}

namespace crono_juego {

cronometro* crono = nullptr;
sprite_plus* txt_pausa = nullptr;

void creo() {
  reemplazo(crono, new cronometro());
  ESCENA.inserta(crono, 10000);
  reemplazo(txt_pausa, new sprite_plus(texturas::msj_pausa));
  txt_pausa->en_vista_interfaz = true;
  txt_pausa->set_centro();
}

void pausa() {
  crono->pauso();
  auto* fondo = new cortina_ventana();
  ESCENA.inserta(fondo, 20200);
  ESCENA.inserta(txt_pausa, 20300);
  audio::musica_1->pause();
  {
    // The wait runs the ambience director every frame: held, it leaves the
    // music paused until the screen closes.
    struct retenida {
      retenida() { audio::retengo_musica(true); }
      ~retenida() { audio::retengo_musica(false); }
    } musica;
    espera_tecla_o_clic(sf::Time::Zero);
  }
  // The label is kept for the next pause, while the curtain is made anew for each one.
  ESCENA.elimina(txt_pausa);
  ESCENA.kill(fondo);
  // Keeps the time spent waiting out of the next frame's step.
  RELOJ.restart();
  audio::actualizo();
  if (crono->pausado && !crono->parado) {
    crono->reloj.restart();
    crono->pausado = false;
  }
}

}  // namespace crono_juego
