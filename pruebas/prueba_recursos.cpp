// The resource pack: every refusal of the reader with its exact text, the
// archive details it must get right, an archive made by GNU tar and the
// openssl command line, the pack builder's output read back, and the game
// itself refusing a missing or altered pack.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "motor/imagen_png.h"
#include "motor/recursos.h"
#include "pruebas/prueba_texturas_paquete.h"
#include "pruebas/sella_paquete.h"

namespace {

namespace fs = std::filesystem;
namespace pp = paquete_prueba;
namespace f = recursos::formato;
using pp::bytes;

const std::string TAG_MALO = "Texturas alteradas o clave incompatible; reconstruye la app";
const std::string CIFRADO_INVALIDO = "Paquete cifrado inválido";
const std::string NO_DESCIFRA = "No se puede descifrar el paquete de recursos";
const std::string VACIO = "Paquete de texturas vacío o incompleto";
const std::string FORMATO = "Formato o checksum de recursos.pak inválido";
const std::string CABECERA = "Cabecera TAR inválida";
const std::string TRUNCADO = "Paquete de texturas truncado";
const std::string INDICE = "Índice de texturas inválido";
const std::string DEMASIADO_GRANDE = "El paquete de recursos es demasiado grande";

struct carpeta_temporal {
  fs::path ruta;
  carpeta_temporal() {
    std::string plantilla = (fs::temp_directory_path() / "prueba_recursos_XXXXXX").string();
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
    ruta = plantilla;
  }
  ~carpeta_temporal() {
    std::error_code ec;
    fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ruta, ec);
  }
  fs::path operator/(const std::string& nombre) const { return ruta / nombre; }
};

// Runs a shell command; its exit code, or -1 when it did not end normally.
int ejecuta(const std::string& orden) {
  const int estado = std::system(orden.c_str());
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

std::string texto_de(const fs::path& p) {
  const bytes b = pp::lee_archivo(p.string());
  return std::string(b.begin(), b.end());
}

void escribe_bytes(const fs::path& p, const bytes& b) {
  fs::create_directories(p.parent_path());
  pp::escribe(p.string(), b);
}

void escribe_texto(const fs::path& p, const std::string& s) {
  escribe_bytes(p, pp::de_texto(s));
}

bytes aleatorios(std::size_t n, unsigned semilla) {
  std::mt19937 azar(semilla);
  bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(azar());
  return b;
}

// A picture the game reads (2 x 2 pixels) followed by n bytes in all, the
// rest random: after its end its reader looks no further.
bytes imagen(std::size_t n, unsigned semilla) {
  bytes b = prueba::png(prueba::marcada(2, 2, static_cast<std::uint8_t>(semilla)));
  if (b.size() > n) throw std::logic_error("una imagen no cabe en " + std::to_string(n));
  const bytes resto = aleatorios(n - b.size(), semilla);
  b.insert(b.end(), resto.begin(), resto.end());
  return b;
}

std::string hex(const std::uint8_t* p, std::size_t n) {
  static const char* cifras = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += cifras[p[i] >> 4];
    s += cifras[p[i] & 15];
  }
  return s;
}

