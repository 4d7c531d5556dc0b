// The frames at the first uses of what the game puts off past its start (the
// flashlight's shaders and its first frame, the close-ups of the knots, the
// batteries and the sardines, whose sheets are decoded ahead from the moment
// a drop can ask for them and uploaded at their first frame, and the
// epilogue, whose sheet is decoded beside the end report and uploaded on its
// frames), as a player meets them: the playthrough (the whole game played
// through input only, driven time, at the window's own scale) in a fresh
// process, which writes the real time each frame took the game and the frame
// at which each first use happened. For each use, the longer of the frame it
// first shows in and the one after; beside it, the game's ordinary frame (the
// median of all its frames in the same run), which the same load of the
// machine slows alike. Rounds are whole games, two of them (a third would
// cost the test command a minute and a half); each figure is the worse game's,
// in ms and in that game's ordinary frames: a first use that was ready in one
// game and not in the other is what a player meets. The longest frames of
// each game are printed too, so that work moved away from a first use shows
// where it is paid, and so are the two still screens the game pays ahead on,
// each held to a limit of its own: the frame of the mission report in which
// the flashlight's shaders are compiled, and the end report's frames, which
// upload the epilogue's sheet (the larger part of them is the graphics
// driver's first touch of the 14 MiB it makes room for).
//
// Goal: no frame at a first use longer than 20 ms on a quiet machine. Before
// any of them was prepared ahead, on a quiet machine: the flashlight 50 ms,
// the knots 46, the batteries 58, the sardines 14, the epilogue 59 (20 to 29
// ordinary frames of about 2 ms); loaded, 45 to 199. What is left at a
// close-up's first frame is its upload: the texture's memory, which the
// machine gives page by page, 3 to 6 ms a MiB here loaded. Loaded (load 10
// to 38, ordinary frame 2.3 to 5.1 ms), the worse game's close-ups were 21 to
// 38 ms (the better game's 12 to 26), at most 11 ordinary frames; the
// shaders' still screen 42 to 83 ms (12 to 19 frames), the end report's 74 to
// 142 ms (17 to 37 frames; 60 to 183 when it decoded the sheet itself). On
// a quiet machine (ordinary frame 1.8 ms) the worse game's first uses stand
// at 15 ms for the flashlight, 10.7 for the knots, 12.9 for the batteries,
// 11.4 for the sardines and 4.1 for the epilogue (at most 8.3 ordinary
// frames); the shaders' still screen at 36 ms (19.8 frames) and the end
// report's at 51 ms (27.9 frames). Frame times move with the load of the
// machine by a factor of two or three, so the run fails only on ratios to the
// ordinary frame: a first use above 20 (today's top plus the spread between
// games; a sheet decoded back at its drop would be 20 to 30), a still screen
// above its own limit (today's top plus that spread).
#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pruebas/rendimiento/banco.h"

