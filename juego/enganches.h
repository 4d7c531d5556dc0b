#pragma once
// The game's answers to what the engine's scene, the ambience director and the
// interface ask of it: set once at start, before anything runs.

void engancho_el_juego();
