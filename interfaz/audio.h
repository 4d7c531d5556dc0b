#pragma once
// Every sound of the game: the catalogue loaded once from the pack (plus the
// keypad tones and the television click, synthesised here), one small call
// per sound event, and the ambience director that decides each frame which
// loops sound in the view on screen and whether the background music plays.
//
// The catalogue's table and the synthesis are plain data and functions, so
// the placeholder generator and the tests use them without a sound device.
#include <SFML/Audio.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "interfaz/audio_openal.h"
#include "interfaz/identificadores.h"
#include "motor/enganche.h"

class sprite_plus;

namespace audio {

// ---------------------------------------------------------------------------
// The catalogue's files, under "sonidos/" in the pack, in loading order.

struct fila_sonido {
  std::string_view archivo;
  float volumen;  // 0-100; set on the sound after loading
  bool bucle;     // set looping after loading
  // The file is played as a loop somewhere (at load or by a scene), so its
  // end must run into its start without a click.
  bool sin_costura;
  // Seconds the file must last at least, for scenes timed on it.
  float duracion_minima;
};

inline constexpr std::string_view CARPETA_SONIDOS = "sonidos/";
inline constexpr std::string_view ARCHIVO_MUSICA = "musica.flac";

// The boarding scene zooms out until 11.4 s into the celebration tune.
inline constexpr float DURACION_MINIMA_CELEBRACION = 11.4f;

inline constexpr fila_sonido TABLA_SONIDOS[] = {
    {"llamada_telefono.flac", 100.f, false, false, 0.f},  // 1
    {"vigilante_vater.flac", 70.f, false, false, 0.f},
    {"roce_cuerda.flac", 60.f, true, true, 0.f},
    {"enganche_iman.flac", 100.f, false, false, 0.f},
    {"correteo_rata.flac", 60.f, false, false, 0.f},  // 5
    {"puerta_abrir.flac", 100.f, false, false, 0.f},
    {"puerta_cerrar.flac", 58.f, false, false, 0.f},
    {"poner_disfraz.flac", 100.f, false, false, 0.f},
    {"quitar_disfraz.flac", 62.f, false, false, 0.f},
    {"haz_construccion_titulo.flac", 100.f, false, false, 0.f},  // 10
    {"pulso_salida_titulo.flac", 56.f, false, false, 0.f},
    {"golpe_rata.flac", 100.f, false, false, 0.f},
    {"estallido_moscas.flac", 100.f, false, false, 0.f},
    {"aletazo_murcielago.flac", 100.f, false, false, 0.f},
    {"acordeon_caida_pozo.flac", 100.f, false, false, 0.f},  // 15
    {"botella_dispensador.flac", 100.f, false, false, 0.f},
    {"mordisco_rata.flac", 100.f, false, false, 0.f},
    {"palada_tierra.flac", 100.f, false, false, 0.f},
    {"aire_zonas_oscuras.flac", 80.f, true, true, 0.f},
    {"risas.flac", 100.f, false, false, 0.f},  // 20
    {"pisada_campo.flac", 100.f, false, false, 0.f},
    {"pisada_campo_alterna.flac", 43.f, false, false, 0.f},
    {"pisada_comedor.flac", 100.f, false, false, 0.f},
    {"pisada_comedor_alterna.flac", 100.f, false, false, 0.f},
    {"grillos.flac", 12.5f, true, true, 0.f},  // 25
    {"tecleo_pc.flac", 40.f, true, true, 0.f},
    {"partido_tv.flac", 30.f, true, true, 0.f},
    {"iglesia.ogg", 35.f, true, true, 0.f},
    {"hilo_musical_maquina_agua.flac", 20.f, true, true, 0.f},
    {"pulsador_yeh_prr.flac", 50.f, true, true, 0.f},  // 30
    {"moscas.flac", 45.f, true, true, 0.f},
    {"gota.flac", 85.f, false, false, 0.f},
    {ARCHIVO_MUSICA, 25.f, true, true, 0.f},
    {"explosion.flac", 100.f, false, false, 0.f},
    {"muere.flac", 100.f, false, false, 0.f},  // 35
    {"game_over.flac", 100.f, false, false, 0.f},
    {"ovni.flac", 100.f, false, true, 0.f},  // looped by the saucer scenes
    {"logro.flac", 100.f, false, false, 0.f},
    {"coger.flac", 100.f, false, false, 0.f},
    {"error.flac", 100.f, false, false, 0.f},  // 40
    {"romper_espejo.flac", 100.f, false, false, 0.f},
    {"abrir_bote.flac", 100.f, false, false, 0.f},
    {"cortina_cierre.flac", 100.f, false, false, 0.f},
    {"cortina_apertura.flac", 100.f, false, false, 0.f},
    {"pasos_escaleras.flac", 100.f, false, false, 0.f},  // 45
    {"apretar_tuerca_hierro.flac", 100.f, false, false, 0.f},
    {"silbido_reparacion.flac", 100.f, false, false, 0.f},
    {"golpe_matamoscas.flac", 100.f, false, false, 0.f},
    {"chillido_rata.flac", 100.f, false, false, 0.f},
    {"subida_porton.flac", 100.f, false, false, 0.f},  // 50
    {"miau.flac", 100.f, false, false, 0.f},
    {"terminal.flac", 100.f, false, false, 0.f},
    {"space_invaders.flac", 100.f, true, true, 0.f},
    {"celebracion.flac", 100.f, false, false, DURACION_MINIMA_CELEBRACION},
};
inline constexpr std::size_t NUM_SONIDOS = std::size(TABLA_SONIDOS);

// ---------------------------------------------------------------------------
// The synthesised sounds: 16-bit mono samples at 44100 Hz.

inline constexpr unsigned FRECUENCIA_MUESTREO = 44100;

// The keypad's keys in tone order; tone k is the DTMF pair of key TECLAS_TONO[k].
inline constexpr std::string_view TECLAS_TONO = "123456789*0#";
inline constexpr std::size_t MUESTRAS_TONO = 3969;
inline constexpr int RAMPA_TONO = 220;
inline constexpr double FRECUENCIAS_FILA[4] = {697, 770, 852, 941};
inline constexpr double FRECUENCIAS_COLUMNA[3] = {1209, 1336, 1477};
std::array<std::int16_t, MUESTRAS_TONO> tono_teclado(std::size_t k);

inline constexpr std::size_t MUESTRAS_CLIC = 3175;
inline constexpr int FUNDIDO_CLIC = 352;
std::array<std::int16_t, MUESTRAS_CLIC> clic_tv();

// ---------------------------------------------------------------------------
// The sound objects other parts of the game play directly.

extern buffer_sonido buffer_explosion, buffer_muere, buffer_game_over, buffer_ovni, buffer_logro,
    buffer_coger, buffer_error, buffer_romper_espejo, buffer_abrir_bote, buffer_cortina_cierre,
    buffer_cortina_apertura, buffer_pasos_escaleras, buffer_llave_paso, buffer_silbido_reparacion,
    buffer_muere_mosca, buffer_muere_rata, buffer_rejas_pulsador, buffer_miau, buffer_terminal,
    buffer_celebracion;
extern fuente sound_explosion, sound_muere, sound_game_over, sound_ovni, sound_logro, sound_coger,
    sound_error, sound_romper_espejo, sound_abrir_bote, sound_cortina_cierre,
    sound_cortina_apertura, sound_pasos_escaleras, sound_llave_paso, sound_silbido_reparacion,
    sound_muere_mosca, sound_muere_rata, sound_rejas_pulsador, sound_miau, sound_terminal,
    sound_celebracion;
// The wind through the mirror: plays the air buffer.
extern fuente sonido_viento_espejo;
// The background music, streamed from its file's bytes. The library's stream
// opens the sound device as it is made, so it is made at its first use, after
// the device was tried the game's way; it then goes at exit before the device
// and the library's error stream, which it may still write to.
class musica_de_fondo {
 public:
  sf::Music& operator*();
  sf::Music* operator->() { return &**this; }
};
extern musica_de_fondo musica_1;
// The player's music switch; off at every start.
extern bool MUSICA_ON;
// Labels shown for a second when the music is switched.
extern sprite_plus* txt_musica_on;
extern sprite_plus* txt_musica_off;

inline constexpr float VOLUMEN_GRILLOS = 12.5f;
inline constexpr float VOLUMEN_GRILLOS_INICIO = 75.f;
inline constexpr float VOLUMEN_GOTA = 85.f;
inline constexpr float VOLUMEN_GOTAS_JUNTAS = 55.f;
// What the telephone call lasts when its sound did not load.
inline const sf::Time DURACION_LLAMADA_SIN_SONIDO = sf::milliseconds(6200);

// Decodes every sound effect of the open pack, here and now. cargo() then
// hands the samples to the device and binds the buffers to their sounds.
void decodifico_de_antemano();
// Opens the sound device on a thread of its own while the rest of start-up
// goes on (OpenAL takes some tens of milliseconds of the processor to set
// itself up) and hands it the samples decoded ahead, in buffers of that
// thread's own; that thread decodes them first where nobody did. cargo() takes them into the
// game's; the first sound object that asks for the device before then waits for it.
void abro_el_dispositivo_de_antemano();

// Loads every sound and the music from the open pack.
void cargo();

// ---------------------------------------------------------------------------
// Playing and stopping.

// The standard way to play a public effect: the success jingle and the error
// silence the crickets and the air; any effect pauses the music.
void reproduzco_efecto(fuente& s);
void reproduzco_risas();
void reproduzco_enganche_iman();
void reproduzco_cuerda();
// Plays the call; returns how long it lasts.
sf::Time reproduzco_llamada_telefono();
void detengo_llamada_telefono();
void actualizo_pasos_pozo(bool sube_o_baja);
void reproduzco_puerta(bool abrir);
void reproduzco_cambio_disfraz(bool quitar);
void reproduzco_pisada_campo(bool alterna);
// Each character has his own indoor step sound, so steps overlap freely.
void reproduzco_pisada_suelo(id_jugador id, bool alterna);
void detengo_pisada_suelo(id_jugador id);
void reproduzco_clic_tv();
void reproduzco_golpe_seco();
void reproduzco_estallido_personaje();
void reproduzco_aletazo_murcielago();
void reproduzco_acordeon_caida_pozo();
void reproduzco_botella_dispensador();
void reproduzco_mordisco_rata();
void reproduzco_palada_tierra();
// The eight short effects just above, one sound each. Whoever listens here
// (a test counting what a scene plays) is told of every one the game asks
// for, heard or not: an effect whose file did not load stays silent.
enum class efecto {
  clic_tv,
  golpe_seco,
  estallido_personaje,
  aletazo_murcielago,
  acordeon_caida_pozo,
  botella_dispensador,
  mordisco_rata,
  palada_tierra,
};
extern std::function<void(efecto)> al_pedir_efecto;
void reproduzco_pulso_titulo();
void reproduzco_grillos();
void reproduzco_grillos_inicio();
void detengo_grillos();
void ajusto_volumen_grillos(float f);
void detengo_risas();
void detengo_pulso_titulo();
void detengo_estallido_personaje();
void detengo_aletazo_murcielago();
void detengo_aire();
void detengo_cuerda();
void detengo_correteo_rata();
// The title beam's hum: pitch from the beam's progress p, volume from v.
void actualizo_haz_titulo(float p, float v);
void detengo_haz_titulo();
void reproduzco_gota(unsigned i);
void detengo_goteo();
// The keypad tone of c, one of TECLAS_TONO; any other character does nothing.
void reproduzco_tecla(char c);
// The seated toilet guard's sound, repeated while he is in view.
void actualizo_vater(bool en_vista);
// Stops the loops of the rooms; pausa pauses the church and the water machine's tune.
void detengo_ambiente_interior(bool pausa);
// An effect that keeps the music from starting is playing.
bool hay_efecto_sonando();

// The ambience director, once per frame.
void actualizo();
// While held, the director leaves the background music paused whatever else
// it would do (the pause screen holds it); released, the director's rules
// apply again from its next call.
void retengo_musica(bool retenida);

// What each sound the director drives is doing, read without touching any.
struct estado_ambiente {
  using estado = sf::SoundSource::Status;
  estado aire, correteo, vater, grillos, tecleo_pc, partido_tv, iglesia, hilo_musical, pulsador,
      arcade, moscas, musica;
};
estado_ambiente estado_del_ambiente();
// The M key and the menu's music row.
void musica_on_off();

// ---------------------------------------------------------------------------
// The rules behind the calls above, as plain functions of what they read.

// Crickets' volume for a factor f of their usual loudness.
float volumen_grillos(float f);
// Volume of every drop sound when one starts while `otras_sonando` of the other two play.
float volumen_gotas(int otras_sonando);
// The pitch of the title beam at progress p.
float tono_haz_titulo(float p);

// What the world lets be heard in one frame: the world describes itself, the
// director decides from that and from what already sounds.
struct mundo_audible {
  bool aire = false;  // the current view has the air loop (dark rooms, tunnel, well)
  std::optional<id_vista>
      en_pantalla;  // the view with loops of its own whose corner the camera limits hold
  // The passage rat exists, is visible, has a heading and is walking.
  bool rata_corriendo = false;
  int cuadro_rata = 0;         // left edge of the rat's current frame
  bool vater_visible = false;  // the seated toilet guard exists and is visible
  bool hay_boss_sentado = false;
  bool boss_sentado_visible = false;
  bool tv_encendida = false;      // asked only with view 15 on screen
  bool arcade_encendido = false;  // asked only with view 21 on screen
  bool moscas_visibles = false;   // one of the five flies exists and is visible
};

// Where the director reads the world: the game sets it at start. Unset (it
// says so), nothing of the world is heard: a silent world, the music alone.
extern enganche<mundo_audible()> oigo_el_mundo;

// What the director reads in one frame: the world, and the state of the
// window, the timer and the sounds themselves.
struct escucha : mundo_audible {
  bool ventana_abierta = false;
  bool salida_solicitada = false;
  bool partida_terminada = false;
  bool hay_crono = false;
  bool crono_pausado = false;
  bool suena_logro_o_error = false;
  bool efecto_sonando = false;  // hay_efecto_sonando()
  bool musica_sonando = false;
  bool musica_on = false;
  bool correteo_con_buffer = false;
  bool musica_retenida = false;  // retengo_musica(true)
};

enum class orden_sonido { dejar, iniciar, pausar, detener };

// The rat's scurry: one sound per change of its frame while it is heard.
struct paso_correteo {
  bool suena = false;
  bool detiene = false;
  int cuadro = -1;  // the frame heard last, -1 when not heard
};
paso_correteo decido_correteo(bool se_oye, int cuadro, int cuadro_previo, bool con_buffer);

struct plan_ambiente {
  orden_sonido aire = orden_sonido::dejar;
  paso_correteo correteo;
  bool vater = false;
  orden_sonido grillos = orden_sonido::dejar;
  orden_sonido tecleo_pc = orden_sonido::dejar;
  orden_sonido partido_tv = orden_sonido::dejar;
  orden_sonido iglesia = orden_sonido::dejar;
  orden_sonido hilo_musical = orden_sonido::dejar;
  orden_sonido pulsador = orden_sonido::dejar;
  orden_sonido arcade = orden_sonido::dejar;
  orden_sonido moscas = orden_sonido::dejar;
  orden_sonido musica = orden_sonido::dejar;
};
// The director's decision for one frame; cuadro_correteo is the rat frame heard last.
plan_ambiente decido_ambiente(const escucha& e, int cuadro_correteo);

}  // namespace audio