namespace {

constexpr int RONDAS = 2;
constexpr double OBJETIVO_MS = 20.0;
constexpr double LIMITE_RAZON = 20.0;
constexpr const char* MARGEN =
    "hoy hasta 8,3 con la máquina tranquila y 11 cargada; la peor de dos partidas varía en 4";

// The still screens where the game pays ahead, each with its own limit in
// ordinary frames.
struct pantalla_quieta {
  const char* que;
  const char* donde;
  double limite;
};
const pantalla_quieta QUIETAS[] = {
    {"sombreadores", "los sombreadores de la linterna, durante el informe de la misión", 40.0},
    {"informe_final", "la subida de la hoja del epílogo, durante el informe del final", 50.0},
};

struct partida {
  std::vector<double> ms;        // each frame's, in order
  std::vector<double> segundos;  // the game's time at each frame
  std::multimap<std::string, std::size_t> usos;
  double corriente = 0;  // the median frame of play
};

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A figure over the games: the worse game's.
double de_la_peor(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

partida juega(const banco::carpeta_temporal& carpeta, int ronda) {
  const std::string archivo = (carpeta.ruta() / ("cuadros_" + std::to_string(ronda))).string();
  const banco::resultado r =
      banco::ejecuta({VROKZEM_PRUEBAS, std::string("--gtest_filter=") + VROKZEM_RECORRIDO},
                     {"VROKZEM_RECORRIDO_ESCALA=3", "VROKZEM_RECORRIDO_CUADROS=" + archivo});
  banco::exige(r, "el recorrido");
  partida p;
  std::istringstream in(banco::lee_texto(archivo));
  for (std::string que; in >> que;) {
    if (que == "cuadro") {
      double ms = 0, s = 0;
      in >> ms >> s;
      p.ms.push_back(ms);
      p.segundos.push_back(s);
    } else {
      std::string nombre;
      std::size_t i = 0;
      in >> nombre >> i;
      p.usos.emplace(nombre, i);
    }
  }
  if (p.ms.size() < 2) throw std::runtime_error("El recorrido no dejó sus cuadros");
  // The first frame holds the whole start-up: it is not one of play.
  p.corriente = mediana({p.ms.begin() + 1, p.ms.end()});
  return p;
}

// The frame at which it happened.
std::size_t cuadro_de(const partida& p, const std::string& que) {
  const auto it = p.usos.find(que);
  if (it == p.usos.end()) throw std::runtime_error("El recorrido no llegó a " + que);
  return it->second;
}

// The longest frame from `desde` to `hasta`, both included.
double mas_largo(const partida& p, std::size_t desde, std::size_t hasta) {
  double m = 0;
  for (std::size_t i = desde; i <= hasta && i < p.ms.size(); ++i) m = std::max(m, p.ms[i]);
  return m;
}

// A first use: the frame it shows first and the one after.
double en_el_uso(const partida& p, const char* uso) {
  const std::size_t i = cuadro_de(p, uso);
  return mas_largo(p, i, i + 1);
}

// Where the game pays ahead, on a still screen: the frame the shaders are
// compiled in; the end report's frames, in one of which the epilogue's sheet
// is made.
double pagado_antes(const partida& p, const char* que) {
  if (std::string(que) == "sombreadores") return en_el_uso(p, que);
  const std::size_t epilogo = cuadro_de(p, "epilogo");
  return mas_largo(p, cuadro_de(p, "informe_final"), epilogo > 0 ? epilogo - 1 : 0);
}

// What `cuanto` takes in each game, in ms and in that game's ordinary
// frames.
struct en_las_partidas {
  std::vector<double> ms, razon;
};
template <class F>
en_las_partidas en_cada(const std::vector<partida>& partidas, F cuanto) {
  en_las_partidas v;
  for (const partida& p : partidas) {
    v.ms.push_back(cuanto(p));
    v.razon.push_back(v.ms.back() / p.corriente);
  }
  return v;
}

// Its line: the worse game's figures, and each game's. True within the limit.
bool escribe(const char* nombre, const en_las_partidas& v, double objetivo_ms, double limite) {
  const double ms = de_la_peor(v.ms), razon = de_la_peor(v.razon);
  std::cout << "  " << nombre << ": el cuadro más largo " << ms << " ms (";
  for (std::size_t i = 0; i < v.ms.size(); ++i) std::cout << (i ? " " : "") << v.ms[i];
  std::cout << "), " << razon << " cuadros corrientes (límite " << limite << ")"
            << (objetivo_ms > 0 && ms > objetivo_ms ? "; POR ENCIMA DEL OBJETIVO" : "")
            << (razon > limite ? "; REGRESIÓN: por encima del límite" : "") << "\n";
  return razon <= limite;
}

}  // namespace

int main() {
  try {
    banco::sostengo_pantalla();
    const banco::carpeta_temporal carpeta("bench_primer_uso");
    std::vector<partida> partidas;
    for (int k = 0; k < RONDAS; ++k) partidas.push_back(juega(carpeta, k));

    std::cout << "Cuadros en los primeros usos de lo que el juego aplaza, en partidas enteras a "
                 "la escala de la ventana (de "
              << RONDAS << " partidas, la peor cifra; entre paréntesis, la de cada una)\n"
              << "  cuadro corriente (mediana de todos los cuadros):";
    for (const partida& p : partidas) std::cout << " " << p.corriente;
    std::cout << " ms\n";
    bool bien = true;
    for (const char* uso : {"linterna", "nudos", "pilas", "sardinas", "epilogo"})
      bien = escribe(uso, en_cada(partidas, [&](const partida& p) { return en_el_uso(p, uso); }),
                     OBJETIVO_MS, LIMITE_RAZON) &&
             bien;
    std::cout << "  pagado antes, en pantallas quietas (cada una con su límite):\n";
    for (const pantalla_quieta& q : QUIETAS) {
      std::cout << "  ";
      bien = escribe(q.donde,
                     en_cada(partidas, [&](const partida& p) { return pagado_antes(p, q.que); }), 0,
                     q.limite) &&
             bien;
    }
    std::cout << "  objetivo: ningún cuadro de un primer uso por encima de " << OBJETIVO_MS
              << " ms con la máquina tranquila; falla por encima de " << LIMITE_RAZON
              << " cuadros corrientes (" << MARGEN << ")\n";
    // Where else the game takes long: the longest frames of each run.
    for (std::size_t k = 0; k < partidas.size(); ++k) {
      const partida& p = partidas[k];
      std::vector<std::size_t> orden(p.ms.size() - 1);
      for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i + 1;
      std::sort(orden.begin(), orden.end(),
                [&](std::size_t a, std::size_t b) { return p.ms[a] > p.ms[b]; });
      std::cout << "  los cuadros más largos de la partida " << k + 1 << ":";
      for (std::size_t i = 0; i < 8 && i < orden.size(); ++i)
        std::cout << " " << p.ms[orden[i]] << " ms (a " << p.segundos[orden[i]] << " s)";
      std::cout << "\n";
    }
    return bien ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
