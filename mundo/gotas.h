#pragma once
// The pipe room (view 23): three leaking pipes, under each a drop falling
// in a loop with its drip sound while the water runs. Each leak is mended by
// putting its spare pipe section in place; the tap turns the water off and
// on for all of them. The repair ladder of the room lives here too. Which
// leaks still drip is saved.
#include <SFML/Graphics.hpp>

#include <map>

#include "motor/escena.h"
#include "motor/registro.h"
#include "motor/sprite_plus.h"
#include "mundo/articulos.h"

class gota : public dibujable {
 public:
  gota(sf::Vector2f posicion, unsigned indice);
  ~gota() override;
  gota(const gota&) = delete;
  gota& operator=(const gota&) = delete;

  void dibuja() override;
  void run() override;

  sprite_plus* sprite;
  // The pipe above still leaks.
  bool gotea = true;
  // Which of the three drip sounds it plays.
  unsigned indice;
};

namespace gotas {

// A drop: the spare section that mends its pipe, where it falls, its sound.
struct fila_gota {
  id_articulo tubo;
  punto_mundo posicion;
  unsigned sonido;
};
inline constexpr fila_gota TABLA[] = {
    {id_articulo::tubo_3, {823, 1034}, 0},
    {id_articulo::tubo_1, {876, 1023}, 1},
    {id_articulo::tubo_2, {917, 1042}, 2},
};
inline constexpr punto_mundo POSICION_ESCALERA{940, 1152};
inline constexpr int CAPA_ESCALERA = 1152;
// The drop's frame that makes the drip.
inline constexpr unsigned CUADRO_GOTEO = 4;

// The drops keyed by the spare section that mends their leak.
extern registro_de<id_articulo, gota> map_gotas;
// The water runs.
extern bool tuberia_abierta;
extern sprite_plus* escalera_reparacion;

// Opens the water, builds the repair ladder and the three drops into the scene.
void creo();
// The water off: every drop leaves the scene and no drip sounds.
void cierro_tuberia();
// The water on: the drops still leaking fall again.
void abro_tuberia();
// No drop leaks any more.
bool tuberias_reparadas();

// What decides a drip sound in one frame.
struct oido_gota {
  bool vista_en_pantalla = false;
  bool gotea = false;
  bool tuberia_abierta = false;
  bool crono_pausado = false;
  bool salida_solicitada = false;
  bool visible = false;
  unsigned cuadro_antes = 0;
  unsigned cuadro = 0;
};
// The drip sounds once per cycle, on entering its frame, with the room on
// screen, the water running, the timer going and no exit asked.
bool suena_gota(const oido_gota& o);

}  // namespace gotas
