#pragma once
// What a process holds in memory at one moment, by kind, as both sides of
// the memory benchmark write it at their peak: what one holds beyond the
// other can then be named. The pages are counted from the process's own map
// (/proc/self/smaps, page by page); the allocator says what of its heap is in
// use. Header only: the programs that write it take nothing else of the
// game's.
#include <malloc.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace banco {

// All in KiB.
struct memoria_en_uso {
  long long residente = 0;
  // The resident pages of each file mapped (the program, each library), by
  // its path, with its own copies of those it changed as it was loaded.
  std::map<std::string, long long> archivos;
  long long anonima = 0;        // out of the files: the heap, stacks, the drivers' own mappings
  long long compartida = 0;     // shared memory: the window's picture shared with the display
  long long monton_en_uso = 0;  // the allocator's blocks in use, in its heap and mapped apart
  long long monton_libre = 0;   // free room the allocator keeps in its heap
};

// A figure of /proc/self/status in KiB ("VmHWM:", the peak resident memory;
// "VmRSS:", the resident memory now); -1 when absent.
inline long long de_estado(const std::string& campo) {
  std::ifstream f("/proc/self/status");
  for (std::string l; std::getline(f, l);)
    if (l.rfind(campo, 0) == 0) return std::stoll(l.substr(campo.size()));
  return -1;
}

inline memoria_en_uso memoria_ahora() {
  memoria_en_uso m;
  std::ifstream f("/proc/self/smaps");
  long long* donde = &m.anonima;
  for (std::string l; std::getline(f, l);) {
    std::istringstream in(l);
    std::string primera;
    in >> primera;
    long long kib = 0;
    if (primera == "Rss:") {
      if (in >> kib) {
        *donde += kib;
        m.residente += kib;
      }
    } else if (!primera.empty() && primera.back() != ':' &&
               primera.find('-') != std::string::npos) {
      // A mapping: range, permissions, offset, device, inode, then its path,
      // if it has one; a file deleted while mapped is shared memory.
      std::string permisos, desplazamiento, dispositivo, nodo, ruta;
      in >> permisos >> desplazamiento >> dispositivo >> nodo >> std::ws;
      std::getline(in, ruta);
      if (ruta.empty() || ruta[0] != '/')
        donde = &m.anonima;
      else if (ruta.find(" (deleted)") != std::string::npos)
        donde = &m.compartida;
      else
        donde = &m.archivos[ruta];
    }
  }
  const struct mallinfo2 a = mallinfo2();
  m.monton_en_uso = static_cast<long long>((a.uordblks + a.hblkhd) / 1024);
  m.monton_libre = static_cast<long long>(a.fordblks / 1024);
  return m;
}

inline constexpr const char* MEMORIA = "memoria";
inline constexpr const char* ARCHIVO = "archivo";

// The line "memoria <residente> <anonima> <compartida> <monton_en_uso>
// <monton_libre>", then one line "archivo <KiB> <path>" for each file mapped.
inline std::string lineas_de_memoria(const memoria_en_uso& m) {
  std::ostringstream o;
  o << MEMORIA << " " << m.residente << " " << m.anonima << " " << m.compartida << " "
    << m.monton_en_uso << " " << m.monton_libre << "\n";
  for (const auto& [ruta, kib] : m.archivos) o << ARCHIVO << " " << kib << " " << ruta << "\n";
  return o.str();
}

}  // namespace banco
