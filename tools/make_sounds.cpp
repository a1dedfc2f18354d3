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
//   - after the mixer's conversion (high byte, then the mean of each pair) the step peaks at
//     -6.3 dBFS and the click at -8.9, so the two summed stay 1.5 dB clear of clipping; the files
//     peak at -6.1 and -7.6 dBFS, the click losing more to the averaging for its sharp attack;
//   - the step is 104 ms long, its -40 dB tail ending near 95 ms, shorter than the 125 ms between
//     presses at eight a second, so a burst of presses never queues steps behind the player;
//   - its body is noise filtered to 80-260 Hz, where small speakers still give something, with
//     no pitch, so 310 presses do not read as a drum; its grit sits at 1-4 kHz, which survives the
//     mixer's halved sample rate, made of sand grains at irregular moments, so repeated steps do
//     not buzz like one recorded loop; the grit keeps the step's 300-4000 Hz energy within 6 dB
//     of the click's;
//   - the click is 36 ms, its envelope at full strength from the first sample, its tones dying
//     within 10 ms and its scratch of noise by 17 ms: crisp, with no ring.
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

// A short tick: a bright knock at 2.2 kHz over a wooden 900 Hz tone, struck by a burst of noise
// that starts at full strength on the first sample. Both tones die within a few milliseconds, so
// the tick is crisp and leaves no ring behind it.
std::vector<double> click() {
    std::vector<double> out(framesOf(36));
    Noise noise(0x2545F491u);
    BandPass bite(2600, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double knock = std::sin(2 * M_PI * 2200 * t + 0.5) * std::exp(-t * 420) +
                             0.7 * std::sin(2 * M_PI * 900 * t + 0.5) * std::exp(-t * 260);
        const double scratch = bite.run(noise.next()) * std::exp(-t * 250);
        out[i] = 0.6 * knock + 1.6 * scratch;
    }
    finish(out, -7.6, 5);
    return out;
}

// One foot meeting sand at `start` seconds: a thud and a spray of grains.
struct Hit {
    double start;    // seconds
    double body;     // loudness of the thud
    double grit;     // loudness of the grains
    double graceMs;  // how long the grains go on after the impact
};

// A step on sand: the heel lands, then the toe 45 ms later; 104 ms in all. The thud of each is
// low noise, band-passed twice round 170 Hz and 90 Hz: a dull push of sand with no pitch of its
// own, so three hundred steps never turn into a drum.
std::vector<double> footstep() {
    std::vector<double> out(framesOf(104));
    const Hit hits[] = {
        {0.000, 1.00, 0.85, 34},  // heel: the heavier thud
        {0.045, 0.45, 0.80, 40},  // toe: lighter, but it rolls and scatters more sand
    };
    Noise thudNoise(0x1B873593u);
    for (const Hit& hit : hits) {
        // Each band filtered twice, so the thud's skirts fall steeply and leave the 300-4000 Hz
        // band to the grains.
        BandPass chest(170, 0.9), chest2(170, 0.9), floor(90, 0.9), floor2(90, 0.9);
        const int first = framesOf(hit.start * 1000);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = double(i - first) / kSampleRate;
            const double n = thudNoise.next();
            const double thud = 3 * chest2.run(chest.run(n)) + 1.5 * floor2.run(floor.run(n));
            out[i] += hit.body * 6 * thud * std::min(1.0, t * 1500) * std::exp(-t * 70);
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
        out[i] += 1.1 * low.run(g) + 1.0 * high.run(g);
    }
    finish(out, -6.1, 12);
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
