// The game's one source of time: clocks on a driven source move only when the
// test moves them, frames shown step it, and the real clock comes back.
#include <gtest/gtest.h>

#include "motor/globales.h"

namespace {

struct con_fuente : ::testing::Test {
  tiempo::reloj_manual manual{sf::milliseconds(20)};
  void SetUp() override { tiempo::pon_fuente(&manual); }
  void TearDown() override { tiempo::pon_fuente(nullptr); }
};

TEST_F(con_fuente, los_relojes_siguen_la_fuente_y_no_el_reloj_real) {
  reloj r;
  EXPECT_EQ(r.getElapsedTime(), sf::Time::Zero);
  manual.avanza(sf::seconds(3));
  tiempo::espera(sf::milliseconds(500));
  EXPECT_EQ(r.getElapsedTime(), sf::milliseconds(3500));
  EXPECT_EQ(r.restart(), sf::milliseconds(3500));
  EXPECT_EQ(r.getElapsedTime(), sf::Time::Zero);
  manual.avanza(-sf::seconds(1));  // time never goes back
  EXPECT_EQ(r.getElapsedTime(), sf::Time::Zero);
}

TEST_F(con_fuente, cada_frame_mostrado_da_un_paso_y_reloj_empieza_de_cero) {
  EXPECT_EQ(RELOJ.getElapsedTime(), sf::Time::Zero);
  for (int i = 0; i < 50; ++i) tiempo::frame_mostrado();
  EXPECT_EQ(RELOJ.restart(), sf::seconds(1));
}

TEST(tiempo, sin_fuente_propia_corre_el_reloj_real) {
  reloj r;
  tiempo::espera(sf::milliseconds(30));
  EXPECT_GE(r.getElapsedTime(), sf::milliseconds(30));
}

}  // namespace
