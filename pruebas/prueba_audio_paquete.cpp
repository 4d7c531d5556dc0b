// The sounds of the built pack (placeholders or real ones): every entry
// decodes, none is silent or a copy of another, loops run on without a click,
// the lengths scenes rely on hold; and the catalogue loads from it and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interfaz/audio.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "mundo/vistas.h"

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
      sf::SoundBuffer b;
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
  audio::cargo();
  std::cout.rdbuf(antes);
  EXPECT_EQ(salida.str(), "");
  EXPECT_FALSE(audio::MUSICA_ON);
  EXPECT_GT(audio::musica_1.getDuration(), sf::Time::Zero);
  EXPECT_TRUE(audio::musica_1.getLoop());
  EXPECT_FLOAT_EQ(audio::musica_1.getVolume(), 25.f);
  EXPECT_GE(audio::buffer_celebracion.getDuration(),
            sf::seconds(audio::DURACION_MINIMA_CELEBRACION));

  // The call lasts what its file lasts.
  const sf::Time llamada = audio::reproduzco_llamada_telefono();
  EXPECT_NE(llamada, audio::DURACION_LLAMADA_SIN_SONIDO);
  EXPECT_GT(llamada, sf::Time::Zero);
  audio::detengo_llamada_telefono();

  // The stream plays from its own bytes once the pack is gone.
  recursos::libera();
  audio::musica_1.play();
  sf::sleep(sf::milliseconds(150));
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Playing);
  EXPECT_GT(audio::musica_1.getPlayingOffset(), sf::Time::Zero);

  // An effect pauses the music and holds it back while it sounds.
  audio::reproduzco_efecto(audio::sound_logro);
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Paused);
  EXPECT_TRUE(audio::hay_efecto_sonando());
  audio::sound_logro.stop();
  EXPECT_FALSE(audio::hay_efecto_sonando());
  audio::musica_1.stop();
}

// Each sound is held once, where OpenAL has it: no buffer keeps a decoded
// copy of its own, yet each keeps its length and plays to its end.
TEST_F(audio_paquete, cada_sonido_se_guarda_una_vez_y_suena_entero) {
  audio::cargo();
  recursos::libera();
  const sf::SoundBuffer* const efectos[] = {&audio::buffer_explosion,
                                            &audio::buffer_muere,
                                            &audio::buffer_game_over,
                                            &audio::buffer_ovni,
                                            &audio::buffer_logro,
                                            &audio::buffer_coger,
                                            &audio::buffer_error,
                                            &audio::buffer_romper_espejo,
                                            &audio::buffer_abrir_bote,
                                            &audio::buffer_cortina_cierre,
                                            &audio::buffer_cortina_apertura,
                                            &audio::buffer_pasos_escaleras,
                                            &audio::buffer_llave_paso,
                                            &audio::buffer_silbido_reparacion,
                                            &audio::buffer_muere_mosca,
                                            &audio::buffer_muere_rata,
                                            &audio::buffer_rejas_pulsador,
                                            &audio::buffer_miau,
                                            &audio::buffer_terminal,
                                            &audio::buffer_celebracion};
  for (const sf::SoundBuffer* b : efectos) {
    EXPECT_EQ(b->getSampleCount(), 0u);
    EXPECT_GT(b->getDuration(), sf::Time::Zero);
  }

  // The last moments of the longest effect still sound, and then it ends.
  sf::Sound& s = audio::sound_celebracion;
  const sf::Time final = audio::buffer_celebracion.getDuration() - sf::milliseconds(300);
  s.play();
  s.setPlayingOffset(final);
  sf::sleep(sf::milliseconds(100));
  EXPECT_EQ(s.getStatus(), sf::SoundSource::Playing);
  EXPECT_GT(s.getPlayingOffset(), final);
  sf::sleep(sf::milliseconds(500));
  EXPECT_EQ(s.getStatus(), sf::SoundSource::Stopped);
}

TEST_F(audio_paquete, el_director_y_el_interruptor_mueven_la_musica) {
  audio::cargo();
  recursos::libera();
  vistas::creo();
  vistas::cambio_vista(id_vista::cocina);
  ASSERT_TRUE(vistas::en_pantalla(id_vista::cocina));

  audio::actualizo();
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Stopped);  // the switch starts off

  audio::musica_on_off();
  EXPECT_TRUE(audio::MUSICA_ON);
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Playing);

  // In view 15 the music pauses, and resumes on leaving it.
  vistas::cambio_vista(id_vista::tv);
  audio::actualizo();
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Paused);
  vistas::cambio_vista(id_vista::cocina);
  audio::actualizo();
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Playing);

  audio::musica_on_off();
  EXPECT_FALSE(audio::MUSICA_ON);
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Paused);
  audio::actualizo();
  EXPECT_EQ(audio::musica_1.getStatus(), sf::SoundSource::Paused);
}

}  // namespace
