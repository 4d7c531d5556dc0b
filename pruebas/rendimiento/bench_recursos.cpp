// Opening the pack against the bare cryptography it cannot avoid: HMAC-SHA256
// over the file and AES-256-CBC decryption of its ciphertext, on the same
// bytes in the same run. abre also reads the file, allocates and indexes; all
// of that together must stay within 1.25 times the bare cost.
#include <benchmark/benchmark.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "motor/recursos.h"
#include "pruebas/sella_paquete.h"

namespace {

namespace pp = paquete_prueba;
namespace f = recursos::formato;

constexpr double RAZON_MAXIMA = 1.25;
// About the size of the placeholder pack: 200 images of 40 KiB, incompressible
// like PNG data.
constexpr int IMAGENES = 200;
constexpr std::size_t TAM_IMAGEN = 40 * 1024;

std::string RUTA;
pp::bytes PAQUETE;

pp::bytes archivo_de_prueba() {
  std::mt19937 azar(20261216);
  std::uniform_int_distribution<int> byte(0, 255);
  pp::bytes claro;
  for (int i = 0; i < IMAGENES; ++i) {
    pp::bytes imagen(TAM_IMAGEN);
    std::generate(imagen.begin(), imagen.end(),
                  [&] { return static_cast<std::uint8_t>(byte(azar)); });
    pp::entrada(claro, "texturas/imagen_" + std::to_string(i) + ".png", imagen);
  }
  pp::cierre(claro);
  return claro;
}

void BM_cripto_sola(benchmark::State& state) {
  const std::size_t n = PAQUETE.size() - f::INICIO_CIFRADO - f::TAM_ETIQUETA;
  pp::bytes claro(n + f::BLOQUE_CIFRADO);
  EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  char resumen[] = "SHA256";
  const OSSL_PARAM parametros[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, resumen, 0),
      OSSL_PARAM_construct_end()};
  for (auto _ : state) {
    std::array<std::uint8_t, 32> tag{};
    std::size_t largo = 0;
    EVP_MAC_CTX* m = EVP_MAC_CTX_new(mac);
    EVP_MAC_init(m, CLAVE_RECURSOS.data() + f::INICIO_CLAVE_HMAC, f::TAM_CLAVE, parametros);
    EVP_MAC_update(m, PAQUETE.data(), PAQUETE.size() - f::TAM_ETIQUETA);
    EVP_MAC_final(m, tag.data(), &largo, tag.size());
    EVP_MAC_CTX_free(m);
    if (CRYPTO_memcmp(tag.data(), PAQUETE.data() + PAQUETE.size() - f::TAM_ETIQUETA, tag.size()) !=
        0)
      state.SkipWithError("etiqueta");

    int a = 0, b = 0;
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(c, EVP_aes_256_cbc(), nullptr, CLAVE_RECURSOS.data() + f::INICIO_CLAVE_AES,
                       PAQUETE.data() + f::INICIO_IV);
    EVP_DecryptUpdate(c, claro.data(), &a, PAQUETE.data() + f::INICIO_CIFRADO, static_cast<int>(n));
    if (EVP_DecryptFinal_ex(c, claro.data() + a, &b) != 1) state.SkipWithError("descifrado");
    EVP_CIPHER_CTX_free(c);
    benchmark::DoNotOptimize(claro.data());
    benchmark::ClobberMemory();
  }
  EVP_MAC_free(mac);
}
BENCHMARK(BM_cripto_sola)->Unit(benchmark::kMillisecond)->Repetitions(9);

void BM_abre(benchmark::State& state) {
  for (auto _ : state) {
    recursos::abre(RUTA);
    benchmark::DoNotOptimize(recursos::lee("texturas/imagen_0.png").data());
  }
  recursos::libera();
}
BENCHMARK(BM_abre)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Keeps the fastest repetition of each benchmark: the least disturbed by
// whatever else the machine is doing.
class anota_minimos : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> minimo;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      auto [it, nuevo] = minimo.try_emplace(r.run_name.function_name, r.GetAdjustedRealTime());
      if (!nuevo) it->second = std::min(it->second, r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  PAQUETE = pp::sella(archivo_de_prueba());
  RUTA = (std::filesystem::temp_directory_path() /
          ("bench_recursos_" + std::to_string(getpid()) + ".pak"))
             .string();
  pp::escribe(RUTA, PAQUETE);

  std::vector<char*> args(argv, argv + argc);
  std::string intercalado = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, intercalado.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  anota_minimos informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  std::filesystem::remove(RUTA);

  const auto cripto = informe.minimo.find("BM_cripto_sola");
  const auto abre = informe.minimo.find("BM_abre");
  if (cripto == informe.minimo.end() || abre == informe.minimo.end()) {
    std::cerr << "Faltan medidas\n";
    return 1;
  }
  const double razon = abre->second / cripto->second;
  std::cout << "Paquete de " << PAQUETE.size() << " bytes: abre " << abre->second
            << " ms, cifrado solo " << cripto->second << " ms, razón " << razon << " (máximo "
            << RAZON_MAXIMA << ")\n";
  return razon <= RAZON_MAXIMA ? 0 : 1;
}
