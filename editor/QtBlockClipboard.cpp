#include "editor/QtBlockClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>
#include <algorithm>

namespace {

QString FormatName(std::string_view format) {
  return QString::fromUtf8(format.data(), static_cast<qsizetype>(format.size()));
}

bool ProgramWindowShown() {
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [](const QWindow* window) { return window->isVisible(); });
}

}  // namespace

bool QtBlockClipboard::SetData(std::string_view format, const Bytes& bytes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  auto* data = new QMimeData;
  data->setData(FormatName(format),
                QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  clipboard->setMimeData(data);  // the clipboard owns it now
  return true;
}

BlockClipboard::Contents QtBlockClipboard::GetData(std::string_view format) const {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  if (data == nullptr) return {Status::Unavailable, {}};
  const QString name = FormatName(format);
  if (!data->hasFormat(name)) return {Status::Absent, {}};
  const QByteArray bytes = data->data(name);
  return {Status::Present, Bytes(bytes.begin(), bytes.end())};
}

bool QtBlockClipboard::HasFormat(std::string_view format) const {
  // Nothing is pasted before a window of the program is on screen, and the
  // desktop clipboard is not asked then: asking is a round trip to the
  // program that holds it, and Qt's first look loads every image-format
  // plugin there is. The frames' idle update asks once the window shows.
  if (!ProgramWindowShown()) return false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  return data != nullptr && data->hasFormat(FormatName(format));
}
