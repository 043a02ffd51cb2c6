#include "platform/sdl/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/sdl/Limiter.h"

namespace sdl {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

float recipeNumber(const engine::AudioClip& c, const char* key, float def) {
  auto it = c.recipe.find(key);
  if (it == c.recipe.end()) return def;
  try {
    std::string s = it->second;
    // Numbers may come quoted or as JSON numbers.
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    // "nan" passes every clamp; "inf" makes a tone of no length.
    float v = std::stof(s);
    return std::isfinite(v) ? v : def;
  } catch (...) {
    return def;
  }
}

std::string recipeText(const engine::AudioClip& c, const char* key) {
  auto it = c.recipe.find(key);
  return it == c.recipe.end() ? std::string() : it->second;
}

// Small deterministic noise source: the same clip always sounds the same.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// One-pole low pass.
struct LowPass {
  float a = 0, y = 0;
  LowPass(float cutoff, int rate) { a = 1.0f - std::exp(-kTwoPi * cutoff / rate); }
  float operator()(float x) { return y += a * (x - y); }
};

// Two-pole resonator (band pass) for formants and bands of noise.
struct Resonator {
  float b0 = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0;
  Resonator(float freq, float bandwidth, int rate) {
    float r = std::exp(-kTwoPi * bandwidth / rate);
    a1 = 2 * r * std::cos(kTwoPi * freq / rate);
    a2 = -r * r;
    b0 = 1 - r;
  }
  float operator()(float x) {
    float y = b0 * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

size_t frames(float seconds, int rate) {
  return static_cast<size_t>(std::max(0.0f, seconds) * rate + 0.5f);
}

float peakOf(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

float loudnessOf(const std::vector<float>& s, int rate) {
  if (s.empty()) return 0;
  const size_t w = std::min(s.size(), std::max<size_t>(1, frames(0.1f, rate)));
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
    if (i + 1 >= w) best = std::max(best, sum);
  }
  return static_cast<float>(std::sqrt(std::max(0.0, best) / w));
}

float fromDb(float db) { return std::pow(10.0f, db / 20); }

// Loudness of each kind of clip at volume 1, in dB below full scale. The announcer stands well
// above the fight, the impacts (punch and hit sound together) above everything else in it, and
// the beds (music, crowd) under all of it. Setting clips by their peaks was rejected: a short
// click and a long thump of one peak are heard many dB apart.
constexpr float kVoiceDb = -11;
struct KindLoudness {
  const char* kind;
  float db;
};
constexpr KindLoudness kLoudness[] = {
    {"punch", -20}, {"hit", -20},   {"bell", -22.5}, {"heartbeat", -25}, {"beep", -23},
    {"tick", -25},  {"click", -20}, {"crowd", -27},  {"music", -24},
};
constexpr float kOtherDb = -20;
// No clip alone comes near full scale: the impacts, the bell and a word may all meet.
constexpr float kClipPeak = 0.85f;

// Sets the clip to `db` of loudness, or lower where its peak would pass kClipPeak.
void level(std::vector<float>& s, int rate, float db) {
  const float loud = loudnessOf(s, rate), peak = peakOf(s);
  if (loud < 1e-9f) return;
  const float g = std::min(fromDb(db) / loud, kClipPeak / peak);
  for (float& v : s) v *= g;
}

// Speech peaks high above its body: a word set to its loudness by its peak alone would sit
// several dB under the fight. So it is set by loudness, and its few peaks are limited.
void levelVoice(std::vector<float>& s, int rate) {
  const float loud = loudnessOf(s, rate);
  if (loud < 1e-9f) return;
  const float g = fromDb(kVoiceDb) / loud;
  for (float& v : s) v *= g;
  Limiter limiter(rate, 1, kClipPeak);
  // The limiter's output lags by its look-ahead: run the tail through and drop the lead-in.
  const size_t lag = limiter.latency();
  const size_t n = s.size();
  s.resize(n + lag, 0.0f);
  limiter.process(s.data(), s.size());
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min(lag, s.size())));
  s.resize(n);
}

// Short fades at both ends, so a clip never starts or stops with a click.
void fadeEdges(std::vector<float>& s, int rate, float seconds = 0.004f) {
  size_t n = std::min(s.size() / 2, frames(seconds, rate));
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// ---------------------------------------------------------------- one-shot sounds

// A sine that turns by a fixed step each sample, fading by a fixed factor: cheaper than
// calling sin and exp for every sample of long, many-voiced sounds.
struct Partial {
  float c = 1, s = 0;  // current phase as a unit vector
  float stepC = 1, stepS = 0;
  float gain = 1, fade = 1;  // amplitude and its factor per sample
  Partial(float freq, float amp, float decayPerSecond, int rate) {
    stepC = std::cos(kTwoPi * freq / rate);
    stepS = std::sin(kTwoPi * freq / rate);
    gain = amp;
    fade = std::exp(-decayPerSecond / rate);
    c = 1;
    s = 0;
  }
  float next() {
    float v = gain * s;
    float nc = c * stepC - s * stepS;
    s = s * stepC + c * stepS;
    c = nc;
    gain *= fade;
    return v;
  }
};

void bell(std::vector<float>& out, int rate, int strikes, float pitch) {
  static const float ratios[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.43f};
  static const float amps[] = {1.0f, 0.55f, 0.4f, 0.25f, 0.15f};
  static const float decays[] = {2.2f, 3.0f, 4.5f, 6.0f, 9.0f};
  const float base = 1180.0f * pitch;
  const float spacing = 0.32f;
  Noise noise(17);
  const size_t hammer = frames(0.004f, rate);
  for (int k = 0; k < strikes; ++k) {
    size_t start = frames(k * spacing, rate);
    std::vector<Partial> partials;
    for (int p = 0; p < 5; ++p) partials.emplace_back(base * ratios[p], amps[p], decays[p], rate);
    for (size_t i = start; i < out.size(); ++i) {
      float v = 0;
      for (Partial& p : partials) v += p.next();
      size_t n = i - start;
      if (n < hammer) v += noise.next() * (1 - static_cast<float>(n) / hammer);
      // Renormalise now and then: the turning vector drifts off the unit circle slowly.
      if ((n & 1023) == 1023)
        for (Partial& p : partials) {
          float len = std::sqrt(p.c * p.c + p.s * p.s);
          p.c /= len;
          p.s /= len;
        }
      out[i] += v;
    }
  }
}

void thump(std::vector<float>& out, int rate, float from, float to, float sweep, float decay,
           float gain) {
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    float f = to + (from - to) * std::exp(-t / sweep);
    phase += kTwoPi * f / rate;
    float attack = std::min(1.0f, t / 0.002f);
    out[i] += gain * attack * std::exp(-decay * t) * std::sin(phase);
  }
}

void noiseBurst(std::vector<float>& out, int rate, float low, float high, float decay, float gain,
                uint32_t seed) {
  Noise n(seed);
  LowPass lp(high, rate);
  LowPass hp(low, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    float x = lp(n.next());
    x -= hp(x);
    out[i] += gain * std::exp(-decay * t) * x;
  }
}

void punch(std::vector<float>& out, int rate, float pitch) {
  thump(out, rate, 150 * pitch, 48 * pitch, 0.03f, 22, 1.0f);
  noiseBurst(out, rate, 80, 1800 * pitch, 55, 1.6f, 5);
  for (float& v : out) v = std::tanh(1.8f * v);
}

void hit(std::vector<float>& out, int rate, float pitch) {
  thump(out, rate, 110 * pitch, 55 * pitch, 0.04f, 16, 0.9f);
  noiseBurst(out, rate, 600 * pitch, 4200 * pitch, 38, 2.4f, 11);
  for (float& v : out) v = std::tanh(2.2f * v);
}

void heartbeat(std::vector<float>& out, int rate, float pitch) {
  const float beats[] = {0.0f, 0.26f};
  const float gains[] = {1.0f, 0.7f};
  for (int b = 0; b < 2; ++b) {
    size_t start = frames(beats[b], rate);
    float phase = 0;
    for (size_t i = start; i < out.size(); ++i) {
      float t = static_cast<float>(i - start) / rate;
      if (t > 0.4f) break;
      float f = (62 - 20 * std::min(1.0f, t / 0.1f)) * pitch;
      phase += kTwoPi * f / rate;
      float env = std::min(1.0f, t / 0.012f) * std::exp(-15 * t);
      out[i] += gains[b] * env * std::sin(phase);
    }
  }
}

void tone(std::vector<float>& out, int rate, float freq, float seconds, float decay) {
  size_t n = std::min(out.size(), frames(seconds, rate));
  size_t ramp = std::max<size_t>(1, frames(0.005f, rate));
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    float env = std::min({1.0f, static_cast<float>(i) / ramp, static_cast<float>(n - i) / ramp});
    out[i] += env * std::exp(-decay * t) *
              (std::sin(kTwoPi * freq * t) + 0.2f * std::sin(2 * kTwoPi * freq * t));
  }
}

