// Deterministic value noise for marble, parchment and foliage textures.
#pragma once
#include <cstdint>

namespace art {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed);
float Random01(uint32_t x, uint32_t y, uint32_t seed);

// Smooth noise in 0..1 on a lattice of the given cell size; period (in
// cells, 0 for none) makes it wrap, so tiles join without seams.
float ValueNoise(float x, float y, float cell, uint32_t seed, int period = 0);
// Sum of octaves of ValueNoise, in 0..1.
float Fbm(float x, float y, float cell, int octaves, uint32_t seed, int period = 0);
// Veined marble in 0..1: bright bands bent by turbulence. For a seamless
// tile, bands must be even (the phase runs diagonally over cell * period).
float Marble(float x, float y, float cell, float bands, uint32_t seed, int period = 0);

}  // namespace art
