// The sounds of the built pack (placeholders or real ones): every entry
// decodes, none is silent or a copy of another, loops run on without a click,
// the lengths scenes rely on hold; the catalogue loads from it and plays each
// effect whole; and without a sound device the game goes on silent. The
// device opens when start-up asks for it, not with the process.
#include <AL/alc.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "mundo/ambiente.h"
#include "mundo/vistas.h"
#include "pruebas/prueba_texturas_paquete.h"

namespace {

struct sonido_decodificado {
  std::vector<std::int16_t> m;  // interleaved when there are several channels
  unsigned canales = 1;
  unsigned frecuencia = 0;
  double segundos() const { return m.size() / static_cast<double>(canales * frecuencia); }
};

sonido_decodificado decodifica(const std::string& archivo) {
  const auto datos = recursos::lee(std::string(audio::CARPETA_SONIDOS) + archivo);
  sf::InputSoundFile f;
  sonido_decodificado s;
  if (!f.openFromMemory(datos.data(), datos.size())) return s;
  s.canales = f.getChannelCount();
  s.frecuencia = f.getSampleRate();
  s.m.resize(f.getSampleCount());
  s.m.resize(f.read(s.m.data(), s.m.size()));
  return s;
}

// Round a loop's seam, each channel steps no further than it does within
// `v` frames of either end: the loop runs on without a click.
bool costura_limpia(const sonido_decodificado& s, std::size_t v) {
  const std::size_t c = s.canales, ultimo = s.m.size() / c - 1;
  for (std::size_t k = 0; k < c; ++k) {
    const auto en = [&](std::size_t cuadro) { return static_cast<int>(s.m[cuadro * c + k]); };
    int mayor = 0;
    for (std::size_t i = 1; i < v; ++i) {
      mayor = std::max(mayor, std::abs(en(i) - en(i - 1)));
      mayor = std::max(mayor, std::abs(en(ultimo - i + 1) - en(ultimo - i)));
    }
    if (std::abs(en(0) - en(ultimo)) > mayor) return false;
  }
  return true;
}

class audio_paquete : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build makes the pack before the tests; its absence is a fault.
    ASSERT_TRUE(std::filesystem::exists(VROKZEM_PAQUETE)) << "no pack built at " << VROKZEM_PAQUETE;
    recursos::abre(VROKZEM_PAQUETE);
  }
  void TearDown() override { recursos::libera(); }
};

TEST_F(audio_paquete, cada_entrada_decodifica_y_cumple_su_papel) {
  std::set<std::vector<std::int16_t>> distintos;
  for (const audio::fila_sonido& fila : audio::TABLA_SONIDOS) {
    const std::string archivo(fila.archivo);
    SCOPED_TRACE(archivo);
    const sonido_decodificado s = decodifica(archivo);
    ASSERT_GT(s.m.size(), 2 * 441u * s.canales);
    // Loads the way the game loads it.
    const auto datos = recursos::lee(std::string(audio::CARPETA_SONIDOS) + archivo);
    if (fila.archivo == audio::ARCHIVO_MUSICA) {
      sf::Music musica;
      EXPECT_TRUE(musica.openFromMemory(datos.data(), datos.size()));
    } else {
      audio::buffer_sonido b;
      EXPECT_TRUE(b.loadFromMemory(datos.data(), datos.size()));
    }
    EXPECT_GE(s.segundos(), fila.duracion_minima);
    if (fila.sin_costura) {
      EXPECT_TRUE(costura_limpia(s, 441));
    }
    int pico = 0;
    for (auto v : s.m) pico = std::max(pico, std::abs(static_cast<int>(v)));
    EXPECT_GT(pico, 1000);
    distintos.insert(s.m);
  }
  EXPECT_EQ(distintos.size(), audio::NUM_SONIDOS);
}