void tick(std::vector<float>& out, int rate, float pitch) {
  tone(out, rate, 2600 * pitch, 0.03f, 180);
  noiseBurst(out, rate, 1500, 8000, 400, 0.5f, 23);
}

void click(std::vector<float>& out, int rate, float pitch) {
  tone(out, rate, 1700 * pitch, 0.02f, 250);
  noiseBurst(out, rate, 900, 6000, 500, 0.4f, 29);
}

// A looped bed of cheering: banded noise with slow swells; the tail is crossfaded into the head
// so it loops without a seam.
void crowd(std::vector<float>& out, int rate) {
  size_t n = out.size();
  size_t cross = std::min(n / 4, frames(0.5f, rate));
  std::vector<float> raw(n + cross, 0.0f);
  Noise noise(41);
  static const float bands[] = {300, 520, 850, 1300, 2100};
  std::vector<Resonator> res;
  for (float f : bands) res.emplace_back(f, f * 0.6f, rate);
  LowPass body(500, rate);
  for (size_t i = 0; i < raw.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    float x = noise.next();
    float v = 0.8f * body(x);
    for (size_t b = 0; b < res.size(); ++b) {
      // Each band swells on its own slow cycle: voices coming and going.
      float swell = 0.6f + 0.4f * std::sin(kTwoPi * (0.13f + 0.07f * b) * t + b * 1.7f);
      v += 3.0f * swell * res[b](x);
    }
    raw[i] = v * (0.85f + 0.15f * std::sin(kTwoPi * 0.25f * t));
  }
  for (size_t i = 0; i < n; ++i) out[i] = raw[i];
  for (size_t i = 0; i < cross; ++i) {
    float g = static_cast<float>(i) / cross;
    out[i] = raw[i] * g + raw[n + i] * (1 - g);
  }
}

