// A 32-bit signature of a picture's pixel bytes, used to tell whether the same picture was seen
// before. It runs the CRC-32 table step but complements the running value after every byte, so
// it is not a CRC-32 value and is kept exactly as defined here to stay reproducible.
#pragma once

#include "imaging/DibImage.h"

#include <cstdint>

// The CRC-32 lookup table of the reflected polynomial 0xEDB88320.
extern const uint32_t g_crc32Table[256];

// crc = ~(table[(crc ^ b) & 0xFF] ^ (crc >> 8)).
void Crc32Step(uint8_t byte, uint32_t& crc);

// Feeds each row's width x 3 pixel bytes, top row first, padding excluded. Palette pictures are
// not hashed (true with 0xFFFFFFFF); false only for an image without pixels.
bool ImageSignature(const DibImage& image, uint32_t& signature);

#ifdef _WIN32
// The signature of a GDI bitmap's pixels; false when the bitmap yields no pixel data.
bool BitmapSignature(HBITMAP bitmap, uint32_t& signature);
#endif