TEST_F(audio_paquete, el_catalogo_carga_sin_quejas_y_suena) {
  std::ostringstream salida;
  std::streambuf* antes = std::cout.rdbuf(salida.rdbuf());
  audio::decodifico_de_antemano();
  audio::cargo();
  std::cout.rdbuf(antes);
  EXPECT_EQ(salida.str(), "");
  EXPECT_FALSE(audio::MUSICA_ON);
  EXPECT_GT(audio::musica_1->getDuration(), sf::Time::Zero);
  EXPECT_TRUE(audio::musica_1->getLoop());
  EXPECT_FLOAT_EQ(audio::musica_1->getVolume(), 25.f);
  EXPECT_GE(audio::buffer_celebracion.getDuration(),
            sf::seconds(audio::DURACION_MINIMA_CELEBRACION));

  // The call lasts what its file lasts.
  const sf::Time llamada = audio::reproduzco_llamada_telefono();
  EXPECT_NE(llamada, audio::DURACION_LLAMADA_SIN_SONIDO);
  EXPECT_GT(llamada, sf::Time::Zero);
  audio::detengo_llamada_telefono();

  // The stream plays from its own bytes once the pack is gone.
  recursos::libera();
  audio::musica_1->play();
  sf::sleep(sf::milliseconds(150));
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Playing);
  EXPECT_GT(audio::musica_1->getPlayingOffset(), sf::Time::Zero);

  // An effect pauses the music and holds it back while it sounds.
  audio::reproduzco_efecto(audio::sound_logro);
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Paused);
  EXPECT_TRUE(audio::hay_efecto_sonando());
  audio::sound_logro.stop();
  EXPECT_FALSE(audio::hay_efecto_sonando());
  audio::musica_1->stop();
}

struct efecto_publico {
  const char* archivo;
  const audio::buffer_sonido& buffer;
  audio::fuente& sonido;
};

const efecto_publico EFECTOS[] = {
    {"explosion.flac", audio::buffer_explosion, audio::sound_explosion},
    {"muere.flac", audio::buffer_muere, audio::sound_muere},
    {"game_over.flac", audio::buffer_game_over, audio::sound_game_over},
    {"ovni.flac", audio::buffer_ovni, audio::sound_ovni},
    {"logro.flac", audio::buffer_logro, audio::sound_logro},
    {"coger.flac", audio::buffer_coger, audio::sound_coger},
    {"error.flac", audio::buffer_error, audio::sound_error},
    {"romper_espejo.flac", audio::buffer_romper_espejo, audio::sound_romper_espejo},
    {"abrir_bote.flac", audio::buffer_abrir_bote, audio::sound_abrir_bote},
    {"cortina_cierre.flac", audio::buffer_cortina_cierre, audio::sound_cortina_cierre},
    {"cortina_apertura.flac", audio::buffer_cortina_apertura, audio::sound_cortina_apertura},
    {"pasos_escaleras.flac", audio::buffer_pasos_escaleras, audio::sound_pasos_escaleras},
    {"apretar_tuerca_hierro.flac", audio::buffer_llave_paso, audio::sound_llave_paso},
    {"silbido_reparacion.flac", audio::buffer_silbido_reparacion, audio::sound_silbido_reparacion},
    {"golpe_matamoscas.flac", audio::buffer_muere_mosca, audio::sound_muere_mosca},
    {"chillido_rata.flac", audio::buffer_muere_rata, audio::sound_muere_rata},
    {"subida_porton.flac", audio::buffer_rejas_pulsador, audio::sound_rejas_pulsador},
    {"miau.flac", audio::buffer_miau, audio::sound_miau},
    {"terminal.flac", audio::buffer_terminal, audio::sound_terminal},
    {"celebracion.flac", audio::buffer_celebracion, audio::sound_celebracion},
};

