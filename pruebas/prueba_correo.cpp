// The credits' mail link with scripted events on a real window: which presses
// and releases open it, that it does not end the intro's wait, and the
// credits screen of the options menu. The mail client is never opened: the
// tests count the calls instead.
#include <memory>

#include "animaciones/animacion.h"
#include "animaciones/correo.h"
#include "motor/sprite_plus.h"
#include "motor/ventana_windows.h"
#include "pruebas/prueba_mensajes_comun.h"

namespace {

using namespace prueba_mensajes;

// A 160 x 30 credits picture centred on the screen: its top-left corner at
// (80, 85). The link: x 90-218 on rows 88-95, and x 80-239 on rows 97-105.
const sf::Vector2i EN_LA_LINEA(120, 90);
// Past the line's end at x 218 but inside the strip's 80-239, so only its row, 100, makes this
// point part of the link.
const sf::Vector2i EN_LA_FRANJA(230, 100);
const sf::Vector2i JUNTO_A_LA_LINEA(225, 90);  // right of the line, on the picture
// The picture covers rows 85-114, so row 110 is still on it, just below the strip's last row, 105:
// what is missed here is the link, not the image.
const sf::Vector2i FUERA(160, 110);

// Builds the credits picture for the tests and swaps the global function that opens the mail
// client for a counter. Each test gets a new fixture object, so the count starts at 0.
class correo : public ventana {
 protected:
  int abiertos = 0;
  std::unique_ptr<struct_textura> registro_creditos;
  std::unique_ptr<sprite_plus> creditos;

  void SetUp() override {
    ventana::SetUp();
    // The lambda keeps the fixture's this, so it must not outlive the test; TearDown puts the
    // normal function back in its place.
    animacion::abre_correo = [this] { ++abiertos; };
    registro_creditos = registro(160, 30);
    creditos = std::make_unique<sprite_plus>(*registro_creditos);
    creditos->en_vista_interfaz = true;
    creditos->set_posicion(posicion_ventana::centro);
  }

  void TearDown() override {
    animacion::abre_correo = ABRE_CORREO_DESARROLLADOR;
    // The sprite belongs to the fixture and dies with it after TearDown, so the global pointer to
    // it has to be cleared here.
    animacion::creditos_inicio = nullptr;
    animacion::clic_correo_pulsado = false;
    acompana_las_esperas({});
    ventana::TearDown();
  }

