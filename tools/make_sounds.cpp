// make_sounds: synthesises the game's two sound cues and writes them into a dat/ folder.
//
//   make_sounds [OUTPUT_DIR]      (default: ./dat)
//
// 1.wav is the click that turns a line, 2.wav a footstep in sand. Both are PCM WAVE, 16-bit mono
// at 22050 samples per second, made from fixed formulas and a fixed-seed noise source, so every
// run writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

class Noise {
  public:
    double next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ >> 8) / double(1u << 23) - 1.0;
    }

  private:
    uint32_t state_ = 0x2545F491u;
};

// A crisp, short tick: a damped high tone with a touch of noise at the attack.
std::vector<double> click() {
    const int frames = kSampleRate * 45 / 1000;
    std::vector<double> out(frames);
    Noise noise;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kSampleRate;
        const double tone = std::sin(2 * M_PI * 2400 * t) * std::exp(-t * 160) +
                            0.5 * std::sin(2 * M_PI * 1200 * t) * std::exp(-t * 90);
        const double attack = noise.next() * std::exp(-t * 900);
        out[i] = 0.55 * tone + 0.35 * attack;
    }
    return out;
}

// A step on sand: a soft low thud under a grainy crunch that trails off.
std::vector<double> footstep() {
    const int frames = kSampleRate * 220 / 1000;
    std::vector<double> out(frames);
    Noise noise;
    double low = 0, band = 0, previous = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kSampleRate;
        const double thud =
            std::sin(2 * M_PI * (95 - 120 * t) * t) * std::exp(-t * 28) * std::min(1.0, t * 400);
        // Noise through two one-pole filters gives a band around a few kHz: the crunch of grains.
        const double n = noise.next();
        low += 0.35 * (n - low);
        band = low - previous;
        previous = low;
        const double grains = (std::fmod(t * 37.0, 1.0) < 0.55 ? 1.0 : 0.45);  // uneven crackle
        const double crunch = band * grains * std::exp(-t * 18) * std::min(1.0, t * 150);
        out[i] = 0.6 * thud + 1.6 * crunch;
    }
    return out;
}

void putU16(std::string& out, uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void putU32(std::string& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

bool writeWave(const std::string& path, const std::vector<double>& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0 ? 0.85 * 32767 / peak : 0;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string file = "RIFF";
    putU32(file, 36 + dataBytes);
    file += "WAVEfmt ";
    putU32(file, 16);
    putU16(file, 1);  // PCM
    putU16(file, 1);  // mono
    putU32(file, kSampleRate);
    putU32(file, kSampleRate * 2);
    putU16(file, 2);   // block align
    putU16(file, 16);  // bits per sample
    file += "data";
    putU32(file, dataBytes);
    for (double s : samples) putU16(file, uint16_t(int16_t(std::lround(s * scale))));

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "dat";
    const struct {
        const char* name;
        std::vector<double> samples;
    } sounds[] = {{"1.wav", click()}, {"2.wav", footstep()}};
    for (const auto& sound : sounds) {
        const std::string path = dir + "/" + sound.name;
        if (!writeWave(path, sound.samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
