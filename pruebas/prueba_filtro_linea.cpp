// The filter on the graphics library's error stream: the one notice it drops,
// exactly that line, however it is written; everything else goes through in
// its order, and at once where it cannot be that line.
#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "motor/filtro_linea.h"
#include "motor/run.h"

namespace {

const std::string AVISO = "Setting vertical sync not supported";

struct caso {
  const char* nombre;
  std::vector<std::string> trozos;      // written one after another, each flushed
  std::string antes_del_final;          // what went through while the filter lives
  std::optional<std::string> al_final;  // what went through in all (default: the same)
};

TEST(filtro_linea, deja_pasar_todo_menos_esa_linea_entera) {
  const std::vector<caso> casos = {
      {"sola", {AVISO + "\n"}, "", {}},
      {"entre otras", {"uno\n" + AVISO + "\ndos\n"}, "uno\ndos\n", {}},
      {"dos veces", {AVISO + "\n", AVISO + "\n", "tres\n"}, "tres\n", {}},
      {"a trozos, vaciada entre ellos",
       {"Setting vert", "ical sync not supp", "orted", "\n"},
       "",
       {}},
      {"más larga", {AVISO + " here\n"}, AVISO + " here\n", {}},
      {"precedida de algo", {"x" + AVISO + "\n"}, "x" + AVISO + "\n", {}},
      {"su comienzo solo", {"Setting vertical sync\n"}, "Setting vertical sync\n", {}},
      {"la otra queja", {"Setting vertical sync failed\n"}, "Setting vertical sync failed\n", {}},
      {"línea vacía", {"\n", AVISO + "\n", "\n"}, "\n\n", {}},
      // Text that cannot become the notice is not held back for its end of line.
      {"sin fin de línea", {"Failed to load image"}, "Failed to load image", {}},
      {"se aparta a medias", {"Setting vertical sink", " ok\n"}, "Setting vertical sink ok\n", {}},
      // What still may be the notice waits for its end; the filter's end lets it go.
      {"comienzo sin fin de línea", {"Setting vertical"}, "", "Setting vertical"},
  };
  for (const caso& c : casos) {
    std::stringbuf destino;
    std::string antes_del_final;
    {
      filtro_linea filtro(AVISO, &destino);
      std::ostream salida(&filtro);
      for (const std::string& t : c.trozos) salida << t << std::flush;
      antes_del_final = destino.str();
    }
    EXPECT_EQ(antes_del_final, c.antes_del_final) << c.nombre;
    EXPECT_EQ(destino.str(), c.al_final.value_or(c.antes_del_final)) << c.nombre;
  }
}

// Once the process is set up, the library's own error stream drops that one
// line and still says the rest.
TEST(filtro_linea, el_error_de_la_biblioteca_calla_solo_ese_aviso) {
  preparo_proceso();
  testing::internal::CaptureStderr();
  sf::err() << AVISO << std::endl;
  sf::err() << "Setting vertical sync failed" << std::endl;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Setting vertical sync failed\n");
}

}  // namespace
