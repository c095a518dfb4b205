/*
 * Puts byte strings on the Qt application clipboard and reads them back under a MIME type built by
 * one helper, so the writer and the readers agree on it.
 */
#include "fieldview/QtFieldClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString MimeType(std::string_view format) {
  return QStringLiteral("application/x-") + QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
}

const QMimeData* ClipboardData() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? clipboard->mimeData() : nullptr;
}

}  // namespace

bool QtFieldClipboard::SetData(std::string_view format, const Bytes& bytes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  // Each call replaces the clipboard's whole contents with a new QMimeData holding this one
  // format.
  auto* data = new QMimeData;
  data->setData(MimeType(format),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  clipboard->setMimeData(data);  // the clipboard owns it now
  return true;
}

BlockClipboard::Contents QtFieldClipboard::GetData(std::string_view format) const {
  const QMimeData* data = ClipboardData();
  // There are three outcomes: Unavailable without a clipboard or its data, Absent when the format
  // is missing, and Present with a copy of the bytes.
  if (data == nullptr) return {Status::Unavailable, {}};
  const QString type = MimeType(format);
  if (!data->hasFormat(type)) return {Status::Absent, {}};
  const QByteArray bytes = data->data(type);
  return {Status::Present, Bytes(bytes.begin(), bytes.end())};
}

bool QtFieldClipboard::HasFormat(std::string_view format) const {
  const QMimeData* data = ClipboardData();
  // A missing clipboard reads as not having the format.
  return data != nullptr && data->hasFormat(MimeType(format));
}
