#pragma once
// The play timer: the time spent in the game, shown as HH:MM:SS in the
// interface band. Modal screens pause it, winning stops it for good, saved
// games keep its total. crono_juego also owns the pause screen of the P key.
#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

#include "motor/escena.h"
#include "motor/globales.h"

class sprite_plus;

class cronometro : public dibujable {
 public:
  static constexpr float X = 254.f;
  static constexpr float Y = 184.f;
  // Width of one character on screen.
  static constexpr float ANCHO_CARACTER = 8.f;
  // The longest total a game may carry: a hundred years of play. The timer
  // holds there, so a save never carries more than a saved game may.
  static constexpr float SEGUNDOS_MAXIMOS = 100.f * 365.25f * 24.f * 3600.f;
  static inline const sf::Time TIEMPO_MAXIMO = sf::seconds(SEGUNDOS_MAXIMOS);

  cronometro();
  ~cronometro() override;
  cronometro(const cronometro&) = delete;
  cronometro& operator=(const cronometro&) = delete;

  // The total while paused or stopped; otherwise the total plus the running
  // time. Never more than TIEMPO_MAXIMO.
  sf::Time tiempo_transcurrido() const;
  // Runs from zero.
  void reset();
  // Resumes when paused (keeping the total); otherwise starts from zero.
  void inicio();
  // Ambient loops off; the running time joins the total once.
  void pauso();
  // Runs again, only when paused and not stopped.
  void continuo();
  // The final stop once the game is won.
  void paro();
  // A total of the given seconds (0 when negative, TIEMPO_MAXIMO at most), as
  // when a game is loaded.
  void set_tiempo_inicial(float segundos);
  // Recomputes the text, and its picture when it changed.
  void calculo();
  std::string texto_completo() const;

  void run() override;
  void dibuja() override;
  // x, y: where the first minute digit stands, or the text's centre when centrado.
  void dibuja(float x, float y, bool centrado);

  // The text's characters laid side by side, ANCHO_CARACTER apart, in one
  // picture made anew only when the text changes, so a frame draws the
  // timer in one go rather than a character at a time.
  sprite_plus* rotulo = nullptr;
  sf::Texture lamina;
  std::string texto;
  ::reloj reloj;
  sf::Time acumulado = sf::Time::Zero;
  bool pausado = false;
  bool parado = false;
  std::string horas;
  std::string minutos;
  std::string segundos;
  sf::Vector2f posicion{X, Y};
  bool centrado = false;
  bool parpadeo = false;
  float periodo_parpadeo = 0.5f;

 private:
  // The running time joins the total, up to TIEMPO_MAXIMO.
  void sumo_lo_corrido();
  void compongo();
  // Each character's picture as read back once from its texture.
  std::vector<std::pair<char, sf::Image>> glifos_;
  const sf::Image& glifo(char c);
};

// Hours, minutes and seconds of a whole number of seconds, each with at least
// two digits; hours never wrap.
struct partes_tiempo {
  std::string horas;
  std::string minutos;
  std::string segundos;
};
partes_tiempo partes_de(long long segundos);

// x of the text's first character drawn at x: centred on it, or with its
// first minute digit on it whatever the number of hour digits.
float inicio_texto(float x, bool centrado, std::size_t caracteres, std::size_t digitos_hora);

namespace crono_juego {

extern cronometro* crono;
extern sprite_plus* txt_pausa;

// Creates the timer into the scene at layer 10000, and the pause label.
void creo();
// The pause screen: the timer stands still until a key or click.
void pausa();

}  // namespace crono_juego
