#include "platform/PngImage.h"

#include <png.h>

#include <QFile>
#include <algorithm>
#include <bit>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Qt's readers refuse an image that would take more memory than this.
constexpr qint64 kMaxImageBytes = qint64{256} << 20;

struct ByteSource {
  std::span<const unsigned char> bytes;
  std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
  if (count > source->bytes.size() - source->at) png_error(png, "truncated");
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
}

// A damaged file is reported as a null image, not on the console.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// One decoding of PNG bytes. Every library call that can fail goes through
// Guarded, which returns false when the library gave up on the file.
class PngDecoder {
 public:
  explicit PngDecoder(std::span<const unsigned char> bytes) : source_{bytes} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ != nullptr) png_set_read_fn(png_, &source_, ReadBytes);
  }
  ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  // The chunks up to the pixels: the header and whatever precedes the data.
  bool ReadInfo() {
    return info_ != nullptr && Guarded([this] { png_read_info(png_, info_); });
  }

  QSize Size() const { return {int(png_get_image_width(png_, info_)), int(png_get_image_height(png_, info_))}; }

  // After ReadInfo: the pixels, as Qt's reader gives an 8-bit file.
  QImage ReadPixels() {
    const QSize size = Size();
    const png_byte colourType = png_get_color_type(png_, info_);
    const bool transparent = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    if (qint64{size.width()} * size.height() * 4 > kMaxImageBytes) return {};
    QImage image(size, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    std::vector<png_bytep> rows(static_cast<std::size_t>(size.height()));
    for (int y = 0; y < size.height(); ++y) rows[static_cast<std::size_t>(y)] = image.scanLine(y);
    const bool read = Guarded([&] {
      // Palette, grey and fewer than 8 bits to 8-bit RGB; transparency to alpha.
      png_set_expand(png_);
      png_set_scale_16(png_);
      png_set_gray_to_rgb(png_);
      // One 32-bit value a pixel: 0xAARRGGBB.
      if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png_);
        if (!transparent) png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
      } else {
        if (transparent) png_set_swap_alpha(png_);
        else png_set_filler(png_, 0xFF, PNG_FILLER_BEFORE);
      }
      png_set_interlace_handling(png_);
      png_read_update_info(png_, info_);
      if (png_get_rowbytes(png_, info_) != static_cast<png_size_t>(size.width()) * 4) png_error(png_, "layout");
      png_read_image(png_, rows.data());
    });
    if (!read) return {};
    png_uint_32 xDensity = 0;
    png_uint_32 yDensity = 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    if (png_get_pHYs(png_, info_, &xDensity, &yDensity, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
      image.setDotsPerMeterX(int(xDensity));
      image.setDotsPerMeterY(int(yDensity));
    }
    return image;
  }

 private:
  // The library leaves an error by a long jump back here; nothing with a
  // destructor is made between the jump's two ends.
  template <typename Calls>
  bool Guarded(const Calls& calls) {
    if (setjmp(png_jmpbuf(png_)) != 0) return false;
    calls();
    return true;
  }

  ByteSource source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

std::vector<unsigned char> ReadFile(const QString& path) {
  std::vector<unsigned char> bytes;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "rb"),
                                                               std::fclose);
  if (!file) return bytes;
  unsigned char block[16384];
  std::size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) bytes.insert(bytes.end(), block, block + count);
  if (std::ferror(file.get()) != 0) bytes.clear();
  return bytes;
}

// The images being decoded ahead, each until it is first asked for.
class AheadImages {
 public:
  void Expect(const std::vector<QString>& paths) {
    const std::lock_guard lock(mutex_);
    for (const QString& path : paths) images_.push_back({path, {}, State::Waiting});
  }

  // The decoding thread's turn at `path`: false when the image was asked
  // for before the thread came to it, and is read by whoever asked.
  bool Start(const QString& path) {
    const std::lock_guard lock(mutex_);
    const auto at = Find(path);
    if (at == images_.end() || at->state != State::Waiting) return false;
    at->state = State::Decoding;
    return true;
  }

  void Decoded(const QString& path, QImage image) {
    {
      const std::lock_guard lock(mutex_);
      const auto at = Find(path);
      if (at == images_.end()) return;
      at->image = std::move(image);
      at->state = State::Done;
    }
    done_.notify_all();
  }

  // The decoded image, once, when `path` is expected; none when the thread
  // has not come to it, so that the caller never waits for a thread that
  // the system has not run yet: the caller reads the file itself.
  std::optional<QImage> Take(const QString& path) {
    std::unique_lock lock(mutex_);
    auto at = Find(path);
    if (at == images_.end()) return std::nullopt;
    if (at->state == State::Waiting) {
      images_.erase(at);
      return std::nullopt;
    }
    done_.wait(lock, [&] { return Find(path) == images_.end() || Find(path)->state == State::Done; });
    at = Find(path);
    if (at == images_.end()) return std::nullopt;
    QImage image = std::move(at->image);
    images_.erase(at);
    return image;
  }

  void Forget(const std::vector<QString>& paths) {
    {
      const std::lock_guard lock(mutex_);
      for (const QString& path : paths) {
        if (const auto at = Find(path); at != images_.end()) images_.erase(at);
      }
    }
    done_.notify_all();
  }

 private:
  enum class State { Waiting, Decoding, Done };
  struct Image {
    QString path;
    QImage image;
    State state;
  };

  std::vector<Image>::iterator Find(const QString& path) {
    return std::find_if(images_.begin(), images_.end(), [&](const Image& image) { return image.path == path; });
  }

  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<Image> images_;
};

AheadImages& Ahead() {
  static AheadImages ahead;
  return ahead;
}

}  // namespace

QImage DecodePngImage(std::span<const unsigned char> bytes) {
  PngDecoder decoder(bytes);
  if (!decoder.ReadInfo()) return {};
  return decoder.ReadPixels();
}

QImage ReadPngImage(const QString& path) {
  if (std::optional<QImage> ahead = Ahead().Take(path)) return *std::move(ahead);
  return DecodePngImage(ReadFile(path));
}

QSize ReadPngSize(const QString& path) {
  const std::vector<unsigned char> bytes = ReadFile(path);
  PngDecoder decoder(bytes);
  return decoder.ReadInfo() ? decoder.Size() : QSize();
}

PngImagesAhead::PngImagesAhead(std::vector<QString> paths) : paths_(std::move(paths)) {
  Ahead().Expect(paths_);
  try {
    thread_ = std::thread([this] {
      for (const QString& path : paths_) {
        if (Ahead().Start(path)) Ahead().Decoded(path, DecodePngImage(ReadFile(path)));
      }
    });
  } catch (const std::system_error&) {
    // Without a thread to spare each image is read when it is asked for.
    Ahead().Forget(paths_);
  }
}

PngImagesAhead::~PngImagesAhead() {
  if (thread_.joinable()) thread_.join();
  Ahead().Forget(paths_);
}
