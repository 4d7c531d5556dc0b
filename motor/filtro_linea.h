#pragma once
// A stream buffer that passes on to another everything written to it but the
// lines that are exactly the one it was given, which it drops. What may still
// become that line is held back until its end of line shows whether it is;
// anything else goes through as it is written, in its order.
#include <streambuf>
#include <string>

class filtro_linea : public std::streambuf {
 public:
  filtro_linea(std::string linea, std::streambuf* destino);
  // What is held of an unfinished line goes through.
  ~filtro_linea() override;
  filtro_linea(const filtro_linea&) = delete;
  filtro_linea& operator=(const filtro_linea&) = delete;

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void paso(char c);
  void suelto();

  std::string linea_;
  std::streambuf* destino_;
  std::string retenido_;  // the line so far, while it may still be linea_
  bool pasa_ = false;     // the line so far is not linea_: it goes straight through
};
