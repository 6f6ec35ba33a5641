// The painters of the item icons, each drawing one picture into a 32 x 32 (or,
// for the statistics, 16 x 16) square with the cartoon kit.
#pragma once

#include <cairo.h>

namespace assetgen::icon {

// Weapons and the buttons of the weapon row (icons.cpp).
void lightGun(cairo_t* cr);
void flameThrower(cairo_t* cr);
void rocketLauncher(cairo_t* cr);
void rapidGun(cairo_t* cr);
void waveGun(cairo_t* cr);
void risingMissile(cairo_t* cr);
void bomb(cairo_t* cr);
void missileSalvo(cairo_t* cr);
void clusterBomb(cairo_t* cr);
void ray(cairo_t* cr);
void blockBuilder(cairo_t* cr);
void passTurn(cairo_t* cr);
void heal(cairo_t* cr);
void heart(cairo_t* cr);
void heavyRay(cairo_t* cr);

// Artifacts (icon_artifacts.cpp).
void flyAgaric(cairo_t* cr);
void magicLamp(cairo_t* cr);
void yellowBlood(cairo_t* cr);
void redBlood(cairo_t* cr);
void fishPotion(cairo_t* cr);
void purse(cairo_t* cr);
void blueBlood(cairo_t* cr);
void carrot(cairo_t* cr);
void swampToad(cairo_t* cr);
void ferretSword(cairo_t* cr);
void ammunitionBox(cairo_t* cr);
void apple(cairo_t* cr);
void rottenFish(cairo_t* cr);
void foxDropping(cairo_t* cr);
void seaCrown(cairo_t* cr);
void ancientArmour(cairo_t* cr);
void boots(cairo_t* cr);
void leatherShield(cairo_t* cr);

// Skills and the six statistics (icon_skills.cpp).
void artOfWar(cairo_t* cr);
void artOfDefence(cairo_t* cr);
void banker(cairo_t* cr);
void logistics(cairo_t* cr);
void firstAid(cairo_t* cr);
void catAgility(cairo_t* cr);
void training(cairo_t* cr);
void statArmour(cairo_t* cr);
void statRegeneration(cairo_t* cr);
void statAttack(cairo_t* cr);
void statJump(cairo_t* cr);
void statWalking(cairo_t* cr);
void statAccuracy(cairo_t* cr);

}  // namespace assetgen::icon
