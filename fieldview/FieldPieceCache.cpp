#include "fieldview/FieldPieceCache.h"

#include <cstring>

std::size_t FieldPieceCache::KeyHash::operator()(const PieceKey& key) const {
  // FNV-1a over the words.
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint32_t word : key.words) {
    hash ^= word;
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

const FieldPieceCache::Kept* FieldPieceCache::Find(const PieceKey& key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.redraw = redraw_;
  return &it->second.kept;
}

const FieldPieceCache::Kept& FieldPieceCache::Keep(const PieceKey& key, Kept kept) {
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

QImage& FieldPieceCache::Scratch(QSize pixels, double devicePixelRatio) {
  if (scratch_.size() != pixels || scratch_.devicePixelRatio() != devicePixelRatio) {
    scratch_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    scratch_.setDevicePixelRatio(devicePixelRatio);
    scratch_.fill(Qt::transparent);
  }
  return scratch_;
}

void FieldPieceCache::ClearScratch(const QRect& pixels) {
  const QRect area = pixels & scratch_.rect();
  const auto bytes = static_cast<std::size_t>(area.width()) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::memset(scratch_.scanLine(y) + static_cast<std::size_t>(area.left()) * 4, 0, bytes);
  }
}
