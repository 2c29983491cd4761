/*
 * Turns a pixel test into the bytes of a PNG file held in a string. blackAndWhite packs the pixels
 * into rows, stored wraps them as a zlib stream, and chunk frames each section with length and
 * checksum. The helpers only append to strings, so the order of calls is the order of bytes in the
 * file.
 */
#include "Png.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qb::png {

namespace {

std::uint32_t crc32(const std::string& bytes, std::size_t from)
{
    // Built once, on first use: entry n is the remainder of byte n after eight shifts, lowest bit
    // first.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void bigEndian(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    bigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is taken after the length
    // is written.
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    bigEndian(out, crc32(out, start));
}

// A zlib stream of stored blocks.
std::string stored(const std::string& raw)
{
    std::string out{"\x78\x01", 2};
    std::size_t at = 0;
    // Runs at least once, so empty input still gets a final block. 70000 bytes give blocks of
    // 65535 (flag 0) and 4465 (flag 1); the latter's length 0x1171 is written 71 11, then its
    // complement 8E EE.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(n & 0xFF));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xFF));
        out.push_back(static_cast<char>((~n >> 8) & 0xFF));
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        // The cast makes byte 0xFF count as 255 where char is signed. Reducing at each step keeps
        // both sums below 65521, so b fits the upper 16 bits.
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    bigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

std::string blackAndWhite(int side, const std::function<bool(int x, int y)>& dark)
{
    // One bit a pixel, grey scale: 1 is white.
    const std::size_t rowBytes = (static_cast<std::size_t>(side) + 7) / 8;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);  // no filter
        for (std::size_t byte = 0; byte < rowBytes; ++byte) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = static_cast<int>(byte * 8) + bit;
                // The leftmost pixel is the highest bit. Testing x first makes padding white and
                // keeps dark from being called outside the picture.
                if (x >= side || !dark(x, y))
                    bits |= static_cast<unsigned char>(0x80 >> bit);
            }
            raw.push_back(static_cast<char>(bits));
        }
    }
    std::string header;
    bigEndian(header, static_cast<std::uint32_t>(side));
    bigEndian(header, static_cast<std::uint32_t>(side));
    // The explicit length is needed because the literal contains zero bytes, at which a plain
    // conversion would stop.
    header += std::string{"\x01\x00\x00\x00\x00", 5};  // depth 1, grey, deflate, no filter method, no interlace
    std::string out{"\x89PNG\r\n\x1A\n", 8};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", stored(raw));
    chunk(out, "IEND", {});
    return out;
}

} // namespace qb::png
