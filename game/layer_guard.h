// Force-included into every game/ source by game/CMakeLists.txt. game/ reaches SDL, Box2D, OpenAL
// and SQLite only through platform/, so their headers must not be compiled here at all: each name
// below is declared by the header it stands for, and a poisoned name stops the compile there.
#pragma once
#pragma GCC poison SDL_Init SDL_GetError SDL_malloc
#pragma GCC poison b2Vec2 b2World
#pragma GCC poison alGenSources alcOpenDevice
#pragma GCC poison sqlite3_open sqlite3_exec
