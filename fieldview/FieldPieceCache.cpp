/*
 * Keeps piece pictures in a hash map, each entry stamped with the redraw that last found or kept
 * it. BeginRedraw advances the stamp, and EndRedraw drops every entry that the redraw did not
 * touch, while bytes_ tracks what remains. Room shares what is left of the budget among the
 * drawing threads. Scratch pictures come zeroed, which makes them transparent.
 */
#include "fieldview/FieldPieceCache.h"

#include <cstdlib>
#include <cstring>

std::size_t FieldPieceCache::KeyHash::operator()(const PieceKey& key) const {
  // FNV-1a over the words.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint32_t word : key.words) {
    hash ^= word;
    hash *= 1099511628211ull;
  }
  // The high half is folded into the low half so that a 32-bit size_t still carries it.
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

const FieldPieceCache::Kept* FieldPieceCache::Find(const PieceKey& key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.redraw = redraw_;
  return &it->second.kept;
}

const FieldPieceCache::Kept& FieldPieceCache::Keep(const PieceKey& key, Kept kept) {
  // A new key default-constructs an entry whose empty picture counts zero bytes, so bytes_ grows
  // by the new picture's size alone.
  Entry& entry = entries_[key];
  bytes_ += kept.picture.sizeInBytes() - entry.kept.picture.sizeInBytes();
  entry = {std::move(kept), redraw_};
  return entry.kept;
}

void FieldPieceCache::EndRedraw() {
  std::erase_if(entries_, [this](const auto& entry) {
    if (entry.second.redraw == redraw_) return false;
    bytes_ -= entry.second.kept.picture.sizeInBytes();
    return true;
  });
}

void FieldPieceCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

bool FieldPieceCache::Room::Take(qsizetype bytes) {
  qsizetype left = left_.load();
  // On failure, compare_exchange_weak reloads left, so the loop retries until the bytes are taken
  // or another thread leaves too little.
  while (left >= bytes) {
    if (left_.compare_exchange_weak(left, left - bytes)) return true;
  }
  return false;
}

namespace {

void MakeScratch(QImage& scratch, QSize pixels, double devicePixelRatio) {
  if (scratch.size() == pixels && scratch.devicePixelRatio() == devicePixelRatio) return;
  // Zeroed memory is a clear layer already, whose pages are mapped only
  // where pieces are drawn: filling it wrote every page of each thread's
  // layer at its first use, as in the first edit of a field just opened.
  const qsizetype bytesPerLine = qsizetype{pixels.width()} * 4;
  // If calloc fails, an image filled transparent is used instead. Otherwise the image frees the
  // memory itself when it is released.
  if (void* bits = std::calloc(static_cast<std::size_t>(bytesPerLine * pixels.height()), 1)) {
    scratch = QImage(static_cast<uchar*>(bits), pixels.width(), pixels.height(), bytesPerLine,
                     QImage::Format_ARGB32_Premultiplied, [](void* data) { std::free(data); }, bits);
  } else {
    scratch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
  }
  scratch.setDevicePixelRatio(devicePixelRatio);
}

}  // namespace

QImage& FieldPieceCache::Scratch(QSize pixels, double devicePixelRatio) {
  MakeScratch(scratch_, pixels, devicePixelRatio);
  return scratch_;
}

void FieldPieceCache::MakeRoomForHelpers(std::size_t helpers) {
  if (helperScratches_.size() < helpers) helperScratches_.resize(helpers);
}

QImage& FieldPieceCache::HelperScratch(std::size_t helper, QSize pixels, double devicePixelRatio) {
  QImage& scratch = helperScratches_.at(helper);
  MakeScratch(scratch, pixels, devicePixelRatio);
  return scratch;
}

void FieldPieceCache::ClearPixels(QImage& scratch, const QRect& pixels) {
  // A rectangle outside the picture intersects to an empty one whose bottom lies above its top, so
  // no line is cleared. Each pixel takes 4 bytes.
  const QRect area = pixels & scratch.rect();
  const auto bytes = static_cast<std::size_t>(area.width()) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memset(scratch.scanLine(y) + static_cast<std::size_t>(area.left()) * 4, 0, bytes);
  }
}
