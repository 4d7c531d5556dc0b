#pragma once
// What the world lets be heard: the ambience director's reading of the world,
// taken each time it decides which loops sound.
#include "interfaz/audio.h"

namespace ambiente {

// The current view's air, the view on screen among those with loops of their
// own, and the figures and machines those loops follow.
audio::mundo_audible lo_que_se_oye();

}  // namespace ambiente