// ---------------------------------------------------------------- music

float noteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Notes wrap around the end of the buffer, so the tune loops seamlessly.
struct LoopBuffer {
  std::vector<float>& s;
  // Writes consecutive samples from `from` on.
  struct Cursor {
    std::vector<float>& s;
    size_t i;
    void add(float v) {
      s[i] += v;
      if (++i == s.size()) i = 0;
    }
  };
  Cursor at(size_t from) { return Cursor{s, from % s.size()}; }
};

void note(LoopBuffer& b, int rate, float start, float seconds, float freq, float gain, int voice,
          float attack, float release) {
  size_t from = frames(start, rate);
  size_t hold = frames(seconds, rate);
  size_t n = frames(seconds + release, rate);
  size_t rise = std::max<size_t>(1, frames(attack, rate));
  size_t fall = std::max<size_t>(1, n - hold);
  float phase = 0, phase2 = 0;
  const float step = freq / rate, step2 = freq * 1.004f / rate;
  LowPass lp(voice == 1 ? 500.0f : 3000.0f, rate);
  Partial pluck(freq, 1.0f, 6.0f, rate);
  auto out = b.at(from);
  for (size_t i = 0; i < n; ++i) {
    float env = i < rise ? static_cast<float>(i) / rise : 1.0f;
    if (i > hold) env *= 1.0f - static_cast<float>(i - hold) / fall;
    float v = 0;
    switch (voice) {
      case 0:  // pad: two detuned triangles
        phase += step;
        phase2 += step2;
        if (phase >= 1) phase -= 1;
        if (phase2 >= 1) phase2 -= 1;
        v = 0.5f * ((std::abs(phase * 4 - 2) - 1) + (std::abs(phase2 * 4 - 2) - 1));
        break;
      case 1:  // bass: filtered saw
        phase += step;
        if (phase >= 1) phase -= 1;
        v = lp(phase * 2 - 1);
        break;
      default:  // pluck: a sine with a quick decay
        v = pluck.next();
        break;
    }
    out.add(gain * env * v);
  }
}

