// The synthesised sounds against their formulas, and the rules of playback
// and of the ambience director as plain decisions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "mundo/vistas.h"

namespace {

// Rebuilds the keypad tone and the TV click from their formulas and compares them with the
// generated samples at chosen positions, then feeds hand-made inputs to the decision functions and
// checks what they return. A case of the ambience director starts from jugando_en, has a few
// fields changed, goes through decido_ambiente and is flattened by resumen into one short text to
// compare. The last rat frame is passed in as an argument and comes back in the plan, so no test
// needs another to run before it.
constexpr double DOS_PI = 2.0 * std::numbers::pi;

// The keypad tone's formula, written out on its own.
int tono_esperado(int k, int n) {
  // Keys run row by row, three to a row: k / 3 picks the low frequency and k % 3 the high one. Key
  // 10 gives row 3 and column 1, so 941 + 1336 Hz.
  const double fr[] = {697, 770, 852, 941};
  const double fc[] = {1209, 1336, 1477};
  // Linear fade at both ends, capped at 220 samples: n = 110 gives 0.5, 220 to 3748 give 1, and
  // 3749 gives 219/220. Dividing by 220.0 keeps the fraction, which an integer division would
  // drop.
  const double rampa = std::min(std::min(n, 3968 - n), 220) / 220.0;
  // The tests compare samples exactly, so the fraction is cut towards zero; rounding to nearest
  // here would be off by one on many samples.
  return static_cast<int>(std::trunc(
      rampa * 5000.0 *
      (std::sin(DOS_PI * fr[k / 3] * n / 44100.0) + std::sin(DOS_PI * fc[k % 3] * n / 44100.0))));
}

int clic_esperado(int n) {
  const double t = n / 44100.0;
  // The two amplitudes add up to 32500 at most, which stays under the 32767 limit of a 16-bit
  // sample.
  const double crudo = 18000.0 * std::sin(DOS_PI * 1600.0 * t) * std::exp(-88.0 * t) +
                       14500.0 * std::sin(DOS_PI * 470.0 * t) * std::exp(-58.0 * t);
  // The fade covers the last 352 samples: the factor is 352/352 at n = 2822, 351/352 at 2823 and 0
  // at 3174.
  return static_cast<int>(std::trunc(crudo * std::min((3174 - n) / 352.0, 1.0)));
}

TEST(audio_sintesis, tonos_del_teclado_siguen_la_formula_en_bordes_y_fundidos) {
  // "1" (697 + 1209 Hz), "5", "0" (941 + 1336 Hz), "#".
  for (int k : {0, 4, 10, 11}) {
    SCOPED_TRACE("tono " + std::to_string(k));
    const auto m = audio::tono_teclado(k);
    // Fatal on a mismatch, because the checks below index up to 3968.
    ASSERT_EQ(m.size(), 3969u);
    EXPECT_EQ(m[0], 0);
    EXPECT_EQ(m[3968], 0);
    // 219, 220 and 221 straddle the end of the fade-in, 3748 and 3749 the start of the fade-out;
    // the others fall on the ramps and the flat middle.
    for (int n : {1, 37, 110, 219, 220, 221, 1984, 3000, 3748, 3749, 3900, 3967})
      EXPECT_EQ(m[n], tono_esperado(k, n)) << "muestra " << n;
    int pico = 0;
    for (auto v : m) pico = std::max(pico, std::abs(static_cast<int>(v)));
    // Each sine reaches 5000 at most, so a peak over 9000 needs both of them, and nearly in step;
    // 10000 is the ceiling of their sum.
    EXPECT_GT(pico, 9000);
    EXPECT_LE(pico, 10000);
  }
}

TEST(audio_sintesis, tonos_distintos_por_tecla) {
  // The twelve tones are twelve different pairs of frequencies.
  for (std::size_t a = 0; a < audio::TECLAS_TONO.size(); ++a)
    for (std::size_t b = a + 1; b < audio::TECLAS_TONO.size(); ++b)
      EXPECT_NE(audio::tono_teclado(a), audio::tono_teclado(b)) << a << " " << b;
}

TEST(audio_sintesis, clic_de_la_tele_sigue_la_formula_y_se_funde_al_final) {
  const auto m = audio::clic_tv();
  ASSERT_EQ(m.size(), 3175u);
  EXPECT_EQ(m[0], 0);
  EXPECT_EQ(m[3174], 0);
  for (int n : {1, 10, 100, 1000, 2822, 2823, 3000, 3173}) EXPECT_EQ(m[n], clic_esperado(n)) << n;
  // Up to sample 2822 nothing is faded.
  const double t = 2822 / 44100.0;
  // Written again without the fade factor, so a fade that began a sample too early would show at
  // 2822, which clic_esperado alone cannot tell apart from a shared mistake.
  const double crudo = 18000.0 * std::sin(DOS_PI * 1600.0 * t) * std::exp(-88.0 * t) +
                       14500.0 * std::sin(DOS_PI * 470.0 * t) * std::exp(-58.0 * t);
  EXPECT_EQ(m[2822], static_cast<int>(std::trunc(crudo)));
  // Sample 10 comes out near 22000 by the formula: the click is loud almost from its start, with
  // no fade-in.
  EXPECT_GT(std::abs(static_cast<int>(m[10])), 1000);
}

TEST(audio_reglas, volumenes_de_grillos_gotas_y_tono_del_haz) {
  EXPECT_FLOAT_EQ(audio::volumen_grillos(-0.5f), 0.f);
  EXPECT_FLOAT_EQ(audio::volumen_grillos(0.f), 0.f);
  // The level is clamped to 0..1 before scaling by 12.5, so 0.45 gives 5.625, while -0.5 gives 0
  // and 3 gives the full 12.5.
  EXPECT_FLOAT_EQ(audio::volumen_grillos(0.45f), 12.5f * 0.45f);
  EXPECT_FLOAT_EQ(audio::volumen_grillos(1.f), 12.5f);
  EXPECT_FLOAT_EQ(audio::volumen_grillos(3.f), 12.5f);
  EXPECT_FLOAT_EQ(audio::volumen_gotas(0), 85.f);
  EXPECT_FLOAT_EQ(audio::volumen_gotas(1), 85.f);
  EXPECT_FLOAT_EQ(audio::volumen_gotas(2), 55.f);
  EXPECT_FLOAT_EQ(audio::tono_haz_titulo(0.f), 0.84f);
  EXPECT_FLOAT_EQ(audio::tono_haz_titulo(1.f), 1.18f);
}

TEST(audio_reglas, correteo_suena_una_vez_por_cambio_de_cuadro) {
  struct caso {
    bool se_oye;
    // previo is the frame kept from the previous decision, with -1 for none; 0 is a real frame, so
    // it cannot serve as the empty mark.
    int cuadro, previo;
    bool con_buffer;
    bool suena, detiene;
    // The frame to hand in as previo next time. It moves on even when nothing can be played, and
    // returns to -1 once out of hearing, so coming back starts silent again.
    int queda;
  };
  const caso casos[] = {
      {true, 32, -1, true, false, false, 32},   // first frame heard: silent
      {true, 32, 32, true, false, false, 32},   // same frame: silent
      {true, 64, 32, true, true, false, 64},    // new frame: one scurry
      {true, 64, 32, false, false, false, 64},  // no buffer: nothing to play
      {true, 0, 64, true, true, false, 0},      // frame 0 is a frame too
      {false, 64, 32, true, false, true, -1},   // out of hearing: stop
      {false, 64, -1, true, false, false, -1},  // not heard before: nothing
  };
  for (const caso& c : casos) {
    const auto p = audio::decido_correteo(c.se_oye, c.cuadro, c.previo, c.con_buffer);
    EXPECT_EQ(p.suena, c.suena) << c.cuadro << " " << c.previo;
    EXPECT_EQ(p.detiene, c.detiene) << c.cuadro << " " << c.previo;
    EXPECT_EQ(p.cuadro, c.queda) << c.cuadro << " " << c.previo;
  }
}

// ---------------------------------------------------------------------------
// The director per view.

char letra(audio::orden_sonido o) {
  switch (o) {
    case audio::orden_sonido::dejar:
      return '-';
    case audio::orden_sonido::iniciar:
      return 'I';
    case audio::orden_sonido::pausar:
      return 'P';
    case audio::orden_sonido::detener:
      return 'D';
  }
  // Reached only by a value outside the four orders; leaving out a default lets the compiler warn
  // when an order is added and not handled.
  return '?';
}

// What the plan does besides stopping, e.g. "hilo=P musica=P"; the music is
// always listed.
std::string resumen(const audio::plan_ambiente& p) {
  std::string r;
  const auto pon = [&](const char* nombre, audio::orden_sonido o) {
    // Stopped loops are left out, so a loop that should be silent but is not appears as extra text
    // and fails the comparison.
    if (o == audio::orden_sonido::detener) return;
    if (!r.empty()) r += ' ';
    r += std::string(nombre) + '=' + letra(o);
  };
  pon("aire", p.aire);
  // These two are one-off sounds with no order letter, so they appear as bare words. The sequence
  // of calls here fixes the word order of the expected texts.
  if (p.correteo.suena) r += r.empty() ? "correteo" : " correteo";
  if (p.vater) r += r.empty() ? "vater" : " vater";
  pon("grillos", p.grillos);
  pon("pc", p.tecleo_pc);
  pon("partido", p.partido_tv);
  pon("iglesia", p.iglesia);
  pon("hilo", p.hilo_musical);
  pon("pulsador", p.pulsador);
  pon("arcade", p.arcade);
  pon("moscas", p.moscas);
  r += r.empty() ? "" : " ";
  r += std::string("musica=") + letra(p.musica);
  return r;
}

// The game running in view v, nothing else going on.
audio::escucha jugando_en(id_vista v) {
  audio::escucha e;
  e.ventana_abierta = true;
  e.hay_crono = true;
  // Worked out from v now, apart from en_pantalla: clearing en_pantalla later leaves the air on,
  // which one case below relies on.
  e.aire = vistas::tiene_ambiente_de_aire(v);
  e.en_pantalla = v;
  return e;
}

TEST(audio_director, bucles_y_musica_por_vista) {
  using V = id_vista;
  struct caso {
    const char* nombre;
    audio::escucha e;
    std::string espera;
  };
  // Takes the state by value, so each case alters its own copy.
  const auto con = [](audio::escucha e, auto cambia) {
    cambia(e);
    return e;
  };
  const caso casos[] = {
      {"vista sin ambiente", jugando_en(V::cocina), "musica=-"},
      {"musica encendida arranca", con(jugando_en(V::cocina), [](auto& e) { e.musica_on = true; }),
       "musica=I"},
      {"la pausa retiene la musica",
       con(jugando_en(V::cocina), [](auto& e) { e.musica_on = e.musica_retenida = true; }),
       "musica=P"},
      {"retenida tambien sin crono",
       con(jugando_en(V::cocina),
           [](auto& e) {
             e.musica_on = e.musica_retenida = true;
             e.hay_crono = false;
           }),
       "musica=P"},
      {"musica ya sonando",
       con(jugando_en(V::cocina), [](auto& e) { e.musica_on = e.musica_sonando = true; }),
       "musica=-"},
      {"un efecto retiene la musica",
       con(jugando_en(V::cocina), [](auto& e) { e.musica_on = e.efecto_sonando = true; }),
       "musica=-"},
      {"partida terminada sin musica",
       con(jugando_en(V::cocina), [](auto& e) { e.musica_on = e.partida_terminada = true; }),
       "musica=-"},
      {"zona oscura con aire", jugando_en(V::zona_oscura_3), "aire=I musica=-"},
      {"el aire calla con el logro",
       con(jugando_en(V::pozo), [](auto& e) { e.suena_logro_o_error = true; }), "musica=-"},
      {"el aire sigue a la vista actual, no a la de pantalla",
       con(jugando_en(V::tunel), [](auto& e) { e.en_pantalla = std::nullopt; }), "aire=I musica=-"},
      {"aire con el crono en pausa",
       con(jugando_en(V::zona_oscura_2), [](auto& e) { e.crono_pausado = true; }), "musica=-"},
      {"grillos en la salida", jugando_en(V::salida), "grillos=I musica=-"},
      {"grillos callan con el error",
       con(jugando_en(V::salida), [](auto& e) { e.suena_logro_o_error = true; }), "musica=-"},
      {"pc con el jefe sentado a la vista",
       con(jugando_en(V::pc), [](auto& e) { e.hay_boss_sentado = e.boss_sentado_visible = true; }),
       "pc=I musica=-"},
      {"pc con el jefe oculto", con(jugando_en(V::pc), [](auto& e) { e.hay_boss_sentado = true; }),
       "musica=-"},
      {"tele encendida",
       con(jugando_en(V::tv), [](auto& e) { e.tv_encendida = e.musica_on = true; }),
       "partido=I musica=P"},
      {"tele apagada: iglesia", jugando_en(V::tv), "iglesia=I musica=P"},
      {"tele apagada en pausa", con(jugando_en(V::tv), [](auto& e) { e.crono_pausado = true; }),
       "iglesia=P musica=P"},
      {"vista 15 con la ventana cerrada",
       con(jugando_en(V::tv), [](auto& e) { e.ventana_abierta = false; }), "musica=P"},
      {"maquina de agua", con(jugando_en(V::visitas), [](auto& e) { e.musica_on = true; }),
       "hilo=I musica=P"},
      {"maquina de agua en pausa",
       con(jugando_en(V::visitas), [](auto& e) { e.crono_pausado = e.musica_on = true; }),
       "hilo=P musica=P"},
      {"vista 7 con la salida pedida",
       con(jugando_en(V::visitas), [](auto& e) { e.salida_solicitada = e.musica_on = true; }),
       "musica=I"},
      {"pulsador", jugando_en(V::pulsador), "pulsador=I musica=-"},
      {"arcade encendido",
       con(jugando_en(V::taquillas), [](auto& e) { e.arcade_encendido = true; }),
       "arcade=I musica=-"},
      {"arcade apagado", jugando_en(V::taquillas), "musica=-"},
      {"moscas a la vista", con(jugando_en(V::moscas), [](auto& e) { e.moscas_visibles = true; }),
       "moscas=I musica=-"},
      {"sin moscas", jugando_en(V::moscas), "musica=-"},
      {"vigilante en el vater", con(jugando_en(V::wc), [](auto& e) { e.vater_visible = true; }),
       "vater musica=-"},
      {"sin crono nada suena en las vistas",
       con(jugando_en(V::pulsador),
           [](auto& e) {
             e.hay_crono = false;
             e.musica_on = true;
           }),
       "musica=I"},
      {"sin crono la maquina de agua calla",
       con(jugando_en(V::visitas),
           [](auto& e) {
             // With the clock present this same view pauses the music for its own loop; without it
             // the loop is silent and the music may start.
             e.hay_crono = false;
             e.musica_on = true;
           }),
       "musica=I"},
  };
  for (const caso& c : casos)
    EXPECT_EQ(resumen(audio::decido_ambiente(c.e, -1)), c.espera) << c.nombre;
}

TEST(audio_director, la_rata_se_oye_solo_en_el_tunel_y_en_marcha) {
  audio::escucha e = jugando_en(id_vista::tunel);
  e.rata_corriendo = true;
  e.correteo_con_buffer = true;
  e.cuadro_rata = 48;
  // Frame 48 differs from the previous 24, so one scurry sounds.
  EXPECT_TRUE(audio::decido_ambiente(e, 24).correteo.suena);
  EXPECT_EQ(audio::decido_ambiente(e, 24).correteo.cuadro, 48);

  e.crono_pausado = true;
  const auto p = audio::decido_ambiente(e, 24);
  EXPECT_FALSE(p.correteo.suena);
  // Pausing counts as out of hearing: the previous frame 24 means there may be a scurry to cut,
  // and the memory goes back to -1.
  EXPECT_TRUE(p.correteo.detiene);
  EXPECT_EQ(p.correteo.cuadro, -1);

  // Starts afresh, dropping the pause, so here it is the change of view that silences a rat still
  // running.
  e = jugando_en(id_vista::vista_8);
  e.rata_corriendo = true;
  e.cuadro_rata = 48;
  EXPECT_TRUE(audio::decido_ambiente(e, 24).correteo.detiene);
}

}  // namespace