// What the player hears of each effect: its sound plays its own file, all of
// it, to its last moments and then ends; loaded as start-up loads them
// (decoded ahead on a thread of their own) or one by one.
TEST_F(audio_paquete, cada_efecto_suena_entero) {
  for (const bool de_antemano : {false, true}) {
    SCOPED_TRACE(de_antemano ? "decodificados de antemano" : "uno a uno");
    if (de_antemano) audio::decodifico_de_antemano();
    audio::cargo();
    for (const efecto_publico& e : EFECTOS) {
      SCOPED_TRACE(e.archivo);
      const sonido_decodificado s = decodifica(e.archivo);
      EXPECT_EQ(e.sonido.getBuffer(), &e.buffer);
      EXPECT_EQ(e.buffer.getSampleCount(), s.m.size());
      EXPECT_EQ(e.buffer.getChannelCount(), s.canales);
      EXPECT_EQ(e.buffer.getSampleRate(), s.frecuencia);
    }
  }
  recursos::libera();

  // All at once, each from shortly before its end (the short ones from
  // their start). Held there first, each reports that place; let go, each
  // plays from it, never goes back (it does not start over), and stops of
  // itself at its end. Only what the sound device reports is looked at: a
  // slow machine only makes the wait longer.
  const sf::Time cola = sf::milliseconds(400);
  std::vector<sf::Time> donde;
  for (const efecto_publico& e : EFECTOS) {
    SCOPED_TRACE(e.archivo);
    donde.push_back(std::max(sf::Time::Zero, e.buffer.getDuration() - cola));
    e.sonido.play();
    e.sonido.pause();
    e.sonido.setPlayingOffset(donde.back());
    EXPECT_EQ(e.sonido.getStatus(), sf::SoundSource::Paused);
    EXPECT_NEAR(e.sonido.getPlayingOffset().asSeconds(), donde.back().asSeconds(), 0.001);
  }
  for (const efecto_publico& e : EFECTOS) e.sonido.play();
  const auto sonando = [&] {
    bool alguno = false;
    for (std::size_t i = 0; i < std::size(EFECTOS); ++i) {
      const efecto_publico& e = EFECTOS[i];
      // The place first: a sound that ends between the two reads reports 0,
      // but once ended it never plays again.
      const sf::Time t = e.sonido.getPlayingOffset();
      if (e.sonido.getStatus() != sf::SoundSource::Playing) continue;
      alguno = true;
      if (t < donde[i] || t > e.buffer.getDuration()) {
        ADD_FAILURE() << e.archivo << " at " << t.asSeconds() << " s after " << donde[i].asSeconds()
                      << " s: it started over or ran past its end";
        return false;
      }
      donde[i] = t;
    }
    return alguno;
  };
  // A bound on the polls only stops a test whose sounds never end.
  for (int k = 0; k < 60000 && sonando(); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (const efecto_publico& e : EFECTOS) {
    SCOPED_TRACE(e.archivo);
    EXPECT_EQ(e.sonido.getStatus(), sf::SoundSource::Stopped);
  }
}

// A sound of the pack that does not load says so in one line of the game's
// naming it, loaded ahead or where it is bound: the graphics library's own
// complaints about it go unsaid. It said them once for each try, two when the
// sound was loaded ahead, before the game's line.
TEST(audio_danado, un_sonido_que_no_se_carga_dice_una_sola_linea) {
  prueba::entradas sonidos;
  for (auto& [nombre, bytes] : prueba::de_carpeta(VROKZEM_BINARIOS "/arte_provisional"))
    if (nombre.starts_with(audio::CARPETA_SONIDOS)) sonidos[nombre] = bytes;
  ASSERT_EQ(sonidos.size(), audio::NUM_SONIDOS);
  prueba::bytes flac_roto = {'f', 'L', 'a', 'C'};
  flac_roto.resize(400, 0xAB);
  struct caso {
    const char* nombre;
    prueba::bytes bytes;
  };
  const caso casos[] = {{"una cabecera de FLAC y nada más", flac_roto},
                        {"ningún formato", prueba::bytes(400, 0x5A)}};
  for (const caso& c : casos)
    for (const bool de_antemano : {true, false}) {
      SCOPED_TRACE(std::string(c.nombre) + (de_antemano ? ", de antemano" : ", uno a uno"));
      sonidos[std::string(audio::CARPETA_SONIDOS) + "coger.flac"] = c.bytes;
      prueba::abre_paquete(sonidos);
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      if (de_antemano) audio::decodifico_de_antemano();
      audio::cargo();
      const std::string salida = testing::internal::GetCapturedStdout();
      const std::string errores = testing::internal::GetCapturedStderr();
      recursos::libera();
      EXPECT_EQ(salida, "Error al cargar el sonido sonidos/coger.flac\n");
      EXPECT_EQ(errores, "");
    }
}

TEST_F(audio_paquete, el_director_y_el_interruptor_mueven_la_musica) {
  audio::oigo_el_mundo = ambiente::lo_que_se_oye;
  audio::cargo();
  recursos::libera();
  vistas::creo();
  vistas::cambio_vista(id_vista::cocina);
  ASSERT_TRUE(vistas::en_pantalla(id_vista::cocina));

  audio::actualizo();
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Stopped);  // the switch starts off

  audio::musica_on_off();
  EXPECT_TRUE(audio::MUSICA_ON);
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Playing);

  // In view 15 the music pauses, and resumes on leaving it.
  vistas::cambio_vista(id_vista::tv);
  audio::actualizo();
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Paused);
  vistas::cambio_vista(id_vista::cocina);
  audio::actualizo();
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Playing);

  audio::musica_on_off();
  EXPECT_FALSE(audio::MUSICA_ON);
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Paused);
  audio::actualizo();
  EXPECT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Paused);
}

