/*
 * Loads the sound effects and music, synthesises the keypad tones and the television click, and
 * starts, pauses and stops them. Loading goes by row of TABLA_SONIDOS: decoding and filling
 * buffers may be done ahead, and cargo binds the results to the players, doing itself whatever was
 * not done. After that, direct calls play single effects, many of them pausing the music first,
 * while actualizo runs the ambience: it takes a snapshot of the world, decido_ambiente turns it
 * into a plan of orders, and the orders are applied. Paused music comes back through that plan
 * once no effect listed in hay_efecto_sonando sounds, so actualizo has to keep being called.
 */
#include "interfaz/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "interfaz/cortinas.h"
#include "interfaz/cronometro.h"
#include "motor/aparte.h"
#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/quejas_biblioteca.h"
#include "motor/recursos.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"
#include "motor/video.h"

namespace audio {

// Buffers come before the sounds that play them, and the music's bytes before
// the music, so at exit every player goes before what it reads. The first
// buffer tries the sound device, before the music would.
buffer_sonido buffer_explosion, buffer_muere, buffer_game_over, buffer_ovni, buffer_logro,
    buffer_coger, buffer_error, buffer_romper_espejo, buffer_abrir_bote, buffer_cortina_cierre,
    buffer_cortina_apertura, buffer_pasos_escaleras, buffer_llave_paso, buffer_silbido_reparacion,
    buffer_muere_mosca, buffer_muere_rata, buffer_rejas_pulsador, buffer_miau, buffer_terminal,
    buffer_celebracion;

namespace {

buffer_sonido buffer_llamada_telefono, buffer_vater, buffer_cuerda, buffer_enganche_iman,
    buffer_correteo_rata, buffer_abrir_puerta, buffer_cerrar_puerta, buffer_poner_disfraz,
    buffer_quitar_disfraz, buffer_haz_titulo, buffer_pulso_titulo, buffer_golpe_seco,
    buffer_estallido_personaje, buffer_aletazo_murcielago, buffer_acordeon_caida_pozo,
    buffer_botella_dispensador, buffer_mordisco_rata, buffer_palada_tierra, buffer_aire,
    buffer_risas, buffer_grillos, buffer_tecleo_pc, buffer_partido_tv, buffer_iglesia,
    buffer_hilo_maquina_agua, buffer_pulsador, buffer_moscas, buffer_space_invaders, buffer_gota,
    buffer_clic_tv;
buffer_sonido buffers_pisada_campo[2];
buffer_sonido buffers_pisada_suelo[2];
// One buffer per key, at the key's position in TECLAS_TONO; cargo_tonos fills them by synthesis,
// not from files.
buffer_sonido buffers_teclado[TECLAS_TONO.size()];

// The open music stream reads these bytes during playback, so they may be let go only once the
// stream is closed or opened on another block.
std::vector<std::uint8_t> datos_musica;

const std::string TXT_ERROR_ABRIR_ARCHIVO_SONIDO = "Error al cargar el sonido ";
const std::string TXT_ERROR_ABRIR_ARCHIVO_MUSICA = "Error al cargar la música ";

}  // namespace

fuente sound_explosion, sound_muere, sound_game_over, sound_ovni, sound_logro, sound_coger,
    sound_error, sound_romper_espejo, sound_abrir_bote, sound_cortina_cierre,
    sound_cortina_apertura, sound_pasos_escaleras, sound_llave_paso, sound_silbido_reparacion,
    sound_muere_mosca, sound_muere_rata, sound_rejas_pulsador, sound_miau, sound_terminal,
    sound_celebracion;
// Has no row in the table: cargo lends it buffer_aire once that buffer has loaded.
fuente sonido_viento_espejo;
musica_de_fondo musica_1;

// The music object is made on first use, after hay_dispositivo has run. As a function's static
// first built after start-up, it is also destroyed before the buffers and bytes above.
sf::Music& musica_de_fondo::operator*() {
  hay_dispositivo();
  static sf::Music musica;
  return musica;
}

// The player's choice. True lets decido_ambiente start the music; turning it off pauses the music
// in musica_on_off, not through the plan.
bool MUSICA_ON = false;
sprite_plus* txt_musica_on = nullptr;
sprite_plus* txt_musica_off = nullptr;

namespace {

fuente sonido_llamada_telefono, sonido_vater, sonido_cuerda, sonido_enganche_iman,
    sonido_correteo_rata, sonido_puerta, sonido_disfraz, sonido_haz_titulo, sonido_pulso_titulo,
    sonido_golpe_seco, sonido_estallido_personaje, sonido_aletazo_murcielago,
    sonido_acordeon_caida_pozo, sonido_botella_dispensador, sonido_mordisco_rata,
    sonido_palada_tierra, sonido_aire, sonido_risas, sonido_pisada_campo, sonido_grillos,
    sonido_tecleo_pc, sonido_partido_tv, sonido_iglesia, sonido_hilo_maquina_agua, sonido_pulsador,
    sonido_moscas, sound_space_invaders, sonido_pasos_pozo, sonido_clic_tv, sonido_teclado;
// Three players of the same drip buffer, so that drips can overlap.
fuente sonidos_gota[3];
// One step player per character, made by operator[] when first asked for. The loading table keeps
// the address of the first character's entry, which stays valid because a std::map does not move
// its elements when others are added.
std::map<id_jugador, fuente> pisadas_suelo;

// The pause screen holds the music paused.
bool musica_retenida = false;

// The rat frame heard last; -1 while the rat is not heard.
int cuadro_correteo_rata = -1;
// False while the toilet is out of view, so that on coming into view it sounds at once instead of
// waiting for proximo_pedo.
bool vater_activo = false;
reloj reloj_vater;
sf::Time proximo_pedo;

// The first character, whose indoor step sound exists from loading on.
constexpr id_jugador BASTOLFO = id_jugador::bastolfo;

// ---------------------------------------------------------------------------
// Start, stop and pause as the rules mean them.

// Sounds and the music stream alike.
template <class S>
bool suena(const S& s) {
  return s.getStatus() == sf::SoundSource::Playing;
}

// Plays unless playing already (a paused sound resumes where it stopped).
template <class S>
void inicio(S& s) {
  // In SFML, play() on a playing sound starts it over, so without this test an order repeated each
  // frame would hold the sound at its beginning.
  if (s.getStatus() != sf::SoundSource::Playing) s.play();
}

template <class S>
void paro(S& s) {
  // Testing for not stopped, rather than for playing, also stops a paused sound, which then starts
  // from the beginning next time.
  if (s.getStatus() != sf::SoundSource::Stopped) s.stop();
}

template <class S>
void pauso(S& s) {
  if (s.getStatus() == sf::SoundSource::Playing) s.pause();
}

// Carries out one order of the plan. The helpers look at the current state first, so the same
// order can be given frame after frame.
template <class S>
void aplico(S& s, orden_sonido o) {
  switch (o) {
    case orden_sonido::dejar:
      break;
    case orden_sonido::iniciar:
      inicio(s);
      break;
    case orden_sonido::pausar:
      pauso(s);
      break;
    case orden_sonido::detener:
      paro(s);
      break;
  }
}

// A buffer that did not load has no length.
bool tiene_buffer(const fuente& s) {
  return s.getBuffer() != nullptr && s.getBuffer()->getDuration() > sf::Time::Zero;
}

void pauso_musica() {
  pauso(*musica_1);
}

// ---------------------------------------------------------------------------
// Loading.

std::string nombre_entrada(std::string_view archivo) {
  // generic_string writes forward slashes on Windows too, so entry names have the same form on
  // each platform.
  return std::string(CARPETA_SONIDOS) + std::filesystem::path(archivo).generic_string();
}

// What start-up made ahead of each effect's file, by row of TABLA_SONIDOS: its
// samples, decoded while the display was probed; then a buffer of its own,
// loaded with them once the device opened on its thread; or found not to
// decode (said where it is bound, without a second try); or not tried (a
// missing file, memory short): loaded then as it always is. Nothing of the
// game's is touched ahead: cargo() takes the buffers into the game's own.
struct de_antemano {
  // sin_probar is the default, so slots added by a resize are loaded in the ordinary way by
  // cargo_sonido.
  enum class estado : unsigned char { sin_probar, decodificado, cargado, no_se_decodifica };
  estado e = estado::sin_probar;
  muestras_sonido muestras;
  buffer_sonido buffer;
};
std::vector<de_antemano> decodificados_de_antemano;
// Holds the work of abro_el_dispositivo_de_antemano until lo_hecho_de_antemano takes it.
aparte<std::vector<de_antemano>> cargados_de_antemano;

// A sound file's bytes decoded, on any thread. The graphics library's own
// complaints go unsaid: the game's line names the file.
bool decodifico_callado(std::span<const std::uint8_t> datos, muestras_sonido& m) {
  // Must stay a named local: it holds the complaints back until the function returns, and so
  // covers the decoding.
  const quejas_biblioteca::apartadas calla;
  return decodifico(datos.data(), datos.size(), m);
}

// Takes the shortest route the row's state allows: a loaded buffer is moved in, decoded samples
// are put into the buffer, and an untried file is read and decoded now. A row found not to decode
// matches no branch, so it goes straight to the printed error. The player gets the buffer only on
// success, and the result tells cargo whether other players may share it.
bool cargo_sonido(std::string_view archivo, buffer_sonido& buffer, fuente& sonido,
                  de_antemano antes) {
  using estado = de_antemano::estado;
  const std::string nombre = nombre_entrada(archivo);
  bool cargado = false;
  if (antes.e == estado::cargado) {
    buffer = std::move(antes.buffer);
    cargado = true;
  } else if (antes.e == estado::decodificado) {
    cargado = buffer.loadFromSamples(antes.muestras);
  } else if (antes.e == estado::sin_probar) {
    muestras_sonido m;
    cargado = decodifico_callado(recursos::lee(nombre), m) && buffer.loadFromSamples(m);
  }
  if (!cargado) {
    std::cout << TXT_ERROR_ABRIR_ARCHIVO_SONIDO << nombre << std::endl;
    return false;
  }
  sonido.setBuffer(buffer);
  return true;
}

// Without a sound device the music is not opened: opening it would try the
// device again.
void cargo_musica(std::string_view archivo, sf::Music& musica, const fila_sonido& fila) {
  const std::string nombre = nombre_entrada(archivo);
  const std::span<const std::uint8_t> datos = recursos::lee(nombre);
  // The bytes are read before this test, so a failure to read them shows with or without a device.
  if (!hay_dispositivo()) return;
  // Stops the stream before the bytes it may still be reading are replaced below.
  musica.stop();
  // The stream decodes while it plays, so it reads its own copy of the bytes;
  // moving the vector keeps the block the stream was opened on.
  std::vector<std::uint8_t> copia(datos.begin(), datos.end());
  const quejas_biblioteca::apartadas calla;
  if (!musica.openFromMemory(copia.data(), copia.size())) {
    std::cout << TXT_ERROR_ABRIR_ARCHIVO_MUSICA << nombre << std::endl;
    return;
  }
  // Reached only when opening succeeded; the previous bytes are released here, after the stream
  // has gone over to the new ones.
  datos_musica = std::move(copia);
  musica.setLoop(fila.bucle);
  musica.setVolume(fila.volumen);
}

// Points at the globals above and owns nothing. A null sonido marks the music's row, which is how
// cargo recognises it.
struct destino {
  buffer_sonido* buffer;
  fuente* sonido;
};

// The destination of each row of TABLA_SONIDOS; the music's row has none.
const destino& destino_de(std::size_t i) {
  // Matched to TABLA_SONIDOS by position alone. The trailing numbers count from 1 and i from 0, so
  // the music's null pair, the 33rd, is i = 32. Where two rows share a player, as the door's do,
  // the later row's loop and volume are the ones that stay.
  static const destino tabla[] = {
      {&buffer_llamada_telefono, &sonido_llamada_telefono},  // 1
      {&buffer_vater, &sonido_vater},
      {&buffer_cuerda, &sonido_cuerda},
      {&buffer_enganche_iman, &sonido_enganche_iman},
      {&buffer_correteo_rata, &sonido_correteo_rata},  // 5
      {&buffer_abrir_puerta, &sonido_puerta},
      {&buffer_cerrar_puerta, &sonido_puerta},
      {&buffer_poner_disfraz, &sonido_disfraz},
      {&buffer_quitar_disfraz, &sonido_disfraz},
      {&buffer_haz_titulo, &sonido_haz_titulo},  // 10
      {&buffer_pulso_titulo, &sonido_pulso_titulo},
      {&buffer_golpe_seco, &sonido_golpe_seco},
      {&buffer_estallido_personaje, &sonido_estallido_personaje},
      {&buffer_aletazo_murcielago, &sonido_aletazo_murcielago},
      {&buffer_acordeon_caida_pozo, &sonido_acordeon_caida_pozo},  // 15
      {&buffer_botella_dispensador, &sonido_botella_dispensador},
      {&buffer_mordisco_rata, &sonido_mordisco_rata},
      {&buffer_palada_tierra, &sonido_palada_tierra},
      {&buffer_aire, &sonido_aire},
      {&buffer_risas, &sonido_risas},  // 20
      {&buffers_pisada_campo[0], &sonido_pisada_campo},
      {&buffers_pisada_campo[1], &sonido_pisada_campo},
      {&buffers_pisada_suelo[0], &pisadas_suelo[BASTOLFO]},
      {&buffers_pisada_suelo[1], &pisadas_suelo[BASTOLFO]},
      {&buffer_grillos, &sonido_grillos},  // 25
      {&buffer_tecleo_pc, &sonido_tecleo_pc},
      {&buffer_partido_tv, &sonido_partido_tv},
      {&buffer_iglesia, &sonido_iglesia},
      {&buffer_hilo_maquina_agua, &sonido_hilo_maquina_agua},
      {&buffer_pulsador, &sonido_pulsador},  // 30
      {&buffer_moscas, &sonido_moscas},
      {&buffer_gota, &sonidos_gota[0]},
      {nullptr, nullptr},
      {&buffer_explosion, &sound_explosion},
      {&buffer_muere, &sound_muere},  // 35
      {&buffer_game_over, &sound_game_over},
      {&buffer_ovni, &sound_ovni},
      {&buffer_logro, &sound_logro},
      {&buffer_coger, &sound_coger},
      {&buffer_error, &sound_error},  // 40
      {&buffer_romper_espejo, &sound_romper_espejo},
      {&buffer_abrir_bote, &sound_abrir_bote},
      {&buffer_cortina_cierre, &sound_cortina_cierre},
      {&buffer_cortina_apertura, &sound_cortina_apertura},
      {&buffer_pasos_escaleras, &sound_pasos_escaleras},  // 45
      {&buffer_llave_paso, &sound_llave_paso},
      {&buffer_silbido_reparacion, &sound_silbido_reparacion},
      {&buffer_muere_mosca, &sound_muere_mosca},
      {&buffer_muere_rata, &sound_muere_rata},
      {&buffer_rejas_pulsador, &sound_rejas_pulsador},  // 50
      {&buffer_miau, &sound_miau},
      {&buffer_terminal, &sound_terminal},
      {&buffer_space_invaders, &sound_space_invaders},
      {&buffer_celebracion, &sound_celebracion},
  };
  // Catches a row too many or too few, but not two rows swapped: the order has to be kept by hand.
  static_assert(std::size(tabla) == NUM_SONIDOS);
  return tabla[i];
}

void cargo_tonos() {
  // The same k serves three times: position in TECLAS_TONO, index of the buffer, and row and
  // column inside tono_teclado.
  for (std::size_t k = 0; k < TECLAS_TONO.size(); ++k) {
    const auto muestras = tono_teclado(k);
    // A tone that cannot be made stays empty: its key plays nothing.
    buffers_teclado[k].loadFromSamples(muestras.data(), muestras.size(), 1, FRECUENCIA_MUESTREO);
  }
  const auto clic = clic_tv();
  // If this fails the player is left without a buffer, and reproduzco_clic_tv then plays nothing.
  if (buffer_clic_tv.loadFromSamples(clic.data(), clic.size(), 1, FRECUENCIA_MUESTREO))
    sonido_clic_tv.setBuffer(buffer_clic_tv);
}

}  // namespace

// ---------------------------------------------------------------------------
// Synthesis.

std::array<std::int16_t, MUESTRAS_TONO> tono_teclado(std::size_t k) {
  constexpr double DOS_PI = 2.0 * std::numbers::pi;
  constexpr int ULTIMA = static_cast<int>(MUESTRAS_TONO) - 1;
  // A key sounds as two sines, one chosen by its row and one by its column, with three keys to a
  // row: k = 7 gives row 7 / 3 = 2 and column 7 % 3 = 1. So k must be below three times the number
  // of rows.
  const double fila = FRECUENCIAS_FILA[k / 3];
  const double columna = FRECUENCIAS_COLUMNA[k % 3];
  std::array<std::int16_t, MUESTRAS_TONO> m{};
  for (int n = 0; n <= ULTIMA; ++n) {
    // The envelope is 0 on the first sample, rises in a straight line to 1 at n = RAMPA_TONO and
    // comes back to 0 on the last. Cutting the wave in at full strength would be heard as a click.
    const double rampa = std::min({n, ULTIMA - n, RAMPA_TONO}) / static_cast<double>(RAMPA_TONO);
    const double onda = std::sin(DOS_PI * fila * n / FRECUENCIA_MUESTREO) +
                        std::sin(DOS_PI * columna * n / FRECUENCIA_MUESTREO);
    // Two sines add up to at most 2 in size, so a sample stays within 10000 and fits in 16 bits.
    m[n] = static_cast<std::int16_t>(std::trunc(rampa * 5000.0 * onda));
  }
  return m;
}

std::array<std::int16_t, MUESTRAS_CLIC> clic_tv() {
  constexpr double DOS_PI = 2.0 * std::numbers::pi;
  constexpr int ULTIMA = static_cast<int>(MUESTRAS_CLIC) - 1;
  std::array<std::int16_t, MUESTRAS_CLIC> m{};
  for (int n = 0; n <= ULTIMA; ++n) {
    const double t = n / static_cast<double>(FRECUENCIA_MUESTREO);
    // A high and a low sine, each dying away exponentially. The high one goes faster: it is down
    // to about 37 % after 1/88 s, the low one after 1/58 s.
    const double ping = 18000.0 * std::sin(DOS_PI * 1600.0 * t) * std::exp(-88.0 * t);
    const double golpe = 14500.0 * std::sin(DOS_PI * 470.0 * t) * std::exp(-58.0 * t);
    // Stays at 1 until the last FUNDIDO_CLIC samples, then falls to 0 on the final one, so the
    // tail does not end in a jump.
    const double fundido = std::min((ULTIMA - n) / static_cast<double>(FUNDIDO_CLIC), 1.0);
    // The two peaks add up to 18000 + 14500 = 32500, under the 16-bit limit of 32767; raising
    // either amplitude could overflow the conversion.
    m[n] = static_cast<std::int16_t>(std::trunc((ping + golpe) * fundido));
  }
  return m;
}

// ---------------------------------------------------------------------------

namespace {
// The label shown for a second when the music is switched.
sprite_plus* etiqueta_musica(struct_textura const& t) {
  auto* s = new sprite_plus(t);
  s->set_centro();
  s->en_vista_interfaz = true;
  return s;
}
}  // namespace

namespace {
// Every sound effect of the open pack decoded, on any thread.
std::vector<de_antemano> decodificados() {
  using estado = de_antemano::estado;
  // One slot per row, so that the index here is the table's index; the music's slot stays untried
  // and unused.
  std::vector<de_antemano> v(NUM_SONIDOS);
  for (std::size_t i = 0; i < NUM_SONIDOS; ++i) {
    // The music is decoded by its stream as it plays, so there is nothing to prepare.
    if (TABLA_SONIDOS[i].archivo == ARCHIVO_MUSICA) continue;
    // Caught row by row, so one file that throws does not lose the others.
    try {
      v[i].e =
          decodifico_callado(recursos::lee(nombre_entrada(TABLA_SONIDOS[i].archivo)), v[i].muestras)
              ? estado::decodificado
              : estado::no_se_decodifica;
    } catch (const std::exception&) {
      // Missing, or memory short: cargo() tries again and says so.
      v[i] = {};
    }
  }
  return v;
}
}  // namespace

void decodifico_de_antemano() {
  decodificados_de_antemano = decodificados();
}

void abro_el_dispositivo_de_antemano() {
  // The exchange happens on the calling thread and leaves the global empty, so the task owns the
  // samples it works on.
  cargados_de_antemano = aparte<std::vector<de_antemano>>(
      [v = std::exchange(decodificados_de_antemano, {})]() mutable {
        if (v.empty()) v = decodificados();
        hay_dispositivo();
        for (de_antemano& s : v) {
          // Rows that were not decoded are skipped by the first test. When the load itself fails,
          // the row keeps its state and its samples, and cargo_sonido can try again without
          // decoding.
          if (s.e != de_antemano::estado::decodificado || !s.buffer.loadFromSamples(s.muestras))
            continue;
          s.e = de_antemano::estado::cargado;
          // The samples are in the buffer now, and cargo_sonido does not look at them in a loaded
          // row.
          s.muestras = {};
        }
        // A captured variable is not moved on return by itself, as a local would be; without the
        // move the vector would have to be copied.
        return std::move(v);
      });
}

namespace {
// What was made ahead: loaded by the device's thread, or only decoded where
// the device was not opened ahead; nothing where that thread failed whole.
std::vector<de_antemano> lo_hecho_de_antemano() {
  std::vector<de_antemano> v;
  if (!cargados_de_antemano.pendiente()) {
    v = std::exchange(decodificados_de_antemano, {});
  } else {
    try {
      v = cargados_de_antemano.toma();
    } catch (const std::exception&) {
      v.clear();
    }
  }
  // Gives cargo a slot for each row whatever happened before: after a failure, or with nothing
  // made ahead, they all come out untried.
  v.resize(NUM_SONIDOS);
  return v;
}
}  // namespace

// Takes over the early work, makes the tones, then walks the table giving each row's player its
// buffer, loop and volume. It has to run before the game plays its sounds.
void cargo() {
  std::vector<de_antemano> antes = lo_hecho_de_antemano();
  cargo_tonos();

  for (std::size_t i = 0; i < NUM_SONIDOS; ++i) {
    const fila_sonido& fila = TABLA_SONIDOS[i];
    const destino& d = destino_de(i);
    if (d.sonido == nullptr) {
      cargo_musica(fila.archivo, *musica_1, fila);
      continue;
    }
    const bool cargado = cargo_sonido(fila.archivo, *d.buffer, *d.sonido, std::move(antes[i]));
    // Set even when the file did not load; only the sharing of buffers further down depends on
    // success.
    d.sonido->setLoop(fila.bucle);
    d.sonido->setVolume(fila.volumen);
    // Sounds that play another's buffer.
    if (!cargado) continue;
    // The row is recognised by its buffer's address, not its number, so moving rows does not break
    // this. The borrowing players get the buffer alone, not the row's loop or volume.
    if (d.buffer == &buffer_aire) sonido_viento_espejo.setBuffer(buffer_aire);
    if (d.buffer == &buffer_pasos_escaleras) sonido_pasos_pozo.setBuffer(buffer_pasos_escaleras);
    if (d.buffer == &buffer_gota)
      for (fuente& g : sonidos_gota) g.setBuffer(buffer_gota);
  }
  // After the loop, because the table's row sets the volume of the first drip player only; this
  // puts the three on one level.
  for (fuente& g : sonidos_gota) g.setVolume(VOLUMEN_GOTA);

  reemplazo(txt_musica_on, etiqueta_musica(texturas::msj_musica_on));
  reemplazo(txt_musica_off, etiqueta_musica(texturas::msj_musica_off));
}

// ---------------------------------------------------------------------------
// Playing and stopping.

void reproduzco_efecto(fuente& s) {
  // An error or an achievement also silences the crickets and the air. decido_ambiente keeps both
  // stopped while either sounds, so the next actualizo does not bring them back.
  if (&s == &sound_error || &s == &sound_logro) {
    sonido_grillos.stop();
    // The title or a fade may have left the crickets at another volume.
    sonido_grillos.setVolume(VOLUMEN_GRILLOS);
    sonido_aire.stop();
  }
  // Paused rather than stopped, so the music later goes on from the same point.
  pauso_musica();
  s.play();
}

void reproduzco_risas() {
  pauso_musica();
  sonido_risas.play();
}

void reproduzco_enganche_iman() {
  pauso_musica();
  sonido_enganche_iman.play();
}

void reproduzco_cuerda() {
  pauso_musica();
  sonido_cuerda.play();
}

sf::Time reproduzco_llamada_telefono() {
  // With no buffer there is no length to give, so a fixed one is returned, and the music is left
  // alone.
  if (!tiene_buffer(sonido_llamada_telefono)) return DURACION_LLAMADA_SIN_SONIDO;
  pauso_musica();
  sonido_llamada_telefono.play();
  return buffer_llamada_telefono.getDuration();
}

void detengo_llamada_telefono() {
  paro(sonido_llamada_telefono);
}

void actualizo_pasos_pozo(bool sube_o_baja) {
  // Acts on the change and not on each call. If the steps run out while the climb goes on, the
  // next call finds them silent and plays them again.
  if (sube_o_baja && !suena(sonido_pasos_pozo)) {
    pauso_musica();
    sonido_pasos_pozo.play();
  } else if (!sube_o_baja && suena(sonido_pasos_pozo)) {
    sonido_pasos_pozo.stop();
  }
}

void reproduzco_puerta(bool abrir) {
  sonido_puerta.setBuffer(abrir ? buffer_abrir_puerta : buffer_cerrar_puerta);
  sonido_puerta.play();
}

void reproduzco_cambio_disfraz(bool quitar) {
  sonido_disfraz.setBuffer(quitar ? buffer_quitar_disfraz : buffer_poner_disfraz);
  sonido_disfraz.play();
}

void reproduzco_pisada_campo(bool alterna) {
  sonido_pisada_campo.setBuffer(buffers_pisada_campo[alterna ? 1 : 0]);
  sonido_pisada_campo.play();
}

void reproduzco_pisada_suelo(id_jugador id, bool alterna) {
  fuente& s = pisadas_suelo[id];
  s.setBuffer(buffers_pisada_suelo[alterna ? 1 : 0]);
  s.play();
}

void detengo_pisada_suelo(id_jugador id) {
  // Looks up with find, because operator[] would create a player just to stop it.
  auto it = pisadas_suelo.find(id);
  if (it != pisadas_suelo.end()) paro(it->second);
}

// An optional listener, empty unless set. It hears of the effects that go through
// reproduzco_si_tiene_buffer, not of the others.
std::function<void(efecto)> al_pedir_efecto;

namespace {
void reproduzco_si_tiene_buffer(fuente& s, efecto e) {
  // Told before the buffer is looked at, so a request is reported even when nothing can be heard.
  if (al_pedir_efecto) al_pedir_efecto(e);
  if (tiene_buffer(s)) s.play();
}
}  // namespace

void reproduzco_clic_tv() {
  reproduzco_si_tiene_buffer(sonido_clic_tv, efecto::clic_tv);
}
void reproduzco_golpe_seco() {
  reproduzco_si_tiene_buffer(sonido_golpe_seco, efecto::golpe_seco);
}
void reproduzco_estallido_personaje() {
  reproduzco_si_tiene_buffer(sonido_estallido_personaje, efecto::estallido_personaje);
}
void reproduzco_aletazo_murcielago() {
  reproduzco_si_tiene_buffer(sonido_aletazo_murcielago, efecto::aletazo_murcielago);
}
void reproduzco_acordeon_caida_pozo() {
  reproduzco_si_tiene_buffer(sonido_acordeon_caida_pozo, efecto::acordeon_caida_pozo);
}
void reproduzco_botella_dispensador() {
  reproduzco_si_tiene_buffer(sonido_botella_dispensador, efecto::botella_dispensador);
}
void reproduzco_mordisco_rata() {
  reproduzco_si_tiene_buffer(sonido_mordisco_rata, efecto::mordisco_rata);
}
void reproduzco_palada_tierra() {
  reproduzco_si_tiene_buffer(sonido_palada_tierra, efecto::palada_tierra);
}

void reproduzco_pulso_titulo() {
  sonido_pulso_titulo.play();
}
void reproduzco_grillos() {
  sonido_grillos.play();
}

void reproduzco_grillos_inicio() {
  sonido_grillos.setVolume(VOLUMEN_GRILLOS_INICIO);
  sonido_grillos.play();
}

void detengo_grillos() {
  paro(sonido_grillos);
  // The volume goes back after the stop, so the change is not heard and the next start has the
  // usual level.
  sonido_grillos.setVolume(VOLUMEN_GRILLOS);
}

// Holds f between 0 and 1 and scales: 0.5 gives half of VOLUMEN_GRILLOS, and 1.3 gives no more
// than the whole.
float volumen_grillos(float f) {
  if (f < 0.f) return 0.f;
  if (f > 1.f) return VOLUMEN_GRILLOS;
  return VOLUMEN_GRILLOS * f;
}

void ajusto_volumen_grillos(float f) {
  sonido_grillos.setVolume(volumen_grillos(f));
}

void detengo_risas() {
  paro(sonido_risas);
}
void detengo_pulso_titulo() {
  paro(sonido_pulso_titulo);
}
void detengo_estallido_personaje() {
  paro(sonido_estallido_personaje);
}
void detengo_aletazo_murcielago() {
  paro(sonido_aletazo_murcielago);
}
void detengo_aire() {
  paro(sonido_aire);
}

void detengo_cuerda() {
  paro(sonido_cuerda);
  paro(sonido_enganche_iman);
}

void detengo_correteo_rata() {
  paro(sonido_correteo_rata);
  // Forgets the frame, so decido_correteo treats the rat's next one as the first.
  cuadro_correteo_rata = -1;
}

float tono_haz_titulo(float p) {
  // The pitch runs from 0.84 at p = 0 to 1.18 at p = 1, passing 1.01 halfway.
  return 0.84f + 0.34f * p;
}

void actualizo_haz_titulo(float p, float v) {
  sonido_haz_titulo.setPitch(tono_haz_titulo(p));
  sonido_haz_titulo.setVolume(36.f * v);
  // Started only if not playing already, so calls in a row bend the pitch and volume of one
  // continuous sound.
  inicio(sonido_haz_titulo);
}

void detengo_haz_titulo() {
  paro(sonido_haz_titulo);
}

float volumen_gotas(int otras_sonando) {
  return otras_sonando >= 2 ? VOLUMEN_GOTAS_JUNTAS : VOLUMEN_GOTA;
}

void reproduzco_gota(unsigned i) {
  // Being unsigned, a negative index arrives as a huge number and is turned away here too.
  if (i > 2) return;
  int otras = 0;
  for (unsigned j = 0; j < 3; ++j)
    if (j != i && suena(sonidos_gota[j])) ++otras;
  // The volume is set on the three players, those already sounding included. With drips 0 and 1
  // sounding, asking for 2 counts two others and lowers them all; with one sounding they keep
  // VOLUMEN_GOTA.
  for (fuente& g : sonidos_gota) g.setVolume(volumen_gotas(otras));
  sonidos_gota[i].play();
}

void detengo_goteo() {
  for (fuente& g : sonidos_gota) paro(g);
}

void reproduzco_tecla(char c) {
  const std::size_t k = TECLAS_TONO.find(c);
  // The npos test has to come first, since k indexes the buffers in the second one.
  if (k == std::string_view::npos || buffers_teclado[k].getDuration() == sf::Time::Zero) return;
  paro(sonido_teclado);
  sonido_teclado.setBuffer(buffers_teclado[k]);
  sonido_teclado.play();
}

void actualizo_vater(bool en_vista) {
  if (!en_vista) {
    paro(sonido_vater);
    vater_activo = false;
    return;
  }
  if (!vater_activo || reloj_vater.getElapsedTime() >= proximo_pedo) {
    sonido_vater.play();
    reloj_vater.restart();
    // The clock restarts with the sound, so the wait is its length plus a silence: a sound of 2 s
    // repeats every 2.75 s.
    proximo_pedo = buffer_vater.getDuration() + sf::seconds(0.75f);
  }
  vater_activo = true;
}

// With pausa, the church and the water machine keep their place and can resume there, as they do
// in decido_ambiente under a paused clock; the rest stop either way.
void detengo_ambiente_interior(bool pausa) {
  actualizo_vater(false);
  paro(sonido_tecleo_pc);
  paro(sonido_partido_tv);
  if (pausa) {
    pauso(sonido_iglesia);
    pauso(sonido_hilo_maquina_agua);
  } else {
    paro(sonido_iglesia);
    paro(sonido_hilo_maquina_agua);
  }
  paro(sonido_pulsador);
  paro(sonido_moscas);
  paro(sound_space_invaders);
}

bool hay_efecto_sonando() {
  // While one of these sounds, the plan does not start the music. A new effect that must hold the
  // music back has to be added here, or the next actualizo may resume it over the effect;
  // footsteps are left out and do not hold it.
  const fuente* const efectos[] = {
      &sonido_cuerda,
      &sonido_enganche_iman,
      &sound_explosion,
      &sound_muere,
      &sound_game_over,
      &sound_ovni,
      &sound_logro,
      &sound_coger,
      &sound_error,
      &sound_romper_espejo,
      &sound_abrir_bote,
      &sound_cortina_cierre,
      &sound_cortina_apertura,
      &sound_pasos_escaleras,
      &sonido_pasos_pozo,
      &sound_llave_paso,
      &sound_silbido_reparacion,
      &sound_muere_mosca,
      &sound_muere_rata,
      &sound_rejas_pulsador,
      &sound_miau,
      &sound_terminal,
      &sound_celebracion,
      &sonido_risas,
  };
  return std::any_of(std::begin(efectos), std::end(efectos),
                     [](const fuente* s) { return suena(*s); });
}

// ---------------------------------------------------------------------------
// The ambience director.

enganche<mundo_audible()> oigo_el_mundo{"audio::oigo_el_mundo"};

// Sounds on a change of frame, not on the first one heard. From -1, frame 3 is silent but
// remembered, frame 4 then sounds, and 4 again does not. When the rat is no longer heard, it
// orders a stop only if a frame was remembered.
paso_correteo decido_correteo(bool se_oye, int cuadro, int cuadro_previo, bool con_buffer) {
  paso_correteo p;
  if (se_oye) {
    p.suena = cuadro_previo >= 0 && cuadro_previo != cuadro && con_buffer;
    p.cuadro = cuadro;
  } else if (cuadro_previo >= 0) {
    p.detiene = true;
  }
  return p;
}

// Works from its arguments alone and touches no player; actualizo carries out what it returns.
plan_ambiente decido_ambiente(const escucha& e, int cuadro_correteo) {
  using enum orden_sonido;
  // A paused game is still vivo but not en_marcha. That difference lets the church and the visits'
  // music pause and later resume, while sounds that depend on en_marcha alone stop.
  const bool vivo =
      e.ventana_abierta && !e.salida_solicitada && !e.partida_terminada && e.hay_crono;
  const bool en_marcha = vivo && !e.crono_pausado;
  const auto vista = [&](id_vista v) { return e.en_pantalla == v; };
  const auto segun = [](bool si) { return si ? iniciar : detener; };

  plan_ambiente p;
  if (en_marcha && e.aire)
    p.aire = e.suena_logro_o_error ? detener : iniciar;
  else
    p.aire = detener;
  p.correteo = decido_correteo(en_marcha && vista(id_vista::tunel) && e.rata_corriendo,
                               e.cuadro_rata, cuadro_correteo, e.correteo_con_buffer);
  p.vater = en_marcha && vista(id_vista::wc) && e.vater_visible;
  p.grillos = segun(en_marcha && vista(id_vista::salida) && !e.suena_logro_o_error);
  p.tecleo_pc =
      segun(en_marcha && vista(id_vista::pc) && e.hay_boss_sentado && e.boss_sentado_visible);
  p.partido_tv = segun(en_marcha && vista(id_vista::tv) && e.tv_encendida);
  // The church sounds in the television view when the set is off, and the match when it is on, so
  // the two are not ordered to start together.
  if (vivo && vista(id_vista::tv) && !e.tv_encendida)
    p.iglesia = en_marcha ? iniciar : pausar;
  else
    p.iglesia = detener;
  if (vivo && vista(id_vista::visitas))
    p.hilo_musical = en_marcha ? iniciar : pausar;
  else
    p.hilo_musical = detener;
  p.pulsador = segun(en_marcha && vista(id_vista::pulsador));
  p.arcade = segun(en_marcha && vista(id_vista::taquillas) && e.arcade_encendido);
  p.moscas = segun(en_marcha && vista(id_vista::moscas) && e.moscas_visibles);

  // The order matters: the reasons for silence come before the wish for music. Starting needs the
  // music on, the game not over and no effect sounding; otherwise it is left as it is, so an
  // effect's start is what pauses the music, not this plan.
  if (e.musica_retenida || vista(id_vista::tv))
    p.musica = pausar;
  else if (vivo && vista(id_vista::visitas))
    p.musica = pausar;
  else if (e.musica_on && !e.partida_terminada && !e.efecto_sonando && !e.musica_sonando)
    p.musica = iniciar;
  else
    p.musica = dejar;
  return p;
}

namespace {

escucha escucho_mundo() {
  escucha e;
  // Fills just the part of the snapshot that the hook supplies; the fields below come from the
  // globals and the players.
  static_cast<mundo_audible&>(e) = oigo_el_mundo();
  e.ventana_abierta = WINDOW.isOpen();
  e.salida_solicitada = SALIDA_SOLICITADA;
  e.partida_terminada = PARTIDA_TERMINADA;
  e.hay_crono = crono_juego::crono != nullptr;
  // The first half guards the pointer: with no clock, the second is not evaluated.
  e.crono_pausado = e.hay_crono && crono_juego::crono->pausado;
  e.suena_logro_o_error = suena(sound_logro) || suena(sound_error);
  e.efecto_sonando = hay_efecto_sonando();
  e.musica_sonando = suena(*musica_1);
  e.musica_on = MUSICA_ON;
  e.musica_retenida = musica_retenida;
  e.correteo_con_buffer = tiene_buffer(sonido_correteo_rata);
  return e;
}

}  // namespace

void actualizo() {
  const plan_ambiente p = decido_ambiente(escucho_mundo(), cuadro_correteo_rata);
  aplico(sonido_aire, p.aire);
  // Plain play and not inicio, so a new frame of the rat starts its sound over even if the last
  // one has not ended.
  if (p.correteo.suena) sonido_correteo_rata.play();
  if (p.correteo.detiene) paro(sonido_correteo_rata);
  // Stored after the decision, which needed the previous frame to compare with.
  cuadro_correteo_rata = p.correteo.cuadro;
  actualizo_vater(p.vater);
  aplico(sonido_grillos, p.grillos);
  aplico(sonido_tecleo_pc, p.tecleo_pc);
  aplico(sonido_partido_tv, p.partido_tv);
  aplico(sonido_iglesia, p.iglesia);
  aplico(sonido_hilo_maquina_agua, p.hilo_musical);
  aplico(sonido_pulsador, p.pulsador);
  aplico(sound_space_invaders, p.arcade);
  aplico(sonido_moscas, p.moscas);
  aplico(*musica_1, p.musica);
}

void retengo_musica(bool retenida) {
  // Only raises or lowers the flag: the music itself pauses or resumes at the next actualizo.
  musica_retenida = retenida;
}

estado_ambiente estado_del_ambiente() {
  // The values are given by position, so their order has to follow the fields of estado_ambiente.
  return {sonido_aire.getStatus(),      sonido_correteo_rata.getStatus(),
          sonido_vater.getStatus(),     sonido_grillos.getStatus(),
          sonido_tecleo_pc.getStatus(), sonido_partido_tv.getStatus(),
          sonido_iglesia.getStatus(),   sonido_hilo_maquina_agua.getStatus(),
          sonido_pulsador.getStatus(),  sound_space_invaders.getStatus(),
          sonido_moscas.getStatus(),    musica_1->getStatus()};
}

void musica_on_off() {
  auto* fondo = new cortina_ventana();
  ESCENA.inserta(fondo, 20200);
  // The flag has not changed yet, so the label chosen is that of the state about to begin.
  ESCENA.inserta(MUSICA_ON ? txt_musica_off : txt_musica_on, 20300);
  // Drawn before the wait below, or the label would not be seen during that second.
  ESCENA.dibuja();
  MUSICA_ON = !MUSICA_ON;
  if (MUSICA_ON)
    actualizo();
  else
    musica_1->pause();
  tiempo::espera(sf::seconds(1.f));
  // Both are taken out without asking which was shown. The labels are kept for the next switch,
  // while the backdrop was made for this call and is killed.
  ESCENA.elimina(txt_musica_on);
  ESCENA.elimina(txt_musica_off);
  ESCENA.kill(fondo);
  // Restarted so that its next reading does not include the second spent waiting.
  RELOJ.restart();
}

}  // namespace audio
