#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <utility>

// Posted messages: the call runs from the event loop after the current
// handler has returned, and not at all once `context` is gone.
template <class F>
void PostCall(QObject* context, F&& call) {
  QMetaObject::invokeMethod(context, std::forward<F>(call), Qt::QueuedConnection);
}

// A one-shot timer: the call runs once after `ms` milliseconds.
template <class F>
void CallAfter(QObject* context, int ms, F&& call) {
  QTimer::singleShot(ms, context, std::forward<F>(call));
}
