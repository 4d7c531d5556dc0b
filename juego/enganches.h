#pragma once
// The game's answers to what the floors below ask of it (how the view is lit,
// what the world lets be heard, what the band's buttons and the menus' rows
// do): each connects a question of a lower floor with the floor that answers
// it. Set once at start, before anything runs.

void engancho_el_juego();
