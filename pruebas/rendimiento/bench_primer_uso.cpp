// The frames at the first uses of what the game puts off past its start (the
// flashlight's shaders and its first frame, the close-ups of the knots, the
// batteries and the sardines, whose sheets are decoded when they first show,
// and the epilogue, whose sheet is too), as a player meets them: the
// playthrough (the whole game played through input only, driven time, at the
// window's own scale) in a fresh process, which writes the real time each
// frame took the game and the frame at which each first use happened. For
// each use, the longer of the frame it first shows in and the one after;
// beside it, the game's ordinary frame (the median of all its frames in the
// same runs), which the same load of the machine slows alike. Rounds are
// whole games, two of them (a third would cost the test command a minute
// and a half); each figure is the smaller of the two: the machine's load only
// adds to a frame, and work put back at a first use shows in both. The
// longest frames of the whole game are printed too, so that work moved away
// from a first use shows where it is paid, and so are the two still screens the game pays
// ahead on: the frame of the mission report in which the flashlight's
// shaders are compiled, and the end report's frames, in one of which the
// epilogue's sheet is made.
//
// Goal: no frame at a first use longer than 20 ms on a quiet machine. Before
// any of them was prepared ahead, on a quiet machine: the flashlight 50 ms,
// the knots 46, the batteries 58, the sardines 14, the epilogue 59; loaded,
// 45 to 165 (medians 56, 80, 71, 16 and 66 with the ordinary frame at 2.9 ms,
// up to 27 ordinary frames). Prepared ahead, each is now 5 to 16 ms quiet,
// at most about 8 ordinary frames of about 2 ms. Frame times move with the
// load of the machine by a factor of two or three, so the run fails only on
// the ratio of the longest first-use frame to the ordinary frame: above 20,
// today's top figure plus the spread of the smaller of two whole games; the
// shaders back at their first use would be about 23.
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
    "hoy hasta 8, también en la integración; la menor de dos partidas varía en 2";

struct partida {
  std::vector<double> ms;        // each frame's, in order
  std::vector<double> segundos;  // the game's time at each frame
  std::multimap<std::string, std::size_t> usos;
};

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
  return p;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A figure over the games: the smallest.
double de_las_partidas(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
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

// What `cuanto` takes in each game.
template <class F>
std::vector<double> en_cada(const std::vector<partida>& partidas, F cuanto) {
  std::vector<double> v;
  for (const partida& p : partidas) v.push_back(cuanto(p));
  return v;
}

void escribe(const char* nombre, const std::vector<double>& v, double ms) {
  std::cout << "  " << nombre << ": el cuadro más largo " << ms << " ms (";
  for (std::size_t i = 0; i < v.size(); ++i) std::cout << (i ? " " : "") << v[i];
  std::cout << ")";
}

}  // namespace

int main() {
  try {
    banco::sostengo_pantalla();
    const banco::carpeta_temporal carpeta("bench_primer_uso");
    std::vector<partida> partidas;
    for (int k = 0; k < RONDAS; ++k) partidas.push_back(juega(carpeta, k));

    std::vector<double> corrientes;
    // The first frame holds the whole start-up: it is not one of play.
    for (const partida& p : partidas) corrientes.push_back(mediana({p.ms.begin() + 1, p.ms.end()}));
    const double corriente = de_las_partidas(corrientes);
    std::cout << "Cuadros en los primeros usos de lo que el juego aplaza, en partidas enteras a "
                 "la escala de la ventana (de "
              << RONDAS << " partidas, la menor cifra)\n"
              << "  cuadro corriente (mediana de todos los cuadros): " << corriente << " ms\n";
    bool bien = true;
    for (const char* uso : {"linterna", "nudos", "pilas", "sardinas", "epilogo"}) {
      const std::vector<double> v =
          en_cada(partidas, [&](const partida& p) { return en_el_uso(p, uso); });
      const double ms = de_las_partidas(v);
      const double razon = ms / corriente;
      escribe(uso, v, ms);
      std::cout << ", " << razon << " cuadros corrientes"
                << (ms > OBJETIVO_MS ? "; POR ENCIMA DEL OBJETIVO" : "")
                << (razon > LIMITE_RAZON ? "; REGRESIÓN: por encima del límite" : "") << "\n";
      bien = bien && razon <= LIMITE_RAZON;
    }
    std::cout << "  pagado antes, en pantallas quietas:\n";
    for (const auto& [que, donde] :
         {std::pair{"sombreadores",
                    "los sombreadores de la linterna, durante el informe de la "
                    "misión"},
          std::pair{"informe_final", "la hoja del epílogo, durante el informe del final"}}) {
      const std::vector<double> v =
          en_cada(partidas, [&](const partida& p) { return pagado_antes(p, que); });
      std::cout << "  ";
      escribe(donde, v, de_las_partidas(v));
      std::cout << "\n";
    }
    std::cout << "  objetivo: ningún cuadro de un primer uso por encima de " << OBJETIVO_MS
              << " ms con la máquina tranquila; falla por encima de " << LIMITE_RAZON
              << " cuadros corrientes (" << MARGEN << ")\n";
    // Where else the game takes long: the longest frames of the first run.
    const partida& p = partidas.front();
    std::vector<std::size_t> orden(p.ms.size() - 1);
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i + 1;
    std::sort(orden.begin(), orden.end(),
              [&](std::size_t a, std::size_t b) { return p.ms[a] > p.ms[b]; });
    std::cout << "  los cuadros más largos de la primera partida:";
    for (std::size_t k = 0; k < 8 && k < orden.size(); ++k)
      std::cout << " " << p.ms[orden[k]] << " ms (a " << p.segundos[orden[k]] << " s)";
    std::cout << "\n";
    return bien ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
