// The texture catalogue's load from the pack (decode, rebuild, upload and
// collision masks of every image) beside the bare decode of the same PNG bytes
// in the same run. Fails when the catalogue takes more than 1.3 times the
// decode. Needs a display (textures): it runs under xvfb-run like the tests.
#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "motor/graficos.h"
#include "motor/recursos.h"
#include "motor/texturas.h"

namespace {

constexpr double PROPORCION_MAXIMA = 1.3;

// The files the catalogue reads, once each.
std::vector<std::string> archivos_del_catalogo() {
  std::set<std::string> vistos;
  std::vector<std::string> v;
  for (const texturas::entrada_textura& e : texturas::CATALOGO)
    for (const texturas::pieza& p : texturas::piezas(e))
      if (vistos.insert(p.archivo).second) v.push_back("texturas/" + p.archivo);
  return v;
}

// The decoded images are kept until the round ends, as the catalogue keeps
// every image it loads: both sides then fill the same amount of fresh memory,
// as one start-up does (with the images freed one by one, the decode would
// reuse one warm buffer round after round while the textures cannot).
void decodifica(benchmark::State& estado) {
  const std::vector<std::string> archivos = archivos_del_catalogo();
  for (auto _ : estado) {
    std::vector<sf::Image> imagenes(archivos.size());
    for (std::size_t k = 0; k < archivos.size(); ++k) {
      const auto datos = recursos::lee(archivos[k]);
      benchmark::DoNotOptimize(imagenes[k].loadFromMemory(datos.data(), datos.size()));
    }
  }
}

void carga_catalogo(benchmark::State& estado) {
  for (auto _ : estado) texturas::cargo();
}

// Keeps the best (shortest) time per iteration of each benchmark.
class registro_tiempos : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> mejor;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string nombre = r.run_name.function_name;  // without the arguments
      const double t = r.GetAdjustedRealTime();
      auto it = mejor.find(nombre);
      if (it == mejor.end() || t < it->second) mejor[nombre] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  graficos::preparo();   // the catalogue's textures, built as start-up builds them
  sf::Context contexto;  // textures need a GL context
  recursos::abre(VROKZEM_PAQUETE);
  // Rounds of one and the other, so that both meet the same load of the machine;
  // the best round of each counts.
  for (int ronda = 0; ronda < 20; ++ronda) {
    benchmark::RegisterBenchmark("decodifica", decodifica)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("carga_catalogo", carga_catalogo)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  registro_tiempos tiempos;
  benchmark::RunSpecifiedBenchmarks(&tiempos);
  benchmark::Shutdown();
  recursos::libera();
  const double decodificar = tiempos.mejor["decodifica"];
  const double catalogo = tiempos.mejor["carga_catalogo"];
  const double proporcion = catalogo / decodificar;
  std::cout << "catálogo " << catalogo << " ms, decodificación " << decodificar
            << " ms, proporción " << proporcion << " (máximo " << PROPORCION_MAXIMA << ")\n";
  return proporcion <= PROPORCION_MAXIMA ? 0 : 1;
}
