// The placeholder sounds: one short synthesised sound per file of the game's
// sound table, each recognisably different (a step, a door, an error...),
// loops that run into their own start, and the lengths scenes are timed on.
// Everything is computed from the sample index, so the files come out the
// same on every run.
#include <SFML/Audio.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "herramientas/generador/generador.h"
#include "interfaz/audio.h"

namespace {

constexpr double FS = audio::FRECUENCIA_MUESTREO;
constexpr double DOS_PI = 2.0 * std::numbers::pi;
// Every file peaks at this fraction of full scale; the game sets the volumes.
constexpr double PICO = 0.8;
// Fade at both ends of the sounds that do not loop.
constexpr double FUNDIDO = 0.004;

struct senal {
  std::vector<double> m;
  explicit senal(double segundos) : m(static_cast<std::size_t>(std::lround(segundos * FS))) {}
  std::size_t n() const { return m.size(); }
  // The exact length; loops fit whole cycles into it.
  double periodo() const { return n() / FS; }
};

// White noise in [-1, 1] as a hash of the sample index.
double ruido(std::uint32_t n, std::uint32_t semilla) {
  std::uint32_t x = n * 0x9E3779B1u ^ (semilla + 1u) * 0x85EBCA77u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x / 2147483647.5 - 1.0;
}

// Attack, exponential decay, and a short release that ends at zero at dur.
double envolvente(double t, double dur, double ataque, double caida) {
  if (t < 0.0 || t >= dur) return 0.0;
  const double subida = ataque > 0.0 ? std::min(t / ataque, 1.0) : 1.0;
  const double final = std::min((dur - t) / std::min(0.01, dur / 2.0), 1.0);
  return subida * std::exp(-caida * t) * final;
}

// ---------------------------------------------------------------------------
// One-shot pieces, each added over [t0, t0 + dur).

using contorno = std::function<double(double u)>;  // frequency at fraction u of the piece

contorno recta(double f) {
  return [f](double) { return f; };
}
contorno desliza(double f0, double f1) {
  return [f0, f1](double u) { return f0 * std::pow(f1 / f0, u); };
}

// A tone with the given harmonics following a frequency contour.
void tono(senal& s, double t0, double dur, const contorno& f, double amp, double caida,
          std::initializer_list<double> armonicos = {1.0}, double ataque = 0.004) {
  const std::size_t a = static_cast<std::size_t>(std::lround(t0 * FS));
  const std::size_t b = std::min(s.n(), static_cast<std::size_t>(std::lround((t0 + dur) * FS)));
  double fase = 0.0;
  for (std::size_t i = a; i < b; ++i) {
    const double t = (i - a) / FS;
    double v = 0.0;
    int k = 1;
    for (double h : armonicos) v += h * std::sin(k++ * fase);
    s.m[i] += amp * envolvente(t, dur, ataque, caida) * v;
    fase += DOS_PI * f(t / dur) / FS;
  }
}

// A burst of noise kept between two corner frequencies.
void rafaga(senal& s, double t0, double dur, double amp, double grave, double agudo, double caida,
            std::uint32_t semilla, double ataque = 0.002) {
  const std::size_t a = static_cast<std::size_t>(std::lround(t0 * FS));
  const std::size_t b = std::min(s.n(), static_cast<std::size_t>(std::lround((t0 + dur) * FS)));
  const double ka = std::exp(-DOS_PI * agudo / FS);
  const double kg = std::exp(-DOS_PI * grave / FS);
  double ya = 0.0, yg = 0.0;
  for (std::size_t i = a; i < b; ++i) {
    const double x = ruido(static_cast<std::uint32_t>(i - a), semilla);
    ya = ka * ya + (1.0 - ka) * x;
    yg = kg * yg + (1.0 - kg) * x;
    s.m[i] += 3.0 * amp * envolvente((i - a) / FS, dur, ataque, caida) * (ya - yg);
  }
}

// ---------------------------------------------------------------------------
// Loop pieces: whole cycles over the signal's length, so the last sample runs
// into the first.

// Cycles of frequency f that fit the loop, at least one.
double ciclos(const senal& s, double f) {
  return std::max(1.0, std::round(f * s.periodo()));
}

// Level between 1 - prof and 1, swinging `veces` times over the loop.
double vaiven(double u, double veces, double prof) {
  return 1.0 - prof * (0.5 - 0.5 * std::cos(DOS_PI * veces * u));
}

struct zumbido {
  double f;
  double amp = 0.5;
  std::initializer_list<double> armonicos = {1.0};
  double am_veces = 0, am_prof = 0;  // loudness swings
  bool am_desde_cero = false;        // the swing starts at its lowest instead of its highest
  double fm_veces = 0, fm_hz = 0;    // pitch swings
};

void suma(senal& s, const zumbido& z) {
  const double T = s.periodo();
  const double base = ciclos(s, z.f);
  const double fm = std::round(z.fm_veces);
  for (std::size_t i = 0; i < s.n(); ++i) {
    const double u = i / static_cast<double>(s.n());
    double fase = DOS_PI * base * u;
    if (fm > 0) fase += z.fm_hz * T / fm * (1.0 - std::cos(DOS_PI * fm * u));
    double v = 0.0;
    int k = 1;
    for (double h : z.armonicos) v += h * std::sin(k++ * fase);
    const double desfase = z.am_desde_cero ? 0.5 / std::max(1.0, std::round(z.am_veces)) : 0.0;
    s.m[i] += z.amp * vaiven(u + desfase, std::round(z.am_veces), z.am_prof) * v;
  }
}

// Noise between two corner frequencies, filtered around the loop so it wraps.
void ruido_ciclico(senal& s, double amp, double grave, double agudo, std::uint32_t semilla,
                   double am_veces = 0, double am_prof = 0) {
  const double ka = std::exp(-DOS_PI * agudo / FS);
  const double kg = std::exp(-DOS_PI * grave / FS);
  double ya = 0.0, yg = 0.0;
  // The first lap only settles the filters on the loop's own end.
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (std::size_t i = 0; i < s.n(); ++i) {
      const double x = ruido(static_cast<std::uint32_t>(i), semilla);
      ya = ka * ya + (1.0 - ka) * x;
      yg = kg * yg + (1.0 - kg) * x;
      if (vuelta == 1) {
        const double u = i / static_cast<double>(s.n());
        s.m[i] += 3.0 * amp * vaiven(u, std::round(am_veces), am_prof) * (ya - yg);
      }
    }
}

// Notes by semitones from A4 (440 Hz).
double nota(int semitonos) {
  return 440.0 * std::pow(2.0, semitonos / 12.0);
}

// A tune: one note per slot of `paso` seconds (a rest where the value is 99),
// each fully sounded and released inside its slot.
constexpr int SILENCIO = 99;
void melodia(senal& s, double t0, double paso, std::initializer_list<int> notas, double amp,
             double caida, std::initializer_list<double> armonicos, double largo = 0.9) {
  double t = t0;
  for (int n : notas) {
    if (n != SILENCIO) tono(s, t, paso * largo, recta(nota(n)), amp, caida, armonicos, 0.006);
    t += paso;
  }
}

// ---------------------------------------------------------------------------
// The recipes, by file name.

const std::initializer_list<double> CUADRADA = {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};
const std::initializer_list<double> SIERRA = {1.0, 0.5, 0.33, 0.25, 0.2, 0.16};
const std::initializer_list<double> ORGANO = {1.0, 0.5, 0.25, 0.12};
const std::initializer_list<double> CAMPANA = {1.0, 0.3, 0.1};

using receta = std::function<senal()>;

std::map<std::string_view, receta> recetas() {
  std::map<std::string_view, receta> r;

  // Rings of a telephone on the other end: short, so the keypad waits little.
  r["llamada_telefono.flac"] = [] {
    senal s(2.0);
    for (double t0 : {0.05, 1.05}) {
      tono(s, t0, 0.7, recta(440), 0.3, 0.0);
      tono(s, t0, 0.7, recta(480), 0.3, 0.0);
    }
    return s;
  };
  r["vigilante_vater.flac"] = [] {
    senal s(1.0);
    tono(
        s, 0.0, 0.9, [](double u) { return 95.0 - 35.0 * u + 12.0 * std::sin(DOS_PI * 16 * u); },
        0.6, 2.0, SIERRA, 0.03);
    rafaga(s, 0.0, 0.9, 0.3, 40, 300, 2.0, 1, 0.03);
    return s;
  };
  r["roce_cuerda.flac"] = [] {
    senal s(1.5);
    ruido_ciclico(s, 0.5, 1500, 5000, 2, 6, 0.8);
    return s;
  };
  r["enganche_iman.flac"] = [] {
    senal s(0.35);
    rafaga(s, 0.0, 0.02, 0.5, 1000, 8000, 0.0, 3);
    for (double f : {523.0, 1340.0, 2210.0}) tono(s, 0.0, 0.35, recta(f), 0.25, 12.0);
    return s;
  };
  r["correteo_rata.flac"] = [] {
    senal s(0.1);
    for (int i = 0; i < 3; ++i) rafaga(s, 0.005 + 0.03 * i, 0.02, 0.5, 3000, 8000, 60.0, 4 + i);
    return s;
  };
  r["puerta_abrir.flac"] = [] {
    senal s(0.6);
    tono(
        s, 0.0, 0.5,
        [](double u) { return 180.0 * std::pow(2.4, u) * (1 + 0.05 * std::sin(DOS_PI * 12 * u)); },
        0.4, 1.0, SIERRA, 0.02);
    tono(s, 0.48, 0.12, recta(90), 0.4, 25.0);
    return s;
  };
  r["puerta_cerrar.flac"] = [] {
    senal s(0.5);
    rafaga(s, 0.0, 0.06, 0.6, 100, 6000, 30.0, 5);
    tono(s, 0.0, 0.5, recta(85), 0.6, 12.0, {1.0, 0.5, 0.3});
    tono(s, 0.0, 0.3, recta(140), 0.3, 18.0);
    return s;
  };
  r["poner_disfraz.flac"] = [] {
    senal s(0.5);
    rafaga(s, 0.0, 0.2, 0.5, 800, 3000, 6.0, 6, 0.03);
    rafaga(s, 0.25, 0.2, 0.5, 800, 3000, 6.0, 7, 0.03);
    tono(s, 0.0, 0.5, desliza(300, 700), 0.2, 2.0);
    return s;
  };
  r["quitar_disfraz.flac"] = [] {
    senal s(0.5);
    rafaga(s, 0.0, 0.2, 0.5, 600, 2500, 6.0, 8, 0.03);
    rafaga(s, 0.25, 0.2, 0.5, 600, 2500, 6.0, 9, 0.03);
    tono(s, 0.0, 0.5, desliza(700, 300), 0.2, 2.0);
    return s;
  };
  r["haz_construccion_titulo.flac"] = [] {
    senal s(1.5);
    tono(
        s, 0.0, 1.5, [](double u) { return 220.0 + 4.0 * std::sin(DOS_PI * 9 * u); }, 0.5, 0.0,
        ORGANO, 0.05);
    return s;
  };
  r["pulso_salida_titulo.flac"] = [] {
    senal s(0.5);
    for (int i = 0; i < 3; ++i) tono(s, 0.15 * i, 0.1, recta(880), 0.5, 20.0, {1.0, 0.2});
    return s;
  };
  r["golpe_rata.flac"] = [] {
    senal s(0.2);
    rafaga(s, 0.0, 0.02, 0.5, 100, 2000, 50.0, 10);
    tono(s, 0.0, 0.2, recta(110), 0.7, 25.0, {1.0, 0.4});
    return s;
  };
  r["estallido_moscas.flac"] = [] {
    senal s(0.6);
    rafaga(s, 0.0, 0.55, 0.8, 60, 7000, 8.0, 11);
    tono(s, 0.0, 0.4, desliza(400, 80), 0.4, 6.0);
    return s;
  };
  r["aletazo_murcielago.flac"] = [] {
    senal s(0.3);
    rafaga(s, 0.0, 0.12, 0.7, 200, 1200, 10.0, 12, 0.04);
    rafaga(s, 0.15, 0.12, 0.7, 200, 1200, 10.0, 13, 0.04);
    return s;
  };
  r["acordeon_caida_pozo.flac"] = [] {
    senal s(1.2);
    for (double f : {392.0, 494.0, 587.0})
      tono(
          s, 0.0, 1.2,
          [f](double u) { return f * std::pow(0.5, u) * (1 + 0.01 * std::sin(DOS_PI * 7 * u)); },
          0.25, 1.0, CUADRADA, 0.03);
    return s;
  };
  r["botella_dispensador.flac"] = [] {
    senal s(0.5);
    tono(s, 0.0, 0.15, recta(150), 0.6, 20.0, {1.0, 0.5});
    tono(s, 0.12, 0.38, recta(1250), 0.3, 6.0, CAMPANA);
    tono(s, 0.12, 0.38, recta(2610), 0.15, 8.0);
    return s;
  };
  r["mordisco_rata.flac"] = [] {
    senal s(0.2);
    for (int i = 0; i < 3; ++i) rafaga(s, 0.06 * i, 0.045, 0.6, 1000, 6000, 40.0, 14 + i);
    return s;
  };
  r["palada_tierra.flac"] = [] {
    senal s(0.35);
    rafaga(s, 0.0, 0.32, 0.7, 100, 1500, 10.0, 17, 0.01);
    tono(s, 0.0, 0.2, recta(70), 0.4, 20.0);
    return s;
  };
  r["aire_zonas_oscuras.flac"] = [] {
    senal s(2.0);
    ruido_ciclico(s, 0.7, 80, 600, 18, 1, 0.5);
    return s;
  };
  r["risas.flac"] = [] {
    senal s(1.6);
    for (int i = 0; i < 5; ++i) {
      const double f = 300.0 - 15.0 * i;
      tono(s, 0.05 + 0.3 * i, 0.2, desliza(f, f * 0.85), 0.4, 6.0, {1.0, 0.8, 0.6, 0.4, 0.3, 0.2},
           0.02);
      rafaga(s, 0.05 + 0.3 * i, 0.08, 0.2, 500, 4000, 20.0, 19 + i);
    }
    return s;
  };
  r["pisada_campo.flac"] = [] {
    senal s(0.15);
    rafaga(s, 0.0, 0.1, 0.6, 2000, 7000, 30.0, 25);
    return s;
  };
  r["pisada_campo_alterna.flac"] = [] {
    senal s(0.15);
    rafaga(s, 0.0, 0.1, 0.6, 1500, 6000, 30.0, 26);
    return s;
  };
  r["pisada_comedor.flac"] = [] {
    senal s(0.15);
    rafaga(s, 0.0, 0.008, 0.4, 1000, 6000, 0.0, 27);
    tono(s, 0.0, 0.15, recta(210), 0.6, 40.0, {1.0, 0.3});
    return s;
  };
  r["pisada_comedor_alterna.flac"] = [] {
    senal s(0.15);
    rafaga(s, 0.0, 0.008, 0.4, 1000, 6000, 0.0, 28);
    tono(s, 0.0, 0.15, recta(180), 0.6, 40.0, {1.0, 0.3});
    return s;
  };
  // Chirps: three pulses of a high tone twice a second.
  r["grillos.flac"] = [] {
    senal s(2.0);
    const double portadora = ciclos(s, 4400);
    for (std::size_t i = 0; i < s.n(); ++i) {
      const double u = i / static_cast<double>(s.n());
      const double t = std::fmod(u * s.periodo(), 0.5);
      double e = 0.0;
      for (int p = 0; p < 3; ++p) {
        const double x = (t - 0.05 - 0.04 * p) / 0.025;
        if (x > 0.0 && x < 1.0) e = std::pow(std::sin(std::numbers::pi * x), 2);
      }
      s.m[i] = 0.6 * e * std::sin(DOS_PI * portadora * u);
    }
    return s;
  };
  // Key clicks at uneven times, all inside the loop.
  r["tecleo_pc.flac"] = [] {
    senal s(1.6);
    double t = 0.02;
    for (std::uint32_t k = 0; t < 1.52; ++k) {
      rafaga(s, t, 0.015, 0.5, 2000, 8000, 100.0, 30 + k);
      tono(s, t, 0.03, recta(900 + 150 * (k % 3)), 0.3, 80.0);
      t += 0.09 + 0.06 * (ruido(k, 29) + 1.0);
    }
    return s;
  };
  r["partido_tv.flac"] = [] {
    senal s(2.0);
    ruido_ciclico(s, 0.6, 300, 2500, 31, 2, 0.4);
    zumbido z{.f = 150, .amp = 0.08, .armonicos = SIERRA, .am_veces = 4, .am_prof = 0.9};
    suma(s, z);
    return s;
  };
  // An organ chord (C major) swelling once per loop. The file is lossy, so
  // its seam lies where the chord is silent.
  r["iglesia.ogg"] = [] {
    senal s(4.0);
    for (double f : {130.81, 196.0, 261.63, 329.63})
      suma(s, {.f = f,
               .amp = 0.2,
               .armonicos = ORGANO,
               .am_veces = 1,
               .am_prof = 1.0,
               .am_desde_cero = true});
    return s;
  };
  r["hilo_musical_maquina_agua.flac"] = [] {
    senal s(4.0);
    melodia(s, 0.0, 0.5, {3, 7, 10, 7, 8, 5, 2, 3}, 0.5, 4.0, CAMPANA);
    return s;
  };
  r["pulsador_yeh_prr.flac"] = [] {
    senal s(1.0);
    suma(s, {.f = 60, .amp = 0.6, .armonicos = CUADRADA, .am_veces = 25, .am_prof = 0.7});
    return s;
  };
  r["moscas.flac"] = [] {
    senal s(1.0);
    suma(s, {.f = 190,
             .amp = 0.5,
             .armonicos = SIERRA,
             .am_veces = 3,
             .am_prof = 0.3,
             .fm_veces = 7,
             .fm_hz = 12});
    return s;
  };
  r["gota.flac"] = [] {
    senal s(0.2);
    tono(s, 0.0, 0.2, desliza(900, 2100), 0.6, 25.0);
    return s;
  };
  // The background tune: melody over a bass, 32 beats of half a second.
  r["musica.flac"] = [] {
    senal s(16.0);
    melodia(s, 0.0, 0.25,
            {3, 7, 10, 7, 3, 7, 10, 15, 5, 8,        12, 8, 5, 8,        12,       17,  // C, F
             2, 5, 10, 5, 2, 5, 10, 14, 3, 7,        10, 7, 3, SILENCIO, 3,        SILENCIO,
             3, 7, 10, 7, 3, 7, 10, 15, 0, 3,        7,  3, 0, 3,        7,        12,
             2, 5, 10, 5, 2, 5, 10, 14, 3, SILENCIO, 10, 7, 3, SILENCIO, SILENCIO, SILENCIO},
            0.35, 5.0, CAMPANA);
    melodia(s, 0.0, 1.0,
            {-21, -21, -16, -16, -14, -14, -21, -21, -21, -21, -24, -24, -14, -14, -21, -21}, 0.4,
            2.0, CUADRADA);
    return s;
  };
  r["explosion.flac"] = [] {
    senal s(1.0);
    rafaga(s, 0.0, 0.95, 1.0, 50, 4000, 4.0, 40);
    tono(s, 0.0, 0.8, desliza(70, 40), 0.5, 5.0, {1.0, 0.5});
    return s;
  };
  r["muere.flac"] = [] {
    senal s(1.0);
    tono(s, 0.0, 1.0,
         [](double u) {
           return 660.0 * std::pow(1.0 / 6.0, u) * (1 + 0.03 * std::sin(DOS_PI * 8 * u));
         },
         0.5, 1.5, {1.0, 0.4, 0.2});
    return s;
  };
  r["game_over.flac"] = [] {
    senal s(1.6);
    melodia(s, 0.0, 0.4, {-2, -5, -9, -14}, 0.5, 2.0, CUADRADA);
    return s;
  };
  // The saucer's warbling hum; its scenes play it as a loop.
  r["ovni.flac"] = [] {
    senal s(1.5);
    suma(s, {.f = 300, .amp = 0.5, .armonicos = {1.0, 0.4, 0.2}, .fm_veces = 6, .fm_hz = 60});
    return s;
  };
  r["logro.flac"] = [] {
    senal s(0.6);
    melodia(s, 0.0, 0.12, {3, 7, 10}, 0.5, 3.0, CAMPANA);
    tono(s, 0.36, 0.24, recta(nota(15)), 0.5, 3.0, CAMPANA);
    return s;
  };
  r["coger.flac"] = [] {
    senal s(0.25);
    tono(s, 0.0, 0.25, desliza(600, 1500), 0.6, 8.0, {1.0, 0.2});
    return s;
  };
  r["error.flac"] = [] {
    senal s(0.35);
    tono(s, 0.0, 0.14, recta(180), 0.5, 2.0, CUADRADA);
    tono(s, 0.18, 0.16, recta(140), 0.5, 2.0, CUADRADA);
    return s;
  };
  r["romper_espejo.flac"] = [] {
    senal s(0.7);
    rafaga(s, 0.0, 0.6, 0.6, 3000, 10000, 6.0, 41);
    for (std::uint32_t k = 0; k < 8; ++k)
      tono(s, 0.15 * (ruido(k, 42) + 1.0) / 2.0, 0.4, recta(2000 + 2000 * (ruido(k, 43) + 1.0)),
           0.12, 10.0);
    return s;
  };
  r["abrir_bote.flac"] = [] {
    senal s(0.5);
    tono(s, 0.0, 0.06, desliza(300, 900), 0.6, 10.0);
    rafaga(s, 0.05, 0.44, 0.4, 4000, 10000, 5.0, 44);
    return s;
  };
  r["cortina_cierre.flac"] = [] {
    senal s(0.8);
    rafaga(s, 0.0, 0.7, 0.7, 200, 1500, 2.0, 45, 0.3);
    tono(s, 0.62, 0.18, recta(75), 0.4, 20.0);
    return s;
  };
  r["cortina_apertura.flac"] = [] {
    senal s(0.7);
    rafaga(s, 0.0, 0.7, 0.7, 800, 4000, 3.0, 46, 0.15);
    return s;
  };
  r["pasos_escaleras.flac"] = [] {
    senal s(0.6);
    for (int i = 0; i < 4; ++i) {
      rafaga(s, 0.15 * i, 0.01, 0.3, 1000, 6000, 0.0, 47 + i);
      tono(s, 0.15 * i, 0.12, recta(240 - 20 * i), 0.6, 40.0, {1.0, 0.3});
    }
    return s;
  };
  r["apretar_tuerca_hierro.flac"] = [] {
    senal s(1.0);
    for (int i = 0; i < 12; ++i) {
      rafaga(s, i / 12.0, 0.006, 0.4, 2000, 9000, 0.0, 51 + i);
      tono(s, i / 12.0, 0.06, recta(2600), 0.3, 150.0);
    }
    return s;
  };
  r["silbido_reparacion.flac"] = [] {
    senal s(1.0);
    rafaga(s, 0.0, 1.0, 0.5, 3000, 9000, 1.0, 63, 0.1);
    tono(s, 0.0, 1.0, desliza(1800, 2200), 0.25, 1.0, {1.0}, 0.1);
    return s;
  };
  r["golpe_matamoscas.flac"] = [] {
    senal s(0.2);
    rafaga(s, 0.0, 0.08, 0.9, 200, 9000, 40.0, 64);
    tono(s, 0.0, 0.1, recta(300), 0.4, 50.0);
    return s;
  };
  r["chillido_rata.flac"] = [] {
    senal s(0.5);
    tono(
        s, 0.0, 0.5,
        [](double u) { return (3000.0 - 800.0 * u) * (1 + 0.1 * std::sin(DOS_PI * 15 * u)); }, 0.5,
        4.0, {1.0, 0.2}, 0.02);
    return s;
  };
  r["subida_porton.flac"] = [] {
    senal s(1.2);
    tono(s, 0.0, 1.2, desliza(70, 110), 0.4, 0.5, SIERRA, 0.1);
    rafaga(s, 0.0, 1.2, 0.3, 60, 800, 0.5, 65, 0.1);
    return s;
  };
  r["miau.flac"] = [] {
    senal s(0.6);
    tono(
        s, 0.0, 0.6, [](double u) { return 480.0 + 330.0 * std::sin(std::numbers::pi * u * 0.8); },
        0.5, 1.5, {1.0, 0.6, 0.4, 0.3, 0.2}, 0.05);
    return s;
  };
  r["terminal.flac"] = [] {
    senal s(1.0);
    melodia(s, 0.0, 0.15, {15, 15, 22, 22, 15}, 0.4, 0.0, CUADRADA, 0.6);
    tono(s, 0.75, 0.25, recta(nota(22)), 0.4, 0.0, CUADRADA);
    return s;
  };
  // Four falling bass notes, the arcade's march.
  r["space_invaders.flac"] = [] {
    senal s(1.2);
    melodia(s, 0.0, 0.3, {-34, -35, -37, -38}, 0.6, 8.0, CUADRADA, 0.35);
    return s;
  };
  // A festive tune longer than the boarding scene's zoom in and out: 48
  // quick notes over a bass, then a held chord.
  r["celebracion.flac"] = [] {
    senal s(12.5);
    melodia(s, 0.0, 0.2, {3, 7,  10, 15, 10, 7,  3, 7,  5,  8,  12, 17, 12, 8,        5,  8,
                          7, 10, 14, 19, 14, 10, 7, 10, 3,  7,  10, 15, 19, 15,       10, 7,
                          5, 8,  12, 17, 12, 8,  5, 8,  15, 10, 7,  3,  15, SILENCIO, 15, SILENCIO},
            0.35, 4.0, CAMPANA);
    melodia(s, 0.0, 0.4, {-21, -9, -16, -4, -14, -2, -9,  3,  -21, -9, -16, -4,
                          -14, -2, -9,  3,  -21, -9, -16, -4, -14, -2, -21, -21},
            0.35, 3.0, CUADRADA);
    for (int n : {3, 7, 10, 15}) tono(s, 9.6, 2.9, recta(nota(n)), 0.2, 0.6, ORGANO, 0.01);
    return s;
  };
  return r;
}

// ---------------------------------------------------------------------------

// Samples on each side of a loop's seam compared with the step across it.
constexpr std::size_t VECINDAD_COSTURA = 441;

// The step from the last sample back to the first is no larger than the
// steps around it: the loop runs on without a click.
bool costura_limpia(const std::vector<std::int16_t>& m) {
  const std::size_t v = std::min(VECINDAD_COSTURA, m.size() / 2);
  int mayor = 0;
  for (std::size_t i = 1; i < v; ++i) {
    mayor = std::max(mayor, std::abs(m[i] - m[i - 1]));
    mayor = std::max(mayor, std::abs(m[m.size() - i] - m[m.size() - 1 - i]));
  }
  return std::abs(m.front() - m.back()) <= mayor;
}

std::vector<std::int16_t> a_muestras(senal s, bool sin_costura) {
  if (!sin_costura) {
    const std::size_t f = static_cast<std::size_t>(FUNDIDO * FS);
    for (std::size_t i = 0; i < s.n(); ++i) {
      const double borde = static_cast<double>(std::min(i, s.n() - 1 - i));
      if (borde < f) s.m[i] *= borde / f;
    }
  }
  double pico = 0.0;
  for (double v : s.m) pico = std::max(pico, std::abs(v));
  const double escala = pico > 0.0 ? PICO * 32767.0 / pico : 0.0;
  std::vector<std::int16_t> m(s.n());
  for (std::size_t i = 0; i < s.n(); ++i)
    m[i] = static_cast<std::int16_t>(std::lround(s.m[i] * escala));
  return m;
}

void escribo(const std::filesystem::path& ruta, const std::vector<std::int16_t>& m) {
  // The Vorbis writer numbers its stream with rand(): a fixed seed keeps the file the same.
  if (ruta.extension() == ".ogg") std::srand(1);
  sf::OutputSoundFile archivo;
  if (!archivo.openFromFile(ruta.string(), audio::FRECUENCIA_MUESTREO, 1))
    throw std::runtime_error("no se pudo escribir " + ruta.string());
  archivo.write(m.data(), m.size());
}

void genera_sonidos(const std::filesystem::path& salida) {
  const std::filesystem::path carpeta = salida / std::string(audio::CARPETA_SONIDOS);
  std::filesystem::create_directories(carpeta);
  const auto lista = recetas();
  for (const audio::fila_sonido& fila : audio::TABLA_SONIDOS) {
    const std::string archivo(fila.archivo);
    const auto it = lista.find(fila.archivo);
    if (it == lista.end()) throw std::runtime_error("sonido sin receta: " + archivo);
    const senal s = it->second();
    if (s.periodo() < fila.duracion_minima) throw std::runtime_error("sonido corto: " + archivo);
    const std::vector<std::int16_t> m = a_muestras(s, fila.sin_costura);
    if (fila.sin_costura && !costura_limpia(m))
      throw std::runtime_error("bucle con chasquido: " + archivo);
    escribo(carpeta / archivo, m);
  }
  if (lista.size() != audio::NUM_SONIDOS) throw std::runtime_error("receta sin sonido");
}

const generador::registro r("sonidos", genera_sonidos);

}  // namespace