void drum(LoopBuffer& b, int rate, float start, int kind, Noise& noise) {
  size_t from = frames(start, rate);
  float len = kind == 0 ? 0.3f : kind == 1 ? 0.2f : 0.05f;
  size_t n = frames(len, rate);
  float phase = 0;
  LowPass lp(kind == 2 ? 7000.0f : 3000.0f, rate);
  LowPass hp(kind == 2 ? 5000.0f : 400.0f, rate);
  auto out = b.at(from);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    float v = 0;
    if (kind == 0) {
      phase += kTwoPi * (50 + 100 * std::exp(-t / 0.025f)) / rate;
      v = 0.9f * std::exp(-11 * t) * std::sin(phase);
    } else {
      float x = lp(noise.next());
      x -= hp(x);
      float decay = kind == 1 ? 18.0f : 70.0f;
      v = (kind == 1 ? 0.9f : 0.35f) * std::exp(-decay * t) * x;
      if (kind == 1) v += 0.3f * std::exp(-25 * t) * std::sin(kTwoPi * 185 * t);
    }
    out.add(v);
  }
}

void music(std::vector<float>& out, int rate, const std::string& mood) {
  struct Style {
    float bpm;
    int key;                  // midi note of the tonic, bass octave
    std::vector<int> chords;  // semitone offsets of each bar's root in a minor key
    bool drive;               // eighth-note bass and a backbeat
  };
  Style st = mood == "walkin" ? Style{120, 40, {0, 0, 8, 10}, true}   // E minor, pushing on
                              : Style{92, 45, {0, 8, 3, 10}, false};  // A minor, relaxed
  float seconds = static_cast<float>(out.size()) / rate;
  float barGuess = 4 * 60.0f / st.bpm;
  int bars = std::max(1, static_cast<int>(std::lround(seconds / barGuess)));
  float bar = seconds / bars;
  float beat = bar / 4;
  LoopBuffer b{out};
  Noise noise(73);
  for (int i = 0; i < bars; ++i) {
    float t0 = i * bar;
    int root = st.key + st.chords[i % st.chords.size()];
    // Minor triad on the tonic and the submediant, major on the others.
    int rel = st.chords[i % st.chords.size()];
    bool minorChord = rel == 0 || rel == 5;
    int third = minorChord ? 3 : 4;
    int chord[3] = {root + 24, root + 24 + third, root + 31};
    for (int n : chord) note(b, rate, t0, bar * 0.95f, noteHz(n), 0.12f, 0, 0.15f, 0.3f);
    if (st.drive) {
      for (int e = 0; e < 8; ++e)
        note(b, rate, t0 + e * beat / 2, beat / 2 * 0.8f, noteHz(root + (e % 4 == 3 ? 12 : 0)),
             0.35f, 1, 0.005f, 0.03f);
    } else {
      note(b, rate, t0, beat * 1.8f, noteHz(root), 0.4f, 1, 0.01f, 0.1f);
      note(b, rate, t0 + beat * 2, beat * 1.8f, noteHz(root + 7), 0.35f, 1, 0.01f, 0.1f);
    }
    // Arpeggio over the chord, an octave up.
    static const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      if (!st.drive && e % 2 == 1 && i % 2 == 0) continue;
      note(b, rate, t0 + e * beat / 2, beat / 2, noteHz(chord[pattern[e]] + 12), 0.12f, 2, 0.004f,
           0.05f);
    }
    for (int q = 0; q < 4; ++q) {
      float tb = t0 + q * beat;
      if (st.drive || q % 2 == 0) drum(b, rate, tb, 0, noise);
      if (q % 2 == 1) drum(b, rate, tb, st.drive ? 1 : 2, noise);
      drum(b, rate, tb + beat / 2, 2, noise);
    }
  }
}

