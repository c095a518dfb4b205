// Qt's X libraries opened on a thread before the application object, as the
// programs start: Qt's own opens then take those very copies, one of each
// in the process, and the application runs on X.
#include <dlfcn.h>
#include <link.h>

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/QtLibrariesAhead.h"

namespace {

// The files of the loaded objects whose file is named NAME, in any folder.
QStringList LoadedObjectsNamed(const QString& name) {
  struct Search {
    QString name;
    QStringList found;
  } search{name, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* search = static_cast<Search*>(data);
        const QString path = QFile::decodeName(info->dlpi_name);
        if (QFileInfo(path).fileName() == search->name) search->found << path;
        return 0;
      },
      &search);
  return search.found;
}

}  // namespace

class QtLibrariesAheadTest : public QObject {
  Q_OBJECT

 public:
  QtLibrariesAheadTest(std::vector<std::string> ahead, QStringList loadedAhead)
      : ahead_(std::move(ahead)), loadedAhead_(std::move(loadedAhead)) {}

 private slots:
  void everyFileWasLoadedBeforeTheApplicationObject() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(!ahead_.empty());
    QStringList files;
    for (const std::string& file : ahead_) files << QString::fromStdString(file);
    QCOMPARE(loadedAhead_, files);
  }

  // A window shown (its first cursor opens the cursor library): each file
  // is in the process once, and a plugin named by its path from there.
  void qtTookTheCopiesLoadedAhead() {
    QMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const std::string& file : ahead_) {
      const QString path = QString::fromStdString(file);
      const QStringList loaded = LoadedObjectsNamed(QFileInfo(path).fileName());
      QCOMPARE(loaded.size(), 1);
      if (QFileInfo(path).isAbsolute()) QCOMPARE(loaded.first(), path);
    }
  }

 private:
  std::vector<std::string> ahead_;
  QStringList loadedAhead_;
};

int main(int argc, char** argv) {
  const std::vector<std::string> ahead = QtLibrariesToOpenAhead(QtLibrarySearchOfProcess(argc, argv));
  QtLibrariesAhead libraries(argc, argv);
  libraries.Finish();
  // Asked without loading: which of the files the thread left loaded.
  QStringList loadedAhead;
  for (const std::string& file : ahead) {
    if (void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
      loadedAhead << QString::fromStdString(file);
      dlclose(handle);
    }
  }
  QApplication app(argc, argv);
  QtLibrariesAheadTest test(ahead, loadedAhead);
  return QTest::qExec(&test, argc, argv);
}

#include "QtLibrariesAheadTest.moc"