// Without a sound device: every effect asked for plays nothing, the music
// stays off, the timings that rest on the sounds' lengths hold, and nothing
// is said. Run by the test below in a process without a device; skipped
// where there is one.
TEST(audio_sin_dispositivo, aparte_nada_suena_y_nada_falla) {
  if (audio::hay_dispositivo())
    GTEST_SKIP() << "there is a sound device: started by another test in a process without one";
  audio::oigo_el_mundo = [] { return audio::mundo_audible{}; };
  recursos::abre(VROKZEM_PAQUETE);
  std::ostringstream salida;
  std::streambuf* antes = std::cout.rdbuf(salida.rdbuf());
  audio::cargo();
  std::cout.rdbuf(antes);
  recursos::libera();
  EXPECT_EQ(salida.str(), "");

  EXPECT_GE(audio::buffer_celebracion.getDuration(),
            sf::seconds(audio::DURACION_MINIMA_CELEBRACION));
  EXPECT_NE(audio::reproduzco_llamada_telefono(), audio::DURACION_LLAMADA_SIN_SONIDO);
  for (const efecto_publico& e : EFECTOS) {
    audio::reproduzco_efecto(e.sonido);
    EXPECT_EQ(e.sonido.getStatus(), sf::SoundSource::Stopped) << e.archivo;
  }
  audio::reproduzco_risas();
  audio::reproduzco_cuerda();
  audio::reproduzco_puerta(true);
  audio::reproduzco_pisada_suelo(id_jugador::bastolfo, true);
  audio::reproduzco_clic_tv();
  audio::reproduzco_gota(1);
  audio::reproduzco_tecla('5');
  audio::reproduzco_grillos_inicio();
  audio::actualizo_haz_titulo(0.5f, 1.f);
  EXPECT_FALSE(audio::hay_efecto_sonando());

  audio::MUSICA_ON = true;
  vistas::creo();
  vistas::cambio_vista(id_vista::cocina);
  for (int i = 0; i < 3; ++i) audio::actualizo();
  EXPECT_EQ(audio::estado_del_ambiente().musica, sf::SoundSource::Stopped);
}

