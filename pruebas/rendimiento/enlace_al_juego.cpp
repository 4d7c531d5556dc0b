// The references of the library preloaded into the game (the playthrough's
// player) bound to the game's own definitions in its executable, as the
// library loads.
//
// The executable exports none of its symbols, so the system's loader cannot
// bind the library to the game: the library is linked with its references
// weak (debilita.cmake), which the loader leaves empty rather than refusing
// the library. Before any other initializer of the library runs, this fills
// in each reference the executable defines, from the executable's symbol
// table read off its file (/proc/self/exe, unstripped as it is built) and the
// address the executable was loaded at, as a debugger finds the symbols of a
// running program. A reference to a symbol the library defines itself is
// bound to the executable's definition too, where the executable has one of
// that name (inline functions and variables, their guards, type information:
// the game and the library share them, as they would if the executable
// exported them); every other reference stays as the loader bound it. When
// it cannot bind them (an executable without its symbol table, or references
// that neither the executable nor its libraries define), it says why and ends
// the process with exit code 4.

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if !defined(__x86_64__)
#error "The player binds its references with the relocations of x86-64"
#endif

namespace {

// ---------------------------------------------------------------------------
// An ELF file on disk, mapped read-only while it is read: its sections, their
// tables and the names in them. The mapping goes with it, so that nothing of
// it stays among the process's pages.

class elf_en_disco {
 public:
  explicit elf_en_disco(const char* ruta) : ruta_(ruta) {
    const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    const bool abierto = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0;
    if (abierto) {
      tam_ = static_cast<std::size_t>(st.st_size);
      void* p = ::mmap(nullptr, tam_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) datos_ = static_cast<const unsigned char*>(p);
    }
    if (fd >= 0) ::close(fd);
    if (datos_ == nullptr) falla("no se puede leer");
    const Elf64_Ehdr& c = cabecera();
    if (tam_ < sizeof(Elf64_Ehdr) || std::memcmp(c.e_ident, ELFMAG, SELFMAG) != 0 ||
        c.e_ident[EI_CLASS] != ELFCLASS64 || c.e_shentsize != sizeof(Elf64_Shdr) ||
        c.e_shoff > tam_ || c.e_shnum > (tam_ - c.e_shoff) / sizeof(Elf64_Shdr)) {
      ::munmap(const_cast<unsigned char*>(datos_), tam_);
      datos_ = nullptr;
      falla("no es un ELF de 64 bits");
    }
  }
  ~elf_en_disco() {
    if (datos_ != nullptr) ::munmap(const_cast<unsigned char*>(datos_), tam_);
  }
  elf_en_disco(const elf_en_disco&) = delete;
  elf_en_disco& operator=(const elf_en_disco&) = delete;

  std::span<const Elf64_Shdr> secciones() const {
    return {reinterpret_cast<const Elf64_Shdr*>(datos_ + cabecera().e_shoff), cabecera().e_shnum};
  }

  template <class T>
  std::span<const T> tabla(const Elf64_Shdr& s) const {
    if (s.sh_type == SHT_NOBITS || s.sh_offset > tam_ || s.sh_size > tam_ - s.sh_offset)
      falla("tiene una sección fuera del archivo");
    return {reinterpret_cast<const T*>(datos_ + s.sh_offset), s.sh_size / sizeof(T)};
  }

  // The section that `s` links to (a table's names, a relocation's symbols).
  const Elf64_Shdr& enlazada(const Elf64_Shdr& s) const {
    if (s.sh_link >= secciones().size()) falla("enlaza una sección que no tiene");
    return secciones()[s.sh_link];
  }

  // The symbol's name, from the names of its table `simbolos`.
  std::string_view nombre(const Elf64_Shdr& simbolos, const Elf64_Sym& s) const {
    const std::span<const char> nombres = tabla<char>(enlazada(simbolos));
    if (s.st_name >= nombres.size()) falla("nombra un símbolo fuera de su tabla");
    const char* n = nombres.data() + s.st_name;
    return {n, ::strnlen(n, nombres.size() - s.st_name)};
  }

  [[noreturn]] void falla(const std::string& que) const {
    throw std::runtime_error(ruta_ + " " + que);
  }

 private:
  const Elf64_Ehdr& cabecera() const { return *reinterpret_cast<const Elf64_Ehdr*>(datos_); }

