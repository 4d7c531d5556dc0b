#pragma once
// What the graphics library writes on its error stream (sf::err()) passes
// through here a line at a time, whatever thread writes it: the stream is set
// once, before main, and never swapped again, so one thread can keep its own
// lines apart while the others go on saying theirs: swapping the stream for a
// while would take the lines of every thread that wrote meanwhile, and race
// with them.
#include <string>

namespace quejas_biblioteca {

// While it lives, what the graphics library writes on this thread is kept
// here instead of said: the caller says better, in one line of its own, what
// failed. Other threads' lines go on as before.
class apartadas {
 public:
  apartadas();
  ~apartadas();
  apartadas(const apartadas&) = delete;
  apartadas& operator=(const apartadas&) = delete;
  // What was written here meanwhile.
  const std::string& texto() const { return texto_; }

 private:
  std::string texto_;
  std::string* antes_;
};

// From now on the library's reports about the sound output (OpenAL's, an
// audio stream's) are dropped, whoever writes them: without a sound device it
// reports every call it makes for the music, several lines a call and many
// calls a frame. Its other lines go through.
void callo_las_de_sonido();

// From now on the line given, exactly that line, is dropped whoever writes
// it; every other line goes through. Each call drops one more. The library
// ends each line it says with a flush: a line written in pieces flushed on
// their own is not that line.
void callo_la_linea(const std::string& linea);

}  // namespace quejas_biblioteca
