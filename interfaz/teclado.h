#pragma once
// The on-screen numeric keypad, drawn over the game to type a door's code or
// to dial the landing telephone. Keys 0-9, delete and enter, each with its
// telephone tone. `teclado::mostrar` blocks until the input ends and returns
// the number typed, or -1 when the player clicked outside the keypad, the
// window closed or the exit was requested. What the number means is the
// caller's business.
//
// The input itself (digits, delete, enter, cancel, when it ends) is a plain
// state machine, `entrada_teclado`, that runs without a window.
#include <SFML/Graphics.hpp>

#include <array>
#include <cstddef>
#include <string>

#include "motor/escena.h"

class boton;
class sprite_plus;

// What has been typed: at most four digits, their value, and whether the
// input finished or was cancelled.
struct entrada_teclado {
  static constexpr std::size_t MAX_DIGITOS = 4;

  bool terminado = false;
  bool cancelado = false;
  int valor = 0;
  std::string texto;

  void reset();
  // One key: '0'-'9' a digit (the fourth one finishes the input), '#' enter
  // (finishes with what was typed, 0 for nothing) and '*' delete (drops the
  // last digit; the value keeps its previous number until the next digit or
  // enter). Anything else does nothing.
  void pulso(char tecla);
  // The value of a text of digits; leading zeros do not count.
  static int valor_de(std::string const& digitos);
};

class teclado : public dibujable, public entrada_teclado {
 public:
  enum class modo : int { codigo_puerta = 0, telefono = 1 };

  // What the keypad's loop does after a frame of input.
  enum class paso : int { sigue, llama, sale };
  // Cancelled or finished leaves, except that the fourth digit in telephone
  // mode starts the call (the keypad closes when it has sounded).
  static paso decido(entrada_teclado const& e, modo m);

  static constexpr int CAPA_FONDO = 10100;
  static constexpr int CAPA = 10200;
  // Where the first typed digit is drawn; each next one 16 to the right.
  static constexpr float X_DIGITOS = 132.f;
  static constexpr float Y_DIGITOS = 48.f;
  static constexpr float PASO_DIGITOS = 16.f;

  // One key: its tone (also what it types) and its top-left corner.
  struct fila_tecla {
    char tono;
    float x, y;
  };
  // The twelve keys in the order they are drawn and run: 1-9, 0, enter, delete.
  static constexpr std::array<fila_tecla, 12> TECLAS = {{
      {'1', 128, 70},
      {'2', 152, 70},
      {'3', 176, 70},
      {'4', 128, 85},
      {'5', 152, 85},
      {'6', 176, 85},
      {'7', 128, 102},
      {'8', 152, 102},
      {'9', 176, 102},
      {'0', 152, 118},
      {'#', 176, 118},
      {'*', 128, 118},
  }};

  teclado();
  ~teclado() override;
  teclado(const teclado&) = delete;
  teclado& operator=(const teclado&) = delete;

  // Shows the keypad and blocks: the number typed, or -1 when cancelled, the
  // window closed or the exit was requested. The keypad is built on the first
  // call and kept for the whole run.
  static int mostrar(modo m);

  // Handles one pending click: a key, a click on the keypad between keys
  // (nothing, the press stays pending) or outside it (cancels).
  void check_clic_tecla();
  // The typed digits and the cursor after them.
  void escribe();
  void dibuja() override;
  // The keys' hover animations, then the click.
  void run() override;

  sprite_plus* fondo = nullptr;
  sprite_plus* cursor = nullptr;
  boton* tecla_1 = nullptr;
  boton* tecla_2 = nullptr;
  boton* tecla_3 = nullptr;
  boton* tecla_4 = nullptr;
  boton* tecla_5 = nullptr;
  boton* tecla_6 = nullptr;
  boton* tecla_7 = nullptr;
  boton* tecla_8 = nullptr;
  boton* tecla_9 = nullptr;
  boton* tecla_borrar = nullptr;
  boton* tecla_0 = nullptr;
  boton* tecla_intro = nullptr;
  // The same twelve, in the order of TECLAS.
  std::array<boton*, 12> botones{};

 private:
  // The key under a pending click, tested 0 to 9, then enter, then delete;
  // 0 for none.
  char tecla_pulsada();
};