  std::string ruta_;
  const unsigned char* datos_ = nullptr;
  std::size_t tam_ = 0;
};

// ---------------------------------------------------------------------------
// Where the executable and the library are loaded.

struct cargado {
  std::string ruta;
  ElfW(Addr) base = 0;
  std::span<const ElfW(Phdr)> segmentos;
};

struct en_memoria {
  ElfW(Addr) buscada = 0;  // an address in the library
  int vistos = 0;
  ElfW(Addr) base_del_ejecutable = 0;
  cargado biblioteca;
};

int anota(dl_phdr_info* info, std::size_t, void* datos) {
  en_memoria& m = *static_cast<en_memoria*>(datos);
  // The program is the first object the loader lists.
  if (m.vistos++ == 0) m.base_del_ejecutable = info->dlpi_addr;
  const std::span<const ElfW(Phdr)> segmentos(info->dlpi_phdr, info->dlpi_phnum);
  for (const ElfW(Phdr) & p : segmentos)
    if (p.p_type == PT_LOAD && m.buscada >= info->dlpi_addr + p.p_vaddr &&
        m.buscada < info->dlpi_addr + p.p_vaddr + p.p_memsz)
      m.biblioteca = {info->dlpi_name ? info->dlpi_name : "", info->dlpi_addr, segmentos};
  return 0;
}

// The pages the loader made read-only once it had bound the library (its
// RELRO), open to writing while this binds it again.
class solo_lectura_abierta {
 public:
  explicit solo_lectura_abierta(const cargado& c) {
    const auto pagina = static_cast<ElfW(Addr)>(::sysconf(_SC_PAGESIZE));
    for (const ElfW(Phdr) & p : c.segmentos)
      if (p.p_type == PT_GNU_RELRO) {
        // The range the loader protects: whole pages, from the segment's
        // first to the last it fills.
        desde_ = (c.base + p.p_vaddr) & ~(pagina - 1);
        hasta_ = (c.base + p.p_vaddr + p.p_memsz) & ~(pagina - 1);
      }
    if (hasta_ > desde_ && ::mprotect(inicio(), hasta_ - desde_, PROT_READ | PROT_WRITE) != 0)
      throw std::runtime_error("no se pueden abrir a la escritura las páginas de solo lectura de " +
                               c.ruta);
  }
  ~solo_lectura_abierta() {
    if (hasta_ > desde_) ::mprotect(inicio(), hasta_ - desde_, PROT_READ);
  }
  solo_lectura_abierta(const solo_lectura_abierta&) = delete;
  solo_lectura_abierta& operator=(const solo_lectura_abierta&) = delete;

