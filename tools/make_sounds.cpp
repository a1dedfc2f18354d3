// make_sounds: synthesises the game's two sound cues and writes them into a dat/ folder.
//
//   make_sounds [OUTPUT_DIR]      (default: ./dat)
//
// 1.wav is the click that turns a line, 2.wav a footstep in sand. Both are PCM WAVE, 16-bit mono
// at 22050 samples per second, made from fixed formulas and a fixed-seed noise source, so every
// run writes the same bytes.
//
// The game hears them through its own mixer, 8-bit mono at 11025 samples per second, where a
// step and a click often sound together and route buttons are pressed up to eight times a
// second. Hence the levels and lengths below:
//   - the step peaks at -6 dBFS and the click 3 dB under it, so the two summed stay clear of
//     clipping;
//   - the step is 131 ms long: eight presses a second queue it only a little faster than it
//     plays, so a burst of presses leaves well under half a second of steps behind the player;
//   - its body sits at 150-200 Hz, where small speakers still give something, and its grit at
//     1-4 kHz, which survives the mixer's halved sample rate; the grit is made of sand grains at
//     irregular moments, so repeated steps do not buzz like one recorded loop.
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
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ >> 8) / double(1u << 23) - 1.0;
    }
    double unit() { return 0.5 * (next() + 1.0); }  // in [0, 1)

  private:
    uint32_t state_;
};

// A second-order band-pass filter (constant peak gain), run sample by sample.
class BandPass {
  public:
    BandPass(double centreHz, double q) {
        const double w = 2 * M_PI * centreHz / kSampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

int framesOf(double ms) {
    return int(std::lround(kSampleRate * ms / 1000));
}

// Scales the sound so that its largest sample sits at `dbfs`, and fades out its last `fadeMs`.
void finish(std::vector<double>& out, double dbfs, double fadeMs) {
    const int fade = framesOf(fadeMs);
    for (int i = 0; i < fade && i < int(out.size()); ++i)
        out[out.size() - 1 - i] *= double(i) / fade;
    double peak = 0;
    for (double s : out) peak = std::max(peak, std::abs(s));
    const double scale = peak > 0 ? std::pow(10.0, dbfs / 20) / peak : 0;
    for (double& s : out) s *= scale;
}

// A short tick: a bright knock at 2.2 kHz over a wooden 900 Hz tone, with noise at the attack.
std::vector<double> click() {
    std::vector<double> out(framesOf(40));
    Noise noise(0x2545F491u);
    BandPass bite(2600, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double attack = std::min(1.0, t * 4000);
        const double knock = std::sin(2 * M_PI * 2200 * t) * std::exp(-t * 150) +
                             0.7 * std::sin(2 * M_PI * 900 * t) * std::exp(-t * 80);
        const double scratch = bite.run(noise.next()) * std::exp(-t * 400);
        out[i] = attack * (0.6 * knock + 1.2 * scratch);
    }
    finish(out, -8.8, 6);
    return out;
}

// One foot meeting sand at `start` seconds: a thud of the given pitch and a spray of grains.
struct Hit {
    double start;    // seconds
    double bodyHz;   // the thud's pitch as it lands; it sinks by an eighth as it dies
    double body;     // loudness of the thud
    double grit;     // loudness of the grains
    double graceMs;  // how long the grains go on after the impact
};

// A step on sand: the heel lands, then the toe 55 ms later; 131 ms in all.
std::vector<double> footstep() {
    std::vector<double> out(framesOf(131));
    const Hit hits[] = {
        {0.000, 185, 1.00, 0.85, 38},  // heel: the heavier thud
        {0.055, 172, 0.55, 1.00, 50},  // toe: lighter, but it rolls and scatters more sand
    };
    for (const Hit& hit : hits) {
        const int first = framesOf(hit.start * 1000);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = double(i - first) / kSampleRate;
            const double pitch = hit.bodyHz * (1.0 - 0.12 * std::min(1.0, t / 0.05));
            const double phase = 2 * M_PI * pitch * t;
            out[i] += hit.body * std::sin(phase) * std::min(1.0, t * 1500) * std::exp(-t * 45);
        }
    }
    // Grains: clicks of band-passed noise at irregular moments, thick at each impact and thinning
    // out as the sand settles.
    Noise noise(0x7F4A7C15u);
    std::vector<double> grains(out.size(), 0.0);
    for (const Hit& hit : hits) {
        double at = hit.start;
        const double end = hit.start + hit.graceMs / 1000;
        while (at < end) {
            const double age = (at - hit.start) / (end - hit.start);
            const double strength = hit.grit * (1.0 - age) * (0.35 + 0.65 * noise.unit());
            const int grainFrames = framesOf(1.0 + 3.0 * noise.unit());
            const int first = framesOf(at * 1000);
            for (int k = 0; k < grainFrames && first + k < int(grains.size()); ++k) {
                const double shape = std::sin(M_PI * k / grainFrames);
                grains[first + k] += strength * shape * noise.next();
            }
            // The gap to the next grain: short and uneven at first, longer later.
            at += (0.6 + 4.0 * age + 2.5 * noise.unit()) / 1000;
        }
    }
    BandPass low(1400, 0.9), high(3000, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double g = grains[i];
        out[i] += 1.6 * low.run(g) + 1.4 * high.run(g);
    }
    finish(out, -6.2, 12);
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
    for (double s : samples) {
        const long value = std::clamp(std::lround(s * 32767), -32768L, 32767L);
        putU16(file, uint16_t(int16_t(value)));
    }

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