  sf::Event clic(sf::Event::EventType t, sf::Vector2i en) {
    sf::Event e = boton_raton(t);
    e.mouseButton.x = en.x;
    e.mouseButton.y = en.y;
    return e;
  }
};

TEST_F(correo, solo_una_pulsacion_y_suelta_sobre_el_enlace_lo_abre) {
  using T = sf::Event;
  // tomado is what procesa_clic_correo must return for the event. It is separate from opening: a
  // release outside after a press on the link is taken and opens nothing.
  struct suceso {
    sf::Event e;
    bool tomado;
  };
  struct caso {
    const char* nombre;
    sf::Uint8 alfa;
    std::vector<suceso> sucesos;
    int abiertos;
  };
  const std::vector<caso> casos = {
      {"en la linea",
       255,
       {{clic(T::MouseButtonPressed, EN_LA_LINEA), true},
        {clic(T::MouseButtonReleased, EN_LA_LINEA), true}},
       1},
      {"de la linea a la franja",
       255,
       {{clic(T::MouseButtonPressed, EN_LA_LINEA), true},
        {clic(T::MouseButtonReleased, EN_LA_FRANJA), true}},
       1},
      {"pulsa en el enlace y suelta fuera",
       255,
       {{clic(T::MouseButtonPressed, EN_LA_FRANJA), true},
        {clic(T::MouseButtonReleased, FUERA), true}},
       0},
      {"junto a la linea no es enlace",
       255,
       {{clic(T::MouseButtonPressed, JUNTO_A_LA_LINEA), false},
        {clic(T::MouseButtonReleased, EN_LA_LINEA), false}},
       0},
      {"perder el foco olvida la pulsacion",
       255,
       {{clic(T::MouseButtonPressed, EN_LA_LINEA), true},
        {evento(T::LostFocus), false},
        {clic(T::MouseButtonReleased, EN_LA_LINEA), false}},
       0},
      {"boton derecho",
       255,
       {{clic(T::MouseButtonPressed, EN_LA_LINEA), true},
        {boton_raton(T::MouseButtonReleased, sf::Mouse::Right), false},
        {clic(T::MouseButtonReleased, EN_LA_LINEA), true}},
       1},
      {"transparente: sin enlace",
       0,
       {{clic(T::MouseButtonPressed, EN_LA_LINEA), false},
        {clic(T::MouseButtonReleased, EN_LA_LINEA), false}},
       0},
  };
  for (const caso& c : casos) {
    abiertos = 0;
    // The memory of a press lives in the caller and passes from one event to the next. A left
    // release or a lost focus clears it, while a right release leaves it alone, so each case must
    // end with it false.
    bool pulsado = false;
    creditos->sprite.setColor(sf::Color(255, 255, 255, c.alfa));
    for (const suceso& s : c.sucesos)
      EXPECT_EQ(animacion::procesa_clic_correo(s.e, creditos.get(), pulsado), s.tomado) << c.nombre;
    EXPECT_EQ(abiertos, c.abiertos) << c.nombre;
    EXPECT_FALSE(pulsado) << c.nombre;
  }
  // Without a picture, or once the exit was asked, nothing is taken.
  bool pulsado = false;
  EXPECT_FALSE(
      animacion::procesa_clic_correo(clic(T::MouseButtonPressed, EN_LA_LINEA), nullptr, pulsado));
  SALIDA_SOLICITADA = true;
  EXPECT_FALSE(animacion::procesa_clic_correo(clic(T::MouseButtonPressed, EN_LA_LINEA),
                                              creditos.get(), pulsado));
  EXPECT_FALSE(pulsado);
}

TEST_F(correo, un_clic_en_el_enlace_no_acaba_la_espera_de_la_intro) {
  animacion::creditos_inicio = creditos.get();
  animacion::acompano_las_esperas_del_inicio();
  ESCENA.inserta(creditos.get(), 20100);
  const auto en = [this](sf::Event::EventType t, sf::Vector2i p) {
    return paso{std::nullopt, clic(t, p)};
  };
  // Pressing on the strip and letting go outside must neither open the mail nor end the wait. The
  // last key is a sentinel: it has to be still unread when the wait returns, which is why one step
  // is expected to remain.
  fuente.pasos = {cuadro(),  // what was pending is dropped first
                  en(sf::Event::MouseButtonPressed, EN_LA_LINEA),
                  en(sf::Event::MouseButtonReleased, EN_LA_LINEA),
                  en(sf::Event::MouseButtonPressed, EN_LA_FRANJA),
                  en(sf::Event::MouseButtonReleased, FUERA),
                  en(sf::Event::MouseButtonPressed, FUERA),
                  en(sf::Event::MouseButtonReleased, FUERA),
                  pulsa_tecla(sf::Keyboard::Z)};
  animacion::espera_tecla_o_clic(sf::Time::Zero);
  // The scene was handed a plain pointer to a sprite the fixture owns, so it is taken out before
  // the sprite is destroyed.
  ESCENA.elimina(creditos.get());
  EXPECT_FALSE(fuente.agotado);
  EXPECT_EQ(fuente.pasos.size(), 1u);  // the click outside ended it
  EXPECT_EQ(abiertos, 1);
}

TEST_F(correo, los_creditos_del_menu_se_cierran_con_un_clic_fuera_del_enlace) {
  struct_textura& t = texturas::creditos;
  // This texture entry is global, so the test lends it the 160 x 30 picture the click points were
  // worked out for. Copying an sf::Texture duplicates its pixels, so the saved one survives the
  // overwrite and can be put back for later tests.
  const sf::Texture textura_antes = t.textura_frente;
  const sf::Vector2f tamano_antes = t.tamano_frame;
  t.textura_frente = registro_creditos->textura_frente;
  t.tamano_frame = registro_creditos->tamano_frame;
  fuente.pasos = {{std::nullopt, clic(sf::Event::MouseButtonPressed, EN_LA_LINEA)},
                  {std::nullopt, clic(sf::Event::MouseButtonReleased, EN_LA_LINEA)},
                  cuadro(),
                  {std::nullopt, clic(sf::Event::MouseButtonPressed, FUERA)},
                  {std::nullopt, clic(sf::Event::MouseButtonReleased, FUERA)},
                  pulsa_tecla(sf::Keyboard::Z)};
  const std::size_t en_escena = ESCENA.elementos.size();
  animacion::muestra_creditos_menu();
  t.textura_frente = textura_antes;
  t.tamano_frame = tamano_antes;
  EXPECT_FALSE(fuente.agotado);
  EXPECT_EQ(fuente.pasos.size(), 1u);
  EXPECT_EQ(abiertos, 1);
  EXPECT_EQ(ESCENA.elementos.size(), en_escena);
  EXPECT_FALSE(SALIDA_SOLICITADA);
}

}  // namespace
