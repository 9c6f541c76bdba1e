#pragma once

// Pet number p (1..6) of the saved record is type p - 1.
enum class TypePet { Drone3 = 0, Drone4 = 1, Ulong = 2, Puer = 3, Chyaotze = 4, Karon = 5 };
