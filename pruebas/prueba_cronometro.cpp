// The play timer: its text, where it is drawn, and the time it counts across
// pauses, stops and loaded totals.
#include <gtest/gtest.h>

#include <string>

#include "interfaz/cronometro.h"
#include "motor/globales.h"
#include "motor/recursos.h"
#include "motor/sprite_plus.h"
#include "motor/texturas.h"

namespace {

TEST(cronometro, el_texto_tiene_dos_cifras_por_parte_y_las_horas_no_dan_la_vuelta) {
  struct caso {
    long long s;
    const char* texto;
  } casos[] = {{0, "00:00:00"},     {59, "00:00:59"},     {3599, "00:59:59"},    {3600, "01:00:00"},
               {45296, "12:34:56"}, {359999, "99:59:59"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
  for (const auto& c : casos) {
    const partes_tiempo p = partes_de(c.s);
    EXPECT_EQ(p.horas + ":" + p.minutos + ":" + p.segundos, c.texto) << c.s;
  }
}

TEST(cronometro, el_primer_minuto_queda_en_x_y_el_centrado_reparte_el_texto) {
  EXPECT_EQ(inicio_texto(254.f, false, 8, 2), 230.f);
  EXPECT_EQ(inicio_texto(254.f, false, 9, 3), 222.f);  // extra hour digits grow to the left
  EXPECT_EQ(inicio_texto(160.f, true, 8, 2), 128.f);
}

TEST(cronometro, uno_nuevo_marca_cero_y_sus_digitos_siguen_el_total) {
  cronometro c;
  EXPECT_EQ(c.texto, "00:00:00");
  c.set_tiempo_inicial(3599.9f);
  EXPECT_EQ(c.texto, "00:59:59");
  c.pauso();
  c.set_tiempo_inicial(360000.5f);
  c.run();  // paused: still refreshes, showing the frozen total
  EXPECT_EQ(c.texto, "100:00:00");
  c.set_tiempo_inicial(-5.f);
  EXPECT_EQ(c.tiempo_transcurrido(), sf::Time::Zero);
}

// The timer's picture holds each character's picture at its place, one
// character width apart, and follows the text as it grows.
TEST(cronometro, su_imagen_lleva_cada_caracter_en_su_sitio) {
  recursos::abre(VROKZEM_PAQUETE);
  texturas::cargo();
  recursos::libera();
  cronometro c;
  for (float total : {45296.f, 360000.f}) {
    c.set_tiempo_inicial(total);
    const sf::Image imagen = c.lamina.copyToImage();
    ASSERT_NE(c.rotulo, nullptr);
    EXPECT_EQ(c.rotulo->sprite.getTexture(), &c.lamina);
    for (std::size_t i = 0; i < c.texto.size(); ++i) {
      const char ch = c.texto[i];
      const sf::Texture& t = ch == ':' ? texturas::digito_2_puntos.textura_frente
                                       : texturas::array_numeros[ch - '0'].textura_frente;
      const sf::Image glifo = t.copyToImage();
      ASSERT_GT(glifo.getSize().x, 0u);
      const unsigned x0 = static_cast<unsigned>(i * cronometro::ANCHO_CARACTER);
      ASSERT_LE(x0 + glifo.getSize().x, imagen.getSize().x) << c.texto;
      int distintos = 0;
      for (unsigned y = 0; y < glifo.getSize().y; ++y)
        for (unsigned x = 0; x < glifo.getSize().x; ++x)
          if (glifo.getPixel(x, y).a > 0 && glifo.getPixel(x, y) != imagen.getPixel(x0 + x, y))
            ++distintos;
      EXPECT_EQ(distintos, 0) << c.texto << " carácter " << i;
    }
  }
}

// The longest total a saved game may carry is shown as it is and comes back
// unchanged for the next save (a total past the timer's range showed
// 00:00:00 and came back negative).
TEST(cronometro, el_total_mas_largo_de_una_partida_se_muestra_y_vuelve_igual) {
  cronometro c;
  c.pauso();
  c.set_tiempo_inicial(cronometro::SEGUNDOS_MAXIMOS);
  EXPECT_EQ(c.tiempo_transcurrido().asSeconds(), cronometro::SEGUNDOS_MAXIMOS);
  // Its hours (the minutes may be off by the float's rounding at that size).
  const long long horas = static_cast<long long>(cronometro::SEGUNDOS_MAXIMOS) / 3600;
  EXPECT_EQ(c.horas, std::to_string(horas));
}

// The timer holds at the longest total a game may carry: running on past
// it, paused and stopped there, it keeps that total and its text.
TEST(cronometro, se_queda_en_el_total_mas_largo) {
  tiempo::reloj_manual reloj;
  tiempo::pon_fuente(&reloj);
  const sf::Time un_anio = sf::seconds(365.25f * 24.f * 3600.f);
  cronometro c;
  c.pauso();
  c.acumulado = cronometro::TIEMPO_MAXIMO - sf::seconds(10.f);
  c.continuo();
  reloj.avanza(sf::seconds(5.f));
  EXPECT_EQ(c.tiempo_transcurrido(), cronometro::TIEMPO_MAXIMO - sf::seconds(5.f));
  reloj.avanza(sf::seconds(3600.f));
  EXPECT_EQ(c.tiempo_transcurrido(), cronometro::TIEMPO_MAXIMO);
  c.calculo();
  const std::string en_el_limite = c.texto;
  c.pauso();
  EXPECT_EQ(c.tiempo_transcurrido(), cronometro::TIEMPO_MAXIMO);
  c.continuo();
  reloj.avanza(un_anio);
  c.calculo();
  EXPECT_EQ(c.texto, en_el_limite);
  c.paro();
  EXPECT_EQ(c.tiempo_transcurrido(), cronometro::TIEMPO_MAXIMO);
  EXPECT_LE(c.acumulado, cronometro::TIEMPO_MAXIMO);
  // A total beyond it is taken as the limit.
  c.set_tiempo_inicial(1e12f);
  EXPECT_EQ(c.tiempo_transcurrido(), cronometro::TIEMPO_MAXIMO);
  EXPECT_LE(c.tiempo_transcurrido().asSeconds(), cronometro::SEGUNDOS_MAXIMOS);
  tiempo::pon_fuente(nullptr);
}

// Driven by a clock of the test's own: each stretch is exactly what passed.
TEST(cronometro, pausar_parar_y_seguir_cuentan_cada_tramo_una_vez) {
  tiempo::reloj_manual reloj;
  tiempo::pon_fuente(&reloj);
  const sf::Time paso = sf::milliseconds(60);
  cronometro c;
  c.reset();
  reloj.avanza(paso);
  c.pauso();
  c.pauso();  // twice counts nothing twice
  reloj.avanza(paso);
  EXPECT_EQ(c.tiempo_transcurrido(), paso);
  c.continuo();
  reloj.avanza(paso);
  EXPECT_EQ(c.tiempo_transcurrido(), paso * 2.f);

  c.paro();
  EXPECT_TRUE(c.pausado && c.parado);
  c.continuo();  // stays stopped
  reloj.avanza(paso);
  EXPECT_EQ(c.tiempo_transcurrido(), paso * 2.f);
  c.inicio();  // resumes from the stopped total
  EXPECT_FALSE(c.pausado || c.parado);
  reloj.avanza(paso);
  EXPECT_EQ(c.tiempo_transcurrido(), paso * 3.f);
  c.inicio();  // running: a fresh start
  EXPECT_EQ(c.tiempo_transcurrido(), sf::Time::Zero);
  tiempo::pon_fuente(nullptr);
}

TEST(cronometro, un_total_cargado_no_cambia_la_pausa) {
  cronometro c;
  c.pauso();
  c.set_tiempo_inicial(100.f);
  EXPECT_TRUE(c.pausado);
  EXPECT_EQ(c.tiempo_transcurrido(), sf::seconds(100.f));
  c.paro();
  c.set_tiempo_inicial(5.f);
  EXPECT_FALSE(c.parado);
  EXPECT_TRUE(c.pausado);
}

}  // namespace