std::string lee_archivo(const std::filesystem::path& p) {
  std::ifstream f(p);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// One test of this program run in a process of its own, with the sound
// libraries' settings of this process replaced by `entorno`.
struct proceso_aparte {
  bool bien = false;  // it ran and its test passed
  std::string errores, informe;
};

proceso_aparte corre_aparte(const std::string& prueba, std::vector<std::string> entorno) {
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("vrokzem_audio_" + std::to_string(getpid()));
  std::filesystem::create_directories(carpeta);
  const std::string salida = (carpeta / "salida").string(),
                    errores = (carpeta / "errores").string();
  const bool propio = [&] {
    for (const std::string& v : entorno)
      if (v.starts_with("ALSOFT_") || v.starts_with("ALSA_")) return true;
    return false;
  }();
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string_view var(*v);
    if (!propio || (!var.starts_with("ALSOFT_") && !var.starts_with("ALSA_")))
      entorno.emplace_back(var);
  }
  std::vector<char*> env;
  for (std::string& v : entorno) env.push_back(v.data());
  env.push_back(nullptr);
  std::string exe = "/proc/self/exe", filtro = "--gtest_filter=" + prueba;
  char* argv[] = {exe.data(), filtro.data(), nullptr};

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const int lanzado = posix_spawn(&pid, exe.c_str(), &acciones, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&acciones);
  int estado = 0;
  const bool esperado = lanzado == 0 && waitpid(pid, &estado, 0) == pid;
  proceso_aparte p{false, lee_archivo(errores), lee_archivo(salida)};
  std::filesystem::remove_all(carpeta);
  p.bien = esperado && WIFEXITED(estado) && WEXITSTATUS(estado) == 0 &&
           p.informe.find("[       OK ] " + prueba) != std::string::npos;
  return p;
}

// The sound libraries find no device: ALSA with an empty configuration, where
// each try to open one writes errors of its own. At start the game says one
// line that it plays silent, and nothing more comes from the sound side,
// however many sounds it loads and plays.
TEST(audio_sin_dispositivo, arranca_con_una_linea_y_sigue_en_silencio) {
  const proceso_aparte p = corre_aparte("audio_sin_dispositivo.aparte_nada_suena_y_nada_falla",
                                        {"ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=/dev/null"});
  EXPECT_TRUE(p.bien) << p.informe;
  EXPECT_EQ(p.errores, std::string(audio::TXT_SIN_DISPOSITIVO) + "\n");
}

// Run by the test below in a process without a sound device: while the
// device is tried, another thread goes on writing its lines on the standard
// error and on the graphics library's error stream (the try waits for a few
// of them). Says how many it wrote.
std::atomic<int> escritas{0};
TEST(audio_sin_dispositivo, aparte_otro_hilo_escribe_mientras_se_prueba) {
  if (std::getenv("VROKZEM_PROCESO_APARTE") == nullptr)
    GTEST_SKIP() << "started by another test in a process of its own";
  std::atomic<bool> basta{false};
  audio::detalle::mientras_se_prueba = [] {
    for (const int ya = escritas; escritas < ya + 20;) std::this_thread::yield();
  };
  std::thread otro([&] {
    while (!basta) {
      const std::string n = std::to_string(escritas.load());
      const std::string directa = "directa " + n + "\n", biblioteca = "biblioteca " + n + "\n";
      (void)!::write(STDERR_FILENO, directa.data(), directa.size());
      sf::err().rdbuf()->sputn(biblioteca.data(), static_cast<std::streamsize>(biblioteca.size()));
      sf::err().rdbuf()->pubsync();
      ++escritas;
    }
  });
  while (escritas < 1) std::this_thread::yield();
  const bool hay = audio::hay_dispositivo();
  for (const int ya = escritas; escritas < ya + 1;) std::this_thread::yield();
  basta = true;
  otro.join();
  audio::detalle::mientras_se_prueba = nullptr;
  EXPECT_FALSE(hay);
  std::cout << "escritas " << escritas << std::endl;
}