 private:
  void* inicio() const { return reinterpret_cast<void*>(desde_); }
  ElfW(Addr) desde_ = 0, hasta_ = 0;
};

// ---------------------------------------------------------------------------
// The library's dynamic symbols, and what the executable holds under each
// name. (Their tables are kept small, in arrays by the symbol's index: the
// allocator is left as the game finds it, none of its blocks large enough to
// move the size from which it maps memory apart.)

struct simbolos_de_la_biblioteca {
  const Elf64_Shdr* seccion = nullptr;
  std::span<const Elf64_Sym> tabla;
  std::vector<std::uint32_t> por_nombre;  // the indices, in the order of their names
  // By index: the executable's definition (0: none), and whether the
  // executable refers to the symbol and leaves it empty as well.
  std::vector<ElfW(Addr)> en_el_ejecutable;
  std::vector<bool> vacia_en_el_ejecutable;
};

simbolos_de_la_biblioteca simbolos_de(const elf_en_disco& biblioteca) {
  simbolos_de_la_biblioteca b;
  for (const Elf64_Shdr& s : biblioteca.secciones())
    if (s.sh_type == SHT_DYNSYM) b.seccion = &s;
  if (b.seccion == nullptr) biblioteca.falla("no tiene tabla de símbolos dinámica");
  b.tabla = biblioteca.tabla<Elf64_Sym>(*b.seccion);
  b.por_nombre.reserve(b.tabla.size());
  for (std::uint32_t i = 1; i < b.tabla.size(); ++i) b.por_nombre.push_back(i);
  std::sort(b.por_nombre.begin(), b.por_nombre.end(), [&](std::uint32_t x, std::uint32_t y) {
    return biblioteca.nombre(*b.seccion, b.tabla[x]) < biblioteca.nombre(*b.seccion, b.tabla[y]);
  });
  b.en_el_ejecutable.assign(b.tabla.size(), 0);
  b.vacia_en_el_ejecutable.assign(b.tabla.size(), false);
  return b;
}

// What the executable's symbol table holds under each name of the library's:
// its definitions seen from other files (not its local symbols, nor
// thread-local ones), at the address it was loaded at.
void busca_en_el_ejecutable(const elf_en_disco& ejecutable, ElfW(Addr) base,
                            const elf_en_disco& biblioteca, simbolos_de_la_biblioteca& b) {
  const auto nombre_de = [&](std::uint32_t i) { return biblioteca.nombre(*b.seccion, b.tabla[i]); };
  bool con_tabla = false;
  for (const Elf64_Shdr& s : ejecutable.secciones()) {
    if (s.sh_type != SHT_SYMTAB) continue;
    con_tabla = true;
    for (const Elf64_Sym& sim : ejecutable.tabla<Elf64_Sym>(s)) {
      const unsigned enlace = ELF64_ST_BIND(sim.st_info), tipo = ELF64_ST_TYPE(sim.st_info);
      if (enlace == STB_LOCAL || sim.st_name == 0) continue;
      const std::string_view nombre = ejecutable.nombre(s, sim);
      auto i =
          std::lower_bound(b.por_nombre.begin(), b.por_nombre.end(), nombre,
                           [&](std::uint32_t x, std::string_view n) { return nombre_de(x) < n; });
      for (; i != b.por_nombre.end() && nombre_de(*i) == nombre; ++i) {
        if (sim.st_shndx == SHN_UNDEF)
          b.vacia_en_el_ejecutable[*i] = true;
        else if (tipo == STT_OBJECT || tipo == STT_FUNC || tipo == STT_NOTYPE)
          b.en_el_ejecutable[*i] = base + sim.st_value;
      }
    }
  }
  if (!con_tabla)
    ejecutable.falla(
        "no tiene tabla de símbolos: el jugador precargado lee el juego del ejecutable tal como "
        "se construye, sin recortar");
}

// Writes into each relocation of the library that the loader applies (those
// of the sections it maps) the executable's definition of its symbol, where
// the executable has one.
void reubica(const elf_en_disco& biblioteca, ElfW(Addr) base, const simbolos_de_la_biblioteca& b) {
  for (const Elf64_Shdr& s : biblioteca.secciones()) {
    if (s.sh_type != SHT_RELA || (s.sh_flags & SHF_ALLOC) == 0) continue;
    if (&biblioteca.enlazada(s) != b.seccion)
      biblioteca.falla("reubica con otra tabla de símbolos que la dinámica");
    for (const Elf64_Rela& r : biblioteca.tabla<Elf64_Rela>(s)) {
      const std::size_t i = ELF64_R_SYM(r.r_info);
      if (i == 0) continue;
      if (i >= b.tabla.size()) biblioteca.falla("reubica un símbolo fuera de su tabla");
      const ElfW(Addr) definicion = b.en_el_ejecutable[i];
      if (definicion == 0) continue;
      auto* hueco = reinterpret_cast<ElfW(Addr)*>(base + r.r_offset);
      switch (ELF64_R_TYPE(r.r_info)) {
        case R_X86_64_64:
          *hueco = definicion + static_cast<ElfW(Addr)>(r.r_addend);
          break;
        case R_X86_64_GLOB_DAT:
        case R_X86_64_JUMP_SLOT:
          *hueco = definicion;
          break;
        default:
          biblioteca.falla("reubica " + std::string(biblioteca.nombre(*b.seccion, b.tabla[i])) +
                           " de un modo que no se atiende (" +
                           std::to_string(ELF64_R_TYPE(r.r_info)) + ")");
      }
    }
  }
}

// The library's references that neither the executable nor the libraries
// loaded define, one a line. (The runtime's optional hooks, which the
// executable refers to and leaves empty as well, are not missed.)
std::string vacias(const elf_en_disco& biblioteca, const simbolos_de_la_biblioteca& b) {
  std::string s;
  for (std::uint32_t i = 1; i < b.tabla.size(); ++i) {
    if (b.tabla[i].st_shndx != SHN_UNDEF || b.en_el_ejecutable[i] != 0 ||
        b.vacia_en_el_ejecutable[i])
      continue;
    const std::string nombre(biblioteca.nombre(*b.seccion, b.tabla[i]));
    if (::dlsym(RTLD_DEFAULT, nombre.c_str()) == nullptr) s += nombre + "\n";
  }
  return s;
}

// Binds the references of the library holding `de_la_biblioteca` (an address
// in it). Empty when every reference is bound; else what failed.
std::string enlazo_con_el_ejecutable(const void* de_la_biblioteca) {
  try {
    en_memoria m;
    m.buscada = reinterpret_cast<ElfW(Addr)>(de_la_biblioteca);
    ::dl_iterate_phdr(anota, &m);
    if (m.biblioteca.ruta.empty()) return "el cargador no dice dónde está el jugador precargado";
    const elf_en_disco biblioteca(m.biblioteca.ruta.c_str());
    simbolos_de_la_biblioteca b = simbolos_de(biblioteca);
    {
      const elf_en_disco ejecutable("/proc/self/exe");
      busca_en_el_ejecutable(ejecutable, m.base_del_ejecutable, biblioteca, b);
    }
    {
      const solo_lectura_abierta abiertas(m.biblioteca);
      reubica(biblioteca, m.biblioteca.base, b);
    }
    const std::string faltan = vacias(biblioteca, b);
    if (!faltan.empty())
      return "ni el ejecutable ni sus bibliotecas definen lo que el jugador usa:\n" + faltan;
    return "";
  } catch (const std::exception& e) {
    return e.what();
  }
}

// The first of the library's initializers: the others already meet the
// game's definitions (an inline variable the library builds is the game's).
__attribute__((constructor(101))) void enlaza_al_cargarse() {
  const std::string fallo = enlazo_con_el_ejecutable(reinterpret_cast<void*>(&enlaza_al_cargarse));
  if (fallo.empty()) return;
  // The standard streams are not built yet.
  std::fprintf(stderr, "El jugador precargado no se enlaza con el juego: %s\n", fallo.c_str());
  std::_Exit(4);
}

}  // namespace
