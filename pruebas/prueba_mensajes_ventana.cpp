// Messages on a real window (under Xvfb) with scripted events: a modal waits
// for a complete click, the yes/no question arms on press and answers on
// release, and the floating hint lasts only while someone asks for it.
#include <stdexcept>

#include "interfaz/audio.h"
#include "interfaz/botones.h"
#include "motor/recursos.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_mensajes_comun.h"
#include "pruebas/prueba_raton.h"

namespace {

using namespace prueba_mensajes;

// Drives the blocking message loops and the floating hint, checking what is on screen at chosen
// moments and what is left behind. A test of a blocking call queues steps in fuente.pasos, then
// calls into mensajes, which reads them until it ends by itself or the script runs dry; running
// dry sets agotado and requests the exit. State inside such a call is seen through a step's antes
// hook, run just before the step is handed over. The hint tests move the pointer and run or
// compose the scene themselves. Scene and message table are globals that outlive a test, so
// messages are reused between tests.
class mensajes_en_ventana : public ventana {};

// Keeps the scene's own order within the layer, which the button checks rely on: they take the
// first entry of layer 20303 as yes and the second as no.
std::vector<dibujable*> en_capa(int capa) {
  std::vector<dibujable*> v;
  for (const auto& [c, d] : ESCENA.elementos)
    if (c == capa) v.push_back(d);
  return v;
}

TEST_F(mensajes_en_ventana, un_mensaje_modal_espera_un_clic_completo) {
  mensaje* m = pon_mensaje(id_mensaje::msj_mochila_llena, 200, 100);
  const std::size_t antes = ESCENA.elementos.size();
  bool visto = false;
  // The look is hung on the release, after the press and two frames, so finding the message still
  // up also shows that the press alone did not close it.
  paso mira = suelta();
  mira.antes = [&] {
    visto = true;
    EXPECT_TRUE(ESCENA.contiene(m));
    EXPECT_EQ(m->capa, 20100);
    EXPECT_EQ(en_capa(20099).size(), 1u);
    EXPECT_TRUE(crono_juego::crono->pausado);
    EXPECT_EQ(m->sprite->get_posicion(), sf::Vector2f(160.f, 100.f));
  };
  // The key press at the end is a marker: it must still be queued afterwards. Had the loop read on
  // past the release, the queue would be empty.
  fuente.pasos = {pulsa(), cuadro(), cuadro(), mira, pulsa_tecla(sf::Keyboard::A)};
  mensajes::muestro(id_mensaje::msj_mochila_llena);
  EXPECT_TRUE(visto);
  EXPECT_FALSE(fuente.agotado);
  EXPECT_EQ(fuente.pasos.size(), 1u);  // the release ended the wait; nothing more was read
  EXPECT_FALSE(ESCENA.contiene(m));
  EXPECT_EQ(ESCENA.elementos.size(), antes);
  EXPECT_FALSE(crono_juego::crono->pausado);
  // The click that closed the message must not stay set, or the game would take it as a click of
  // its own.
  EXPECT_FALSE(CLIC_IZDO);
}

TEST_F(mensajes_en_ventana, una_pulsacion_sola_no_cierra_el_mensaje) {
  pon_mensaje(id_mensaje::msj_mochila_llena, 200, 100);
  // The left button goes down and never comes up, and a full right click follows. Neither makes a
  // complete left click, so the only way out is the script running dry, which is why agotado is
  // expected to be true here.
  fuente.pasos = {pulsa(),
                  cuadro(),
                  cuadro(),
                  pulsa(sf::Vector2i(5, 5), sf::Mouse::Right),
                  suelta(std::nullopt, sf::Mouse::Right),
                  cuadro()};
  mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
  EXPECT_TRUE(fuente.agotado);
}

// Half a second of a tone as the error sound.
void pon_sonido_de_error() {
  // 22050 mono samples at 44100 per second last 0.5 s, long enough to be still sounding when the
  // first scripted step looks. The sign flips every 50 samples, so a period is 100 samples and the
  // tone is a 441 Hz square wave.
  std::vector<sf::Int16> muestras(22050);
  for (std::size_t i = 0; i < muestras.size(); ++i) muestras[i] = (i / 50) % 2 ? 8000 : -8000;
  ASSERT_TRUE(audio::buffer_error.loadFromSamples(muestras.data(), muestras.size(), 1, 44100));
  // An SFML sound only refers to its buffer, so the samples go into the global
  // audio::buffer_error, which outlives this function.
  audio::sound_error.setBuffer(audio::buffer_error);
}

TEST_F(mensajes_en_ventana, un_rechazo_suena_antes_de_mostrar_el_mensaje) {
  pon_sonido_de_error();
  mensaje* m = pon_mensaje(id_mensaje::msj_mochila_llena, 200, 100);
  for (const bool rechazo : {true, false}) {
    // Without the stop, the tone of the refusal round could still be playing in the second round,
    // where silence is expected.
    audio::sound_error.stop();
    bool visto = false;
    paso mira = pulsa();
    mira.antes = [&] {
      visto = true;
      EXPECT_TRUE(ESCENA.contiene(m));
      // One comparison serves both rounds: the sound must be playing for muestro_rechazo and must
      // not be for muestro.
      EXPECT_EQ(audio::sound_error.getStatus() == sf::Sound::Playing, rechazo);
    };
    fuente.pasos = {mira, suelta()};
    if (rechazo)
      mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
    else
      mensajes::muestro(id_mensaje::msj_mochila_llena);
    EXPECT_TRUE(visto);
    EXPECT_FALSE(fuente.agotado);
  }
  // With the exit requested the sound still plays, and nothing is shown.
  audio::sound_error.stop();
  SALIDA_SOLICITADA = true;
  mensajes::muestro_rechazo(id_mensaje::msj_mochila_llena);
  EXPECT_EQ(audio::sound_error.getStatus(), sf::Sound::Playing);
  EXPECT_FALSE(ESCENA.contiene(m));
  audio::sound_error.stop();
}

TEST_F(mensajes_en_ventana, con_la_salida_pedida_el_mensaje_no_se_muestra) {
  mensaje* m = pon_mensaje(id_mensaje::msj_mochila_llena, 200, 100);
  SALIDA_SOLICITADA = true;
  mensajes::muestro(id_mensaje::msj_mochila_llena);
  EXPECT_EQ(fuente.entregados, 0);
  EXPECT_FALSE(ESCENA.contiene(m));
  EXPECT_FALSE(crono_juego::crono->pausado);
}

// The question over a 240x40 picture: buttons at (138, 118) and (167, 118).
class si_no : public ventana {
 protected:
  mensaje* m = nullptr;
  // Inside the yes button: it is 13x12 at (138, 118), so it spans x 138 to 151 and y 118 to 130.
  // The no button is 15 wide from x 167, which puts 174 inside it.
  const sf::Vector2i en_si{144, 124};
  const sf::Vector2i en_no{174, 124};
  const sf::Vector2i fuera{20, 20};

