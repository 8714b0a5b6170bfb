// The pixel signature: the table, the complemented step and what is fed from a picture.
#include "Fixtures.h"

#include "imaging/Signature.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Runs Crc32Step over each byte up to the terminating NUL from an all-ones start and returns the
// state without a final complement, so an empty string returns 0xFFFFFFFF.
uint32_t SignatureOf(const char* bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char* p = bytes; *p; ++p) Crc32Step(static_cast<uint8_t>(*p), crc);
    return crc;
}

// Plain table-driven CRC-32 for comparison: all-ones start, one lookup per byte indexed by the low
// byte of state XOR input, then a final complement, so the empty string gives 0.
uint32_t Crc32Of(const char* bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char* p = bytes; *p; ++p) crc = g_crc32Table[(crc ^ static_cast<uint8_t>(*p)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

TEST(Signature, TableIsTheStandardCrc32Table)
{
    EXPECT_EQ(g_crc32Table[0], 0x00000000u);
    EXPECT_EQ(g_crc32Table[1], 0x77073096u);
    EXPECT_EQ(g_crc32Table[255], 0x2D02EF8Du);
    EXPECT_EQ(Crc32Of(""), 0x00000000u);
    EXPECT_EQ(Crc32Of("a"), 0xE8B7BE43u);
    EXPECT_EQ(Crc32Of("abc"), 0x352441C2u);
    EXPECT_EQ(Crc32Of("123456789"), 0xCBF43926u);
}

TEST(Signature, ComplementAfterEveryStepDiffersFromCrc32BeyondOneByte)
{
    EXPECT_EQ(SignatureOf(""), 0xFFFFFFFFu);
    // One byte agrees with Crc32Of("a"), but three bytes give 0xA6FFBCB0 rather than the CRC-32
    // value 0x352441C2.
    EXPECT_EQ(SignatureOf("a"), 0xE8B7BE43u);
    EXPECT_EQ(SignatureOf("abc"), 0xA6FFBCB0u);
}

TEST(Signature, OnePixelIsItsBlueGreenRedBytes)
{
    DibImage image;
    Fill(image, 1, 1, RGB(99, 98, 97));  // stored 0x61 0x62 0x63 and a padding byte
    uint32_t signature = 0;
    ASSERT_TRUE(ImageSignature(image, signature));
    // This is the value SignatureOf("abc") gives above, because the three stored bytes are those
    // characters; the padding byte is not fed.
    EXPECT_EQ(signature, 0xA6FFBCB0u);
}

TEST(Signature, RowsAreFedFromTheTopWithoutPadding)
{
    DibImage a, b;
    Noise(a, 3, 4, 9);
    Noise(b, 3, 4, 9);
    // Width 3 at three bytes per pixel leaves 9 pixel bytes per row, so byte 9 is padding, and
    // varying it per row in b must not change the signature.
    for (uint32_t r = 0; r < 4; ++r) {
        a.GetBits(r)[9] = 0x00;
        b.GetBits(r)[9] = static_cast<uint8_t>(0x11 * r + 1);
    }
    uint32_t sa = 0, sb = 0;
    ASSERT_TRUE(ImageSignature(a, sa));
    ASSERT_TRUE(ImageSignature(b, sb));
    EXPECT_EQ(sa, sb);

    uint32_t expected = 0xFFFFFFFFu;
    // Stored row 3 is the picture's top row, so stored rows 3 down to 0, 9 bytes each, rebuild the
    // expected value.
    for (int32_t r = 0; r < 4; ++r) {
        const uint8_t* row = a.GetBits(static_cast<uint32_t>(3 - r));
        for (int i = 0; i < 9; ++i) Crc32Step(row[i], expected);
    }
    EXPECT_EQ(sa, expected);

    // Turning the picture upside down changes it.
    DibImage flipped;
    Fill(flipped, 3, 4, kBlack);
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t x = 0; x < 3; ++x) Put(flipped, x, 3 - r, At(a, x, r));
    uint32_t sf = 0;
    ASSERT_TRUE(ImageSignature(flipped, sf));
    EXPECT_NE(sf, sa);
}

TEST(Signature, PalettePicturesAreNotHashedAndEmptyOnesFail)
{
    DibImage indexed;
    Indexed(indexed, 4, 4, 8);
    indexed.SetPixelIndex(1, 1, 99);
    uint32_t signature = 0;
    // An 8-bit palette picture succeeds but feeds no bytes; an empty picture fails yet still
    // writes the all-ones start.
    EXPECT_TRUE(ImageSignature(indexed, signature));
    EXPECT_EQ(signature, 0xFFFFFFFFu);

    DibImage empty;
    signature = 0;
    EXPECT_FALSE(ImageSignature(empty, signature));
    EXPECT_EQ(signature, 0xFFFFFFFFu);
}

}  // namespace
