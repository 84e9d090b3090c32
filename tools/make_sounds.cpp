// Writes the program's sounds into a folder: error.wav (two falling tones)
// and success.wav (one short high tone), 16-bit PCM mono at 22,050 Hz. The
// build runs it so the sounds stand beside the executable.
//   make_sounds FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Tone {
    double hz;
    double seconds;
};

void put16(std::ofstream& out, std::uint16_t v)
{
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v)
{
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
}

// The tones one after the other, each faded in and out over 5 ms so they
// start and stop without a click.
std::vector<std::int16_t> samples(const std::vector<Tone>& tones)
{
    const double pi = std::acos(-1.0);
    const int fade = kRate / 200;
    std::vector<std::int16_t> s;
    for (const Tone& t : tones) {
        const int n = int(t.seconds * kRate);
        for (int i = 0; i < n; ++i) {
            const double edge = std::min({1.0, double(i) / fade, double(n - 1 - i) / fade});
            s.push_back(std::int16_t(std::lround(12000.0 * edge * std::sin(2 * pi * t.hz * i / kRate))));
        }
    }
    return s;
}

bool write(const std::string& path, const std::vector<Tone>& tones)
{
    const std::vector<std::int16_t> s = samples(tones);
    const std::uint32_t data = std::uint32_t(s.size() * 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data);
    for (std::int16_t v : s)
        put16(out, std::uint16_t(v));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!write(folder + "/error.wav", {{440, 0.18}, {0, 0.04}, {330, 0.3}})
        || !write(folder + "/success.wav", {{1320, 0.12}})) {
        std::fprintf(stderr, "make_sounds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
