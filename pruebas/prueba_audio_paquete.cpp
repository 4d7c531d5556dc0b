// The sounds of the built pack: every entry decodes, loops run on without a
// click, the lengths scenes rely on hold; and the catalogue loads from it and
// plays.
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

std::vector<std::int16_t> decodifica(const std::string& archivo) {
  const auto datos = recursos::lee(std::string(audio::CARPETA_SONIDOS) + archivo);
  sf::InputSoundFile f;
  if (!f.openFromMemory(datos.data(), datos.size())) return {};
  EXPECT_EQ(f.getSampleRate(), audio::FRECUENCIA_MUESTREO) << archivo;
  EXPECT_EQ(f.getChannelCount(), 1u) << archivo;
  std::vector<std::int16_t> m(f.getSampleCount());
  m.resize(f.read(m.data(), m.size()));
  return m;
}

// The largest step between neighbouring samples within `v` samples of either end.
int mayor_salto_en_los_extremos(const std::vector<std::int16_t>& m, std::size_t v) {
  int mayor = 0;
  for (std::size_t i = 1; i < v; ++i) {
    mayor = std::max(mayor, std::abs(m[i] - m[i - 1]));
    mayor = std::max(mayor, std::abs(m[m.size() - i] - m[m.size() - 1 - i]));
  }
  return mayor;
}

class audio_paquete : public ::testing::Test {
 protected:
  void SetUp() override {
    // Until the pack builder is part of the build there is no pack to read.
    if (!std::filesystem::exists(VROKZEM_PAQUETE)) GTEST_SKIP() << "sin paquete construido";
    recursos::abre(VROKZEM_PAQUETE);
  }
  void TearDown() override { recursos::libera(); }
};

TEST_F(audio_paquete, cada_entrada_decodifica_y_cumple_su_papel) {
  std::set<std::vector<std::int16_t>> distintos;
  for (const audio::fila_sonido& fila : audio::TABLA_SONIDOS) {
    const std::string archivo(fila.archivo);
    SCOPED_TRACE(archivo);
    const auto m = decodifica(archivo);
    ASSERT_GT(m.size(), 2 * 441u);
    // Loads the way the game loads it.
    const auto datos = recursos::lee(std::string(audio::CARPETA_SONIDOS) + archivo);
    if (fila.archivo == audio::ARCHIVO_MUSICA) {
      sf::Music musica;
      EXPECT_TRUE(musica.openFromMemory(datos.data(), datos.size()));
    } else {
      sf::SoundBuffer b;
      EXPECT_TRUE(b.loadFromMemory(datos.data(), datos.size()));
    }
    EXPECT_GE(m.size() / static_cast<double>(audio::FRECUENCIA_MUESTREO), fila.duracion_minima);
    if (fila.sin_costura) {
      // Round the seam the step is one like its neighbours.
      EXPECT_LE(std::abs(m.front() - m.back()), mayor_salto_en_los_extremos(m, 441));
    } else {
      // Starts and ends on silence.
      EXPECT_LE(std::abs(m.front()), 64);
      EXPECT_LE(std::abs(m.back()), 64);
    }
    int pico = 0;
    for (auto v : m) pico = std::max(pico, std::abs(static_cast<int>(v)));
    EXPECT_GT(pico, 8000);
    distintos.insert(m);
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
