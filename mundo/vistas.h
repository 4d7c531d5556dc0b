#pragma once
// The world is one 2240x1200 map cut into 28 views (rooms). One view is
// current: its rectangle bounds the camera.
#include <map>

struct vista {
  float minimo_x = 0.f;
  float minimo_y = 0.f;
  float max_x = 0.f;
  float max_y = 0.f;
  bool luz = true;

  vista() = default;
  vista(float x0, float y0, float x1, float y1)
      : minimo_x(x0), minimo_y(y0), max_x(x1), max_y(y1) {}
};

enum class id_vista : int {
  cocina = 1,
  zona_oscura_2 = 2,
  zona_oscura_3 = 3,
  zona_oscura_4 = 4,
  zona_oscura_5 = 5,
  vista_6 = 6,
  visitas = 7,
  vista_8 = 8,
  tunel = 9,
  contenedor_traje = 10,
  comedor = 11,
  pozo = 12,
  vista_13 = 13,
  intercambio = 14,
  tv = 15,
  moscas = 16,
  pulsador = 17,
  zapatillas = 18,
  wc = 19,
  pc = 20,
  taquillas = 21,
  rellano = 22,
  gotas = 23,
  llave_agua = 24,
  salida = 25,
  inicio = 26,
  advertencia = 27,
  critica = 28,
};

// The current view's rectangle.
extern float LIMITE_MINIMO_X;
extern float LIMITE_MINIMO_Y;
extern float LIMITE_MAX_X;
extern float LIMITE_MAX_Y;

namespace vistas {

extern std::map<id_vista, vista> map_vistas;
extern id_vista actual;

void creo();
bool es_zona_oscura(id_vista v);
bool tiene_ambiente_de_aire(id_vista v);
void cambio_vista(id_vista v);
void centra_vista();
// The view is the one on screen: its top-left corner is the current limits' corner.
bool en_pantalla(id_vista v);

}  // namespace vistas
