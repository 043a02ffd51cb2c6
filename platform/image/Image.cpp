#include "platform/image/Image.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace image {

namespace {

bool isPng(std::string_view b) { return b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }
bool isJpeg(std::string_view b) { return b.size() >= 3 && b.substr(0, 3) == "\xff\xd8\xff"; }

// A whole file ends with its end marker (IEND for PNG, EOI for JPEG), perhaps with a little
// padding after it. Checked before decoding: a JPEG decoder pads a scan that runs out of data,
// so it is not relied on to notice every cut.
bool endsWhole(std::string_view b, bool png) {
  constexpr size_t kTail = 64;
  std::string_view tail = b.substr(b.size() > kTail ? b.size() - kTail : 0);
  return tail.find(png ? std::string_view("IEND\xae\x42\x60\x82", 8)
                       : std::string_view("\xff\xd9", 2)) != std::string_view::npos;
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
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    error = std::string("unreadable picture header: ") + stbi_failure_reason();
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " +
            std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
    return nullptr;
  }
  if (!endsWhole(bytes, png)) {
    error = "picture data is cut off";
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