// ---------------------------------------------------------------- spoken words

int syllables(const std::string& word) {
  int count = 0;
  bool inVowel = false;
  for (char c : word) {
    bool v = std::strchr("aeiouyAEIOUY", c) != nullptr && c != '\0';
    if (v && !inVowel) ++count;
    inVowel = v;
  }
  // A final silent e ("five", "three" keep their count through their other vowels).
  if (word.size() > 2 && (word.back() == 'e') && count > 1 &&
      !std::strchr("aeiou", word[word.size() - 2]))
    --count;
  return std::max(1, count);
}

// A buzzing glottal pulse through two formants, one swell per syllable, falling in pitch: not
// words, but it carries the rhythm of the announcer's call.
void voiced(std::vector<float>& out, int rate, const std::string& word) {
  int n = syllables(word);
  bool shout = word.find('!') != std::string::npos;
  float total = static_cast<float>(out.size()) / rate;
  float syl = std::min(0.32f, total * 0.9f / n);
  Resonator f1(650, 90, rate), f2(1150, 120, rate), f3(2500, 200, rate);
  float phase = 0;
  for (int s = 0; s < n; ++s) {
    size_t start = frames(s * syl * 1.05f, rate);
    size_t len = frames(syl, rate);
    for (size_t i = 0; i < len && start + i < out.size(); ++i) {
      float u = static_cast<float>(i) / len;
      float f0 = (shout ? 190.0f : 135.0f) * (1.0f - 0.18f * u) * (1.0f - 0.06f * s);
      phase += f0 / rate;
      phase -= std::floor(phase);
      float pulse = 1.0f - 2.0f * phase;  // sawtooth: rich in harmonics
      float env = std::sin(3.14159265f * u);
      env = std::sqrt(std::max(0.0f, env));
      float v = 0.9f * f1(pulse) + 0.6f * f2(pulse) + 0.25f * f3(pulse);
      out[start + i] += env * v;
    }
  }
}

// ---------------------------------------------------------------- WAV files

uint32_t le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

float Pcm::peak() const {
  float p = 0;
  for (float v : samples) p = std::max(p, std::abs(v));
  return p;
}

float Pcm::loudness() const { return loudnessOf(samples, rate); }

float Pcm::rms() const {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float v : samples) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / samples.size()));
}