// No thread's lines are lost while the device is tried: its try left the
// sound libraries' lines unsaid by sending the standard error to a file
// meanwhile, and the graphics library's error stream elsewhere, and with
// them what any other thread wrote, and then dropped it all.
TEST(audio_sin_dispositivo, mientras_se_prueba_los_otros_hilos_siguen_diciendo_lo_suyo) {
  const proceso_aparte p = corre_aparte(
      "audio_sin_dispositivo.aparte_otro_hilo_escribe_mientras_se_prueba",
      {"ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=/dev/null", "VROKZEM_PROCESO_APARTE=1"});
  ASSERT_TRUE(p.bien) << p.informe << p.errores;
  const std::string marca = "escritas ";
  const std::size_t en = p.informe.find(marca);
  ASSERT_NE(en, std::string::npos) << p.informe;
  const int escritas = std::stoi(p.informe.substr(en + marca.size()));
  std::istringstream lineas(p.errores);
  std::vector<std::string> directas, biblioteca, otras;
  for (std::string l; std::getline(lineas, l);) {
    if (l.starts_with("directa "))
      directas.push_back(l);
    else if (l.starts_with("biblioteca "))
      biblioteca.push_back(l);
    else
      otras.push_back(l);
  }
  ASSERT_EQ(directas.size(), static_cast<std::size_t>(escritas));
  ASSERT_EQ(biblioteca.size(), static_cast<std::size_t>(escritas));
  for (int n = 0; n < escritas; ++n) {
    EXPECT_EQ(directas[n], "directa " + std::to_string(n));
    EXPECT_EQ(biblioteca[n], "biblioteca " + std::to_string(n));
  }
  EXPECT_EQ(otras, std::vector<std::string>{audio::TXT_SIN_DISPOSITIVO});
}

// Run by the test below in a process of its own. The game's sounds are built
// with the process, and none opens the sound device by being built, set or
// asked about: start-up opens it beside its other work, when it asks.
TEST(audio_dispositivo, aparte_nada_lo_abre_antes_de_preguntar) {
  if (std::getenv("VROKZEM_PROCESO_APARTE") == nullptr)
    GTEST_SKIP() << "started by another test in a process of its own";
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  audio::fuente f;
  f.setLoop(true);
  f.setVolume(50.f);
  f.stop();
  EXPECT_EQ(f.getStatus(), sf::SoundSource::Stopped);
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  ASSERT_TRUE(audio::hay_dispositivo());
  EXPECT_NE(alcGetCurrentContext(), nullptr);
}

TEST(audio_dispositivo, el_proceso_arranca_sin_abrirlo) {
  const proceso_aparte p = corre_aparte("audio_dispositivo.aparte_nada_lo_abre_antes_de_preguntar",
                                        {"VROKZEM_PROCESO_APARTE=1"});
  EXPECT_TRUE(p.bien) << p.informe << p.errores;
}

// A source is made at its first play or binding, with what was set on it
// before: a looped sound plays on past its end, another one stops there.
TEST(audio_dispositivo, lo_puesto_antes_de_hacer_la_fuente_vale_al_sonar) {
  if (!audio::hay_dispositivo()) GTEST_SKIP() << "no sound device";
  const std::vector<std::int16_t> muestras(882, 8000);  // 20 ms
  audio::buffer_sonido b;
  ASSERT_TRUE(b.loadFromSamples(muestras.data(), muestras.size(), 1, 44100));
  audio::fuente en_bucle, una_vez;
  en_bucle.setLoop(true);
  en_bucle.setVolume(10.f);
  en_bucle.setBuffer(b);
  una_vez.setBuffer(b);
  en_bucle.play();
  una_vez.play();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(en_bucle.getStatus(), sf::SoundSource::Playing);
  EXPECT_EQ(una_vez.getStatus(), sf::SoundSource::Stopped);
}

}  // namespace
