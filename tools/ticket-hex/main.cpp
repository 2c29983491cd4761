// Shows the bytes of a printed ticket as hex: sixteen bytes a line after their offset, then
// the printable ASCII characters (others as ".").
//
//   quenmora-ticket-hex [FILE]     reads FILE, or standard input when FILE is "-" or absent
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void usage(std::FILE *to)
{
    std::fputs("usage: quenmora-ticket-hex [FILE]\n"
               "Shows the bytes of a printed ticket as hex; reads standard input when FILE is - or absent.\n",
               to);
}

// Appends to *out without clearing it; on a read error it returns false, and the bytes read before
// the error stay in *out.
bool readAll(std::FILE *in, std::vector<unsigned char> *out)
{
    unsigned char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        out->insert(out->end(), buffer, buffer + n);
    // A zero count from fread means either end of file or an error, so only the stream's error
    // flag tells them apart.
    return !std::ferror(in);
}

void printHex(const std::vector<unsigned char> &bytes)
{
    // Empty input prints nothing; 20 bytes print two lines, at 00000000 and 00000010, the second
    // with 4 bytes and 12 blank cells.
    for (size_t line = 0; line < bytes.size(); line += 16) {
        std::string text;
        std::printf("%08zX ", line);
        for (size_t i = line; i < line + 16; ++i) {
            if (i < bytes.size()) {
                const unsigned char c = bytes[i];
                std::printf(" %02X", c);
                // A zero byte becomes "." too, so c_str() below can't end the text column early.
                text += (c >= 0x20 && c < 0x7F) ? char(c) : '.';
            } else {
                // Three spaces match the width of " %02X", keeping the text column aligned on a
                // short last line.
                std::fputs("   ", stdout);
            }
        }
        std::printf("  |%s|\n", text.c_str());
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // Exit status 2 marks wrong usage, 1 a failed open or read.
    if (argc > 2) {
        usage(stderr);
        return 2;
    }
    const std::string arg = argc == 2 ? argv[1] : "-";
    if (arg == "-h" || arg == "--help") {
        usage(stdout);
        return 0;
    }
    std::vector<unsigned char> bytes;
    if (arg == "-") {
        if (!readAll(stdin, &bytes)) {
            std::fprintf(stderr, "quenmora-ticket-hex: cannot read standard input\n");
            return 1;
        }
    } else {
        std::FILE *in = std::fopen(arg.c_str(), "rb");
        if (!in) {
            std::fprintf(stderr, "quenmora-ticket-hex: cannot open %s: %s\n", arg.c_str(), std::strerror(errno));
            return 1;
        }
        // The result is held so that the file is closed on both outcomes.
        const bool ok = readAll(in, &bytes);
        std::fclose(in);
        if (!ok) {
            std::fprintf(stderr, "quenmora-ticket-hex: cannot read %s\n", arg.c_str());
            return 1;
        }
    }
    printHex(bytes);
    return 0;
}
