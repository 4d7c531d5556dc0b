// The pause screen of the P key, on a window with scripted events: its
// backdrop and label on their layers, the play timer frozen while it is up
// (and a stopped timer left stopped), and the music held paused until the
// screen closes although the ambience director runs every frame meanwhile.
#include "interfaz/audio.h"
#include "interfaz/cortinas.h"
#include "motor/recursos.h"
#include "motor/sprite_plus.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace {

using namespace prueba_mensajes;

class pausa : public ventana {
 protected:
  static inline std::unique_ptr<struct_textura> etiqueta;

  static void SetUpTestSuite() {
    ventana::SetUpTestSuite();
    recursos::abre(VROKZEM_PAQUETE);
    audio::cargo();
    recursos::libera();
    etiqueta = registro(60, 20);
    if (crono_juego::txt_pausa == nullptr) {
      crono_juego::txt_pausa = new sprite_plus(*etiqueta);
      crono_juego::txt_pausa->en_vista_interfaz = true;
    }
  }

  tiempo::reloj_manual reloj{sf::milliseconds(100)};  // every frame shown is 0.1 s

  void SetUp() override {
    ventana::SetUp();
    tiempo::pon_fuente(&reloj);
    crono_juego::crono->reset();
    audio::MUSICA_ON = true;
    audio::actualizo();
  }
  void TearDown() override {
    audio::MUSICA_ON = false;
    audio::musica_1->stop();
    tiempo::pon_fuente(nullptr);
    ventana::TearDown();
  }

  // The backdrop of the pause screen, if one is in the scene at 20200.
  static bool hay_fondo() {
    const auto [desde, hasta] = ESCENA.elementos.equal_range(20200);
    for (auto it = desde; it != hasta; ++it)
      if (dynamic_cast<cortina_ventana*>(it->second)) return true;
    return false;
  }
};

TEST_F(pausa, congela_el_crono_y_retiene_la_musica_hasta_cerrarse) {
  ASSERT_EQ(audio::musica_1->getStatus(), sf::SoundSource::Playing);
  reloj.avanza(sf::seconds(5));
  const sf::Time antes = crono_juego::crono->tiempo_transcurrido();
  EXPECT_EQ(antes, sf::seconds(5));

  int vistos = 0;
  const auto mira = [&] {
    ++vistos;
    EXPECT_TRUE(hay_fondo());
    EXPECT_TRUE(ESCENA.contiene(crono_juego::txt_pausa));
    EXPECT_EQ(crono_juego::txt_pausa->capa, 20300);
    EXPECT_TRUE(crono_juego::crono->pausado);
    EXPECT_EQ(crono_juego::crono->tiempo_transcurrido(), antes);
    EXPECT_EQ(audio::estado_del_ambiente().musica, sf::SoundSource::Paused);
  };
  paso p1 = cuadro(), p2 = cuadro(), p3 = pulsa();
  p1.antes = p2.antes = p3.antes = mira;
  fuente.pasos = {p1, cuadro(), cuadro(), p2, cuadro(), p3, suelta()};
  crono_juego::pausa();

  EXPECT_EQ(vistos, 3);
  EXPECT_FALSE(fuente.agotado);
  EXPECT_FALSE(hay_fondo());
  EXPECT_FALSE(ESCENA.contiene(crono_juego::txt_pausa));
  EXPECT_FALSE(crono_juego::crono->pausado);
  EXPECT_EQ(crono_juego::crono->tiempo_transcurrido(), antes);  // the paused frames count nothing
  EXPECT_EQ(audio::estado_del_ambiente().musica, sf::SoundSource::Playing);
  reloj.avanza(sf::seconds(1));
  EXPECT_EQ(crono_juego::crono->tiempo_transcurrido(), antes + sf::seconds(1));
}

TEST_F(pausa, un_crono_parado_sigue_parado) {
  reloj.avanza(sf::seconds(3));
  crono_juego::crono->paro();
  fuente.pasos = {cuadro(), pulsa(), suelta()};
  crono_juego::pausa();
  EXPECT_FALSE(fuente.agotado);
  EXPECT_TRUE(crono_juego::crono->parado);
  EXPECT_TRUE(crono_juego::crono->pausado);
  reloj.avanza(sf::seconds(1));
  EXPECT_EQ(crono_juego::crono->tiempo_transcurrido(), sf::seconds(3));
}

}  // namespace
