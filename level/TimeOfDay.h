#pragma once

// When a level is driven: the light, the sky and whether the street lamps are on. Carried with
// the level like its weather; nothing in the level play depends on it.
enum class TimeOfDay { Day = 0, Evening = 1, Night = 2 };
