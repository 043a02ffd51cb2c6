#include "platform/sdl/Raster.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <semaphore>
#include <thread>
#include <vector>

#include <sys/mman.h>

namespace sdl {

template <class T>
T* LargePages<T>::allocate(size_t n) {
  constexpr size_t kPage = size_t{2} << 20;
  const size_t bytes = n * sizeof(T);
  if (bytes < kPage) {
    if (void* p = std::malloc(bytes ? bytes : 1)) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  const size_t rounded = (bytes + kPage - 1) / kPage * kPage;
  void* p = std::aligned_alloc(kPage, rounded);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without it the pages are just smaller
#endif
  return static_cast<T*>(p);
}
template struct LargePages<float>;
template struct LargePages<uint32_t>;

namespace {

uint32_t pack(int r, int g, int b) {
  return 0xff000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

int channel(float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// x / 255 for 0 <= x < 65536, without a division.
inline int div255(int x) { return (x + 1 + (x >> 8)) >> 8; }

// src over dst by alpha 0..255; the result is opaque.
uint32_t over(uint32_t dst, int r, int g, int b, int a) {
  const int k = 255 - a;
  const int dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
  return pack(div255(r * a + dr * k + 127), div255(g * a + dg * k + 127),
              div255(b * a + db * k + 127));
}

// Where an edge crosses the row centres. Always taken from the edge's upper end, so the two
// triangles on either side of an edge get the same x to the last bit.
struct Edge {
  float x, y, dxdy;  // the upper end, and the change of x per row
  Edge(const SDL_FPoint& p, const SDL_FPoint& q) {
    const SDL_FPoint& top = p.y <= q.y ? p : q;
    const SDL_FPoint& bottom = p.y <= q.y ? q : p;
    x = top.x;
    y = top.y;
    // A level edge is never crossed by a row centre between its ends: it is never asked.
    dxdy = bottom.y > top.y ? (bottom.x - top.x) / (bottom.y - top.y) : 0;
  }
  float at(float yc) const { return x + (yc - y) * dxdy; }
};

// The smallest whole number not below v; std::ceil is a library call without SSE4.1. Far
// beyond the picture, and not a number, count as far off to one side.
// Without branches: a row's ends are different every row, so a branch on them is a guess.
inline int ceilInt(float v) {
  v = v > -1e9f ? v : -1e9f;
  v = v < 1e9f ? v : 1e9f;
  const int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v);
}

// The part of v after its whole number, 0 <= result < 1.
inline float fraction(float v) {
  if (!(std::abs(v) < 8388608.0f)) return 0;  // no bits left for a fraction (or not a number)
  float whole = static_cast<float>(static_cast<int>(v));
  if (whole > v) whole -= 1;
  return v - whole;
}

// The two spans most of a stage is made of: opaque, one colour or shaded, behind the depth
// test. Four columns at a time, a select per pixel rather than a branch; `x` runs over the whole
// row's columns, as the nearness is reckoned from it (z0 + x * dz). The last group's columns past
// the span are read and written back as they were, but only while they lie in the row
// (`width`): the next row may be another thread's.
using Lanes = uint32_t __attribute__((vector_size(16)));
using IntLanes = int32_t __attribute__((vector_size(16)));
using FloatLanes = float __attribute__((vector_size(16)));

template <class V>
inline V load(const void* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
inline void store(void* p, V v) {
  std::memcpy(p, &v, sizeof v);
}

// Lane by lane, a where `pick` is set, else b.
template <class V>
inline V select(IntLanes pick, V a, V b) {
  const Lanes m = std::bit_cast<Lanes>(pick);
  return std::bit_cast<V>((m & std::bit_cast<Lanes>(a)) | (~m & std::bit_cast<Lanes>(b)));
}

// ceilInt, lane by lane.
inline IntLanes ceilLanes(FloatLanes v) {
  v = select(v > -1e9f, v, FloatLanes{} - 1e9f);
  v = select(v < 1e9f, v, FloatLanes{} + 1e9f);
  const IntLanes i = __builtin_convertvector(v, IntLanes);
  return i - (__builtin_convertvector(i, FloatLanes) < v);  // a true lane is -1
}

// One colour for every pixel.
struct Solid {
  Lanes colour;
  Lanes next() const { return colour; }
};

// Channels in 16.16 fixed point that stay within 0..255 over the span (no clamping), a column
// on from lane to lane; stepped by adding, as a column at a time would, to the same sums.
struct Shaded {
  Lanes r, g, b, dr, dg, db;  // dr..db: four columns' change
  Lanes next() {
    // In range, (v >> 16) << 16 is v's third byte: the channels fall into place by masking.
    const Lanes c = 0xff000000u | (r & 0xff0000u) | ((g >> 8) & 0xff00u) | (b >> 16);
    r += dr, g += dg, b += db;
    return c;
  }
};

// A triangle's change of colour along a row, in lanes, made once for all its rows: without
// SSE4.1 a multiply of four 32-bit lanes at once takes several instructions.
struct Shading {
  Lanes r, g, b, dr, dg, db;  // r..b: each lane's change from the first; dr..db: four columns'
  uint32_t sr, sg, sb;        // one column's
  Shading(int stepR, int stepG, int stepB)
      : sr(static_cast<uint32_t>(stepR)),
        sg(static_cast<uint32_t>(stepG)),
        sb(static_cast<uint32_t>(stepB)) {
    auto lanes = [](int step) {
      const uint32_t s = static_cast<uint32_t>(step);
      return Lanes{0, s, s + s, s + s + s};
    };
    r = lanes(stepR), g = lanes(stepG), b = lanes(stepB);
    auto four = [](int step) { return Lanes{} + 4 * static_cast<uint32_t>(step); };
    dr = four(stepR), dg = four(stepG), db = four(stepB);
  }
  // From a span's first pixel, rounded to the nearest by the half added; `skip` columns on
  // from it, to the same sums as stepping there.
  Shaded at(int r0, int g0, int b0, uint32_t skip = 0) const {
    auto first = [skip](int v, uint32_t step) {
      return static_cast<uint32_t>(v) + 32768 + skip * step;
    };
    return {first(r0, sr) + r, first(g0, sg) + g, first(b0, sb) + b, dr, dg, db};
  }
  // The same from lanes 1 to 3 of `n`, without taking them out of the vector one by one.
  Shaded at(IntLanes n, uint32_t skip) const {
    const Lanes base = std::bit_cast<Lanes>(n) + 32768u + skip * Lanes{0, sr, sg, sb};
    return {__builtin_shufflevector(base, base, 1, 1, 1, 1) + r,
            __builtin_shufflevector(base, base, 2, 2, 2, 2) + g,
            __builtin_shufflevector(base, base, 3, 3, 3, 3) + b,
            dr,
            dg,
            db};
  }
};

// f(lo, hi) for each run of the columns [x0, x1) outside the tiles of `covered`, 1 << shift
// columns a tile.
template <class F>
inline void forUncovered(uint64_t covered, int shift, int x0, int x1, F f) {
  int x = x0;
  while (x < x1) {
    const int t = x >> shift;  // below 64: a row has no more tiles
    const uint64_t ahead = covered >> t;
    if (ahead & 1) {
      x = (t + std::countr_one(ahead)) << shift;
      continue;
    }
    const int end = ahead ? std::min(x1, (t + std::countr_zero(ahead)) << shift) : x1;
    f(x, end);
    x = end;
  }
}

// Inlined where it is drawn: a shaded span's lanes would otherwise go through memory twice.
template <class Colour>
[[gnu::always_inline]] inline void depthSpan(uint32_t* row, float* near, int x0, int x1, int width,
                                             float z0, float dz, Colour colour) {
  const IntLanes k = {0, 1, 2, 3};
  int x = x0;
  auto group = [&](Lanes inside) {
    const FloatLanes z = z0 + __builtin_convertvector(x + k, FloatLanes) * dz;
    const Lanes c = colour.next();
    Lanes shows = inside;
    if (near) {
      const FloatLanes n = load<FloatLanes>(near + x);
      shows &= ~std::bit_cast<Lanes>(z < n);
      store(near + x, (shows & std::bit_cast<Lanes>(z)) | (~shows & std::bit_cast<Lanes>(n)));
    }
    store(row + x, (shows & c) | (~shows & load<Lanes>(row + x)));
  };
  for (; x + 4 <= x1; x += 4) group(~Lanes{});
  if (x >= x1) return;
  if (x + 4 <= width) {
    group(std::bit_cast<Lanes>(x + k < x1));
    return;
  }
  // At the row's end, a column at a time.
  const FloatLanes z = z0 + __builtin_convertvector(x + k, FloatLanes) * dz;
  const Lanes c = colour.next();
  for (int i = 0; x + i < x1; ++i) {
    if (near) {
      if (z[i] < near[x + i]) continue;
      near[x + i] = z[i];
    }
    row[x + i] = c[i];
  }
}

// Workers that take parts of a frame as the caller hands them out. Started once, for the
// process: a frame must not pay for starting threads.
class BandPool {
 public:
  static BandPool& get() {
    static BandPool pool;
    return pool;
  }
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs job(i) for i in [0, count), on the caller and `helpers` workers at most; returns when
  // all are done.
  void run(int count, int helpers, void (*job)(void*, int), void* context) {
    helpers = std::clamp(helpers, 0, static_cast<int>(workers_.size()));
    {
      std::lock_guard<std::mutex> lock(m_);
      job_ = job;
      context_ = context;
      count_ = count;
      next_.store(0);
      busy_ = helpers;
    }
    // Only as many workers as asked are woken: waking the others to find nothing costs the
    // machine as much as a part of the frame.
    go_.release(helpers);
    work();
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }

 private:
  BandPool() {
    // Up to eight: all of them for a frame that lays the kept layer afresh, fewer for the rest
    // (see paint).
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const int extra = static_cast<int>(std::min(7u, hw > 1 ? hw - 1 : 0u));
    for (int i = 0; i < extra; ++i) workers_.emplace_back([this] { loop(); });
  }
  ~BandPool() {
    quit_.store(true);
    go_.release(static_cast<std::ptrdiff_t>(workers_.size()));
    for (std::thread& t : workers_) t.join();
  }
  void work() {
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) job_(context_, i);
  }
  void loop() {
    for (;;) {
      go_.acquire();
      if (quit_.load()) return;
      work();
      std::lock_guard<std::mutex> lock(m_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> workers_;
  std::counting_semaphore<> go_{0};
  std::mutex m_;
  std::condition_variable done_;
  void (*job_)(void*, int) = nullptr;
  void* context_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  std::atomic<bool> quit_{false};
};

// Rows per band: small enough that the threads share the work evenly although the rows
// differ in cost, large enough that a triangle seldom spans many bands.
constexpr int kBandRows = 40;

}  // namespace

int Raster::threads() { return BandPool::get().threads(); }

void Raster::draw(SDL_Color background, const std::vector<Run>& runs,
                  const std::vector<Paint>& over) {
  static const std::vector<Run> none;
  paint(background, runs, none, over, Still::Ignore);
}

void Raster::drawLayers(SDL_Color background, const std::vector<Run>& still,
                        const std::vector<Run>& moving, bool reuseStill,
                        const std::vector<Paint>& over) {
  Still mode = reuseStill && stillKept_ ? Still::Reuse : Still::Keep;
  // A layer laid and then not used, and now the first layer changed again: the view is moving
  // (a camera circling or gliding), and a layer laid now would most likely go unused too.
  // Nothing is kept until the view holds still again, which then costs one frame that lays the
  // layer afresh.
  if (!reuseStill && layerUnused_) mode = Still::Ignore;
  paint(background, still, moving, over, mode);
  stillKept_ = mode != Still::Ignore;
  layerUnused_ = mode != Still::Reuse;
}

struct Raster::Frame {
  const std::vector<Run>* first;
  const std::vector<Run>* second;
  const std::vector<Paint>* over;
  uint32_t background;
  Still still;
};

void Raster::paint(SDL_Color background, const std::vector<Run>& first,
                   const std::vector<Run>& second, const std::vector<Paint>& over,
                   Still still) {
  const Frame frame{&first, &second, &over, pack(background.r, background.g, background.b), still};
  const int H = image_.height;
  hideUnderFills(over, still == Still::Ignore);
  canvasLeft_ = hiding_ && canvasShown_ && over == lastOver_;
  if (canvasLeft_) {
    const int shift = hiddenShift_;
    paintPassed_.assign(over.size(), 0);
    for (size_t i = 0; i < over.size(); ++i) {
      const Paint& p = over[i];
      const int top = std::max(p.rect.y, 0), bottom = std::min(p.rect.y + p.rect.h, H);
      const uint64_t need = tiles(p.rect.x, p.rect.x + p.rect.w, shift);
      bool passed = p.rect.w > 0;
      for (int y = top; y < bottom && passed; ++y) passed = (hidden_[y] & need) == need;
      paintPassed_[i] = passed;
    }
  }
  const int bands = (H + kBandRows - 1) / kBandRows;
  // Each triangle's rows, once for all bands: most bands pass most triangles by. The rows the
  // triangles drawn reach tell the bands they draw in, and what each band weighs; each band
  // gets the list of its triangles, in the order they are drawn.
  const int W = image_.width;
  bandMoves_.assign(bands, still == Still::Ignore ? 1 : 0);
  bandReach_.assign(bands, 0);
  bandWeight_.assign(bands, 0);
  bandTriAt_.assign(bands + 1, 0);
  reached_.clear();
  // Per band, the tiles solid fills cover in all of its rows: a triangle there would draw
  // nothing that shows, and goes to no band.
  if (hiding_) {
    bandCovered_.assign(bands, ~0ull);
    for (int y = 0; y < H; ++y) bandCovered_[y / kBandRows] &= hidden_[y];
  }
  uint32_t runIndex = 0;
  auto measure = [&](const std::vector<Run>& runs, bool moving) {
    for (const Run& run : runs) {
      for (int i = 0; i + 2 < run.count; i += 3) {
        const SDL_Vertex* v = run.vertices + i;
        const float y0 = v[0].position.y, y1 = v[1].position.y, y2 = v[2].position.y;
        float lo = -INFINITY, hi = INFINITY;  // not a number: left to triangle() to refuse
        if (y0 == y0 && y1 == y1 && y2 == y2) lo = std::min({y0, y1, y2}), hi = std::max({y0, y1, y2});
        // A row or more either side to spare: a band marked needlessly is only drawn.
        const float top = std::clamp(lo - 1, 0.0f, static_cast<float>(H));
        const float bottom = std::clamp(hi + 1, 0.0f, static_cast<float>(H));
        if (!(top < bottom)) continue;
        const int b0 = static_cast<int>(top) / kBandRows;
        const int b1 = std::min(bands - 1, static_cast<int>(bottom) / kBandRows);
        uint64_t columns = 0, need = 0;
        if (moving || hiding_) {
          const float x0 = v[0].position.x, x1 = v[1].position.x, x2 = v[2].position.x;
          float left = 0, right = static_cast<float>(W);  // not a number: all of the row
          if (x0 == x0 && x1 == x1 && x2 == x2)
            left = std::clamp(std::min({x0, x1, x2}) - 1, 0.0f, static_cast<float>(W)),
            right = std::clamp(std::max({x0, x1, x2}) + 1, 0.0f, static_cast<float>(W));
          const int l = static_cast<int>(left), r = std::min(W, static_cast<int>(right) + 1);
          if (l < r && moving) columns = tiles(l, r);
          if (l < r && hiding_) need = tiles(l, r, hiddenShift_);
        }
        for (int k = b0; k <= b1; ++k) {
          if (hiding_ && (bandCovered_[k] & need) == need) continue;
          if (moving) bandMoves_[k] = 1;
          bandReach_[k] |= columns;
          bandWeight_[k] += std::min(bottom, (k + 1.0f) * kBandRows) -
                            std::max(top, static_cast<float>(k * kBandRows));
          ++bandTriAt_[k + 1];
          reached_.push_back({static_cast<uint32_t>(k), runIndex, static_cast<uint32_t>(i)});
        }
      }
      ++runIndex;
    }
  };
  if (still != Still::Reuse) measure(first, false);
  runIndex = static_cast<uint32_t>(first.size());
  measure(second, true);
  // Band by band, each band's in the order measured.
  for (int k = 0; k < bands; ++k) bandTriAt_[k + 1] += bandTriAt_[k];
  bandTris_.resize(reached_.size());
  bandFill_.assign(bandTriAt_.begin(), bandTriAt_.end() - 1);
  for (const Reached& r : reached_) bandTris_[bandFill_[r.band]++] = {r.run, r.vertex};

  bandSettled_.resize(bands, 0);
  bandLeft_.assign(bands, 0);
  bandSamePaints_.assign(bands, 0);
  if (still == Still::Reuse) {
    for (int k = 0; k < bands; ++k) {
      const int y0 = k * kBandRows, y1 = std::min(H, y0 + kBandRows);
      auto crosses = [y0, y1](const Paint& p) { return p.rect.y < y1 && p.rect.y + p.rect.h > y0; };
      auto a = over.cbegin(), b = lastOver_.cbegin();
      bool same = true;
      while (same) {
        a = std::find_if(a, over.cend(), crosses);
        b = std::find_if(b, lastOver_.cend(), crosses);
        if (a == over.cend() || b == lastOver_.cend()) {
          same = a == over.cend() && b == lastOver_.cend();
          break;
        }
        same = *a++ == *b++;
      }
      bandSamePaints_[k] = same;
      bandLeft_[k] = same && bandSettled_[k] && !bandMoves_[k];
    }
  }

  // The canvas weighs about a row per 32 pixels, and so does laying a band's ground afresh.
  for (const Paint& p : over) {
    const int y0 = std::max(p.rect.y, 0), y1 = std::min(p.rect.y + p.rect.h, H);
    for (int y = y0; y < y1; y += kBandRows - y % kBandRows)
      bandWeight_[y / kBandRows] +=
          static_cast<float>(p.rect.w) * (std::min(y1, y + kBandRows - y % kBandRows) - y) / 32;
  }
  double weight = 0;
  for (int k = 0; k < bands; ++k) {
    if (bandLeft_[k]) continue;
    if (still != Still::Reuse) bandWeight_[k] += static_cast<float>(W) * kBandRows / 32;
    weight += bandWeight_[k];
  }

  // The frame goes in as few parts as keep it well inside its time, each a run of neighbouring
  // bands, so a thread keeps to rows it has just drawn. A round's fighters and canvas
  // over the kept layer (60,000 to 70,000, about three milliseconds) are one thread's: a second
  // one halves the wait but costs the machine a tenth more, woken on cold caches. A frame that
  // lays the kept layer afresh, the heaviest there is, takes all hands; a moving view's frames,
  // as heavy but one after another, go by their weight: all hands on each cost the machine a
  // sixth more. (One thread for them saves a little more again, but a store frame then takes
  // nearly 3 ms to draw.) Tried for a moving view and dropped, the profile showing no gain:
  // bands of 80 rows; translucent fills four pixels at a time in 16-bit lanes (1% fewer
  // instructions, no faster); an AVX2 copy of triangle() (2 to 3%, within the noise); asking
  // for the corners of the triangle six on in a band while one is drawn (no faster). A reject
  // of triangles between two column centres before their set-up would pass by one call in 80:
  // a store frame's calls cover 13 rows each on average. In the stage, the corners copied out
  // by hand rather than by a vector insert per triangle (fewer memmove calls, more instructions),
  // and each still object's lit corners kept while only the camera moves (0.8% fewer
  // instructions, within the noise, for a cache keyed on axes, colour and lights).
  constexpr double kPartWeight = 100000;
  const int parts = still == Still::Keep
                        ? BandPool::get().threads()
                        : std::clamp(static_cast<int>(weight / kPartWeight) + 1, 1, 4);
  partEnd_.assign(parts, bands);
  {
    double sum = 0;
    int part = 0;
    for (int k = 0; k < bands && part + 1 < parts; ++k) {
      sum += bandLeft_[k] ? 0 : bandWeight_[k];
      if (sum >= weight * (part + 1) / parts) partEnd_[part++] = k + 1;
    }
  }
  struct Job {
    Raster* raster;
    const Frame* frame;
  } job{this, &frame};
  auto drawPart = [](void* context, int part) {
    auto& j = *static_cast<Job*>(context);
    Raster& r = *j.raster;
    // A band at a time, all of it (the kept layer back, triangles, canvas) before the next:
    // its pixels and nearness stay in the core's cache from one step to the next. Drawn in one
    // go, a frame's rows of both pass through memory at every step, as many times over as
    // there are triangles across them; that costs more than setting up a triangle once per
    // band it crosses.
    for (int k = part ? r.partEnd_[part - 1] : 0; k < r.partEnd_[part]; ++k)
      if (!r.bandLeft_[k]) r.paintBand(*j.frame, k);
  };
  if (parts == 1)
    drawPart(&job, 0);
  else
    BandPool::get().run(parts, parts - 1, drawPart, &job);
  for (int k = 0; k < bands; ++k) bandSettled_[k] = still != Still::Ignore && !bandMoves_[k];
  lastOver_.assign(over.begin(), over.end());
  canvasShown_ = true;
  hiding_ = canvasLeft_ = false;  // fill() draws everywhere
}

void Raster::paintBand(const Frame& f, int band) {
  const int W = image_.width;
  const int y0 = band * kBandRows, y1 = std::min(image_.height, y0 + kBandRows);
  // Per row, the tiles of columns the canvas is painted on again.
  uint64_t repaint[kBandRows];
  // The band's triangles: those of the first layer (none over a kept layer reused), then the
  // second's.
  const BandTri* tri = bandTris_.data() + bandTriAt_[band];
  const BandTri* const end = bandTris_.data() + bandTriAt_[band + 1];
  const size_t firsts = f.first->size();
  auto drawUpTo = [&](size_t runEnd, bool mark) {
    for (; tri != end && tri->run < runEnd; ++tri) {
      const Run& run = tri->run < firsts ? (*f.first)[tri->run] : (*f.second)[tri->run - firsts];
      fillOne(run, static_cast<int>(tri->vertex), y0, y1, mark);
    }
  };
  // Only what moves over a kept layer needs it back where it drew.
  const bool mark = f.still != Still::Ignore;
  const size_t from = static_cast<size_t>(y0) * W;
  const size_t to = static_cast<size_t>(y1) * W;
  if (f.still == Still::Reuse) {
    // The kept layer back where the last frame drew over it; the rest of it is there.
    auto restore = [this, W](uint64_t mask, const auto* from, auto* to) {
      forColumns(mask, [&](int lo, int hi) {  // a run of tiles, in one copy
        hi = std::min(W, hi);
        if (lo < hi) std::copy(from + lo, from + hi, to + lo);
      });
    };
    // Where the canvas lies over the kept layer and is the last frame's, and nothing that moves
    // can reach, the picture already shows what it would be drawn as: it is neither put back
    // nor painted again (most of the buttons below the fighters).
    const bool samePaints = bandSamePaints_[band];
    for (int y = y0; y < y1; ++y) {
      const size_t at = static_cast<size_t>(y) * W;
      const uint64_t back =
          dirtyPixels_[y] | (samePaints ? paintedPixels_[y] & bandReach_[band] : paintedPixels_[y]);
      restore(back, stillPixels_.data() + at, row(y));
      restore(dirtyDepth_[y], stillDepth_.data() + at, depth_.data() + at);
      repaint[y - y0] = samePaints ? back : ~0ull;
      dirtyPixels_[y] = dirtyDepth_[y] = 0;
      if (!samePaints) paintedPixels_[y] = 0;
    }
  } else if (hiding_) {
    // With nothing kept: what the canvas's solid fills cover is never seen (hideUnderFills).
    for (int y = y0; y < y1; ++y) {
      uint32_t* line = row(y);
      float* near = depth_.data() + static_cast<size_t>(y) * W;
      forUncovered(hidden_[y], hiddenShift_, 0, W, [&](int lo, int hi) {
        std::fill(line + lo, line + hi, f.background);
        std::fill(near + lo, near + hi, 0.0f);
      });
    }
    drawUpTo(firsts, false);
    std::fill(paintedPixels_.begin() + y0, paintedPixels_.begin() + y1, 0);
    std::fill(repaint, repaint + (y1 - y0), ~0ull);
  } else {
    for (int y = y0; y < y1; ++y) std::fill(row(y), row(y) + W, f.background);
    std::fill(depth_.begin() + from, depth_.begin() + to, 0.0f);
    drawUpTo(firsts, false);
    if (f.still == Still::Keep) {
      for (int y = y0; y < y1; ++y)
        std::copy(row(y), row(y) + W, stillPixels_.begin() + static_cast<size_t>(y) * W);
      std::copy(depth_.begin() + from, depth_.begin() + to, stillDepth_.begin() + from);
      std::fill(dirtyPixels_.begin() + y0, dirtyPixels_.begin() + y1, 0);
      std::fill(dirtyDepth_.begin() + y0, dirtyDepth_.begin() + y1, 0);
    }
    std::fill(paintedPixels_.begin() + y0, paintedPixels_.begin() + y1, 0);
    std::fill(repaint, repaint + (y1 - y0), ~0ull);
  }
  drawUpTo(firsts + f.second->size(), mark);
  for (size_t i = 0; i < f.over->size(); ++i) {
    const Paint& p = (*f.over)[i];
    if (!canvasLeft_)
      paintRows(p, y0, y1, repaint, hiding_ ? paintHidden_.data() + paintHiddenAt_[i] : nullptr);
    else if (!paintPassed_[i])
      paintRows(p, y0, y1, repaint, hidden_.data() + std::max(p.rect.y, 0));
  }
  // Drawn without layers, nothing of the picture is the kept layer's.
  if (f.still == Still::Ignore) markRows(y0, y1);
}

void Raster::markRows(int rowBegin, int rowEnd) {
  std::fill(dirtyPixels_.begin() + rowBegin, dirtyPixels_.begin() + rowEnd, ~0ull);
  std::fill(dirtyDepth_.begin() + rowBegin, dirtyDepth_.begin() + rowEnd, ~0ull);
  const int last = std::min<int>(static_cast<int>(bandSettled_.size()), (rowEnd + kBandRows - 1) / kBandRows);
  for (int k = rowBegin / kBandRows; k < last; ++k) bandSettled_[k] = 0;
}

void Raster::hideUnderFills(const std::vector<Paint>& over, bool nothingKept) {
  hiding_ = false;
  if (!nothingKept || over.empty()) return;
  const int W = image_.width, H = image_.height;
  const int shift = hiddenShift_, tiles = (W + (1 << shift) - 1) >> shift;
  // The tiles wholly inside columns [x0, x1).
  auto whole = [&](int x0, int x1) -> uint64_t {
    const int t0 = (std::max(x0, 0) + (1 << shift) - 1) >> shift;
    const int t1 = x1 >= W ? tiles : std::max(x1, 0) >> shift;
    if (t0 >= t1) return 0;
    return (t1 >= 64 ? ~0ull : (1ull << t1) - 1) & ~((1ull << t0) - 1);
  };
  auto rows = [H](const Paint& p, int& top, int& bottom) {
    top = std::max(p.rect.y, 0);
    bottom = std::min(p.rect.y + p.rect.h, H);
    return std::max(bottom - top, 0);
  };
  hidden_.assign(H, 0);
  paintHiddenAt_.resize(over.size());
  size_t total = 0;
  for (size_t i = 0; i < over.size(); ++i) {
    int top, bottom;
    paintHiddenAt_[i] = static_cast<uint32_t>(total);
    total += rows(over[i], top, bottom);
  }
  paintHidden_.resize(total);
  // From the last paint back: what the fills after a paint cover is known when it is reached.
  for (size_t i = over.size(); i-- > 0;) {
    const Paint& p = over[i];
    int top, bottom;
    if (!rows(p, top, bottom)) continue;
    std::copy(hidden_.begin() + top, hidden_.begin() + bottom,
              paintHidden_.begin() + paintHiddenAt_[i]);
    if (p.glyphs || p.color.a != 255 || p.rect.w <= 0) continue;
    const uint64_t covered = whole(p.rect.x, p.rect.x + p.rect.w);
    if (!covered) continue;
    hiding_ = true;
    for (int y = top; y < bottom; ++y) hidden_[y] |= covered;
  }
}

void Raster::paintRows(const Paint& p, int rowBegin, int rowEnd, const uint64_t* repaint,
                       const uint64_t* hidden) {
  const int y0 = std::max(rowBegin, p.rect.y), y1 = std::min(rowEnd, p.rect.y + p.rect.h);
  if (y0 >= y1 || p.rect.w <= 0) return;
  // A clear fill changes nothing (see blendFill); a solid one is its colour.
  if (!p.glyphs && p.color.a == 0) return;
  const SDL_Color c = p.color;
  const uint32_t a = c.a, rest = 255 - a;
  const uint32_t solid = 0xff000000u | static_cast<uint32_t>(c.r) << 16 |
                         static_cast<uint32_t>(c.g) << 8 | c.b;
  // blendFill's sums two channels at a time, in 16-bit lanes: no lane passes 255 * 255, so
  // div255 works in each lane alone.
  const uint32_t added = a << 24 | (c.r * a / 255) << 16 | (c.g * a / 255) << 8 | (c.b * a / 255);
  auto lanes = [rest](uint32_t v) {
    const uint32_t t = v * rest;
    return ((t + 0x00010001u + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  };
  // Columns [x0, x1) of row y.
  auto span = [&](int y, int x0, int x1) {
    uint32_t* row = this->row(y);
    if (!p.glyphs) {
      if (a == 255) {
        std::fill(row + x0, row + x1, solid);
        return;
      }
      for (int x = x0; x < x1; ++x) {
        const uint32_t d = row[x];
        row[x] = (lanes(d & 0x00ff00ffu) | lanes(d >> 8 & 0x00ff00ffu) << 8) + added;
      }
      return;
    }
    const uint32_t* src = p.glyphs + static_cast<size_t>(y - p.rect.y) * p.pitch + (x0 - p.rect.x);
    for (int x = x0; x < x1; ++x, ++src)
      if (*src >> 24) row[x] = blendGlyph(row[x], *src, c);  // a clear texel changes nothing
  };
  const int left = p.rect.x, right = p.rect.x + p.rect.w;
  const uint64_t paintTiles = tiles(left, right);
  const int top = std::max(p.rect.y, 0);
  for (int y = y0; y < y1; ++y) {
    paintedPixels_[y] |= paintTiles;
    // Hidden by solid fills after it: drawn only without a kept layer, which repaints all.
    if (const uint64_t covered = hidden ? hidden[y - top] : 0) {
      forUncovered(covered, hiddenShift_, left, right, [&](int lo, int hi) { span(y, lo, hi); });
      continue;
    }
    uint64_t mask = paintTiles & repaint[y - rowBegin];
    if (mask == paintTiles) {
      span(y, left, right);
      continue;
    }
    forColumns(mask, [&](int lo, int hi) { span(y, std::max(left, lo), std::min(right, hi)); });
  }
}

void Raster::resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == image_.width && height == image_.height) return;
  target_ = nullptr;
  image_.width = width;
  image_.height = height;
  image_.pixels.assign(static_cast<size_t>(width) * height, 0xff000000u);
  depth_.assign(static_cast<size_t>(width) * height, 0.0f);
  tileShift_ = 5;
  while (((width + (1 << tileShift_) - 1) >> tileShift_) > 64) ++tileShift_;
  hiddenShift_ = 4;
  while (((width + (1 << hiddenShift_) - 1) >> hiddenShift_) > 64) ++hiddenShift_;
  dirtyPixels_.assign(height, ~0ull);
  dirtyDepth_.assign(height, ~0ull);
  paintedPixels_.assign(height, 0);
  stillPixels_.assign(image_.pixels.size(), 0xff000000u);
  stillDepth_.assign(depth_.size(), 0.0f);
  stillKept_ = false;
  canvasShown_ = false;
  bandSettled_.clear();
}

void Raster::clear(SDL_Color c) {
  for (int y = 0; y < image_.height; ++y)
    std::fill(row(y), row(y) + image_.width, pack(c.r, c.g, c.b));
  markRows(0, image_.height);
  canvasShown_ = false;
}

void Raster::drawInto(uint32_t* pixels, int stride) {
  if (pixels != target_ || stride != stride_) {
    markRows(0, image_.height);
    canvasShown_ = false;
  }
  target_ = pixels;
  stride_ = stride;
}

void Raster::forget() {
  markRows(0, image_.height);
  canvasShown_ = false;
}

void Raster::fill(const SDL_Vertex* vertices, int count, const Image* texture, bool blend) {
  const Run run{vertices, count, texture, blend, nullptr};
  canvasShown_ = false;
  for (int i = 0; i + 2 < count; i += 3) fillOne(run, i, 0, image_.height, true);
}

void Raster::fillOne(const Run& run, int i, int rowBegin, int rowEnd, bool mark) {
  const Image* texture = run.texture;
  if (texture && (texture->width <= 0 || texture->height <= 0)) texture = nullptr;
  const SDL_Vertex* v = run.vertices + i;
  triangle(v[0], v[1], v[2], run.nearness ? run.nearness + i : nullptr, texture, run.blend,
           rowBegin, rowEnd, mark);
}

void Raster::triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                      const float* nearness, const Image* texture, bool blend, int rowBegin,
                      int rowEnd, bool mark) {
  const SDL_FPoint p0 = a.position, p1 = b.position, p2 = c.position;
  const float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (!(std::abs(det) > 1e-6f)) return;  // no area (or not a number): nothing to cover

  // Corners from the top down; a triangle that crosses no row centre here covers nothing.
  SDL_FPoint v[3] = {p0, p1, p2};
  std::sort(v, v + 3, [](const SDL_FPoint& l, const SDL_FPoint& r) { return l.y < r.y; });
  const int W = image_.width, H = image_.height;
  const int yFirst = std::max(rowBegin, ceilInt(v[0].y - 0.5f));
  const int yEnd = std::min({H, rowEnd, ceilInt(v[2].y - 0.5f)});
  if (yFirst >= yEnd) return;

  const bool flatTint = a.color.r == b.color.r && a.color.r == c.color.r &&
                        a.color.g == b.color.g && a.color.g == c.color.g &&
                        a.color.b == b.color.b && a.color.b == c.color.b &&
                        a.color.a == b.color.a && a.color.a == c.color.a;
  const bool oneColour = !texture && flatTint;

  // How each attribute changes per pixel across and down; from them, its value anywhere. Only
  // the attributes this triangle varies are worked out: most are one colour, untextured.
  const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
  const float perArea = 1 / det;
  struct Slope {
    float at0 = 0, dx = 0, dy = 0;
  };
  auto slope = [&](float v0, float v1, float v2) {
    const float d1 = v1 - v0, d2 = v2 - v0;
    return Slope{v0, (d1 * e2y - d2 * e1y) * perArea, (d2 * e1x - d1 * e2x) * perArea};
  };
  Slope sr, sg, sb, sa, su, sv, sz;
  if (!flatTint) {
    sr = slope(a.color.r, b.color.r, c.color.r);
    sg = slope(a.color.g, b.color.g, c.color.g);
    sb = slope(a.color.b, b.color.b, c.color.b);
    sa = slope(a.color.a, b.color.a, c.color.a);
  }
  if (texture) {
    su = slope(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x);
    sv = slope(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y);
  }
  if (nearness) sz = slope(nearness[0], nearness[1], nearness[2]);
  auto value = [&](const Slope& s, float x, float y) {
    return s.at0 + (x - p0.x) * s.dx + (y - p0.y) * s.dy;
  };

  // Drawn small, a texture is read from the halving whose texels lie one to two pixels apart.
  if (texture && !texture->smaller.empty()) {
    const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    const float across = std::hypot(su.dx * tw, sv.dx * th);
    const float down = std::hypot(su.dy * tw, sv.dy * th);
    const float step = std::max(across, down);
    if (step >= 2) {
      const int level = std::min(static_cast<int>(std::log2(step)),
                                 static_cast<int>(texture->smaller.size()));
      if (level > 0) texture = &texture->smaller[level - 1];
    }
  }

  // Shaded: 16.16 fixed point steps, clamped because the value at a pixel centre just outside
  // a corner may overshoot a little. Rounded by hand: the library's lround costs more than the
  // rest of the row set-up.
  auto fixed = [](float v) {
    const float f = v * 65536.0f;
    return static_cast<int>(f + (f >= 0 ? 0.5f : -0.5f));
  };
  const int dr = fixed(sr.dx), dg = fixed(sg.dx), db = fixed(sb.dx), da = fixed(sa.dx);
  // The corners' colours lie in 0..255, and so does the colour at any point inside. Where the
  // colour changes by at most this much a pixel, the centres a row covers (a hair outside the
  // edge at worst) and the rounding of the sums keep it within half a unit of that: no clamps.
  const float steepest = std::max({std::abs(sr.dx), std::abs(sr.dy), std::abs(sg.dx),
                                   std::abs(sg.dy), std::abs(sb.dx), std::abs(sb.dy)});
  const bool gentle = steepest <= 1000;

  const Edge longEdge(v[0], v[2]), upper(v[0], v[1]), lower(v[1], v[2]);
  // Columns [x0, x1) of row y whose centres the triangle covers, cut to the picture. A row
  // above the middle corner's crosses the upper short edge, the others the lower.
  const int yMid = std::clamp(ceilInt(v[1].y - 0.5f), yFirst, yEnd);
  auto cover = [&](int y, int& x0, int& x1) {
    const float yc = y + 0.5f;
    const float xLong = longEdge.at(yc), xShort = (y < yMid ? upper : lower).at(yc);
    x0 = std::max(0, ceilInt(std::min(xLong, xShort) - 0.5f));
    x1 = std::min(W, ceilInt(std::max(xLong, xShort) - 0.5f));
    return x0 < x1;
  };
  // The same for rows y4 to y4 + 3, a lane each, to the same bits: the first columns into
  // ends[0..3], the ends into ends[4..7].
  auto cover4 = [&](int y4, int* ends) {
    const FloatLanes yc = __builtin_convertvector(y4 + IntLanes{0, 1, 2, 3}, FloatLanes) + 0.5f;
    auto at = [&](const Edge& e) { return e.x + (yc - e.y) * e.dxdy; };
    const IntLanes above = y4 + IntLanes{0, 1, 2, 3} < yMid;
    const FloatLanes xLong = at(longEdge), xUpper = at(upper), xLower = at(lower);
    const FloatLanes xShort = select(above, xUpper, xLower);
    // As std::min and std::max pick.
    const FloatLanes lo = select(xShort < xLong, xShort, xLong) - 0.5f;
    const FloatLanes hi = select(xLong < xShort, xShort, xLong) - 0.5f;
    const IntLanes first = ceilLanes(lo), last = ceilLanes(hi);
    store(ends, select(first < 0, IntLanes{}, first));
    store(ends + 4, select(last > W, IntLanes{} + W, last));
  };
  // The depth test: a pixel is drawn where nothing nearer was drawn before. Opaque triangles
  // leave their nearness behind; blended ones, drawn later and back to front, do not.
  const bool keepDepth = !blend || (oneColour && a.color.a == 255);
  const bool writesDepth = nearness && keepDepth;

  // Most of a stage: opaque, untextured, behind the depth test, one colour or gently shaded.
  // Its rows go through a loop of their own that carries only what they need.
  const bool opaque = oneColour ? !blend || a.color.a == 255 : !blend && gentle;
  if (nearness && !texture && opaque) {
    // Held here rather than read through `this` each row: a pixel written could, as far as the
    // compiler knows, be one of the raster's ints.
    uint32_t* const pixels = row(0);
    const size_t stride = target_ ? static_cast<size_t>(stride_) : static_cast<size_t>(W);
    float* const depth = depth_.data();
    uint64_t* const dirtyPixels = dirtyPixels_.data();
    uint64_t* const dirtyDepth = dirtyDepth_.data();
    const int tileShift = tileShift_, hiddenShift = hiddenShift_;
    const uint64_t* const hidden = hiding_ ? hidden_.data() : nullptr;
    // A span's nearness and colours at its first pixel, a lane each: the same sums as one at a
    // time, lane by lane.
    const FloatLanes at0{sz.at0, sr.at0, sg.at0, sb.at0}, perX{sz.dx, sr.dx, sg.dx, sb.dx},
        perY{sz.dy, sr.dy, sg.dy, sb.dy};
    // Row y's columns [x0, x1), its pixels from `line` and their nearness from `near`.
    auto span = [&](int y, int x0, int x1, uint32_t* line, float* near, auto colourAt) {
      if (mark) {
        const uint64_t touched = tiles(x0, x1, tileShift);
        dirtyPixels[y] |= touched;
        dirtyDepth[y] |= touched;
      }
      const float xc = x0 + 0.5f, yc = y + 0.5f;
      const FloatLanes here = at0 + (xc - p0.x) * perX + (yc - p0.y) * perY;
      const float z0 = here[0] - x0 * sz.dx;
      const uint64_t covered = hidden ? hidden[y] & tiles(x0, x1, hiddenShift) : 0;
      if (!covered) {
        depthSpan(line, near, x0, x1, W, z0, sz.dx, colourAt(here, 0));
        return;
      }
      // Under the canvas's solid fills: nothing drawn there would show.
      forUncovered(covered, hiddenShift, x0, x1, [&](int lo, int hi) {
        depthSpan(line, near, lo, hi, W, z0, sz.dx, colourAt(here, lo - x0));
      });
    };
    auto draw = [&](auto colourAt) {
      uint32_t* line = pixels + static_cast<size_t>(yFirst) * stride;
      float* near = depth + static_cast<size_t>(yFirst) * W;
      for (int y4 = yFirst; y4 < yEnd; y4 += 4) {
        int ends[8];
        cover4(y4, ends);
        const int rows = std::min(4, yEnd - y4);
        for (int k = 0; k < rows; ++k, line += stride, near += W)
          if (ends[k] < ends[k + 4]) span(y4 + k, ends[k], ends[k + 4], line, near, colourAt);
      }
    };
    if (oneColour) {
      const Solid solid{Lanes{} + pack(a.color.r, a.color.g, a.color.b)};
      draw([solid](FloatLanes, int) { return solid; });
    } else {
      const Shading shading(dr, dg, db);
      draw([&](FloatLanes here, int skip) {
        // As fixed() does: a half away from zero, then cut.
        const FloatLanes f = here * 65536.0f;
        const Lanes half = (std::bit_cast<Lanes>(f) & 0x80000000u) | std::bit_cast<uint32_t>(0.5f);
        const IntLanes n = __builtin_convertvector(f + std::bit_cast<FloatLanes>(half), IntLanes);
        return shading.at(n, static_cast<uint32_t>(skip));
      });
    }
    return;
  }

  for (int y = yFirst; y < yEnd; ++y) {
    int x0, x1;
    if (!cover(y, x0, x1)) continue;
    const float yc = y + 0.5f;
    if (mark) {
      const uint64_t touched = tiles(x0, x1);
      dirtyPixels_[y] |= touched;
      if (writesDepth) dirtyDepth_[y] |= touched;
    }
    uint32_t* row = this->row(y);
    const float xc = x0 + 0.5f;
    float* near = nearness ? depth_.data() + static_cast<size_t>(y) * W : nullptr;
    const float z0 = nearness ? value(sz, xc, yc) - x0 * sz.dx : 0;
    // Under the canvas's solid fills nothing drawn would show, and the picture there may be
    // the canvas left from the frame before: nothing is drawn there.
    const uint64_t covered = hiding_ ? hidden_[y] & tiles(x0, x1, hiddenShift_) : 0;
    auto shows = [&](int x) {
      if (covered >> (x >> hiddenShift_) & 1) return false;
      if (!near) return true;
      const float z = z0 + x * sz.dx;
      if (z < near[x]) return false;
      if (keepDepth) near[x] = z;
      return true;
    };

    if (oneColour) {
      if (!blend || a.color.a == 255) {
        // Behind the depth test these took the loop above: here there is none.
        forUncovered(covered, hiddenShift_, x0, x1, [&](int lo, int hi) {
          std::fill(row + lo, row + hi, pack(a.color.r, a.color.g, a.color.b));
        });
      } else {
        for (int x = x0; x < x1; ++x)
          if (shows(x)) row[x] = over(row[x], a.color.r, a.color.g, a.color.b, a.color.a);
      }
      continue;
    }
    if (!texture) {
      int r = fixed(value(sr, xc, yc)), g = fixed(value(sg, xc, yc)), bl = fixed(value(sb, xc, yc));
      if (!blend) {
        // A value is linear along the row: when both ends lie in 0..255, all between do.
        const int64_t last = x1 - 1 - x0;
        auto inside = [last](int v, int d) {
          const int64_t e = v + last * d;
          return std::min<int64_t>(v, e) >= -32768 && std::max<int64_t>(v, e) < (255 << 16) + 32768;
        };
        if (gentle || (inside(r, dr) && inside(g, dg) && inside(bl, db))) {
          const Shading shading(dr, dg, db);
          forUncovered(covered, hiddenShift_, x0, x1, [&](int lo, int hi) {
            depthSpan(row, near, lo, hi, W, z0, sz.dx,
                      shading.at(r, g, bl, static_cast<uint32_t>(lo - x0)));
          });
          continue;
        }
      }
      auto byte = [](int v) { return std::clamp((v + 32768) >> 16, 0, 255); };
      int al = fixed(value(sa, xc, yc));
      for (int x = x0; x < x1; ++x, r += dr, g += dg, bl += db, al += da)
        if (shows(x))
          row[x] = blend ? over(row[x], byte(r), byte(g), byte(bl), byte(al))
                         : pack(byte(r), byte(g), byte(bl));
      continue;
    }
    float r = value(sr, xc, yc), g = value(sg, xc, yc), bl = value(sb, xc, yc);
    float al = value(sa, xc, yc), u = value(su, xc, yc), tv = value(sv, xc, yc);
    const int tw = texture->width, th = texture->height;
    const uint32_t* texels = texture->pixels.data();
    for (int x = x0; x < x1;
         ++x, r += sr.dx, g += sg.dx, bl += sb.dx, al += sa.dx, u += su.dx, tv += sv.dx) {
      // Hidden pixels first: their texel need not be read.
      if (!shows(x)) continue;
      // An offset texture (a scrolling banner) repeats; inside 0..1 the edges are kept. From
      // there on the coordinates are not negative, so truncating is flooring.
      const float uw = u < 0 || u > 1 ? fraction(u) : u;
      const float vw = tv < 0 || tv > 1 ? fraction(tv) : tv;
      const int tx = std::min(static_cast<int>(uw * tw), tw - 1);
      const int ty = std::min(static_cast<int>(vw * th), th - 1);
      const uint32_t t = texels[static_cast<size_t>(ty) * tw + tx];
      // Blended, a clear texel (most of a tattoo's) leaves the pixel as it is, as over() would.
      if (blend && t >> 24 == 0) continue;
      // A flat triangle (most of them) has one tint: no colour to work out per pixel.
      int cr = a.color.r, cg = a.color.g, cb = a.color.b, ca = a.color.a;
      if (!flatTint) cr = channel(r), cg = channel(g), cb = channel(bl), ca = channel(al);
      cr = div255(static_cast<int>((t >> 16) & 0xff) * cr + 127);
      cg = div255(static_cast<int>((t >> 8) & 0xff) * cg + 127);
      cb = div255(static_cast<int>(t & 0xff) * cb + 127);
      ca = div255(static_cast<int>(t >> 24) * ca + 127);
      row[x] = blend ? over(row[x], cr, cg, cb, ca) : pack(cr, cg, cb);
    }
  }
}

}  // namespace sdl

namespace sdl {

void makeSmaller(Image& image) {
  image.smaller.clear();
  const Image* from = &image;
  while (from->width > 1 || from->height > 1) {
    if (from->width <= 0 || from->height <= 0) break;
    Image half;
    half.width = std::max(1, from->width / 2);
    half.height = std::max(1, from->height / 2);
    half.pixels.resize(static_cast<size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y)
      for (int x = 0; x < half.width; ++x) {
        uint32_t sum[4] = {0, 0, 0, 0};  // alpha, and each colour times its alpha
        uint32_t plain[3] = {0, 0, 0};   // the colours as they are, for a wholly clear spot
        for (int k = 0; k < 4; ++k) {
          const int sx = std::min(2 * x + (k & 1), from->width - 1);
          const int sy = std::min(2 * y + (k >> 1), from->height - 1);
          const uint32_t p = from->pixels[static_cast<size_t>(sy) * from->width + sx];
          const uint32_t pa = p >> 24;
          sum[0] += pa;
          for (int c = 0; c < 3; ++c) {
            const uint32_t v = p >> (16 - 8 * c) & 0xff;
            sum[c + 1] += v * pa;
            plain[c] += v;
          }
        }
        uint32_t out = (sum[0] + 2) / 4 << 24;
        for (int c = 0; c < 3; ++c) {
          const uint32_t v = sum[0] ? (sum[c + 1] + sum[0] / 2) / sum[0] : (plain[c] + 2) / 4;
          out |= v << (16 - 8 * c);
        }
        half.pixels[static_cast<size_t>(y) * half.width + x] = out;
      }
    image.smaller.push_back(std::move(half));
    from = &image.smaller.back();
  }
}

}  // namespace sdl
