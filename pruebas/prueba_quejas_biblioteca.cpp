// The graphics library's error stream, as the game sets it up: the one notice
// the game drops, exactly that line, whoever writes it and whatever comes
// with it in one flush; every other line goes through in its order, and a
// thread that keeps its own lines apart keeps only its own.
#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>
#include <string>
#include <thread>
#include <vector>

#include "motor/quejas_biblioteca.h"
#include "motor/run.h"

namespace {

const std::string AVISO = "Setting vertical sync not supported";

struct caso {
  const char* nombre;
  std::vector<std::string> trozos;  // written one after another, each flushed
  std::string dicho;                // what the error stream says
};

TEST(quejas_biblioteca, calla_solo_esa_linea_entera) {
  preparo_proceso();
  const std::vector<caso> casos = {
      {"sola", {AVISO + "\n"}, ""},
      {"entre otras, de una vez", {"uno\n" + AVISO + "\ndos\n"}, "uno\ndos\n"},
      {"dos veces", {AVISO + "\n", AVISO + "\n", "tres\n"}, "tres\n"},
      {"más larga", {AVISO + " here\n"}, AVISO + " here\n"},
      {"precedida de algo", {"x" + AVISO + "\n"}, "x" + AVISO + "\n"},
      {"su comienzo solo", {"Setting vertical sync\n"}, "Setting vertical sync\n"},
      {"la otra queja", {"Setting vertical sync failed\n"}, "Setting vertical sync failed\n"},
      {"líneas vacías", {"\n", AVISO + "\n", "\n"}, "\n\n"},
      {"sin fin de línea", {"Failed to load image"}, "Failed to load image"},
      {"al final, sin fin de línea", {"uno\n" + AVISO}, "uno\n" + AVISO},
  };
  for (const caso& c : casos) {
    testing::internal::CaptureStderr();
    for (const std::string& t : c.trozos) sf::err() << t << std::flush;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.dicho) << c.nombre;
  }
}

// A thread keeping its lines apart takes none of another's, which go on
// being said, the notice dropped among them.
TEST(quejas_biblioteca, lo_apartado_es_solo_del_hilo_que_lo_aparta) {
  preparo_proceso();
  testing::internal::CaptureStderr();
  std::string apartado;
  {
    const quejas_biblioteca::apartadas apartadas;
    sf::err() << "de este hilo" << std::endl;
    std::thread([] {
      sf::err() << "de otro hilo" << std::endl;
      sf::err() << AVISO << std::endl;
    }).join();
    apartado = apartadas.texto();
  }
  EXPECT_EQ(apartado, "de este hilo\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "de otro hilo\n");
}

}  // namespace
