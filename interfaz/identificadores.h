#pragma once
// The ids of the characters and of the views. The world builds its tables on
// them; the interface names them too (a button and a caption per character,
// the ambience of a view), and saved games store their values.

// The three playable characters, the four guards and the cat.
enum class id_jugador : int {
  bastolfo = 1,
  melonia = 2,
  pistacho = 3,
  soldado_pc = 4,
  soldado_tv = 5,
  soldado_taquilla = 6,
  soldado_water = 7,
  gato = 8,
};

// The world's 28 views (rooms).
enum class id_vista : int {
  cocina = 1,
  zona_oscura_2 = 2,
  zona_oscura_3 = 3,
  zona_oscura_4 = 4,
  zona_oscura_5 = 5,
  vista_6 = 6,
  visitas = 7,
  vista_8 = 8,
  tunel = 9,
  contenedor_traje = 10,
  comedor = 11,
  pozo = 12,
  vista_13 = 13,
  intercambio = 14,
  tv = 15,
  moscas = 16,
  pulsador = 17,
  zapatillas = 18,
  wc = 19,
  pc = 20,
  taquillas = 21,
  rellano = 22,
  gotas = 23,
  llave_agua = 24,
  salida = 25,
  inicio = 26,
  advertencia = 27,
  critica = 28,
};