// The message abre gives for these bytes, or "" when it accepts them.
std::string mensaje_de_abre(const fs::path& ruta) {
  try {
    recursos::abre(ruta);
    return "";
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

std::string mensaje_de_abre(const bytes& paquete) {
  carpeta_temporal t;
  pp::escribe((t / "recursos.pak").string(), paquete);
  return mensaje_de_abre(t / "recursos.pak");
}

bytes contenido(const std::string& nombre) {
  const auto v = recursos::lee(nombre);
  return bytes(v.begin(), v.end());
}

// One ordinary entry and the end: the smallest archive the reader accepts.
bytes archivo_correcto() {
  bytes a;
  pp::entrada(a, "texturas/uno.png", pp::de_texto("uno"));
  pp::cierre(a);
  return a;
}

// An archive with one entry whose header is changed before signing.
bytes con_cabecera(const std::function<void(pp::bloque&)>& cambio, std::size_t tam = 3) {
  bytes a;
  pp::bloque h = pp::cabecera("texturas/uno.png", tam);
  cambio(h);
  pp::firma(h);
  pp::anade(a, h);
  pp::rellena(a, tam + pp::relleno_de(tam));
  pp::cierre(a);
  return a;
}

class recursos_paquete : public ::testing::Test {
 protected:
  void SetUp() override { recursos::libera(); }
  void TearDown() override { recursos::libera(); }
};

struct caso {
  const char* nombre;
  std::function<bytes()> paquete;
  std::string esperado;
};

void PrintTo(const caso& c, std::ostream* os) {
  *os << c.nombre;
}

class refusals : public recursos_paquete, public ::testing::WithParamInterface<caso> {};

TEST_P(refusals, da_su_mensaje_y_deja_el_paquete_vacio) {
  EXPECT_EQ(mensaje_de_abre(GetParam().paquete()), GetParam().esperado);
  EXPECT_THROW(recursos::lee("texturas/uno.png"), std::runtime_error);
}

const caso CASOS[] = {
    {"vacio", [] { return bytes{}; }, CIFRADO_INVALIDO},
    {"de_87_bytes",
     [] {
       bytes p = pp::sella(archivo_correcto());
       p.resize(87);
       return p;
     },
     CIFRADO_INVALIDO},
    {"magia_distinta",
     [] {
       bytes p = pp::sella(archivo_correcto());
       p[7] = '2';
       return p;
     },
     CIFRADO_INVALIDO},
    {"otra_clave",
     [] {
       pp::clave otra = CLAVE_RECURSOS;
       otra[40] ^= 1;
       return pp::sella(archivo_correcto(), otra);
     },
     TAG_MALO},
    {"cifrado_que_no_es_de_bloques_enteros", [] { return pp::envuelve(bytes(24, 7)); },
     NO_DESCIFRA},
    {"relleno_invalido",
     [] {
       bytes claro = archivo_correcto();  // whole blocks ending in a zero byte
       return pp::envuelve(pp::cifra(claro, CLAVE_RECURSOS, pp::IV_PRUEBA.data(), false));
     },
     NO_DESCIFRA},
    {"archivo_sin_nada", [] { return pp::sella({}); }, VACIO},
    {"solo_los_dos_bloques_finales",
     [] {
       bytes a;
       pp::cierre(a);
       return pp::sella(a);
     },
     VACIO},
    {"sin_bloques_finales",
     [] {
       bytes a;
       pp::entrada(a, "texturas/uno.png", pp::de_texto("uno"));
       return pp::sella(a);
     },
     VACIO},
    {"un_bloque_final_y_menos_de_otro",
     [] {
       bytes a;
       pp::entrada(a, "texturas/uno.png", pp::de_texto("uno"));
       pp::rellena(a, f::BLOQUE_TAR + 100);
       return pp::sella(a);
     },
     VACIO},
    {"bloque_cero_seguido_de_datos",
     [] {
       bytes a;
       pp::entrada(a, "texturas/uno.png", pp::de_texto("uno"));
       pp::rellena(a, f::BLOQUE_TAR);
       a.resize(a.size() + f::BLOQUE_TAR, 'x');
       return pp::sella(a);
     },
     VACIO},
    {"directorio",
     [] { return pp::sella(con_cabecera([](pp::bloque& h) { h[f::TIPO.inicio] = '5'; }, 0)); },
     FORMATO},
    {"nombre_largo_gnu",
     [] { return pp::sella(con_cabecera([](pp::bloque& h) { h[f::TIPO.inicio] = 'L'; })); },
     FORMATO},
    {"cabecera_extendida",
     [] { return pp::sella(con_cabecera([](pp::bloque& h) { h[f::TIPO.inicio] = 'x'; })); },
     FORMATO},
    {"magia_gnu",
     [] {
       return pp::sella(con_cabecera([](pp::bloque& h) {
         pp::pon(h, f::MAGIA_TAR, "ustar ");
         pp::pon(h, f::VERSION_TAR, std::string(" \0", 2));
       }));
     },
     FORMATO},
    {"suma_equivocada",
     [] {
       bytes a = con_cabecera([](pp::bloque&) {});
       a[0] ^= 1;  // after signing
       return pp::sella(a);
     },
     FORMATO},
    {"tamano_con_un_8",
     [] {
       return pp::sella(con_cabecera([](pp::bloque& h) { pp::pon(h, f::TAMANO, "00000000008"); }));
     },
     CABECERA},
    {"suma_con_un_9",
     [] {
       bytes a = con_cabecera([](pp::bloque&) {});
       a[f::SUMA.inicio] = '9';
       return pp::sella(a);
     },
     CABECERA},
    {"datos_que_pasan_del_final",
     [] {
       bytes a;
       pp::anade(a, pp::cabecera("texturas/uno.png", 2000));
       pp::rellena(a, 1024);
       return pp::sella(a);
     },
     TRUNCADO},
    {"relleno_incompleto",
     [] {
       bytes a;
       pp::anade(a, pp::cabecera("texturas/uno.png", 1000));
       a.resize(a.size() + 1000 + 20, 'd');
       return pp::sella(a);
     },
     INDICE},
    {"nombre_repetido",
     [] {
       bytes a;
       pp::entrada(a, "texturas/uno.png", pp::de_texto("1"));
       pp::entrada(a, "texturas/uno.png", pp::de_texto("2"));
       pp::cierre(a);
       return pp::sella(a);
     },
     INDICE},
    // The first fault in the archive's order gives the message: the repeated
    // name, not the missing end that comes after it.
    {"nombre_repetido_antes_de_otro_fallo",
     [] {
       bytes a;
       pp::entrada(a, "texturas/uno.png", pp::de_texto("1"));
       pp::entrada(a, "texturas/dos.png", pp::de_texto("2"));
       pp::entrada(a, "texturas/uno.png", pp::de_texto("3"));
       return pp::sella(a);
     },
     INDICE},
    {"nombre_repetido_por_el_prefijo",
     [] {
       bytes a;
       pp::entrada(a, "texturas/uno.png", pp::de_texto("1"));
       pp::anade(a, pp::cabecera("uno.png", 0, "texturas"));
       pp::cierre(a);
       return pp::sella(a);
     },
     INDICE},
    {"nombre_vacio",
     [] {
       bytes a;
       pp::anade(a, pp::cabecera("", 0));
       pp::cierre(a);
       return pp::sella(a);
     },
     INDICE},
};

INSTANTIATE_TEST_SUITE_P(recursos, refusals, ::testing::ValuesIn(CASOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(recursos_paquete, un_bit_cambiado_tras_la_magia_estropea_la_etiqueta) {
  const bytes bueno = pp::sella(archivo_correcto());
  carpeta_temporal t;
  const fs::path ruta = t / "recursos.pak";
  for (std::size_t i = f::MAGIA.size(); i < bueno.size(); ++i) {
    bytes p = bueno;
    p[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
    pp::escribe(ruta.string(), p);
    ASSERT_EQ(mensaje_de_abre(ruta), TAG_MALO) << "byte " << i;
  }
}

TEST_F(recursos_paquete, falta_el_archivo_o_es_una_carpeta) {
  carpeta_temporal t;
  EXPECT_EQ(mensaje_de_abre(t / "recursos.pak"),
            "No se encuentra " + (t / "recursos.pak").string());
  fs::create_directory(t / "recursos.pak");
  EXPECT_EQ(mensaje_de_abre(t / "recursos.pak"),
            "No se encuentra " + (t / "recursos.pak").string());
}

// What is not a regular file is no pack, and opening it must not block: a
// FIFO with no writer would hang an open for reading for ever.
TEST_F(recursos_paquete, lo_que_no_es_un_archivo_regular_falta_sin_bloquear) {
  carpeta_temporal t;
  ASSERT_EQ(::mkfifo((t / "tuberia.pak").c_str(), 0644), 0);
  for (const fs::path& ruta : {t / "tuberia.pak", fs::path("/dev/null"), fs::path("/dev/zero")}) {
    SCOPED_TRACE(ruta.string());
    auto mensaje = std::async(std::launch::async, [ruta] { return mensaje_de_abre(ruta); });
    const bool a_tiempo = mensaje.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!a_tiempo) {
      // Let a reader stuck on the FIFO go, so the test can end.
      const int fd = ::open(ruta.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    EXPECT_TRUE(a_tiempo);
    EXPECT_EQ(mensaje.get(), "No se encuentra " + ruta.string());
  }
}

// A huge file (sparse here, so it costs no disk) is judged by its first
// bytes and its size before it is read: no magic, or more than the largest
// pack the game reads, and it is refused at once, without the memory to hold
// it (64 GiB could not even be allocated).
TEST_F(recursos_paquete, un_archivo_enorme_se_rechaza_antes_de_leerlo) {
  struct caso {
    const char* nombre;
    bool con_magia;
    std::uint64_t tam;
    std::string esperado;
  };
  const caso casos[] = {
      {"sin magia, 64 GiB", false, std::uint64_t{64} << 30, CIFRADO_INVALIDO},
      {"con magia, 64 GiB", true, std::uint64_t{64} << 30, DEMASIADO_GRANDE},
      {"con magia, un byte de mas", true, f::MAXIMO_PAQUETE + 1, DEMASIADO_GRANDE},
  };
  carpeta_temporal t;
  const fs::path ruta = t / "recursos.pak";
  for (const caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    pp::escribe(ruta.string(), c.con_magia ? pp::sella(archivo_correcto()) : bytes(100, 0));
    fs::resize_file(ruta, c.tam);
    EXPECT_EQ(mensaje_de_abre(ruta), c.esperado);
  }
}

// The pack is read into memory of our own: the bytes checked and decrypted
// are the ones read, whatever happens to the file afterwards (overwritten in
// place, or cut short, which through a mapping would kill the game).
TEST_F(recursos_paquete, lo_leido_no_cambia_con_el_archivo) {
  carpeta_temporal t;
  const fs::path ruta = t / "recursos.pak";
  const bytes bueno = pp::sella(archivo_correcto());
  pp::escribe(ruta.string(), bueno);
  const recursos::detalle::memoria leido = recursos::detalle::leo_paquete(ruta);
  {
    std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
    const std::string basura(bueno.size(), 'x');
    f.write(basura.data(), static_cast<std::streamsize>(basura.size()));
  }
  EXPECT_EQ(bytes(leido.begin(), leido.end()), bueno);
  fs::resize_file(ruta, 10);
  EXPECT_EQ(bytes(leido.begin(), leido.end()), bueno);
}

TEST_F(recursos_paquete, detalles_del_archivo_que_se_aceptan) {
  const bytes mil = aleatorios(1000, 1);
  const std::string cien(100, 'n');
  const std::string prefijo155 = std::string(150, 'p') + "/pppp";
  bytes a;
  // The size as octal with leading zeros, ended by a NUL or by a blank.
  for (const auto& [nombre, campo] : {std::pair{"texturas/mil_nul.png", "00000001750"},
                                      std::pair{"texturas/mil_blanco.png", "00000001750 "}}) {
    pp::bloque h = pp::cabecera(nombre, 0);
    pp::pon(h, f::TAMANO, campo);
    pp::firma(h);
    pp::anade(a, h);
    pp::anade(a, mil);
    pp::rellena(a, 24);
  }
  // Blanks only: size 0. Type NUL is a regular file too.
  pp::bloque h = pp::cabecera("texturas/vacio.png", 0);
  pp::pon(h, f::TAMANO, std::string(12, ' '));
  h[f::TIPO.inicio] = 0;
  pp::firma(h);
  pp::anade(a, h);
  // Prefix and name joined by a slash; full fields without a NUL.
  pp::anade(a, pp::cabecera("dos.png", 0, "texturas"));
  pp::entrada(a, cien, pp::de_texto("cien"));
  pp::anade(a, pp::cabecera(cien, 0, prefijo155));
  // Names as they are: no dot segment removed.
  pp::entrada(a, "./texturas/tres.png", pp::de_texto("tres"));
  pp::cierre(a);
  a.resize(a.size() + 3000, 0xEE);  // whatever follows the end is ignored

  ASSERT_EQ(mensaje_de_abre(pp::sella(a)), "");
  EXPECT_EQ(contenido("texturas/mil_nul.png"), mil);
  EXPECT_EQ(contenido("texturas/mil_blanco.png"), mil);
  EXPECT_EQ(recursos::lee("texturas/vacio.png").size(), 0u);
  EXPECT_EQ(recursos::lee("texturas/dos.png").size(), 0u);
  EXPECT_EQ(contenido(cien), pp::de_texto("cien"));
  EXPECT_EQ(recursos::lee(prefijo155 + "/" + cien).size(), 0u);
  EXPECT_EQ(contenido("./texturas/tres.png"), pp::de_texto("tres"));
  EXPECT_THROW(recursos::lee("texturas/tres.png"), std::runtime_error);
}

bytes png_de_prueba(const carpeta_temporal& t) {
  sf::Image img;
  img.create(2, 1, sf::Color(10, 20, 30));
  img.setPixel(1, 0, sf::Color(200, 100, 50, 128));
  const fs::path p = t / "imagen.png";
  if (!img.saveToFile(p.string())) throw std::runtime_error("png");
  return pp::lee_archivo(p.string());
}

TEST_F(recursos_paquete, lee_carga_y_libera) {
  carpeta_temporal t;
  bytes a;
  pp::entrada(a, "texturas/imagen.png", png_de_prueba(t));
  pp::entrada(a, "partidas/inicio.save", pp::de_texto("vrokzem_v2\n"));
  pp::cierre(a);
  pp::escribe((t / "recursos.pak").string(), pp::sella(a));
  recursos::abre(t / "recursos.pak");

  EXPECT_EQ(contenido("partidas/inicio.save"), pp::de_texto("vrokzem_v2\n"));
  sf::Image img;
  ASSERT_TRUE(recursos::carga(img, "imagen.png"));
  EXPECT_EQ(img.getPixel(1, 0), sf::Color(200, 100, 50, 128));
  sf::Texture tex;
  ASSERT_TRUE(recursos::carga(tex, "imagen.png"));
  EXPECT_EQ(tex.getSize(), sf::Vector2u(2, 1));

  // Missing: carga says false and prints nothing; lee throws with the name.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(recursos::carga(img, "otra.png"));
  EXPECT_FALSE(recursos::carga(tex, "otra.png"));
  EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
  try {
    recursos::lee("sonidos/nada.flac");
    ADD_FAILURE() << "lee de una entrada que falta";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Falta el recurso: sonidos/nada.flac");
  }

  // A failed abre leaves what was there.
  pp::escribe((t / "malo.pak").string(), bytes(100, 0));
  EXPECT_EQ(mensaje_de_abre(t / "malo.pak"), CIFRADO_INVALIDO);
  EXPECT_EQ(contenido("partidas/inicio.save"), pp::de_texto("vrokzem_v2\n"));

  recursos::libera();
  EXPECT_THROW(recursos::lee("partidas/inicio.save"), std::runtime_error);
  EXPECT_FALSE(recursos::carga(img, "imagen.png"));
}

// The key's halves as hex for the openssl command line (never printed).
std::string clave_hex(std::size_t inicio) {
  return hex(CLAVE_RECURSOS.data() + inicio, f::TAM_CLAVE);
}

// Files laid out under a folder, by entry name.
using arbol = std::vector<std::pair<std::string, bytes>>;

void planta(const fs::path& raiz, const arbol& archivos) {
  for (const auto& [nombre, datos] : archivos) {
    fs::create_directories((raiz / nombre).parent_path());
    pp::escribe((raiz / nombre).string(), datos);
  }
}

arbol archivos_de_prueba() {
  return {
      {"texturas/fondo.png", imagen(3000, 2)},
      {"texturas/justo.png", imagen(512, 3)},
      {"sonidos/puerta.flac", aleatorios(1, 4)},
      {"shaders/blanco&negro.frag", pp::de_texto("void main() {}\n")},
      {"partidas/inicio.save", pp::de_texto("vrokzem_v2\n0\n")},
      {"vacio", {}},
      // Fills the name field to its last byte, with no NUL.
      {"texturas/" + std::string(87, 'f') + ".png", imagen(100, 7)},
      // Needs the prefix field: 150 characters in all.
      {"texturas/" + std::string(60, 'd') + "/" + std::string(76, 'e') + ".png", imagen(700, 5)},
  };
}

TEST_F(recursos_paquete, lee_un_paquete_hecho_con_tar_y_openssl) {
  carpeta_temporal t;
  const arbol archivos = archivos_de_prueba();
  planta(t / "arbol", archivos);
  std::string lista;
  for (const auto& a : archivos) lista += " '" + a.first + "'";

  bytes cabecera(f::MAGIA.begin(), f::MAGIA.end());
  pp::rellena(cabecera, f::TAM_RESERVADO);
  cabecera.insert(cabecera.end(), pp::IV_PRUEBA.begin(), pp::IV_PRUEBA.end());
  pp::escribe((t / "cabecera.bin").string(), cabecera);

  const std::string d = t.ruta.string();
  const std::string orden =
      "set -e; cd '" + d + "'; (cd arbol && tar --format=ustar --no-recursion -cf ../archivo.tar" +
      lista + "); openssl enc -aes-256-cbc -K " + clave_hex(f::INICIO_CLAVE_AES) + " -iv " +
      hex(pp::IV_PRUEBA.data(), pp::IV_PRUEBA.size()) +
      " -in archivo.tar -out cifrado.bin; cat cabecera.bin cifrado.bin > cuerpo.bin; "
      "openssl dgst -sha256 -mac HMAC -macopt hexkey:" +
      clave_hex(f::INICIO_CLAVE_HMAC) +
      " -binary -out etiqueta.bin cuerpo.bin; cat cuerpo.bin etiqueta.bin > recursos.pak";
  ASSERT_EQ(ejecuta(orden), 0) << "tar u openssl fallaron";

  ASSERT_EQ(mensaje_de_abre(t / "recursos.pak"), "");
  for (const auto& [nombre, datos] : archivos) EXPECT_EQ(contenido(nombre), datos) << nombre;
}

std::string empaquetador() {
  return std::string(VROKZEM_BINARIOS) + "/empaquetador";
}

TEST_F(recursos_paquete, el_empaquetador_devuelve_cada_archivo) {
  carpeta_temporal t;
  arbol primera = archivos_de_prueba();
  planta(t / "primera", primera);
  // The second folder replaces one entry and adds another.
  const arbol segunda = {
      {"texturas/fondo.png", imagen(100, 8)},
      {std::string(150, 'a') + "/bbbb/" + std::string(100, 'c'), aleatorios(9, 6)}};
  planta(t / "segunda", segunda);
  const std::string d = t.ruta.string();
  ASSERT_EQ(ejecuta("'" + empaquetador() + "' '" + d + "/data/recursos.pak' '" + d + "/primera' '" +
                    d + "/segunda' > /dev/null"),
            0);

  ASSERT_EQ(mensaje_de_abre(t / "data/recursos.pak"), "");
  primera.erase(primera.begin());
  for (const auto& [nombre, datos] : primera) EXPECT_EQ(contenido(nombre), datos) << nombre;
  for (const auto& [nombre, datos] : segunda) EXPECT_EQ(contenido(nombre), datos) << nombre;

  // GNU tar, after openssl, finds the same entries in name order.
  const bytes pak = pp::lee_archivo(d + "/data/recursos.pak");
  const std::string orden = "cd '" + d + "' && tail -c +41 data/recursos.pak | head -c " +
                            std::to_string(pak.size() - 72) + " | openssl enc -d -aes-256-cbc -K " +
                            clave_hex(f::INICIO_CLAVE_AES) + " -iv " +
                            hex(pak.data() + f::INICIO_IV, f::TAM_IV) +
                            " | tar -tf - > nombres.txt";
  ASSERT_EQ(ejecuta(orden), 0) << "openssl o tar fallaron";
  std::vector<std::string> esperados;
  for (const auto& a : primera) esperados.push_back(a.first);
  for (const auto& a : segunda) esperados.push_back(a.first);
  std::sort(esperados.begin(), esperados.end());
  std::string lista;
  for (const auto& n : esperados) lista += n + "\n";
  EXPECT_EQ(texto_de(t / "nombres.txt"), lista);
}

std::string mayor_que_las_del_juego(const fs::path& imagen) {
  return "La imagen pasa de " + std::to_string(imagen_png::LADO_DEL_JUEGO) +
         " píxeles de lado: " + imagen.string();
}

// The builder refuses, says why, and leaves the former pack as it was.
struct rechazo {
  const char* nombre;
  std::function<void(const fs::path& carpeta)> prepara;
  std::function<std::string(const fs::path& carpeta)> motivo;
  // Root reads every folder: the builder then runs as nobody.
  bool sin_privilegios = false;
};

void PrintTo(const rechazo& r, std::ostream* os) {
  *os << r.nombre;
}

class builder_refusals : public recursos_paquete, public ::testing::WithParamInterface<rechazo> {};

TEST_P(builder_refusals, sin_tocar_el_paquete_anterior) {
  carpeta_temporal t;
  std::string como;
  if (GetParam().sin_privilegios && ::geteuid() == 0) {
    como = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    fs::permissions(t.ruta, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  const fs::path carpeta = t / "arte";
  escribe_bytes(carpeta / "texturas/bien.png", imagen(100, 1));
  GetParam().prepara(carpeta);
  escribe_texto(t / "data/recursos.pak", "anterior");
  const std::string d = t.ruta.string();
  const int codigo = ejecuta(como + "'" + empaquetador() + "' '" + d + "/data/recursos.pak' '" +
                             carpeta.string() + "' > '" + d + "/salida' 2> '" + d + "/errores'");
  EXPECT_EQ(codigo, 1);
  EXPECT_EQ(texto_de(t / "errores"), "empaquetador: " + GetParam().motivo(carpeta) + "\n");
  EXPECT_EQ(texto_de(t / "data/recursos.pak"), "anterior");
  EXPECT_EQ(std::distance(fs::directory_iterator(t / "data"), fs::directory_iterator()), 1);
}

const rechazo RECHAZOS[] = {
    {"carpeta_que_falta", [](const fs::path& c) { fs::remove_all(c); },
     [](const fs::path& c) {
       return "No se puede leer la carpeta " + c.string() + ": No such file or directory";
     }},
    {"carpeta_ilegible",
     [](const fs::path& c) {
       fs::create_directories(c / "sonidos");
       fs::permissions(c / "sonidos", fs::perms::none);
     },
     [](const fs::path& c) {
       return "No se puede leer la carpeta " + (c / "sonidos").string() + ": Permission denied";
     },
     true},
    {"nombre_que_no_cabe",
     [](const fs::path& c) {
       escribe_texto(c / "texturas" / (std::string(101, 'x') + ".png"), "x");
     },
     [](const fs::path&) {
       return "El nombre no cabe en una cabecera ustar: texturas/" + std::string(101, 'x') + ".png";
     }},
    {"fifo", [](const fs::path& c) { ::mkfifo((c / "tuberia").c_str(), 0644); },
     [](const fs::path& c) { return "No es un archivo regular: " + (c / "tuberia").string(); }},
    // Pictures: every one is decoded as the game decodes it; one whose header
    // is right and whose rows are cut short, and one that is no picture.
    {"imagen_cortada",
     [](const fs::path& c) {
       escribe_bytes(c / "texturas/rota.png",
                     prueba::cortada(prueba::png(prueba::marcada(64, 64))));
     },
     [](const fs::path& c) {
       return "La imagen no se puede decodificar: " + (c / "texturas/rota.png").string();
     }},
    {"imagen_que_no_es_imagen",
     [](const fs::path& c) { escribe_texto(c / "sonidos/texturas.png", "no soy una imagen"); },
     [](const fs::path& c) {
       return "La imagen no se puede decodificar: " + (c / "sonidos/texturas.png").string();
     }},
    // A picture wider or taller than any of the game's, which some graphics
    // cards would not show: refused from its header, or, in a format the
    // game reads the graphics library's way, once read.
    {"imagen_mayor_que_las_del_juego",
     [](const fs::path& c) {
       escribe_bytes(c / "texturas/ancha.png",
                     prueba::png(prueba::marcada(imagen_png::LADO_DEL_JUEGO + 1, 1)));
     },
     [](const fs::path& c) { return mayor_que_las_del_juego(c / "texturas/ancha.png"); }},
    {"imagen_de_otro_formato_mayor_que_las_del_juego",
     [](const fs::path& c) {
       ASSERT_TRUE(prueba::marcada(1, imagen_png::LADO_DEL_JUEGO + 1)
                       .saveToFile((c / "texturas/alta.bmp").string()));
       fs::rename(c / "texturas/alta.bmp", c / "texturas/alta.png");
     },
     [](const fs::path& c) { return mayor_que_las_del_juego(c / "texturas/alta.png"); }},
};

INSTANTIATE_TEST_SUITE_P(recursos, builder_refusals, ::testing::ValuesIn(RECHAZOS),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The game itself, copied into a folder of its own with or without a pack,
// its saves folder in a temporary place. It runs under the tests' display.
class arranque : public ::testing::Test {
 protected:
  carpeta_temporal t;
  fs::path juego;

  void SetUp() override {
    fs::create_directories(t / "app");
    juego = fs::canonical(t / "app") / "vrokzem";
    fs::copy_file(std::string(VROKZEM_BINARIOS) + "/vrokzem", juego);
  }

  void pon_paquete(const bytes& paquete) {
    fs::create_directories(t / "app/data");
    pp::escribe((t / "app/data/recursos.pak").string(), paquete);
  }

  // Exit code of a run cut after the given seconds (124 when it was cut).
  int ejecuta_juego(int segundos, bool con_pantalla = true) {
    const std::string d = t.ruta.string();
    return ejecuta("cd '" + d + "/app' && " + (con_pantalla ? "" : "env -u DISPLAY ") +
                   "APPDATA='" + d + "/casa' timeout " + std::to_string(segundos) +
                   " ./vrokzem > '" + d + "/salida' 2> '" + d + "/errores'");
  }

  std::string errores() { return texto_de(t / "errores"); }
};

TEST_F(arranque, sin_paquete_dice_donde_lo_busco_y_sale_con_1) {
  EXPECT_EQ(ejecuta_juego(20), 1);
  EXPECT_EQ(errores(), "No se pueden cargar los recursos: No se encuentra " +
                           (juego.parent_path() / "data/recursos.pak").string() + "\n");
}

// Without a display the folders and the pack are still checked first; then one
// line says there is no window to open, and the game ends with 1, not with an
// abort inside the graphics library before main.
TEST_F(arranque, sin_pantalla_lo_dice_en_una_linea_y_sale_con_1) {
  EXPECT_EQ(ejecuta_juego(20, false), 1);
  EXPECT_EQ(errores(), "No se pueden cargar los recursos: No se encuentra " +
                           (juego.parent_path() / "data/recursos.pak").string() + "\n");
  pon_paquete(pp::lee_archivo(VROKZEM_PAQUETE));
  EXPECT_EQ(ejecuta_juego(20, false), 1);
  EXPECT_EQ(errores(),
            "No se puede abrir la ventana del juego: no hay ninguna pantalla disponible.\n");
  EXPECT_TRUE(fs::is_directory(t / "casa/vrokzem"));
}

TEST_F(arranque, con_un_bit_cambiado_rechaza_la_etiqueta_y_sale_con_1) {
  bytes p = pp::lee_archivo(VROKZEM_PAQUETE);
  ASSERT_GE(p.size(), f::TAM_MINIMO);
  p[p.size() / 2] ^= 0x10;
  pon_paquete(p);
  EXPECT_EQ(ejecuta_juego(20), 1);
  EXPECT_EQ(errores(), "No se pueden cargar los recursos: " + TAG_MALO + "\n");
}

// With the good pack the game opens its window and draws in it: a capture of
// the window titled "vrokzem" holds more than one colour.
TEST_F(arranque, con_el_paquete_bueno_arranca) {
  pon_paquete(pp::lee_archivo(VROKZEM_PAQUETE));
  const std::string d = t.ruta.string();
  const std::string guion = "cd '" + d +
                            "/app' || exit 3\n"
                            "APPDATA='" +
                            d + "/casa' ./vrokzem > '" + d + "/salida' 2> '" + d +
                            "/errores' &\n"
                            "juego=$!\n"
                            "for _ in $(seq 1 300); do\n"
                            "  kill -0 $juego 2>/dev/null || exit 2\n"
                            "  w=$(xdotool search --name '^vrokzem$' 2>/dev/null | head -1)\n"
                            "  if [ -n \"$w\" ] && import -window \"$w\" '" +
                            d +
                            "/captura.png' 2>/dev/null &&\n"
                            "     [ \"$(convert '" +
                            d +
                            "/captura.png' -format %k info:)\" -gt 1 ]; then\n"
                            "    kill $juego; wait $juego; exit 0\n"
                            "  fi\n"
                            "  sleep 0.1\n"
                            "done\n"
                            "kill $juego; exit 1\n";
  pp::escribe((t / "mira.sh").string(), pp::de_texto(guion));
  EXPECT_EQ(ejecuta("bash '" + (t / "mira.sh").string() + "'"), 0) << errores();
  EXPECT_EQ(errores().find("No se pueden cargar"), std::string::npos) << errores();
}

}  // namespace
