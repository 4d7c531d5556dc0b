// What every test of the binary shares: each test starts from the world as
// the previous one found it, so the binary passes run whole in one process as
// well as one test per process. Whatever a test leaves in the scene, and the
// camera, the current view and its limits, the active character and the
// flashlight switch it moved, are put back when it ends; the drawables it
// added leave the scene (their owners, the families' registries, destroy
// them when built again or at exit).
#include <gtest/gtest.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <map>
#include <optional>

#include "motor/escena.h"
#include "motor/globales.h"
#include "motor/graficos.h"
#include "motor/video.h"
#include "mundo/jugadores.h"
#include "mundo/vistas.h"

namespace {

class mundo_guardado {
 public:
  void pon() {
    ESCENA.elementos = elementos_;
    VISTA_JUEGO = camara_;
    VISTA_INTERFAZ = interfaz_;
    vistas::actual = actual_;
    LIMITE_MINIMO_X = limites_[0];
    LIMITE_MINIMO_Y = limites_[1];
    LIMITE_MAX_X = limites_[2];
    LIMITE_MAX_Y = limites_[3];
    jugadores::activo = activo_;
    ACTIVO_SHADER_LINTERNA = linterna_;
  }

 private:
  std::multimap<int, dibujable*> elementos_ = ESCENA.elementos;
  sf::View camara_ = VISTA_JUEGO;
  sf::View interfaz_ = VISTA_INTERFAZ;
  id_vista actual_ = vistas::actual;
  float limites_[4] = {LIMITE_MINIMO_X, LIMITE_MINIMO_Y, LIMITE_MAX_X, LIMITE_MAX_Y};
  id_jugador activo_ = jugadores::activo;
  bool linterna_ = ACTIVO_SHADER_LINTERNA;
};

class pone_el_mundo_como_estaba : public ::testing::EmptyTestEventListener {
  std::optional<mundo_guardado> antes_;
  void OnTestStart(const ::testing::TestInfo&) override { antes_.emplace(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (antes_) antes_->pon();
    antes_.reset();
  }
};

const bool instalado = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new pone_el_mundo_como_estaba);
  return true;
}();

}  // namespace

namespace {

// The window, the shaders and the textures are built before the first test,
// as start-up builds them once it has checked the folders and the pack. The
// game's hooks are set by the game itself, when a test builds it.
//
// Under the leak sanitizer the leaks are looked for as the tests end, while
// the graphics driver is still loaded: the GL library unloads it at exit,
// and with it the only pointers to what the driver keeps for the whole
// process, which would then read as leaks with no library to name.
class con_graficos : public ::testing::Environment {
  void SetUp() override { graficos::construyo(); }
#ifdef __SANITIZE_ADDRESS__
  void TearDown() override {
    __lsan_do_leak_check();
  }
#endif
};

::testing::Environment* const graficos_construidos =
    ::testing::AddGlobalTestEnvironment(new con_graficos);

}  // namespace
