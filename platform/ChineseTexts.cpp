#include "platform/ChineseTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool UseChineseQtTexts(QCoreApplication& app) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  // "qt" is the catalogue that names the module catalogues (qtbase,
  // qtmultimedia, ...); a Qt that ships only the base one still has it.
  auto* translator = new QTranslator(&app);
  if (translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"), folder) ||
      translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}
