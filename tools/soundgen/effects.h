// The five sound effects: shot roar, ricochet, explosion, zap and ray hum.
// Each is mono, normalised below full scale and ends in a short fade.
#pragma once

#include "synth.h"

namespace dedaru::soundgen {

Samples makeShotRoar();   // music/fireloud.ogg
Samples makeRicochet();   // music/ric1.ogg
Samples makeExplosion();  // music/explode.ogg
Samples makeZap();        // music/button_zap.ogg
Samples makeRayHum();     // music/hyprbf1a.ogg

}  // namespace dedaru::soundgen
