#include "mundo/vistas.h"

#include "interfaz/audio.h"
#include "motor/video.h"

float LIMITE_MINIMO_X = 0.f;
float LIMITE_MINIMO_Y = 0.f;
float LIMITE_MAX_X = 0.f;
float LIMITE_MAX_Y = 0.f;

namespace vistas {

std::map<id_vista, vista> map_vistas;
id_vista actual = id_vista::salida;

namespace {

struct fila_vista {
  int id;
  float x0, y0, x1, y1;
};

// The 28 views in the order they are built.
constexpr fila_vista TABLA[] = {
    {1, 0, 0, 320, 200},          {2, 320, 0, 640, 200},        {3, 640, 0, 960, 200},
    {4, 320, 200, 640, 400},      {5, 640, 200, 960, 400},      {6, 0, 200, 320, 400},
    {7, 0, 400, 640, 600},        {8, 640, 400, 960, 600},      {9, 0, 600, 960, 800},
    {10, 0, 800, 320, 1000},      {12, 960, 0, 1280, 1000},     {25, 0, 960, 640, 1200},
    {11, 320, 800, 960, 1000},    {23, 640, 1000, 960, 1200},   {24, 960, 1000, 1280, 1200},
    {13, 1280, 0, 1600, 400},     {16, 1280, 600, 1600, 800},   {17, 1600, 600, 1920, 800},
    {18, 1280, 800, 1600, 1000},  {22, 1920, 0, 2240, 1000},    {20, 1600, 800, 1920, 1000},
    {19, 1280, 1000, 1600, 1200}, {21, 1600, 1000, 1920, 1200}, {26, 1600, 0, 1920, 200},
    {14, 1280, 400, 1600, 600},   {15, 1600, 400, 1920, 600},   {27, 1600, 200, 1920, 400},
    {28, 1920, 1000, 2240, 1200},
};

}  // namespace

void creo() {
  map_vistas.clear();
  for (const fila_vista& f : TABLA) {
    const id_vista id = static_cast<id_vista>(f.id);
    map_vistas[id] = vista(f.x0, f.y0, f.x1, f.y1);
    if (es_zona_oscura(id)) map_vistas[id].luz = false;
  }
  cambio_vista(id_vista::salida);
}

bool es_zona_oscura(id_vista v) {
  const int n = static_cast<int>(v);
  return n >= 2 && n <= 5;
}

bool tiene_ambiente_de_aire(id_vista v) {
  return es_zona_oscura(v) || v == id_vista::tunel || v == id_vista::pozo;
}

void cambio_vista(id_vista v) {
  auto it = map_vistas.find(v);
  if (it == map_vistas.end()) return;
  if (actual == id_vista::pulsador && v != id_vista::pulsador) audio::sound_rejas_pulsador.stop();
  actual = v;
  audio::detengo_goteo();
  audio::detengo_grillos();
  audio::detengo_ambiente_interior(false);
  audio::detengo_correteo_rata();
  if (!tiene_ambiente_de_aire(v)) audio::detengo_aire();
  LIMITE_MINIMO_X = it->second.minimo_x;
  LIMITE_MAX_X = it->second.max_x;
  LIMITE_MINIMO_Y = it->second.minimo_y;
  LIMITE_MAX_Y = it->second.max_y;
}

void centra_vista() {
  VISTA_JUEGO.setCenter((LIMITE_MINIMO_X + LIMITE_MAX_X) * 0.5f,
                        (LIMITE_MINIMO_Y + LIMITE_MAX_Y) * 0.5f);
  RENDER_TEXTURE.setView(VISTA_JUEGO);
}

bool en_pantalla(id_vista v) {
  auto it = map_vistas.find(v);
  return it != map_vistas.end() && it->second.minimo_x == LIMITE_MINIMO_X &&
         it->second.minimo_y == LIMITE_MINIMO_Y;
}

}  // namespace vistas