bool readWav(const std::string& path, int rate, Pcm& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // Spoken words are short; anything far bigger is not one of ours.
  constexpr std::streamoff kMaxBytes = 16 << 20;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 44 || size > kMaxBytes) {
    error = path + ": not a WAV file of a usable size";
    return false;
  }
  std::vector<uint8_t> d(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(d.data()), size);
  if (std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    error = path + ": not a RIFF WAVE file";
    return false;
  }
  int format = 0, channels = 0, srcRate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  size_t pos = 12;
  while (pos + 8 <= d.size()) {
    uint32_t len = le32(d.data() + pos + 4);
    const uint8_t* body = d.data() + pos + 8;
    size_t avail = d.size() - pos - 8;
    if (std::memcmp(d.data() + pos, "fmt ", 4) == 0 && len >= 16 && avail >= 16) {
      format = le16(body);
      channels = le16(body + 2);
      srcRate = static_cast<int>(le32(body + 4));
      bits = le16(body + 14);
      if (format == 0xFFFE && len >= 40 && avail >= 40) format = le16(body + 24);  // extensible
    } else if (std::memcmp(d.data() + pos, "data", 4) == 0) {
      data = body;
      dataBytes = std::min<size_t>(len, avail);  // a header that overstates is cut to the file
    }
    pos += 8 + static_cast<size_t>(len) + (len & 1);
  }
  bool pcm16 = format == 1 && bits == 16;
  bool float32 = format == 3 && bits == 32;
  if (!data || channels < 1 || channels > 8 || srcRate < 1000 || srcRate > 384000 ||
      !(pcm16 || float32)) {
    error = path + ": needs 16-bit or float PCM with a data chunk";
    return false;
  }
  size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
  size_t count = dataBytes / frameBytes;
  std::vector<float> mono(count);
  for (size_t i = 0; i < count; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) {
      const uint8_t* p = data + i * frameBytes + c * (bits / 8);
      if (pcm16) {
        sum += static_cast<int16_t>(le16(p)) / 32768.0f;
      } else {
        uint32_t u = le32(p);
        float f;
        std::memcpy(&f, &u, 4);
        sum += std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
      }
    }
    mono[i] = sum / channels;
  }
  out.rate = rate;
  out.samples.clear();
  if (count == 0) return true;
  if (srcRate == rate) {
    out.samples = std::move(mono);
    return true;
  }
  size_t outCount = static_cast<size_t>(static_cast<double>(count) * rate / srcRate);
  out.samples.resize(outCount);
  for (size_t i = 0; i < outCount; ++i) {
    double src = static_cast<double>(i) * srcRate / rate;
    size_t a = static_cast<size_t>(src);
    size_t b = std::min(a + 1, count - 1);
    float f = static_cast<float>(src - a);
    out.samples[i] = mono[std::min(a, count - 1)] * (1 - f) + mono[b] * f;
  }
  return true;
}

Pcm synthesize(const engine::AudioClip& clip, int rate, const std::string& speechDir) {
  Pcm pcm;
  pcm.rate = rate;
  float length = clip.length > 0 ? clip.length : 1.0f;

  std::string speak = recipeText(clip, "speak");
  if (!speak.empty()) {
    if (!speechDir.empty()) {
      std::string err;
      std::string file = (std::filesystem::path(speechDir) / (clip.name + ".wav")).string();
      if (readWav(file, rate, pcm, err) && pcm.peak() > 0.01f) {
        levelVoice(pcm.samples, rate);
        fadeEdges(pcm.samples, rate);
        return pcm;
      }
    }
    pcm.samples.assign(frames(length, rate), 0.0f);
    voiced(pcm.samples, rate, speak);
    levelVoice(pcm.samples, rate);
    fadeEdges(pcm.samples, rate);
    return pcm;
  }

  std::string kind = recipeText(clip, "synth");
  float pitch = std::clamp(recipeNumber(clip, "pitch", 1.0f), 0.1f, 10.0f);
  pcm.samples.assign(frames(length, rate), 0.0f);
  std::vector<float>& s = pcm.samples;
  bool loops = false;
  if (kind == "bell") {
    int strikes = std::clamp(static_cast<int>(recipeNumber(clip, "strikes", 1)), 1, 16);
    bell(s, rate, strikes, pitch);
  } else if (kind == "punch") {
    punch(s, rate, pitch);
  } else if (kind == "hit") {
    hit(s, rate, pitch);
  } else if (kind == "heartbeat") {
    heartbeat(s, rate, pitch);
  } else if (kind == "beep") {
    tone(s, rate, 1000 * pitch, 0.25f, 0);
  } else if (kind == "tick") {
    tick(s, rate, pitch);
  } else if (kind == "click") {
    click(s, rate, pitch);
  } else if (kind == "crowd") {
    crowd(s, rate);
    loops = true;
  } else if (kind == "music") {
    music(s, rate, recipeText(clip, "mood"));
    loops = true;
  } else {
    tone(s, rate, 660 * pitch, std::min(length, 0.3f), 0);
  }
  float db = kOtherDb;
  for (const KindLoudness& k : kLoudness)
    if (kind == k.kind) db = k.db;
  level(s, rate, db);
  // Looping beds are seamless by construction; fading them would put a dip at every loop.
  if (!loops) fadeEdges(s, rate);
  return pcm;
}

}  // namespace sdl
