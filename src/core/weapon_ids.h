// The weapons' ids: a weapon's slot value in a side's record, its row in the
// weapon table (combat/weapon_table.h) and its icon's picture id. Here, at the
// bottom, so that the sides' starting equipment and the asset catalogue name
// weapons as the table does.
#pragma once

namespace dedaru {

inline constexpr int kWeaponLight = 900;
inline constexpr int kWeaponFlame = 901;
inline constexpr int kWeaponRocket = 902;
inline constexpr int kWeaponRapid = 903;
inline constexpr int kWeaponWave = 904;
inline constexpr int kWeaponMissile = 905;
inline constexpr int kWeaponBomb = 906;
inline constexpr int kWeaponMissileVolley = 907;
inline constexpr int kWeaponClusterVolley = 908;
inline constexpr int kWeaponRay = 909;
inline constexpr int kWeaponBuild = 910;
inline constexpr int kWeaponHeal = 912;
inline constexpr int kWeaponHeavyRay = 914;
// Ids from here on name weapons (the board's other pictures lie below).
inline constexpr int kFirstWeaponId = kWeaponLight;

// Pictures among the weapons' ids that are no weapon: the board's pass-turn
// button and the heal's heart.
inline constexpr int kPassTurnButton = 911;
inline constexpr int kHeartPicture = 913;

}  // namespace dedaru
