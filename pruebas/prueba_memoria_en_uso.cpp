// What a process holds, by kind, as both sides of the memory benchmark take
// stock of it: every resident page counted once, in one kind; a block the
// allocator hands out among the anonymous pages and the heap in use, not
// among the files; the program's own file found by its path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <vector>

#include "pruebas/rendimiento/memoria_en_uso.h"

namespace {

long long suma_de_archivos(const banco::memoria_en_uso& m) {
  return std::accumulate(m.archivos.begin(), m.archivos.end(), 0ll,
                         [](long long s, const auto& a) { return s + a.second; });
}

TEST(memoria_en_uso, cada_pagina_una_vez_y_un_bloque_donde_vive) {
  constexpr long long BLOQUE_KIB = 64 * 1024;
  const banco::memoria_en_uso antes = banco::memoria_ahora();
  std::vector<char> bloque(BLOQUE_KIB * 1024, 1);
  const banco::memoria_en_uso con = banco::memoria_ahora();
  const long long segun_el_sistema = banco::de_estado("VmRSS:");

  // The system's own count of the whole is kept loosely (per processor):
  // within 2 MiB and 2 %.
  const long long clases = suma_de_archivos(con) + con.anonima + con.compartida;
  EXPECT_EQ(con.residente, clases);
  EXPECT_LE(std::llabs(clases - segun_el_sistema), 2048 + segun_el_sistema / 50)
      << "por clases " << clases << " KiB, según el sistema " << segun_el_sistema << " KiB";

  EXPECT_GE(con.anonima - antes.anonima, BLOQUE_KIB);
  EXPECT_LT(suma_de_archivos(con) - suma_de_archivos(antes), BLOQUE_KIB / 8);
#if !defined(__SANITIZE_ADDRESS__)
  // (The address sanitizer's allocator keeps no such count.)
  EXPECT_GE(con.monton_en_uso - antes.monton_en_uso, BLOQUE_KIB);
#endif
  const auto yo = con.archivos.find(std::filesystem::canonical("/proc/self/exe").string());
  ASSERT_NE(yo, con.archivos.end());
  EXPECT_GT(yo->second, 0);
  EXPECT_EQ(bloque.back(), 1);
}

}  // namespace