  void SetUp() override {
    // The base goes first: it reopens the window if a test closed it, clears the flags and
    // installs the script.
    ventana::SetUp();
    m = pon_mensaje(id_mensaje::msj_guardar_al_salir, 240, 40);
    // The message lives in the global table and is shared by these tests, so its origin and
    // position are set again each time. (33, 44) is not where the question puts it, so a position
    // left unrestored would show.
    m->sprite->set_origen_centro();
    m->sprite->set_posicion(33.f, 44.f);
  }
};

TEST_F(si_no, responde_al_soltar_sobre_el_boton_pulsado) {
  struct caso {
    const char* nombre;
    std::vector<paso> pasos;
    int respuesta;  // -1: no answer, the script runs out
  };
  // respuesta_si_no gives 0 for yes, 1 for no and 2 when it ends unanswered. Press and release
  // must fall on the same button: pressing yes and releasing on no answers nothing, but the
  // question stays up and a later full click on no still gives 1. Losing the focus between press
  // and release disarms the button.
  const std::vector<caso> casos = {
      {"si", {pulsa(en_si), cuadro(), suelta(en_si)}, 0},
      {"no", {pulsa(en_no), suelta(en_no)}, 1},
      {"pulsa si, suelta en no", {pulsa(en_si), suelta(en_no), cuadro()}, -1},
      {"pulsa fuera, suelta en si", {pulsa(fuera), suelta(en_si), cuadro()}, -1},
      {"boton derecho",
       {pulsa(en_si, sf::Mouse::Right), suelta(en_si, sf::Mouse::Right), cuadro()},
       -1},
      {"pierde el foco", {pulsa(en_si), de_tipo(sf::Event::LostFocus), suelta(en_si)}, -1},
      {"teclas", {pulsa_tecla(sf::Keyboard::Enter), suelta_tecla(sf::Keyboard::Enter)}, -1},
      {"fallo y luego no", {pulsa(en_si), suelta(en_no), pulsa(en_no), suelta(en_no)}, 1},
      // Each event counts where it happened, wherever the pointer is by the
      // time the question reads it.
      {"pulsa si con el puntero ya fuera", {y_luego(pulsa(en_si), fuera), suelta(en_si)}, 0},
      {"suelta en si con el puntero ya en no", {pulsa(en_si), y_luego(suelta(en_si), en_no)}, 0},
  };
  for (const auto& c : casos) {
    // A case that ran dry leaves both flags set; with the exit still requested the next question
    // would not wait for its answer.
    SALIDA_SOLICITADA = false;
    fuente.agotado = false;
    fuente.pasos.assign(c.pasos.begin(), c.pasos.end());
    fuente.pasos.push_front(cuadro());  // nothing pending when the question comes up
    const int r = mensajes::respuesta_si_no(id_mensaje::msj_guardar_al_salir);
    if (c.respuesta < 0) {
      EXPECT_TRUE(fuente.agotado) << c.nombre;
      // Running dry requests the exit, and the question then returns 2, not the table's -1, which
      // only marks such cases.
      EXPECT_EQ(r, 2) << c.nombre;
    } else {
      EXPECT_FALSE(fuente.agotado) << c.nombre;
      EXPECT_EQ(r, c.respuesta) << c.nombre;
    }
  }
}

TEST_F(si_no, muestra_el_bloque_centrado_y_lo_deja_todo_como_estaba) {
  const std::size_t antes = ESCENA.elementos.size();
  paso mira = suelta(en_no);
  mira.antes = [&] {
    EXPECT_EQ(m->capa, 20302);
    EXPECT_TRUE(m->en_vista_interfaz);
    // The block is the 40-high picture, a gap of 8 and the 12-high buttons, 60 in all, so centred
    // on 200 it starts at y 70 and the buttons at 70 + 40 + 8 = 118. Across, 160 - 240 / 2 gives
    // 40; the buttons, 13 and 15 wide with 16 between, take 44 and start at 160 - 22 = 138.
    EXPECT_EQ(m->sprite->get_posicion(), sf::Vector2f(40.f, 70.f));
    EXPECT_EQ(en_capa(20301).size(), 1u);
    const auto botones = en_capa(20303);
    ASSERT_EQ(botones.size(), 2u);
    // The downcast is unchecked and holds because layer 20303 carries only the question's two
    // buttons.
    EXPECT_EQ(static_cast<boton*>(botones[0])->sprite->get_posicion(), sf::Vector2f(138.f, 118.f));
    EXPECT_EQ(static_cast<boton*>(botones[1])->sprite->get_posicion(), sf::Vector2f(167.f, 118.f));
    EXPECT_TRUE(crono_juego::crono->pausado);
  };
  fuente.pasos = {cuadro(), pulsa(en_no), mira};
  // Input and frame time are dirtied beforehand so that the checks at the end show the question
  // clears them: a held key or a long frame must not carry over into the game.
  CLIC_IZDO = TECLA_ARRIBA = true;
  DELTA_TIME = 0.5f;
  EXPECT_EQ(mensajes::respuesta_si_no(id_mensaje::msj_guardar_al_salir), 1);
  EXPECT_EQ(ESCENA.elementos.size(), antes);
  EXPECT_EQ(m->sprite->get_posicion(), sf::Vector2f(33.f, 44.f));
  // (120, 20) is the centre of the 240x40 picture, the origin given in SetUp. The question draws
  // from the top left corner, so origin and position both have to be put back.
  EXPECT_EQ(m->sprite->sprite.getOrigin(), sf::Vector2f(120.f, 20.f));
  EXPECT_FALSE(m->en_vista_interfaz);
  EXPECT_FALSE(crono_juego::crono->pausado);
  EXPECT_FALSE(CLIC_IZDO);
  EXPECT_FALSE(TECLA_ARRIBA);
  EXPECT_EQ(DELTA_TIME, 0.f);
}

TEST_F(si_no, cerrar_la_ventana_responde_2_y_deja_el_crono_como_estaba) {
  // Run with the timer paused and running: the question must put back the state it found, not
  // simply resume the timer.
  for (const bool pausado : {true, false}) {
    if (!WINDOW.isOpen()) abre();
    // With nothing unsaved a close event really closes the window, unlike the setting in SetUp.
    // That is why the loop reopens it for the second round.
    LOGROS_SIN_GUARDAR = false;
    SALIDA_SOLICITADA = false;
    crono_juego::crono->reset();
    if (pausado) crono_juego::crono->pauso();
    fuente.pasos = {cuadro(), pulsa(en_si), de_tipo(sf::Event::Closed), suelta(en_si)};
    EXPECT_EQ(mensajes::respuesta_si_no(id_mensaje::msj_guardar_al_salir), 2);
    EXPECT_FALSE(WINDOW.isOpen());
    // The close ended the question; the script did not run out.
    EXPECT_FALSE(fuente.agotado);
    EXPECT_EQ(crono_juego::crono->pausado, pausado);
  }
}

TEST_F(si_no, fuera_de_la_tabla_lanza_aun_con_la_ventana_cerrada) {
  WINDOW.close();
  // The id is checked before the window is: 23 is not in the table and throws, while a valid id
  // with the window closed returns 2 at once.
  EXPECT_THROW(mensajes::respuesta_si_no(static_cast<id_mensaje>(23)), std::invalid_argument);
  EXPECT_EQ(mensajes::respuesta_si_no(id_mensaje::msj_guardar_al_salir), 2);
}

TEST_F(si_no, confirmar_sobre_un_comentario_espera_y_luego_pregunta) {
  mensaje* c = pon_mensaje(id_mensaje::msj_biberon_recogida, 300, 150);
  paso mira = suelta(en_si);
  mira.antes = [&] {
    EXPECT_EQ(c->capa, 20100);
    EXPECT_EQ(m->capa, 20302);
  };
  // The first click only ends the wait on the comment; the second answers the question. At the
  // last release both are on screen, the comment at 20100 and the question above it at 20302.
  fuente.pasos = {pulsa(), suelta(), cuadro(), pulsa(en_si), mira};
  EXPECT_EQ(mensajes::confirmo_sobre_comentario(id_mensaje::msj_biberon_recogida,
                                                id_mensaje::msj_guardar_al_salir),
            0);
  EXPECT_FALSE(ESCENA.contiene(c));
  EXPECT_TRUE(en_capa(20099).empty());
  EXPECT_FALSE(crono_juego::crono->pausado);
}

// Asks for a hint in its run() while told to.
struct pide_pista : dibujable {
  // Read on each pass, so a test can stop the requests or change the hint between two frames
  // without touching the scene.
  bool pide = true;
  id_mensaje id = id_mensaje::msj_hablar;
  void dibuja() override {}
  void run() override {
    if (pide) mensajes::muestro_mensaje_flotante(id);
  }
};

TEST_F(mensajes_en_ventana, la_pista_flotante_dura_mientras_alguien_la_pide) {
  mensajes::sigo_las_pasadas();
  mensaje* m = pon_mensaje(id_mensaje::msj_hablar, 30, 9);
  pon_mensaje(id_mensaje::msj_mirar, 30, 9);
  // With the world view centred on (160, 100) and the window at scale 1, world coordinates and
  // window pixels agree, so the expected positions follow directly from the pointer.
  VISTA_JUEGO.setCenter(160.f, 100.f);
  pide_pista p;
  ESCENA.inserta(&p, 5);
  prueba::pongo_raton({100, 50});
  ESCENA.run();
  ASSERT_TRUE(ESCENA.contiene(m));
  EXPECT_EQ(m->capa, 20100);
  EXPECT_TRUE(mensajes::mensaje_flotando);
  EXPECT_EQ(mensajes::id_mensaje_flotante, id_mensaje::msj_hablar);
  EXPECT_FALSE(m->en_vista_interfaz);
  EXPECT_FALSE(m->afectado_por_linterna);
  // The hint sits 7 right of the pointer and 8 below it: (100, 50) gives (107, 58).
  EXPECT_NEAR(m->sprite->get_x(), 107.f, 0.01f);
  EXPECT_NEAR(m->sprite->get_y(), 58.f, 0.01f);

  // The same hint on the next frame follows the pointer.
  prueba::pongo_raton({300, 60});
  // At x 300 the 30-wide hint would run from 307 to 337, past the 320 edge, so it is held at 320 -
  // 2 - 30 = 288. The vertical offset is unaffected: 60 + 8 = 68.
  ESCENA.run();
  EXPECT_TRUE(ESCENA.contiene(m));
  EXPECT_NEAR(m->sprite->get_x(), 288.f, 0.01f);  // kept 2 inside the right edge
  EXPECT_NEAR(m->sprite->get_y(), 68.f, 0.01f);

  // Another hint replaces it.
  p.id = id_mensaje::msj_mirar;
  // The old hint has to leave in the same pass that brings the new one, so that two are never up
  // together.
  ESCENA.run();
  EXPECT_FALSE(ESCENA.contiene(m));
  EXPECT_EQ(mensajes::id_mensaje_flotante, id_mensaje::msj_mirar);

  // A frame in which nobody asks removes it at its end.
  p.pide = false;
  ESCENA.run();
  EXPECT_FALSE(ESCENA.contiene(mensajes::map_mensajes.at(id_mensaje::msj_mirar)));
  EXPECT_FALSE(mensajes::mensaje_flotando);
  EXPECT_EQ(mensajes::id_mensaje_flotante, id_mensaje::ninguno);
  // The scene holds a plain pointer to p, a local of this test, so it must be taken out before p
  // is destroyed.
  ESCENA.elimina(&p);
}

TEST_F(mensajes_en_ventana, la_pista_flotante_se_dibuja_con_contorno) {
  mensaje* m = pon_mensaje(id_mensaje::msj_hablar, 30, 9);
  VISTA_JUEGO.setCenter(160.f, 100.f);
  prueba::pongo_raton({100, 50});
  mensajes::muestro_mensaje_flotante(id_mensaje::msj_hablar);
  ASSERT_TRUE(m->textura_flotante);
  m->set_posicion(107.f, 58.f);
  // The outline adds one pixel on each side: 30 + 2 by 9 + 2.
  EXPECT_EQ(m->textura_flotante->getSize(), sf::Vector2u(32, 11));
  const sf::Color fondo(0, 0, 170);
  ESCENA.color_fondo = fondo;
  // With no background picture the plain colour fills the frame, so a pixel outside the outline
  // must read exactly fondo.
  ESCENA.hay_fondo = false;
  vistas::actual = id_vista::cocina;  // a lit room: the world is drawn
  ESCENA.compone(std::nullopt);
  sf::Texture t;
  // Copying a window into a texture needs one at least as large as the window, so it is sized from
  // the window itself.
  ASSERT_TRUE(t.create(WINDOW.getSize().x, WINDOW.getSize().y));
  t.update(WINDOW);
  const sf::Image pantalla = t.copyToImage();
  EXPECT_EQ(pantalla.getPixel(106, 57), sf::Color::Black);  // the outline, one left and above
  EXPECT_EQ(pantalla.getPixel(107, 58), sf::Color(255, 255, 85));
  // The far corner of the picture: 107 + 30 - 1 = 136 and 58 + 9 - 1 = 66. The outline is one
  // further out on both axes and the background begins one beyond that, so both corners pin its
  // thickness to a single pixel.
  EXPECT_EQ(pantalla.getPixel(136, 66), sf::Color(255, 255, 85));
  EXPECT_EQ(pantalla.getPixel(137, 67), sf::Color::Black);
  EXPECT_EQ(pantalla.getPixel(138, 68), fondo);
  EXPECT_EQ(pantalla.getPixel(105, 56), fondo);
  mensajes::elimino_mensaje_flotante();
  EXPECT_FALSE(ESCENA.contiene(m));
}

// Each modal message with its own sound, heard while it shows, and the
// epilogue's line, which plays the music and takes no click before 3 s.
class mensaje_con_sonido : public ventana {
 protected:
  // This hides the base's static function of the same name, so the base's is called by hand;
  // without it there would be no window, timer or button pictures. The pack has to be open while
  // the audio loads.
  static void SetUpTestSuite() {
    ventana::SetUpTestSuite();
    recursos::abre(VROKZEM_PAQUETE);
    audio::cargo();
    recursos::libera();
  }
  tiempo::reloj_manual reloj{sf::milliseconds(250)};  // every frame shown is 0.25 s
  void SetUp() override {
    ventana::SetUp();
    tiempo::pon_fuente(&reloj);
  }
  static void silencio() {
    for (audio::fuente* s : {&audio::sound_miau, &audio::sound_terminal, &audio::sound_error})
      s->stop();
    audio::musica_1->stop();
  }
  void TearDown() override {
    silencio();
    // The clock is a member of the fixture and was installed by address, so it is withdrawn before
    // the fixture goes away.
    tiempo::pon_fuente(nullptr);
    ventana::TearDown();
  }
};

TEST_F(mensaje_con_sonido, sonido_y_tiempo_minimo_de_cada_mensaje) {
  using M = id_mensaje;
  enum class suena { nada, miau, terminal, musica };
  struct caso {
    M id;
    suena mientras;
    // Whether a click before 3 s is ignored.
    bool minimo_3s;
  };
  const caso casos[] = {
      {M::msj_gato_hambriento, suena::miau, false},
      {M::msj_gato_lata_cerrada, suena::miau, false},
      {M::msj_gato_lata_abierta, suena::miau, false},
      {M::informe_fin_mision, suena::terminal, false},
      {M::final_vida_cotidiana, suena::musica, true},
      {M::msj_mochila_llena, suena::nada, false},
  };
  const auto oigo = [] {
    const auto sonando = [](const auto& s) { return s.getStatus() == sf::SoundSource::Playing; };
    const bool miau = sonando(audio::sound_miau), terminal = sonando(audio::sound_terminal),
               musica = sonando(*audio::musica_1);
    // Two sounds at once map to a value outside the enumeration, which matches no expected one, so
    // the case fails instead of reporting just the first sound found.
    if (miau + terminal + musica > 1) return static_cast<suena>(-1);
    return miau ? suena::miau : terminal ? suena::terminal : musica ? suena::musica : suena::nada;
  };
  for (const caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // Several cases in a row expect the same meow; one left over from the previous case would
    // otherwise pass for the new one's.
    silencio();
    // A message already in the table keeps its earlier picture, whatever size is asked for here;
    // nothing below depends on the size.
    mensaje* m = pon_mensaje(c.id, 120, 40);
    suena oido = suena::nada;
    bool visto = false;
    // A click at once, then 4 s of frames, then another click.
    paso primero = pulsa();
    primero.antes = [&] {
      visto = ESCENA.contiene(m);
      oido = oigo();
    };
    fuente.pasos = {primero, suelta()};
    // 16 frames of 0.25 s make 4 s, so the second click comes safely after the 3 s minimum while
    // the first comes before it.
    for (int k = 0; k < 16; ++k) fuente.pasos.push_back(cuadro());
    fuente.pasos.push_back(pulsa());
    fuente.pasos.push_back(suelta());
    const sf::Time desde = reloj.ahora();
    mensajes::muestro(c.id);
    // Measured on the manual clock, so the result depends on the frames shown and not on the speed
    // of the machine.
    const sf::Time duro = reloj.ahora() - desde;
    EXPECT_TRUE(visto);
    EXPECT_EQ(oido, c.mientras);
    EXPECT_FALSE(fuente.agotado);
    EXPECT_FALSE(ESCENA.contiene(m));
    // Without a minimum the first click ends it; with one, only the second.
    EXPECT_EQ(fuente.pasos.empty(), c.minimo_3s);
    if (c.minimo_3s) {
      EXPECT_GE(duro, sf::seconds(3.f));
    }
    EXPECT_NE(audio::musica_1->getStatus(), sf::SoundSource::Playing);
    // A case whose script ran dry leaves the exit requested, and with that set muestro would show
    // nothing for the next one.
    SALIDA_SOLICITADA = false;
  }
}

}  // namespace
