#include "interfaz/cronometro.h"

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

struct_textura const& textura_de(char c) {
  return c == ':' ? texturas::digito_2_puntos : texturas::array_numeros[c - '0'];
}

}  // namespace

partes_tiempo partes_de(long long s) {
  if (s < 0) s = 0;
  return {dos_cifras(s / 3600), dos_cifras((s % 3600) / 60), dos_cifras(s % 60)};
}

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
  for (sprite_plus* d : digitos) delete d;
}

sf::Time cronometro::tiempo_transcurrido() const {
  if (pausado || parado) return acumulado;
  return acumulado + reloj.getElapsedTime();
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
  if (pausado) return;
  acumulado += reloj.getElapsedTime();
  pausado = true;
}

void cronometro::continuo() {
  if (!pausado || parado) return;
  reloj.restart();
  pausado = false;
}

void cronometro::paro() {
  detengo_ambiente(false);
  acumulado += reloj.getElapsedTime();
  pausado = true;
  parado = true;
}

void cronometro::set_tiempo_inicial(float s) {
  acumulado = s < 0.f ? sf::Time::Zero : sf::seconds(s);
  reloj.restart();
  parado = false;
  calculo();
}

std::string cronometro::texto_completo() const {
  return horas + ":" + minutos + ":" + segundos;
}

void cronometro::calculo() {
  const partes_tiempo p = partes_de(tiempo_transcurrido().asMicroseconds() / 1000000);
  horas = p.horas;
  minutos = p.minutos;
  segundos = p.segundos;
  const std::string nuevo = texto_completo();
  for (std::size_t i = 0; i < nuevo.size(); ++i) {
    struct_textura const& t = textura_de(nuevo[i]);
    if (i < digitos.size()) {
      if (i >= texto.size() || texto[i] != nuevo[i])
        digitos[i]->sprite.setTexture(t.textura_frente, true);
      continue;
    }
    auto* d = new sprite_plus(t);
    d->set_origen_0();
    d->en_vista_interfaz = true;
    d->afectado_por_linterna = false;
    digitos.push_back(d);
  }
  texto = nuevo;
}

void cronometro::run() {
  if (!parado) calculo();
}

void cronometro::dibuja() {
  dibuja(posicion.x, posicion.y, centrado);
}

void cronometro::dibuja(float x, float y, bool centrar) {
  const float x0 = inicio_texto(x, centrar, texto.size(), horas.size());
  for (std::size_t i = 0; i < digitos.size() && i < texto.size(); ++i) {
    sprite_plus* d = digitos[i];
    if (d->parpadeo != parpadeo) d->acumulador_parpadeo = 0.f;
    d->parpadeo = parpadeo;
    d->periodo_parpadeo = periodo_parpadeo;
    d->set_posicion(x0 + ANCHO_CARACTER * static_cast<float>(i), y);
    d->dibuja();
  }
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
  audio::musica_1.pause();
  {
    // The wait runs the ambience director every frame: held, it leaves the
    // music paused until the screen closes.
    struct retenida {
      retenida() { audio::retengo_musica(true); }
      ~retenida() { audio::retengo_musica(false); }
    } musica;
    animacion::espera_tecla_o_clic(sf::Time::Zero);
  }
  ESCENA.elimina(txt_pausa);
  ESCENA.kill(fondo);
  RELOJ.restart();
  audio::actualizo();
  if (crono->pausado && !crono->parado) {
    crono->reloj.restart();
    crono->pausado = false;
  }
}

}  // namespace crono_juego
