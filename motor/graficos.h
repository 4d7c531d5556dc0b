#pragma once
// The objects that need a display from the moment they are built: the window,
// the flashlight's off-screen target, the shaders and every texture. The
// graphics library opens the display in their constructors and aborts the
// program when there is none, so none of them is built before main: each is
// declared as it is used (WINDOW, texturas::pala...) but built by
// graficos::construyo(), which start-up calls once it has checked the folders
// and the pack, and only when the window can be made there. Anything of these
// kinds made after that is built at once, as usual.
#include <new>
#include <optional>
#include <string>

namespace graficos {

// Something built by construyo() and destroyed at exit, in reverse order.
class pendiente {
 public:
  virtual void construye() = 0;
  virtual void destruye() = 0;

 protected:
  ~pendiente() = default;
};

// Kept for construyo(); a pending object destroyed before it is left out.
void inscribo(pendiente* p);
void borro(pendiente* p);

// Why the game's window cannot be made on this display (none at all, no
// OpenGL, no 24-bit colour with it, a driver that cannot draw), in a few words
// for the player; nothing when it can. The graphics library would crash or end
// the program on an X error in each of those cases, with no word of the game's.
// It may run on a thread of its own, beside the rest of start-up. Before it
// asks anything, it leaves a connection of its own to the display for the
// rest of the run (pantalla_perdida.h): an X server resets when its last
// client leaves and drops whoever connects meanwhile, and the graphics
// library aborts when it loses its connection so.
std::optional<std::string> motivo_sin_ventana();

// Builds every pending object, once; afterwards new ones are built at once.
void construyo();
bool construidos();

// The line start-up says when the game's window cannot be made, before why.
inline constexpr const char* TXT_SIN_VENTANA = "No se puede abrir la ventana del juego: ";
// Why, when the display went away before the window was made.
inline constexpr const char* TXT_PANTALLA_PERDIDA = "se perdió la conexión con la pantalla.";
// The line said when it goes away once the window is made (pantalla_perdida.h).
inline constexpr const char* TXT_PANTALLA_PERDIDA_EN_PARTIDA =
    "Se perdió la conexión con la pantalla: el juego termina.";

// A global object built by construyo(): `objeto` names it before it exists, so
// references to it can be bound at compile time (constinit).
template <class T>
class diferido final : public pendiente {
 public:
  diferido() { inscribo(this); }
  diferido(const diferido&) = delete;
  diferido& operator=(const diferido&) = delete;
  ~diferido() { destruye(); }
  void construye() override {
    new (&objeto) T();
    hecho_ = true;
  }
  void destruye() override {
    if (hecho_) objeto.~T();
    hecho_ = false;
  }

  union {
    char nada_;
    T objeto;
  };

 private:
  bool hecho_ = false;
};

}  // namespace graficos
