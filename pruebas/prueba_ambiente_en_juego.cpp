// The ambience director wired to the built world and the loaded sounds: a
// walk through the rooms with loops and through the states of the things
// they depend on, reading after each frame which of the director's sounds
// plays, which is paused and which is stopped.
#include <functional>
#include <string>

#include "interfaz/audio.h"
#include "interfaz/cronometro.h"
#include "mundo/moscas.h"
#include "mundo/ratas.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_aplicacion_comun.h"

namespace {

using V = id_vista;
using A = id_articulo;

// The sounds that are not stopped, "name=P" playing or "name=A" paused, in a fixed order.
std::string resumen(const audio::estado_ambiente& e) {
  // The rows fix the order of the words in the expected texts below, so moving one changes what
  // those texts must say, and a sound without a row would go unnoticed by the steps.
  const std::pair<const char*, sf::SoundSource::Status> todos[] = {
      {"aire", e.aire},           {"correteo", e.correteo},
      {"vater", e.vater},         {"grillos", e.grillos},
      {"tecleo_pc", e.tecleo_pc}, {"partido_tv", e.partido_tv},
      {"iglesia", e.iglesia},     {"hilo_musical", e.hilo_musical},
      {"pulsador", e.pulsador},   {"arcade", e.arcade},
      {"moscas", e.moscas},       {"musica", e.musica},
  };
  std::string s;
  for (const auto& [nombre, estado] : todos) {
    // Stopped sounds are left out, so an expected text also claims silence for those it does not
    // name: with iglesia playing, musica paused and the rest stopped, the result is "iglesia=P
    // musica=A".
    if (estado == sf::SoundSource::Stopped) continue;
    if (!s.empty()) s += ' ';
    s += std::string(nombre) + (estado == sf::SoundSource::Playing ? "=P" : "=A");
  }
  return s.empty() ? "-" : s;
}

class ambiente_en_juego : public prueba::con_aplicacion {
 protected:
  // The music flag, the hold, the view and the sounds are global and outlive the test. No
  // audio::actualizo runs here after the view changes, so the music, the air and the crickets are
  // stopped by hand.
  void TearDown() override {
    audio::retengo_musica(false);
    audio::MUSICA_ON = false;
    vistas::cambio_vista(V::cocina);
    audio::musica_1->stop();
    audio::detengo_aire();
    audio::detengo_grillos();
  }
};

// The steps form one walk, not separate cases: each starts from the world and the sounds the one
// before it left, so moving or removing a step changes what the later ones hear.
TEST_F(ambiente_en_juego, cada_vista_suena_segun_el_mundo) {
  articulo& tv = *articulos::map_articulos.at(A::tv);
  articulo& arcade = *articulos::map_articulos.at(A::arcade);
  // Later steps write through both pointers without looking, so a null one has to end the test
  // here.
  ASSERT_NE(jugadores::soldado_water, nullptr);
  ASSERT_NE(jugadores::boss_sentado, nullptr);
  // The inner lambda keeps its own copy of v, because it runs in the loop below, long after this
  // call has returned.
  const auto a_la_vista = [](V v) { return [v] { vistas::cambio_vista(v); }; };
  struct paso {
    const char* nombre;
    std::function<void()> prepara;
    const char* se_oye;
  };
  // MUSICA_ON, set in the third step, holds until the last one, which is why musica appears in
  // each text from there on, playing or paused.
  const paso pasos[] = {
      {"la salida: grillos", a_la_vista(V::salida), "grillos=P"},
      {"una zona oscura: el aire", a_la_vista(V::zona_oscura_3), "aire=P"},
      {"la cocina con la musica encendida",
       [&] {
         vistas::cambio_vista(V::cocina);
         audio::MUSICA_ON = true;
       },
       "musica=P"},
      {"la television apagada: la iglesia, la musica en pausa",
       [&] {
         tv.activo = false;
         vistas::cambio_vista(V::tv);
       },
       "iglesia=P musica=A"},
      {"la television encendida: el partido", [&] { tv.activo = true; }, "partido_tv=P musica=A"},
      {"apagada otra vez y el crono en pausa: la iglesia en pausa",
       [&] {
         // This extra update starts the church while the clock still runs. The loop's own update
         // then finds it playing with the clock paused, so the step shows a running loop being
         // paused.
         tv.activo = false;
         audio::actualizo();
         crono_juego::crono->pauso();
       },
       "iglesia=A musica=A"},
      {"el crono sigue: la iglesia sigue", [] { crono_juego::crono->continuo(); },
       "iglesia=P musica=A"},
      {"las visitas: el hilo musical", a_la_vista(V::visitas), "hilo_musical=P musica=A"},
      {"el pulsador: vuelve la musica", a_la_vista(V::pulsador), "pulsador=P musica=P"},
      {"las taquillas con la maquina apagada",
       [&] {
         // The machine is switched off before the view opens, so the lockers are first heard
         // without it.
         arcade.activo = false;
         vistas::cambio_vista(V::taquillas);
       },
       "musica=P"},
      {"la maquina encendida", [&] { arcade.activo = true; }, "arcade=P musica=P"},
      {"las moscas a la vista",
       [] {
         vistas::cambio_vista(V::moscas);
         // The array may hold empty slots, hence the null check.
         for (mosca* m : moscas::array_moscas)
           if (m != nullptr) m->visible = true;
       },
       "moscas=P musica=P"},
      {"sin moscas",
       [] {
         for (mosca* m : moscas::array_moscas)
           if (m != nullptr) m->visible = false;
       },
       "musica=P"},
      {"el vigilante sentado en el vater",
       [] {
         jugadores::soldado_water->visible = true;
         vistas::cambio_vista(V::wc);
       },
       "vater=P musica=P"},
      {"el jefe sentado al ordenador",
       [] {
         jugadores::boss_sentado->visible = true;
         vistas::cambio_vista(V::pc);
       },
       "tecleo_pc=P musica=P"},
      {"el jefe se va", [] { jugadores::boss_sentado->visible = false; }, "musica=P"},
      {"el tunel, con aire, y la rata en marcha: se oye desde su siguiente cuadro",
       [] {
         // The rat is made visible and moving on its first frame, yet correteo is not expected:
         // the sound waits for a change of frame.
         vistas::cambio_vista(V::tunel);
         rata& r = *ratas::rata_pasadizo;
         r.sprite->visible = true;
         r.sprite->yendo_a_destino = true;
         r.rumbo = 1;
         r.sprite->sprite.setTextureRect({0, 0, 30, 12});
       },
       "aire=P musica=P"},
      {"la rata cambia de cuadro: correteo",
       [] {
         // Only the left edge moves, from 0 to 30, which is enough to count as a new frame.
         ratas::rata_pasadizo->sprite->sprite.setTextureRect({30, 0, 30, 12});
       },
       "aire=P correteo=P musica=P"},
      {"la rata se para: calla", [] { ratas::rata_pasadizo->sprite->yendo_a_destino = false; },
       "aire=P musica=P"},
      {"la musica retenida", [] { audio::retengo_musica(true); }, "aire=P musica=A"},
      {"soltada", [] { audio::retengo_musica(false); }, "aire=P musica=P"},
      {"la musica apagada con la M queda en pausa",
       [] {
         // The flag alone is not the whole step: the music is also paused by hand, and the update
         // that follows must leave it paused, neither resumed nor stopped.
         audio::MUSICA_ON = false;
         audio::musica_1->pause();
       },
       "aire=P musica=A"},
  };
  crono_juego::crono->reset();
  for (const paso& p : pasos) {
    SCOPED_TRACE(p.nombre);
    p.prepara();
    // One update per step stands for one frame. The check does not end the test, so a failing step
    // still lets the later ones run, with its name in the trace.
    audio::actualizo();
    EXPECT_EQ(resumen(audio::estado_del_ambiente()), p.se_oye);
  }
}

}  // namespace
