#pragma once

// Weather of a level; carried with the level, nothing in play depends on it.
enum class Weather { None = 0, Snow = 1, Rain = 2, Wind = 3 };
