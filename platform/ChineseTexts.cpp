#include "platform/ChineseTexts.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

#include "platform/FileDialogList.h"
#include "platform/FontFamilies.h"

namespace {

// Qt texts whose context the installed catalogue does not know: Qt 6 moved
// the file types of the file dialog's list ("Folder" ...) from the icon
// provider's context to the abstract icon provider's, and the catalogue
// still has them under the old one.
struct MissingText {
  const char* context;
  const char* source;
  const char* chinese;
};

constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
};

class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    if (context == nullptr || sourceText == nullptr) return {};
    for (const MissingText& text : kMissingTexts) {
      if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0) {
        return QString::fromUtf8(text.chinese);
      }
    }
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

QLocale ChineseLocale() { return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China); }

bool UseChineseLocale(QCoreApplication& app) {
  QLocale::setDefault(ChineseLocale());
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  ShowEveryFileDialogsFilesInDefaultLocale(app);
  QCoreApplication::installTranslator(new MissingQtTexts(&app));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // "qt" is the catalogue that names the module catalogues (qtbase,
  // qtmultimedia, ...); a Qt that ships only the base one still has it.
  auto* translator = new QTranslator(&app);
  if (translator->load(ChineseLocale(), QStringLiteral("qt"), QStringLiteral("_"), folder) ||
      translator->load(ChineseLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}

void UseSimplifiedChineseGlyphs() {
  const QString chinese = QStringLiteral("Noto Sans CJK SC");
  QFont font = QGuiApplication::font();
  QStringList families = font.families();
  // A name that is no installed family (a generic alias) would make Qt take
  // the next family for every character.
  if (families.isEmpty() || families.contains(chinese) || !HasFontFamily(families.first())) return;
  // Qt asks the families in order for a character the first one lacks,
  // before any fallback of the system's.
  families.append(chinese);
  font.setFamilies(families);
  QGuiApplication::setFont(font);
}
