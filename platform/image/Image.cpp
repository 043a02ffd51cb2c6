#include "platform/image/Image.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace image {

namespace {

bool isPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }
bool isJpeg(std::string_view b) { return b.size() >= 3 && b.substr(0, 3) == "\xff\xd8\xff"; }

// A whole file ends with its end marker (IEND for PNG, EOI for JPEG), perhaps with a little
// padding after it. Only a first sieve: a cut file with a marker put back on passes it.
bool endsWhole(std::string_view b, bool png) {
  constexpr size_t kTail = 64;
  std::string_view tail = b.substr(b.size() > kTail ? b.size() - kTail : 0);
  return tail.find(png ? std::string_view("IEND\xae\x42\x60\x82", 8)
                       : std::string_view("\xff\xd9", 2)) != std::string_view::npos;
}

std::string tooLarge(int w, int h, const Limits& limits) {
  return "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " +
         std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
}

uint32_t be32(std::string_view b, size_t at) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// The bytes a PNG's pixel data inflates to, as its header gives them: one filter byte and the
// packed pixels per row, for each of the seven interlace passes where it is interlaced.
uint64_t pngRawSize(uint32_t w, uint32_t h, int bitsPerPixel, bool interlaced) {
  auto rows = [&](uint64_t pw, uint64_t ph) {
    return pw == 0 || ph == 0 ? 0 : ph * (1 + (pw * bitsPerPixel + 7) / 8);
  };
  if (!interlaced) return rows(w, h);
  static const int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t total = 0;
  for (const auto& p : kPass) {
    const uint64_t pw = w > static_cast<uint32_t>(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
    const uint64_t ph = h > static_cast<uint32_t>(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
    total += rows(pw, ph);
  }
  return total;
}

// Inflates a PNG's pixel data into a small scratch buffer, counting, and stops as soon as it is
// more than the header's size gives: the decoder would otherwise inflate all of it into memory
// first (a 1 MB file can hold 1 GB) and only then find it too long. Empty when it fits.
std::string checkPngData(std::string_view b) {
  uint32_t w = 0, h = 0;
  int bitsPerPixel = 0;
  bool interlaced = false, sawHeader = false;
  z_stream z = {};
  if (inflateInit(&z) != Z_OK) return "picture data cannot be inflated";
  struct End {
    z_stream& z;
    ~End() { inflateEnd(&z); }
  } end{z};
  uint64_t expected = 0, inflated = 0;
  bool ended = false;
  unsigned char scratch[16384];
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = be32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    if (length > b.size() - at - 12) break;  // cut off: the decoder says so
    const std::string_view data = b.substr(at + 8, length);
    at += 12 + static_cast<size_t>(length);
    if (type == "IHDR" && length >= 13) {
      w = be32(data, 0);
      h = be32(data, 4);
      const int depth = static_cast<unsigned char>(data[8]);
      const int colour = static_cast<unsigned char>(data[9]);
      const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
      bitsPerPixel = channels * depth;
      interlaced = data[12] != 0;
      expected = pngRawSize(w, h, bitsPerPixel, interlaced);
      sawHeader = true;
    } else if (type == "IDAT" && sawHeader && !ended) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      z.avail_in = static_cast<uInt>(data.size());
      while (z.avail_in > 0 && !ended) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        const int rc = inflate(&z, Z_NO_FLUSH);
        inflated += sizeof scratch - z.avail_out;
        if (inflated > expected) return "picture data is larger than its header says";
        if (rc == Z_STREAM_END)
          ended = true;
        else if (rc != Z_OK)
          return "picture data cannot be inflated";
      }
    } else if (type == "IEND") {
      break;
    }
  }
  return {};
}

// libjpeg reports through these: an error ends the decoding, and so does a warning that the
// data is damaged. A scan that runs out of data (a file cut short, with an end marker put back
// or not) is only a warning to it, decoded on as grey.
struct JpegErrors {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->jump, 1);
}

void jpegMessage(j_common_ptr c, int level) {
  // Stray bytes between segments are common and harmless; every other warning means bad data.
  if (level < 0 && c->err->msg_code != JWRN_EXTRANEOUS_DATA) jpegFail(c);
}

// A progressive file can ask for any number of passes over the whole picture.
constexpr int kMaxJpegScans = 100;

void jpegProgress(j_common_ptr c) {
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    auto* e = reinterpret_cast<JpegErrors*>(c->err);
    std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
    std::longjmp(e->jump, 1);
  }
}

struct JpegDecode {
  jpeg_decompress_struct info = {};
  JpegErrors errors = {};
  jpeg_progress_mgr progress = {};
  std::vector<unsigned char> rgba;
  bool created = false;
  ~JpegDecode() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

// Everything the decoder touches lives in `d`, behind a pointer set before setjmp, so nothing
// the jump skips back over is left half made.
engine::TextureRef decodeJpeg(std::string_view bytes, const std::string& name, std::string& error,
                              const Limits& limits) {
  auto d = std::make_unique<JpegDecode>();
  JpegDecode* const s = d.get();
  s->info.err = jpeg_std_error(&s->errors.mgr);
  s->errors.mgr.error_exit = jpegFail;
  s->errors.mgr.emit_message = jpegMessage;
  if (setjmp(s->errors.jump)) {
    error = std::string("picture cannot be decoded: ") + s->errors.message;
    return nullptr;
  }
  jpeg_create_decompress(&s->info);
  s->created = true;
  s->progress.progress_monitor = jpegProgress;
  s->info.progress = &s->progress;
  jpeg_mem_src(&s->info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&s->info, TRUE);
  const int w = static_cast<int>(s->info.image_width), h = static_cast<int>(s->info.image_height);
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    error = tooLarge(w, h, limits);
    return nullptr;
  }
  s->info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&s->info);
  if (static_cast<int>(s->info.output_width) != w || static_cast<int>(s->info.output_height) != h ||
      s->info.output_components != 4) {
    error = "picture data does not match its header";
    return nullptr;
  }
  s->rgba.resize(static_cast<size_t>(w) * h * 4);
  while (s->info.output_scanline < s->info.output_height) {
    JSAMPROW row = &s->rgba[static_cast<size_t>(s->info.output_scanline) * w * 4];
    jpeg_read_scanlines(&s->info, &row, 1);
  }
  jpeg_finish_decompress(&s->info);
  auto t = std::make_shared<engine::Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  t->rgba = std::move(s->rgba);
  return t;
}

}  // namespace

engine::TextureRef decode(std::string_view bytes, const std::string& name, std::string& error,
                          Limits limits) {
  const bool png = isPng(bytes);
  if (!png && !isJpeg(bytes)) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "picture too large";
    return nullptr;
  }
  if (!endsWhole(bytes, png)) {
    error = "picture data is cut off";
    return nullptr;
  }
  // stb's JPEG decoder pads a scan that runs out of data and says nothing; libjpeg tells.
  if (!png) return decodeJpeg(bytes, name, error, limits);

  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    error = std::string("unreadable picture header: ") + stbi_failure_reason();
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    error = tooLarge(w, h, limits);
    return nullptr;
  }
  if (std::string why = checkPngData(bytes); !why.empty()) {
    error = why;
    return nullptr;
  }
  int dw = 0, dh = 0, dc = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, size, &dw, &dh, &dc, 4), stbi_image_free);
  if (!pixels) {
    error = std::string("picture cannot be decoded: ") + stbi_failure_reason();
    return nullptr;
  }
  if (dw != w || dh != h) {
    error = "picture data does not match its header";
    return nullptr;
  }
  auto t = std::make_shared<engine::Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  t->rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
  return t;
}

}  // namespace image
